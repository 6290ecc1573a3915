#pragma once

#include <QString>

namespace foundation {

// The plug-in's and the uploader's daily log: the same file name and line format as the
// host's, with numbered levels, every level always written and no index page.
class TLevelLog
{
public:
    enum Level
    {
        LevelInfo = 0,
        LevelWarning = 1,
        LevelError = 2,
        LevelDebug = 3,
        LevelUnknown = 4,
        LevelStatus = 5
    };

    // The plug-in's log: files directly in folder (created when missing).
    TLevelLog(const QString& folder, const QString& prefix);

    // The uploader's log: files in folder + prefix + "/", then the six system lines.
    static TLevelLog* createUploaderLog(const QString& logDir, const QString& prefix);

    static QString levelWord(int level);

    void Write(int level, const QString& message) const;
    void Info(const QString& message) const { Write(LevelInfo, message); }
    void Warning(const QString& message) const { Write(LevelWarning, message); }
    void Error(const QString& message) const { Write(LevelError, message); }
    void Debug(const QString& message) const { Write(LevelDebug, message); }
    void Status(const QString& message) const { Write(LevelStatus, message); }

    QString CurrentFile() const;
    const QString& Folder() const { return m_folder; }

private:
    QString m_folder;
    QString m_prefix;
};

} // namespace foundation

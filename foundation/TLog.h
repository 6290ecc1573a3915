#pragma once

#include <QDate>
#include <QString>

namespace foundation {

// The host's daily log: one file per day in Folder, named Prefix + "-mmm-d-yyyy.txt",
// with an "index.html" listing the files. Never fails visibly.
class TLog
{
public:
    TLog(const QString& folder, const QString& prefix);

    static void setDebug(bool on);
    static bool debugEnabled();

    QString FileFor(const QString& prefix, const QDate& day) const;
    QString PathFor(const QString& prefix, const QDate& day) const;
    QString CurrentFile() const;

    void Info(const QString& message) const;
    void Error(const QString& message) const;
    void Debug(const QString& message) const;
    void DeleteCurrent() const;
    void RebuildIndex() const;

    const QString& Folder() const { return m_folder; }
    const QString& Prefix() const { return m_prefix; }

private:
    void WriteLine(const QString& level, const QString& message) const;

    QString m_folder;
    QString m_prefix;
};

} // namespace foundation

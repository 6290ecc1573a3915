#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// An INI file with the profile-function rules the programs rely on: sections and keys
// match without regard to case, unknown sections, keys and comments survive a rewrite in
// their place, values come back raw (only surrounding blanks trimmed), CR LF is written
// and LF or CR LF read. Every write reaches the disk at once (unless inside an update
// block) through a temporary file, and a file changed by another writer is re-read.
class ProfileFile
{
public:
    explicit ProfileFile(const QString& path);

    const QString& path() const { return m_path; }

    QString readString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // "1"/"0" as stored; any non-zero number reads as true.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeBool(const QString& section, const QString& key, bool value);

    QStringList sections() const;
    QStringList keys(const QString& section) const;
    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;

    bool eraseSection(const QString& section);
    bool deleteKey(const QString& section, const QString& key);

    // Keep the file readable by its owner only (files that hold a password).
    void setOwnerOnly(bool ownerOnly);

    // Writes inside a block are kept in memory and saved once at endUpdate().
    void beginUpdate();
    bool endUpdate();

    // Parses a whole text as a profile; used for files read from elsewhere.
    void loadText(const QString& text);
    QString toText() const;

private:
    struct Entry
    {
        QString key; // empty for comment or other raw lines
        QString value;
        QString raw; // the line as read, for lines that are not key=value
    };
    struct Section
    {
        QString name;
        QList<Entry> entries;
    };

    void refresh() const;
    bool commit();
    const Section* findSection(const QString& name) const;
    Section* findSection(const QString& name);
    Section& ensureSection(const QString& name);

    QString m_path;
    mutable QList<Entry> m_preamble;
    mutable QList<Section> m_sections;
    mutable QDateTime m_loadedTime;
    mutable qint64 m_loadedSize = -1;
    bool m_ownerOnly = false;
    int m_updateDepth = 0;
    bool m_dirty = false;
};

} // namespace platform

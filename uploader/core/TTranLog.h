#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QFile;

namespace skylift {

// Remembers a signature of every file sent to one remote folder, so that the next run
// sends only what changed. One "name=signature" line per file. Record adds a line to the
// file at once, so what a killed run sent stays known; Save writes the file whole, one
// line per name. When a name has several lines, the last one holds. Names are looked up
// in a hash, so a log of a million lines costs no more per file than one of ten. A name
// holding a line break cannot be a line of its own and is never recorded.
class TTranLog
{
public:
    TTranLog();
    ~TTranLog();
    TTranLog(const TTranLog&) = delete;
    TTranLog& operator=(const TTranLog&) = delete;

    void Open(const QString& path);
    bool Save() const;

    // The name is the file's path below the site folder ("index.html", "images/a.png").
    QString ReadSignature(const QString& name) const;
    // Replaces or appends the entry; an empty value removes it. False (and nothing kept)
    // for a name that cannot be written as one line.
    bool WriteSignature(const QString& name, const QString& value);
    // WriteSignature, and the entry appended to the file right away (not synced: it
    // has to outlive the program, not the machine). False when the file cannot be written.
    bool Record(const QString& name, const QString& value);
    // A name with CR or LF in it would split its line: such a file is never logged.
    static bool isLoggable(const QString& name);
    // True when the name has no entry or a different one.
    bool HasChanged(const QString& name, const QString& signature) const;

    // A signed 32-bit value over the whole content, as decimal text.
    static QString signatureOf(const QByteArray& content);
    // The same for a file; nothing when it cannot be read.
    static std::optional<QString> FileSignature(const QString& path);

    const QString& path() const { return m_path; }
    // "name=signature" in the order the names first came.
    QStringList lines() const;
    qsizetype size() const { return m_entries.size(); }

private:
    struct Entry
    {
        QString value;
        qint64 order = 0;
    };

    QString m_path;
    QHash<QString, Entry> m_entries;
    qint64 m_nextOrder = 0;
    std::unique_ptr<QFile> m_appending; // kept open between records, closed by Open and Save
};

} // namespace skylift

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace skylift {

// Remembers a signature of every file sent to one remote folder, so that the next run
// sends only what changed. One "name=signature" line per file. Record adds a line to the
// file at once, so what a killed run sent stays known; Save writes the file whole, one
// line per name. When a name has several lines, the last one holds.
class TTranLog
{
public:
    void Open(const QString& path);
    bool Save() const;

    // The name is the file's path below the site folder ("index.html", "images/a.png").
    QString ReadSignature(const QString& name) const;
    // Replaces or appends the entry; an empty value removes it.
    void WriteSignature(const QString& name, const QString& value);
    // WriteSignature, and the entry appended to the file right away (not synced: it
    // has to outlive the program, not the machine). False when the file cannot be written.
    bool Record(const QString& name, const QString& value);
    // True when the name has no entry or a different one.
    bool HasChanged(const QString& name, const QString& signature) const;

    // A signed 32-bit value over the whole content, as decimal text.
    static QString signatureOf(const QByteArray& content);
    // The same for a file; nothing when it cannot be read.
    static std::optional<QString> FileSignature(const QString& path);

    const QString& path() const { return m_path; }
    const QStringList& lines() const { return m_lines; }

private:
    qsizetype indexOf(const QString& name) const;

    QString m_path;
    QStringList m_lines;
};

} // namespace skylift

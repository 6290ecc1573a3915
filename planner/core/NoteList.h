#pragma once

#include "foundation/SaveResult.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace dayloom {

// One note list of a project-list entry, stored in the entry's data folder as its name +
// ".txt". Like a day page it is written only when it changed, and only to the file it was
// loaded from: a list that was never loaded, a summary or a file too large to show has no
// file and is never written.
class NoteList
{
public:
    struct Kind
    {
        QString name;          // "ToDo": the file is "ToDo.txt"
        QString tab;           // "Notes"
        QString headingSuffix; // entry + " Notes"
        QString subtitle;
    };
    // The six lists of the notes page, in tab order.
    static const QList<Kind>& pageKinds();
    // Files larger than this are left as they are and not shown.
    static constexpr qint64 MaxBytes = 4 * 1024 * 1024;

    explicit NoteList(const QString& name) : m_name(name) {}

    const QString& name() const { return m_name; }
    QString fileName() const { return m_name + QStringLiteral(".txt"); }
    const QString& path() const { return m_path; }
    bool isSummary() const { return m_summary; }
    bool isDirty() const { return m_dirty; }
    void setDirty(bool dirty) { m_dirty = dirty; }

    struct Loaded
    {
        QString text;
        QString problem; // why the file was not shown; the list then has no file
    };
    // The entry's file when it exists, else an empty list; either way it is saved there.
    Loaded load(const QString& dataFolder);
    // "[entry]" and the indented lines of every other entry's list; never saved.
    QString loadSummary(const QStringList& entries, const QString& documentsDir);
    // Writes text to the list's file when it changed (atomically); the flag stays set on failure.
    foundation::SaveResult save(const QString& text);

private:
    QString m_name;
    QString m_path;
    bool m_summary = false;
    bool m_dirty = false;
};

namespace NoteSummary {
// The text of one list across the project list (from its second entry on): for each entry
// whose data folder holds the list with lines, "[entry]" and its non-blank lines indented by
// three spaces; blocks after the first follow an empty line.
QString build(const QStringList& entries, const QString& documentsDir, const QString& fileName);
} // namespace NoteSummary

} // namespace dayloom

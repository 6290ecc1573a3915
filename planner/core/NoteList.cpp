/*
 * Loads, summarises and saves one project note list. load() decides which file, if any, the list
 * belongs to by setting m_path, and save() writes only there and only while the dirty flag is set.
 * A failed or oversized load therefore leaves nothing to overwrite. loadSummary() clears the path
 * and marks the list as a summary, which save() skips. NoteSummary::build gathers the same file
 * name across the project list to make that summary's text.
 */
#include "planner/core/NoteList.h"

#include "planner/core/ProjectFolders.h"
#include "platform/TextFile.h"

#include <QFileInfo>
#include <QLocale>

using namespace foundation;
using namespace platform;

namespace dayloom {

const QList<NoteList::Kind>& NoteList::pageKinds()
{
    static const QList<Kind> kinds = {
        {QStringLiteral("ToDo"), QStringLiteral("Notes"), QStringLiteral(" Notes"),
         QStringLiteral("List of your new or emerging tasks for this project")},
        {QStringLiteral("OnHold"), QStringLiteral("Waiting On"), QStringLiteral(" Waiting On"),
         QStringLiteral("List of things the project is waiting for")},
        {QStringLiteral("Done"), QStringLiteral("Done"), QStringLiteral(" Done"),
         QStringLiteral("List of your completed milestones or items for the project")},
        {QStringLiteral("SomeDay"), QStringLiteral("Some Day"), QStringLiteral(" Goals / Some Day"),
         QStringLiteral("List of items you wish to accomplish when you have the time")},
        {QStringLiteral("Actions"), QStringLiteral("More Notes"), QStringLiteral(" Notes"),
         QStringLiteral("List any concerns or other items for the project")},
        {QStringLiteral("Links"), QStringLiteral("Links"), QStringLiteral(" Web Links"),
         QStringLiteral("Paste URL Links Here (one on each line) - double click to open")},
    };
    return kinds;
}

NoteList::Loaded NoteList::load(const QString& dataFolder)
{
    // Reset first so a failed or refused load cannot leave the previous list's path for save() to
    // write to.
    m_summary = false;
    m_dirty = false;
    m_path.clear();
    if (dataFolder.isEmpty())
        return {};
    const QString path = dataFolder + fileName();
    const QFileInfo info(path);
    // A missing file still gets a path, so text typed into the empty list creates the file on the
    // first save.
    if (!info.exists()) {
        m_path = path;
        return {};
    }
    if (info.size() > MaxBytes)
        return {QString(), path + QStringLiteral(" is too large to show (") +
                               QLocale::system().formattedDataSize(info.size()) +
                               QStringLiteral("); it is left as it is.")};
    const auto text = TextFile::read(path);
    if (!text)
        return {QString(), QStringLiteral("Could not load: ") + path};
    m_path = path;
    QString shown = *text;
    // CRLF becomes LF first, then any lone CR, so "a\r\nb\rc" gives three lines with no empty line
    // between a and b.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // Only one trailing newline is removed: "a\n\n" shows as "a" followed by an empty line.
    if (shown.endsWith(u'\n'))
        shown.chop(1);
    return {shown, QString()};
}

QString NoteList::loadSummary(const QStringList& entries, const QString& documentsDir)
{
    m_path.clear();
    m_dirty = false;
    m_summary = true;
    return NoteSummary::build(entries, documentsDir, fileName());
}

SaveResult NoteList::save(const QString& text)
{
    // Having nothing to write counts as success, so a caller can save any list without checking
    // its state first.
    if (!m_dirty || m_path.isEmpty() || m_summary)
        return SaveResult::saved();
    if (SaveResult saved = TextFile::writeLines(m_path, TextFile::splitLines(text)); !saved)
        return saved;
    m_dirty = false;
    return SaveResult::saved();
}

namespace NoteSummary {

QString build(const QStringList& entries, const QString& documentsDir, const QString& fileName)
{
    QStringList out;
    for (int i = 1; i < entries.size(); ++i) {
        const QString entry = entries.at(i).trimmed();
        const QString folder = ProjectFolders::dataFolder(documentsDir, entry);
        // An entry named Summary is skipped, as is any name that gives no data folder.
        if (folder.isEmpty() || entry == QLatin1String("Summary"))
            continue;
        const QString path = folder + fileName;
        const QFileInfo info(path);
        if (!info.isFile() || info.size() > NoteList::MaxBytes)
            continue;
        // An unreadable file reads as no lines and is skipped like an empty one.
        const QStringList lines = TextFile::readLines(path).value_or(QStringList());
        if (lines.isEmpty())
            continue;
        if (!out.isEmpty())
            out.append(QString());
        out.append(u'[' + entry + u']');
        for (const QString& line : lines)
            if (!line.trimmed().isEmpty())
                out.append(QStringLiteral("   ") + line);
    }
    return out.join(u'\n');
}

} // namespace NoteSummary

} // namespace dayloom

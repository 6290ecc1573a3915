/*
 * Moves unchecked to-do lines from earlier day files of each project's calendar folder into
 * today's file. moveToToday finds each entry's folders and calls pull once per calendar. pull
 * reads each source, keeps done lines and collects open ones, appends the collected lines to the
 * target, and then rewrites the changed sources with only their done lines. Every write is
 * reported with its path and whether it succeeded.
 */
#include "planner/core/UncheckedMover.h"

#include "planner/core/DayFile.h"
#include "planner/core/ProjectFolders.h"
#include "planner/core/TodoItem.h"

#include <QFileInfo>

namespace dayloom {

namespace UncheckedMover {
namespace {
QStringList trimmedLines(const QStringList& lines)
{
    // Joining and trimming drops blank lines at the start and end before the text is split again,
    // so rewritten files gain no blank edges.
    return DayFile::linesOf(lines.join(u'\n').trimmed());
}
} // namespace

QList<QDate> daysBefore(const QDate& day, int count)
{
    QList<QDate> days;
    // For 10 May and a count of 3 this gives 9, 8 and 7 May.
    for (int i = 1; i <= count; ++i)
        days.append(day.addDays(-i));
    return days;
}

Writes pull(const QString& folder, const QDate& target, const QList<QDate>& sources)
{
    Writes writes;
    QStringList collected;
    QList<QPair<QString, QStringList>> rewrites;
    for (const QDate& day : sources) {
        const QString path = DayFile::path(folder, day);
        const auto lines = DayFile::read(path);
        // A source that cannot be read is skipped and left untouched.
        if (!lines)
            continue;
        QStringList kept;
        bool moved = false;
        for (const QString& line : *lines) {
            if (TodoItem::isBlank(line))
                continue;
            if (TodoItem::isDone(line)) {
                kept.append(line);
            } else {
                collected.append(line.trimmed());
                moved = true;
            }
        }
        // Only sources that lost a line are rewritten; the others are not written at all.
        if (moved)
            rewrites.append({path, trimmedLines(kept)});
    }
    if (collected.isEmpty())
        return writes;
    // The target is written first: if that fails the sources keep their items.
    const QString targetPath = DayFile::path(folder, target);
    const QStringList own = trimmedLines(DayFile::readOrEmpty(targetPath));
    const bool targetOk = DayFile::write(targetPath, own + collected).ok();
    writes.append({targetPath, targetOk});
    if (!targetOk)
        return writes;
    for (const auto& [path, lines] : rewrites)
        writes.append({path, DayFile::write(path, lines).ok()});
    return writes;
}

Writes moveToToday(const QString& documentsDir, const QStringList& entries, const QDate& today, int days)
{
    Writes writes;
    const QList<QDate> sources = daysBefore(today, days);
    for (const QString& entry : entries) {
        const QString project = ProjectFolders::projectFolder(documentsDir, entry);
        // Entries without an existing project folder or calendar folder are skipped without a
        // report.
        if (project.isEmpty() || !QFileInfo(project).isDir())
            continue;
        const QString calendar = ProjectFolders::calendarFolder(documentsDir, entry);
        if (!QFileInfo(calendar).isDir())
            continue;
        writes += pull(calendar, today, sources);
    }
    return writes;
}
} // namespace UncheckedMover

} // namespace dayloom

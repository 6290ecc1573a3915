/*
 * Reads the day files of a calendar folder around a date into three lists of shown lines, and
 * writes changes back to those files. build records for each line its day file, its raw text and
 * its occurrence among that day's non-blank lines with the same key. toggle reads the file afresh
 * and finds the line again by key and occurrence rather than by position. checkAll and deleteAll
 * rewrite past days through rewritePastDue, which writes only files whose lines change and reports
 * each write. The remaining functions format slider values, titles and prefixes.
 */
#include "planner/core/Agenda.h"

#include "foundation/DateFormat.h"
#include "planner/core/DayFile.h"
#include "planner/core/TodoItem.h"

#include <QHash>
#include <algorithm>
#include <functional>

using namespace foundation;

namespace dayloom {
namespace Agenda {

namespace {

QString itemKey(const QString& line)
{
    // Two lines share a key when they differ only by the done mark, surrounding spaces or letter
    // case.
    return TodoItem::unchecked(line).trimmed().toCaseFolded();
}

// Rewrites the existing day files of the past-due range; a file whose lines stay as they
// are is left alone.
QList<Write> rewritePastDue(const QString& folder, const QDate& today, int days,
                            const std::function<QStringList(const QStringList&)>& rewrite)
{
    QList<Write> writes;
    // Starts at 1, so today's file is never rewritten.
    for (int back = 1; back <= days; ++back) {
        const QString path = DayFile::path(folder, today.addDays(-back));
        const auto lines = DayFile::read(path);
        if (!lines || lines->isEmpty())
            continue;
        const QStringList out = rewrite(*lines);
        // An unchanged file is not written and gets no Write entry.
        if (out != *lines)
            writes.append({path, DayFile::write(path, out).ok()});
    }
    return writes;
}

} // namespace

const QList<Line>& Lists::of(List list) const
{
    switch (list) {
    case List::Completed:
        return completed;
    case List::Upcoming:
        return upcoming;
    case List::PastDue:
        break;
    }
    // Reached for PastDue and for any value outside the enum.
    return pastDue;
}

int windowDays(int sliderPosition)
{
    // E.g. position 0 gives 7 days, and position 60 gives 54 * 7 = 378.
    return 7 * std::clamp(sliderPosition, MinSlider, MaxSlider);
}

QString dayPrefix(const QDate& day)
{
    return DateFormat::format(QStringLiteral("mmm-dd-yyy "), day) +
           DateFormat::format(QStringLiteral("ddd"), day).left(2) + u'\t';
}

QString name(List list)
{
    switch (list) {
    case List::Completed:
        return QStringLiteral("Completed Items");
    case List::Upcoming:
        return QStringLiteral("Upcoming Items");
    case List::PastDue:
        break;
    }
    return QStringLiteral("Past Due Items");
}

QString title(List list, const QDate& today, int days)
{
    const QString pattern = QStringLiteral("mmm d");
    // E.g. days = 14: Upcoming spans today to today + 14, PastDue today - 14 to today, and
    // Completed today - 14 to today + 14.
    const QDate from = list == List::Upcoming ? today : today.addDays(-days);
    const QDate to = list == List::PastDue ? today : today.addDays(days);
    return name(list) + QStringLiteral("   (") + DateFormat::format(pattern, from) + QStringLiteral(" to ") +
           DateFormat::format(pattern, to) + u')';
}

Lists build(const QString& calendarFolder, const QDateTime& now, int days)
{
    Lists lists;
    const QDate today = now.date();
    // Visits 2 * days + 1 days, from the latest to the earliest.
    for (int offset = days; offset >= -days; --offset) {
        const QDate day = today.addDays(offset);
        const QString path = DayFile::path(calendarFolder, day);
        const QStringList lines = DayFile::readOrEmpty(path);
        if (lines.isEmpty())
            continue;
        const QString prefix = dayPrefix(day);
        // A day's lines are met in file order; the open lists put the days up to today
        // at the top, so those read newest day first and each day bottom up.
        const bool atTop = QDateTime(day, QTime(0, 0)) <= now;
        QHash<QString, int> seen;
        for (const QString& raw : lines) {
            if (TodoItem::isBlank(raw))
                continue;
            // Counted before the done test, so done and open lines share one count, just as
            // toggle's search counts them.
            const int occurrence = seen[itemKey(raw)]++;
            if (TodoItem::isDone(raw)) {
                lists.completed.append({day, path, occurrence, raw, prefix + TodoItem::unchecked(raw).trimmed()});
                continue;
            }
            const Line line{day, path, occurrence, raw, prefix + raw.trimmed()};
            QList<Line>& target = offset >= 0 ? lists.upcoming : lists.pastDue;
            if (atTop)
                target.prepend(line);
            else
                target.append(line);
        }
    }
    return lists;
}

QStringList texts(const QList<Line>& lines)
{
    QStringList out;
    out.reserve(lines.size());
    for (const Line& line : lines)
        out.append(line.text);
    return out;
}

Toggled toggle(const Line& line, List list)
{
    auto lines = DayFile::read(line.file);
    if (!lines)
        return Toggled::NotFound;
    // Lines that read alike differ only by their order: the clicked one is the same
    // occurrence of its text, also when lines were added or removed around it.
    const QString key = itemKey(line.raw);
    int at = -1;
    // seen counts only non-blank lines with the key, matching build's count.
    for (int i = 0, seen = 0; i < lines->size() && at < 0; ++i)
        if (!TodoItem::isBlank(lines->at(i)) && itemKey(lines->at(i)) == key && seen++ == line.occurrence)
            at = i;
    const bool completed = list == List::Completed;
    // A line already in the other state was toggled meanwhile and is left alone.
    if (at < 0 || TodoItem::isDone(lines->at(at)) != completed)
        return Toggled::NotFound;
    QString& target = (*lines)[at];
    // Prepending the mark keeps the rest of the line, spaces included, as stored.
    target = completed ? TodoItem::unchecked(target) : TodoItem::Mark + target;
    return DayFile::write(line.file, *lines) ? Toggled::Done : Toggled::Failed;
}

QList<Write> checkAll(const QString& calendarFolder, const QDate& today, int days)
{
    return rewritePastDue(calendarFolder, today, days, [](const QStringList& lines) {
        QStringList out;
        for (const QString& line : lines) {
            if (TodoItem::isBlank(line))
                continue;
            // Every kept line is trimmed, and open lines get the mark in front.
            out.append(TodoItem::isDone(line) ? line.trimmed() : TodoItem::Mark + line.trimmed());
        }
        return out;
    });
}

QList<Write> deleteAll(const QString& calendarFolder, const QDate& today, int days)
{
    return rewritePastDue(calendarFolder, today, days, [](const QStringList& lines) {
        QStringList out;
        for (const QString& line : lines)
            if (TodoItem::isDone(line))
                out.append(line.trimmed());
        return out;
    });
}

} // namespace Agenda
} // namespace dayloom

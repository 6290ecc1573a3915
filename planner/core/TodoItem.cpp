/*
 * Implements stateless string rules for to-do lines: finding and removing the "//" mark, toggling
 * and bulk checking, sorting, making file-name stems and building time-of-day lines. Every
 * function takes text and returns new text. markAt alone decides what counts as a mark, and
 * isDone, unchecked, checkedAll and uncheckedAll all rely on it.
 */
#include "planner/core/TodoItem.h"

#include "foundation/DateFormat.h"

#include <QTime>
#include <QUrl>
#include <algorithm>

using namespace foundation;

namespace dayloom {

namespace TodoItem {
bool isBlank(const QString& line)
{
    return line.trimmed().isEmpty();
}

bool isCheckedOnPage(const QString& line)
{
    return line.startsWith(u'/');
}

qsizetype markAt(const QString& line, qsizetype from)
{
    for (qsizetype at = line.indexOf(Mark, from); at >= 0; at = line.indexOf(Mark, at + 1))
        if (at == 0 || line.at(at - 1) != u':')
            return at;
    return -1;
}

bool isDone(const QString& line)
{
    return markAt(line) >= 0;
}

QString unchecked(const QString& line)
{
    QString out = line;
    // Searching again from the same index catches a mark that the removal shifted into place.
    // Example: "////a" loses both marks and becomes "a".
    for (qsizetype at = markAt(out); at >= 0; at = markAt(out, at))
        out.remove(at, Mark.size());
    return out;
}

QString toggled(const QString& line)
{
    if (isBlank(line))
        return line;
    // Checking prepends the mark; unchecking removes every mark, not just the leading one.
    return isCheckedOnPage(line) ? unchecked(line) : Mark + line;
}

QStringList checkedAll(const QStringList& lines)
{
    QStringList out;
    for (const QString& line : lines)
        out.append(isBlank(line) || isDone(line) || line.contains(u'[') ? line : Mark + line);
    return out;
}

QStringList uncheckedAll(const QStringList& lines)
{
    QStringList out;
    for (const QString& line : lines)
        out.append(unchecked(line));
    return out;
}

QStringList sorted(const QStringList& lines)
{
    QStringList open;
    QStringList done;
    for (const QString& line : lines) {
        if (isBlank(line))
            continue;
        (isCheckedOnPage(line) ? done : open).append(line);
    }
    const auto byText = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
    // Stable sorting keeps lines that differ only in case in their original order.
    std::stable_sort(open.begin(), open.end(), byText);
    std::stable_sort(done.begin(), done.end(), byText);
    return open + done;
}

QString detailsBaseName(const QString& item)
{
    QString out;
    for (QChar c : item)
        if (!QStringLiteral(" /\\:|<>").contains(c))
            out.append(c);
    return out;
}

QString timeSlotText(int slot, int slotsPerDay)
{
    // Example: slot 19 of 48 is 19 × 30 = 570 minutes, or 9:30, which becomes " 9:30a|". Slot 50
    // wraps to slot 2.
    const int minutes = (slot % slotsPerDay) * (24 * 60 / slotsPerDay);
    const QDateTime when(QDate(2000, 1, 1), QTime(minutes / 60, minutes % 60));
    QString text = DateFormat::format(QStringLiteral("hh:mm ampm"), when, DateFormat::Names::English).toLower();
    text.remove(u'm').remove(u' ');
    if (text.startsWith(u'0'))
        text[0] = u' ';
    return text + u'|';
}

QStringList timeLines(int slotsPerDay, double startOfDay, int existingLines)
{
    QStringList out;
    if (slotsPerDay <= 0)
        return out;
    int first = 0;
    // Compare in whole slots so 13:00 starts at slot 13, not one later by rounding.
    while (first < slotsPerDay && startOfDay * slotsPerDay > first + 1e-9)
        ++first;
    // Only enough lines are added to reach slotsPerDay in all, and slots past the end of the day
    // wrap to the next morning. Example: start 0.75 with 24 slots gives slots 18..41, from "
    // 6:00p|" to " 5:00p|".
    for (int k = 0; k < slotsPerDay - existingLines; ++k)
        out.append(timeSlotText(first + k, slotsPerDay));
    return out;
}

bool isOpenableLink(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    // A mailto link needs an address part; http and https links need a host.
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}
} // namespace TodoItem

} // namespace dayloom

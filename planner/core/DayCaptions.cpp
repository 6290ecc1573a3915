/*
 * Chooses the day header's name length and font sizes from the page width, then formats a date's
 * captions with the chosen name length.
 */
#include "planner/core/DayCaptions.h"

#include "foundation/DateFormat.h"

using namespace foundation;

namespace dayloom {

// Widths are tested from narrow to wide. A width of 130 gives long names with fonts 20 and 8, and
// a width of 90 gives short names with fonts 25 and 9. Above 2000 both sizes are 0.
DayCaptions DayCaptions::forWidth(int width)
{
    DayCaptions c;
    // Long names begin at 125, the same width where the font band changes.
    c.longNames = width > 124;
    if (width < 100) {
        c.dayFontSize = 25;
        c.captionFontSize = 9;
    } else if (width < 125) {
        c.dayFontSize = 25;
        c.captionFontSize = 10;
    } else if (width < 150) {
        c.dayFontSize = 20;
        c.captionFontSize = 8;
    } else if (width < 175) {
        c.dayFontSize = 22;
        c.captionFontSize = 8;
    } else if (width <= 2000) {
        c.dayFontSize = 26;
        c.captionFontSize = 9;
    } else {
        c.dayFontSize = 0;
        c.captionFontSize = 0;
    }
    return c;
}

QString DayCaptions::weekday(const QDate& day) const
{
    return DateFormat::format(longNames ? QStringLiteral("dddd") : QStringLiteral("ddd"), day);
}

QString DayCaptions::monthYear(const QDate& day) const
{
    return DateFormat::format(longNames ? QStringLiteral("mmmm yyyy") : QStringLiteral("mmm yyyy"), day);
}

QString DayCaptions::dayNumber(const QDate& day)
{
    return DateFormat::format(QStringLiteral("d"), day);
}

QString DayCaptions::shortDateText(const QDate& day)
{
    return DateFormat::format(QStringLiteral("ddd, mmm d"), day);
}

QString DayCaptions::longDateText(const QDate& day)
{
    return DateFormat::format(QStringLiteral("dddd mmmm d"), day);
}

} // namespace dayloom

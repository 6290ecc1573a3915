/*
 * Turns the first command-line argument into the week strip's start day, falling back to today
 * when it is missing, not an integer, outside the accepted range or not a valid date.
 */
#include "planner/core/StartDate.h"

#include "foundation/DateFormat.h"

using namespace foundation;

namespace dayloom {

namespace StartDate {
QDate fromArguments(const QStringList& arguments, const QDate& today)
{
    if (arguments.isEmpty())
        return today;
    bool ok = false;
    const int serial = arguments.first().trimmed().toInt(&ok);
    // Day 2 is 1 January 1900; 2958465 is 31 December 9999.
    if (!ok || serial < 2 || serial > 2958465)
        return today;
    const QDate day = DateFormat::fromDaySerial(serial);
    return day.isValid() ? day : today;
}
} // namespace StartDate

} // namespace dayloom

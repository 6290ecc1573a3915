#include "planner/core/TimeSlots.h"

namespace dayloom {
namespace TimeSlots {
namespace {
// Hour of the day (0..23) at which the slot starts.
int hourOfSlot(int slot)
{
    const int index = (slot - 1) / 2; // 0 = 8 pm
    return (20 + index) % 24;
}

QString twelveHour(int hour)
{
    const int h = hour % 12 == 0 ? 12 : hour % 12;
    return QString::number(h);
}

QString suffix(int hour)
{
    return hour < 12 ? QStringLiteral(" am") : QStringLiteral(" pm");
}
} // namespace

int slotOf(const QTime& time)
{
    const int h = time.hour();
    const int first = h >= 20 ? 2 * (h - 20) + 1 : 2 * h + 9;
    return first + (time.minute() > 30 ? 1 : 0);
}

QString caption(int slot)
{
    if (slot < 1 || slot > Count)
        return {};
    const int hour = hourOfSlot(slot);
    const bool half = slot % 2 == 0;
    // The evening and midnight hours read "8 pm", "12 am"; from 1 am on they read "1:00 am".
    const bool bare = slot <= 10;
    QString text = twelveHour(hour);
    if (half)
        text += QStringLiteral(":30");
    else if (!bare)
        text += QStringLiteral(":00");
    return text + suffix(hour);
}

QString hourLabel(int hour)
{
    if (hour < 1 || hour > Count / 2)
        return {};
    const int h = hourOfSlot(2 * hour - 1);
    return twelveHour(h).rightJustified(2, u' ') + suffix(h);
}
} // namespace TimeSlots
} // namespace dayloom

#pragma once

#include <QDate>
#include <optional>

namespace dayloom {

class TConfig;

// Notices a change of date between two checks. Dates are compared, not times, so a
// machine that slept across several days runs the midnight tasks once.
class MidnightCheck
{
public:
    void setCurrentDay(const QDate& day) { m_current = day; }
    const QDate& currentDay() const { return m_current; }
    // The new day when Clock::today() differs from the current day (which it then becomes).
    std::optional<QDate> check();

    struct Tasks
    {
        bool moveUnchecked = false; // AutoSchedule: yesterday's unchecked items to today
        bool email = false;         // AutoEmail
        bool print = false;         // AutoPrint
    };
    static Tasks tasksFor(const TConfig& config);

private:
    QDate m_current;
};

} // namespace dayloom

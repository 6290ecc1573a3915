/*
 * Turns a date change into a one-time report, and maps the settings' auto flags onto the midnight
 * tasks.
 */
#include "planner/core/MidnightCheck.h"

#include "foundation/Clock.h"
#include "planner/core/TConfig.h"

using namespace foundation;

namespace dayloom {

std::optional<QDate> MidnightCheck::check()
{
    const QDate today = Clock::today();
    if (today == m_current)
        return std::nullopt;
    m_current = today;
    return today;
}

// Field order follows Tasks: moveUnchecked, email, print.
MidnightCheck::Tasks MidnightCheck::tasksFor(const TConfig& config)
{
    return {config.autoSchedule, config.autoEmail, config.autoPrint};
}

} // namespace dayloom

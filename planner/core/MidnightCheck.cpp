#include "MidnightCheck.h"

#include "TConfig.h"
#include "foundation/Clock.h"

std::optional<QDate> MidnightCheck::check()
{
    const QDate today = Clock::today();
    if (today == m_current)
        return std::nullopt;
    m_current = today;
    return today;
}

MidnightCheck::Tasks MidnightCheck::tasksFor(const TConfig& config)
{
    return {config.autoSchedule, config.autoEmail, config.autoPrint};
}

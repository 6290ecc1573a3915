/*
 * Start, pause and stop only change the two flags; tick advances the count while the timer is
 * running and unpaused, and reports each five-minute mark; caption formats the count.
 */
#include "planner/core/TrackerTimer.h"

namespace dayloom {
void TrackerTimer::start()
{
    if (!m_paused)
        m_seconds = 0;
    m_running = true;
    m_paused = false;
}

void TrackerTimer::pause()
{
    if (m_running)
        m_paused = !m_paused;
}

void TrackerTimer::stop()
{
    m_running = false;
    m_paused = false;
}

bool TrackerTimer::tick()
{
    if (!isTicking())
        return false;
    ++m_seconds;
    // At 300 and 600 seconds this is true; at 299 or 301 it is false.
    return m_seconds % MarkEvery == 0;
}

QString TrackerTimer::caption() const
{
    const auto two = [](int n) { return QString::number(n).rightJustified(2, u'0'); };
    return QStringLiteral("Time: ") + two(m_seconds / 3600) + u':' + two(m_seconds / 60 % 60) + u':' +
           two(m_seconds % 60);
}
} // namespace dayloom

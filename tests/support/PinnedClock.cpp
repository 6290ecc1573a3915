/*
 * Points Clock at this object's m_now until the object goes, then clears the override.
 */
#include "tests/support/PinnedClock.h"

#include "foundation/Clock.h"

using namespace foundation;

PinnedClock::PinnedClock(const QDateTime& now) : m_now(now)
{
    Clock::setNow([this] { return m_now; });
}

PinnedClock::~PinnedClock()
{
    Clock::setNow({});
}

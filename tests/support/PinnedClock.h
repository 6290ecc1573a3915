#pragma once

#include <QDateTime>

// Pins the suite's clock (foundation::Clock) for its lifetime; the system clock is back
// when it goes. A test moves the pinned time with set().
class PinnedClock
{
public:
    explicit PinnedClock(const QDateTime& now);
    ~PinnedClock();
    PinnedClock(const PinnedClock&) = delete;
    PinnedClock& operator=(const PinnedClock&) = delete;

    void set(const QDateTime& now) { m_now = now; }
    QDateTime now() const { return m_now; }

private:
    QDateTime m_now;
};

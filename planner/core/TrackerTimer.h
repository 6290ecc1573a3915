#pragma once

#include <QString>

namespace dayloom {
// The time tracker's stopwatch: counts the seconds it runs and says when the current slot
// is due to be marked (every five minutes of running time). The window ticks it once a
// second; the day pages start, pause and stop it as well.
class TrackerTimer
{
public:
    static constexpr int MarkEvery = 300;

    // Starts counting; a paused timer goes on from where it stood, any other starts at 0.
    void start();
    // Toggles the pause: a paused timer keeps its count and does not tick.
    void pause();
    void stop();
    // Counts from 0 again without starting or stopping.
    void resetCount() { m_seconds = 0; }

    bool isRunning() const { return m_running; }
    bool isPaused() const { return m_paused; }
    bool isTicking() const { return m_running && !m_paused; }
    int seconds() const { return m_seconds; }

    // One second passed. True when the current slot is to be marked.
    bool tick();
    // "Time: " and the running time as hh:mm:ss.
    QString caption() const;

private:
    int m_seconds = 0;
    bool m_running = false;
    bool m_paused = false;
};
} // namespace dayloom

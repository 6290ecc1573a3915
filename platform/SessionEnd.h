#pragma once

#include <QObject>

class QSocketNotifier;

namespace platform {

// What a logout or `kill` does to a running program, turned into Qt signals on the
// main thread: SIGTERM becomes terminateRequested(), the session manager's request to
// keep the user's work becomes saveRequested(). The signal handler itself only writes
// one byte into a socket pair; everything else runs from the event loop.
// One instance per process; it restores the previous SIGTERM handling when destroyed.
class SessionEnd : public QObject
{
    Q_OBJECT

public:
    explicit SessionEnd(QObject* parent = nullptr);
    ~SessionEnd() override;

    bool isWatching() const { return m_notifier != nullptr; }

signals:
    void saveRequested();
    void terminateRequested();

private:
    void readSignal();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace platform

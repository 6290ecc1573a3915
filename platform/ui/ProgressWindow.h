#pragma once

#include "platform/Progress.h"

#include <QPointer>
#include <QProgressDialog>
#include <QString>

class QWidget;

namespace platform {

// The progress of long work done on the window's own thread: a bar that appears once the
// work has lasted half a second, so short work shows nothing. With Cancel only where the
// work can stop and leave everything as it was; without, the window can still not be closed.
class ProgressWindow
{
public:
    enum Stop
    {
        CanCancel,
        CannotCancel
    };
    ProgressWindow(const QString& text, Stop stop, QWidget* parent);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // Moves the bar and lets the window paint and answer Cancel; false once cancelled.
    bool step(int percent);
    bool cancelled() const;
    // step() as a callback for the cores, valid while this object lives.
    Progress callback();
    QProgressDialog* dialog() const { return m_dialog; }

    static constexpr int ShowAfterMs = 500;

private:
    QPointer<QProgressDialog> m_dialog;
    bool m_canStop;
};

} // namespace platform

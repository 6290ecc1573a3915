#include "platform/ui/ProgressWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QProgressDialog>

namespace platform {

namespace {
// Without Cancel neither Escape nor the window's close box may stop the work.
class Dialog : public QProgressDialog
{
public:
    Dialog(const QString& text, bool canStop, QWidget* parent)
        : QProgressDialog(text, canStop ? QObject::tr("Cancel") : QString(), 0, 100, parent), m_canStop(canStop)
    {
        if (!canStop)
            setCancelButton(nullptr);
    }
    void reject() override
    {
        if (m_canStop)
            QProgressDialog::reject();
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (m_canStop)
            QProgressDialog::closeEvent(event);
        else
            event->ignore();
    }

private:
    bool m_canStop;
};
} // namespace

ProgressWindow::ProgressWindow(const QString& text, Stop stop, QWidget* parent)
    : m_dialog(new Dialog(text, stop == CanCancel, parent)), m_canStop(stop == CanCancel)
{
    m_dialog->setObjectName(QStringLiteral("progressWindow"));
    m_dialog->setWindowTitle(QApplication::applicationDisplayName());
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setMinimumDuration(ShowAfterMs);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setMinimumWidth(420);
    if (stop == CannotCancel)
        m_dialog->setWindowFlag(Qt::WindowCloseButtonHint, false);
    // Starts the half-second clock.
    m_dialog->setValue(0);
}

ProgressWindow::~ProgressWindow()
{
    delete m_dialog;
}

bool ProgressWindow::step(int percent)
{
    if (!m_dialog)
        return false;
    // A shown modal progress dialog handles the events waiting (a press on Cancel too) here;
    // before it shows, none are handled, so no click can start other work meanwhile.
    if (percent > m_dialog->value() && percent <= m_dialog->maximum())
        m_dialog->setValue(percent);
    else if (m_dialog->isVisible())
        QApplication::processEvents();
    return !cancelled();
}

bool ProgressWindow::cancelled() const
{
    return m_canStop && (!m_dialog || m_dialog->wasCanceled());
}

Progress ProgressWindow::callback()
{
    return [this](int percent) { return step(percent); };
}

} // namespace platform

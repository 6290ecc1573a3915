/*
 * Shows a frameless tool window with a message and a thin bar while long work runs on the GUI
 * thread. busy sets the text, centres the window over a visible parent and pumps events so it
 * paints; an empty text hides it and restores the cursor. progress turns the bar into a
 * percentage.
 */
#include "host/ui/WaitWindow.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace tidewell {

WaitWindow::WaitWindow(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmWait"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#frmWait { background: white; border: 1px solid #9fbccb; }"));
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("lblWait"));
    m_text->setWordWrap(true);
    m_bar = new QProgressBar(this);
    // A 0–0 range draws the moving busy bar instead of a percentage.
    m_bar->setRange(0, 0);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(6);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    setFixedWidth(420);
}

void WaitWindow::busy(const QString& text)
{
    if (text.isEmpty()) {
        hide();
        QApplication::restoreOverrideCursor();
        return;
    }
    m_text->setText(text);
    m_bar->setRange(0, 0);
    if (parentWidget() && parentWidget()->isVisible())
        move(parentWidget()->geometry().center() - rect().center());
    // The wait cursor is pushed only when the window appears, so each push pairs with the one
    // restore in busy("").
    if (!isVisible())
        QApplication::setOverrideCursor(Qt::WaitCursor);
    show();
    raise();
    // User input is left queued, so clicks are not acted on while the work is still running.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WaitWindow::progress(int percent)
{
    // Switches to a 0–100 scale; the next busy call goes back to the moving bar.
    m_bar->setRange(0, 100);
    m_bar->setValue(percent);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace tidewell

/*
 * Runs at most one pending offer, marked by m_finish being set. offer() settles any earlier one,
 * stores the undo and finish callbacks, shows the bar and starts the single-shot timer. Time
 * running out, the dismiss button and settle() call finish; the Undo button calls the undo
 * callback. Both clear the callbacks first, then end() stops the timer, hides the bar and emits
 * offerEnded. The pointer over the bar, or focus on a button, stops the timer; losing both starts
 * it again from its full interval.
 */
#include "platform/ui/UndoBar.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <utility>

namespace platform {

UndoBar::UndoBar(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("undoBar"));
    setAccessibleName(tr("Undo deletion"));
    // Its own light-on-dark colours, set together, read the same under a light or dark palette.
    setStyleSheet(QStringLiteral("QFrame#undoBar { background: #2f3a45; border-radius: 4px; }"
                                 "QFrame#undoBar QLabel { color: #f4f7fa; }"
                                 "QFrame#undoBar QPushButton { color: #9fd0ff; background: transparent;"
                                 " border: 1px solid #6f8396; border-radius: 3px; padding: 3px 14px;"
                                 " font-weight: 600; }"
                                 "QFrame#undoBar QPushButton:focus { border: 2px solid #9fd0ff; }"
                                 "QFrame#undoBar QPushButton:hover { background: #3d4b59; }"
                                 "QFrame#undoBar QToolButton { color: #c9d3dc; background: transparent;"
                                 " border: none; padding: 2px 6px; }"
                                 "QFrame#undoBar QToolButton:focus { border: 1px solid #9fd0ff; }"));
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("undoText"));
    // Plain text, so a deleted item's name is never read as markup.
    m_text->setTextFormat(Qt::PlainText);
    m_undo = new QPushButton(tr("&Undo"), this);
    m_undo->setObjectName(QStringLiteral("btnUndo"));
    m_undo->setToolTip(tr("Bring back what was deleted (Alt+U)"));
    m_dismiss = new QToolButton(this);
    m_dismiss->setObjectName(QStringLiteral("btnDismissUndo"));
    m_dismiss->setText(QStringLiteral("\u2715"));
    m_dismiss->setToolTip(tr("Keep it deleted"));
    m_dismiss->setAccessibleName(tr("Keep it deleted"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 4, 6, 4);
    row->addWidget(m_text, 1);
    row->addWidget(m_undo);
    row->addWidget(m_dismiss);
    // Only the two buttons take focus, so only they are watched for focus changes.
    for (QWidget* child : {static_cast<QWidget*>(m_undo), static_cast<QWidget*>(m_dismiss)})
        child->installEventFilter(this);

    m_timer.setSingleShot(true);
    m_timer.setInterval(OfferMs);
    connect(&m_timer, &QTimer::timeout, this, &UndoBar::settle);
    connect(m_undo, &QPushButton::clicked, this, &UndoBar::undo);
    connect(m_dismiss, &QToolButton::clicked, this, &UndoBar::settle);
    hide();
}

// The window settles a pending offer while what finish reaches still lives; one that is
// simply destroyed leaves the deletion held, to be found at the next start.
UndoBar::~UndoBar() = default;

void UndoBar::offer(const QString& text, std::function<bool()> undo, std::function<void()> finish)
{
    // The earlier pending deletion is made final first; with none pending this does nothing.
    settle();
    m_undoAction = std::move(undo);
    m_finish = std::move(finish);
    m_text->setText(text);
    show();
    // Each offer gets the full interval, OfferMs unless setOfferTime() changed it.
    m_timer.start();
    // An Alert event lets screen readers announce the new bar.
    QAccessibleEvent shown(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&shown);
}

QString UndoBar::text() const
{
    return m_text->text();
}

void UndoBar::settle()
{
    if (!m_finish)
        return;
    // m_finish is cleared before finish runs, so a call back into settle() or undo() from inside
    // finish finds nothing pending and cannot finish twice.
    const std::function<void()> finish = std::exchange(m_finish, {});
    m_undoAction = {};
    finish();
    end(false);
}

void UndoBar::undo()
{
    // With nothing pending, an Undo click does nothing.
    if (!m_finish)
        return;
    const std::function<bool()> undoAction = std::exchange(m_undoAction, {});
    // Clearing m_finish means the bar never makes an undone deletion final.
    m_finish = {};
    // An undo that could not be done has said why and decided what stays held.
    end(undoAction && undoAction());
}

void UndoBar::end(bool undone)
{
    m_timer.stop();
    // The focus leaves with the bar for the window's next field, not for nowhere.
    if (isAncestorOf(QApplication::focusWidget()) && parentWidget())
        parentWidget()->setFocus();
    hide();
    // undone is true only when an undo callback existed and returned true.
    emit offerEnded(undone);
}

void UndoBar::holdOffer(bool hold)
{
    // Without a pending offer the timer stays stopped.
    if (!m_finish)
        return;
    if (hold)
        m_timer.stop();
    else if (!underMouse() && !isAncestorOf(QApplication::focusWidget()))
        m_timer.start();
}

bool UndoBar::event(QEvent* event)
{
    // Enter holds the offer; Leave releases it, unless focus keeps it held.
    if (event->type() == QEvent::Enter)
        holdOffer(true);
    else if (event->type() == QEvent::Leave)
        holdOffer(false);
    return QFrame::event(event);
}

bool UndoBar::eventFilter(QObject* watched, QEvent* event)
{
    // FocusOut is handled a turn later, so the check of where focus is runs after the focus change
    // has completed.
    if (event->type() == QEvent::FocusIn)
        holdOffer(true);
    else if (event->type() == QEvent::FocusOut)
        QTimer::singleShot(0, this, [this] { holdOffer(false); });
    return QFrame::eventFilter(watched, event);
}

} // namespace platform

/*
 * Returns the desktop scheme's keys for a standard command; only when the scheme has none does it
 * fall back to fixed keys, and only for Save As and Quit.
 */
#include "platform/ui/DesktopKeys.h"

#include <QAction>

namespace platform {

QList<QKeySequence> DesktopKeys::keys(QKeySequence::StandardKey key)
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    if (!keys.isEmpty())
        return keys;
    switch (key) {
    case QKeySequence::SaveAs:
        return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)};
    case QKeySequence::Quit:
        return {QKeySequence(Qt::CTRL | Qt::Key_Q)};
    // Any other command without keys gets an empty list, which leaves set() giving the action no
    // shortcut.
    default:
        return {};
    }
}

QAction* DesktopKeys::set(QAction* action, QKeySequence::StandardKey key)
{
    action->setShortcuts(keys(key));
    return action;
}

} // namespace platform

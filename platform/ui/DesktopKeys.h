#pragma once

#include <QKeySequence>
#include <QList>

class QAction;

namespace platform {

// The keys of the desktop's standard commands. Qt takes them from the desktop's key scheme;
// some schemes (plain X11, and the test platform) have none for "Save As" and "Quit", and
// there the keys GNOME and KDE use stand in, so every desktop gets them.
namespace DesktopKeys {
QList<QKeySequence> keys(QKeySequence::StandardKey key);
// Gives action the keys of key; a menu shows them beside the action's text.
QAction* set(QAction* action, QKeySequence::StandardKey key);
} // namespace DesktopKeys

} // namespace platform

#pragma once

#include "platform/com/ComTypes.h"

class QWidget;
namespace foundation {
class TLevelLog;
}

namespace conditions {

// Puts plug-in windows into host panels and takes them out again.
namespace Docking {
// The host's panel behind a window handle, or nullptr.
QWidget* parentFromHandle(platform::Com::WindowHandle handle);
// Borderless, filling its parent (and following it when the parent resizes), shown.
// Logs "Could not dock form " + name on failure.
bool Dock(QWidget* form, foundation::TLevelLog* log);
// Closes and frees the form; logs "Could not close form " + name on failure.
bool Close(QWidget* form, foundation::TLevelLog* log);
} // namespace Docking

} // namespace conditions

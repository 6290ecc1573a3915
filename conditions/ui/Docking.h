#pragma once

#include "platform/com/ComTypes.h"

class QWidget;
class TLevelLog;

// Puts plug-in windows into host panels and takes them out again.
namespace Docking {
// The host's panel behind a window handle, or nullptr.
QWidget* parentFromHandle(Com::WindowHandle handle);
// Borderless, filling its parent (and following it when the parent resizes), shown.
// Logs "Could not dock form " + name on failure.
bool Dock(QWidget* form, TLevelLog* log);
// Closes and frees the form; logs "Could not close form " + name on failure.
bool Close(QWidget* form, TLevelLog* log);
} // namespace Docking

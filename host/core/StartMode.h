#pragma once

namespace tidewell {

// Whether the host starts hidden in the tray: only when StartMinimized is set and it was
// started at logon (the autostart marker, or a system up for less than a minute), and
// only when the desktop has a tray to show it in.
namespace StartMode {
bool startInTray(bool startMinimized, bool logonMarker, int uptimeMinutes, bool trayAvailable);
}

} // namespace tidewell

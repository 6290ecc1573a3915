/*
 * Starts in the tray only with StartMinimized and a tray, plus a logon marker or zero uptime.
 */
#include "host/core/StartMode.h"

namespace tidewell {

namespace StartMode {
bool startInTray(bool startMinimized, bool logonMarker, int uptimeMinutes, bool trayAvailable)
{
    return startMinimized && trayAvailable && (logonMarker || uptimeMinutes == 0);
}
} // namespace StartMode

} // namespace tidewell

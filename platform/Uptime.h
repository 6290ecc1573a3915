#pragma once

namespace platform {

// Seconds since the system started (/proc/uptime); -1 when unknown.
namespace Uptime {
double seconds();
int minutes();
} // namespace Uptime

} // namespace platform

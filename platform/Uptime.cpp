/*
 * Reads the first field of /proc/uptime as seconds; -1 when the file won't open or the field won't
 * parse.
 */
#include "platform/Uptime.h"

#include <QFile>

namespace platform {

namespace Uptime {
double seconds()
{
    QFile f(QStringLiteral("/proc/uptime"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const double s = QString::fromLatin1(f.readLine()).section(u' ', 0, 0).toDouble(&ok);
    return ok ? s : -1;
}

int minutes()
{
    const double s = seconds();
    // Truncates: 119.9 s gives 1.
    return s < 0 ? -1 : static_cast<int>(s / 60);
}
} // namespace Uptime

} // namespace platform

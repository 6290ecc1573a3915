/*
 * Turns a version record into the log's system text, and fills a record for the running system
 * from Qt's kernel version and product name.
 */
#include "foundation/WindowsVersion.h"

#include <QStringList>
#include <QSysInfo>

namespace foundation {

namespace WindowsVersion {
QString text(const Record& r)
{
    QString t = QStringLiteral("?");
    // current() never sets platform, so its record yields "?" followed by a space and the product
    // name.
    if (r.readable) {
        if (r.platform == 2) {
            t = r.major < 5 ? QStringLiteral("WinNT v%1.%2").arg(r.major).arg(r.minor) : QStringLiteral("Win2000");
        } else if (r.platform == 1) {
            const int top = int((r.build >> 24) & 0xFF);
            const int next = int((r.build >> 16) & 0xFF);
            // The two top bytes of build decide WinME: 0x045A0000 has 0x5A = 90 in the second
            // byte.
            if (next >= 90 || top >= 5)
                t = QStringLiteral("WinME");
            else if (r.major == 4 && r.minor < 10)
                t = QStringLiteral("Win95");
            else if (r.major == 4)
                t = QStringLiteral("Win98");
            else
                t = QStringLiteral("Win%1.%2").arg(r.major).arg(r.minor);
        }
    }
    return t + u' ' + r.servicePack;
}

Record current()
{
    Record r;
    const QStringList parts = QSysInfo::kernelVersion().split(QLatin1Char('.'));
    r.major = parts.value(0).toInt();
    r.minor = parts.value(1).toInt();
    // A kernel version such as "5.15.0-91-generic" gives major 5, minor 15 and build 0; any
    // missing part reads as 0.
    r.build = parts.value(2).section(u'-', 0, 0).toUInt();
    r.servicePack = QSysInfo::prettyProductName();
    return r;
}
} // namespace WindowsVersion

} // namespace foundation

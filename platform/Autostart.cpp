#include "platform/Autostart.h"

#include "platform/StandardFolders.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>

namespace platform {

namespace Autostart {
QString entryPath(const QString& program)
{
    return StandardFolders::userConfig() + QStringLiteral("autostart/") + program + QStringLiteral(".desktop");
}

bool exists(const QString& program)
{
    return QFile::exists(entryPath(program));
}

bool add(const QString& program, const QString& executable, const QString& displayName)
{
    QDir().mkpath(StandardFolders::userConfig() + QStringLiteral("autostart"));
    // Inside the quotes of Exec a backslash, double quote, back quote and dollar are escaped
    // with a backslash; the value's own string rules then double every backslash, and a
    // literal "%" is written "%%" (a single one starts a field code).
    QString exec = executable;
    exec.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'"', QStringLiteral("\\\""))
        .replace(u'`', QStringLiteral("\\`"))
        .replace(u'$', QStringLiteral("\\$"));
    exec.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("%%"));
    const QStringList lines = {
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Application"),
        QStringLiteral("Name=") + displayName,
        QStringLiteral("Exec=\"%1\" %2").arg(exec, QLatin1String(LogonArgument)),
        QStringLiteral("X-GNOME-Autostart-enabled=true"),
    };
    QString text;
    for (const QString& l : lines)
        text += l + u'\n';
    return TextFile::writeBytes(entryPath(program), text.toUtf8()).ok();
}

bool remove(const QString& program, QString* error)
{
    QFile entry(entryPath(program));
    if (!entry.exists() || entry.remove())
        return true;
    if (error)
        *error = entry.errorString();
    return false;
}

bool takeLogonMarker(QStringList& arguments)
{
    return arguments.removeAll(QLatin1String(LogonArgument)) > 0;
}
} // namespace Autostart

} // namespace platform

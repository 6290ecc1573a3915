#include "Autostart.h"

#include "StandardFolders.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>

namespace Autostart
{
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
    QString exec = executable;
    exec.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\"")).replace(u'`', QStringLiteral("\\`"))
        .replace(u'$', QStringLiteral("\\$"));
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
    return TextFile::writeBytes(entryPath(program), text.toUtf8());
}

bool remove(const QString& program)
{
    return !exists(program) || QFile::remove(entryPath(program));
}

bool takeLogonMarker(QStringList& arguments)
{
    return arguments.removeAll(QLatin1String(LogonArgument)) > 0;
}
} // namespace Autostart

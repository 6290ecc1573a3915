#include "StandardFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <unistd.h>

namespace StandardFolders
{
QString withSlash(const QString& path)
{
    if (path.isEmpty() || path.endsWith(u'/'))
        return path;
    return path + u'/';
}

QString userData()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QDir().mkpath(dir);
    return withSlash(dir);
}

QString commonData()
{
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& dir : dirs.split(u':', Qt::SkipEmptyParts)) {
        QFileInfo info(dir);
        if (info.isDir() && info.isWritable())
            return withSlash(dir);
    }
    return {};
}

QString documents()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty())
        return {};
    QDir().mkpath(dir);
    return withSlash(dir);
}

QString userConfig()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QDir().mkpath(dir);
    return withSlash(dir);
}

QString privateTemp()
{
    // The suite empties and deletes folders in its temporary folder by name, so it
    // never works in the shared one directly.
    const QString dir = withSlash(QDir::tempPath()) + QStringLiteral("quillfen-%1/").arg(getuid());
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir;
}

QString runtime()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = privateTemp();
    return withSlash(dir);
}
} // namespace StandardFolders

/*
 * Builds a private install folder from the staged default user data, icons, data folders and
 * deployment file, and writes a tank list into a settings file.
 */
#include "tests/host/HostFixture.h"

#include "platform/ProfileFile.h"
#include "platform/Shell.h"

#include <QDir>

using namespace platform;

namespace HostFixture {
QString makeInstall(const QString& parent)
{
    const QString install = parent + QStringLiteral("/install");
    QDir().mkpath(install);
    // Each of the three staged folders is copied by its contents into a folder of the same name
    // inside the install.
    for (const char* sub : {"default_user_data", "Icons", "Data"})
        Shell::copyFolderContents(QStringLiteral(STAGE_DIR "/") + QLatin1String(sub),
                                  install + u'/' + QLatin1String(sub));
    QFile::copy(QStringLiteral(STAGE_DIR "/deployment.ini"), install + QStringLiteral("/deployment.ini"));
    return install;
}

void writeTanks(const QString& configDir, const QString& taskLocations)
{
    QDir().mkpath(configDir);
    // configDir needs a trailing separator, because the file name is appended to it directly.
    ProfileFile(configDir + QStringLiteral("application.ini"))
        .writeString(QStringLiteral("Application"), QStringLiteral("TaskLocations"), taskLocations);
}
} // namespace HostFixture

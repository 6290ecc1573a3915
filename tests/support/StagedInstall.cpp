/*
 * Gives the path of the staged install tree built into the test program, and copies its shipped
 * folders and deployment.ini into a private install folder that a test may change.
 */
#include "tests/support/StagedInstall.h"

#include "platform/Shell.h"

#include <QDir>
#include <QFile>

using namespace platform;

namespace StagedInstall {
QString dir()
{
    return QStringLiteral(STAGE_DIR "/");
}

QString copyForHost(const QString& parent)
{
    const QString install = parent + QStringLiteral("/install");
    QDir().mkpath(install);
    for (const char* sub : {"default_user_data", "Icons", "Data"})
        Shell::copyFolderContents(dir() + QLatin1String(sub), install + u'/' + QLatin1String(sub));
    QFile::copy(dir() + QStringLiteral("deployment.ini"), install + QStringLiteral("/deployment.ini"));
    return install;
}
} // namespace StagedInstall

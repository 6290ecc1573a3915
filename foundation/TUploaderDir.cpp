/*
 * Builds the uploader's folder paths from the install folder and the platform's user, common and
 * private temporary folders, and creates them as it goes. Each path is built by appending a name
 * and a trailing "/" to the one above it.
 */
#include "foundation/TUploaderDir.h"

#include "foundation/FolderOps.h"
#include "platform/StandardFolders.h"

using namespace platform;

namespace foundation {

TUploaderDir::TUploaderDir(const QString& installDir)
{
    const QString word = QStringLiteral("skylift");
    AppDir = StandardFolders::withSlash(installDir);
    CompanyDir = StandardFolders::userData() + QStringLiteral("Quillfen/");
    UserAppDir = CompanyDir + word + u'/';
    // CommonAppDir stays empty when the platform reports no common folder; the outer folder is
    // made before the one inside it.
    const QString common = StandardFolders::commonData();
    if (!common.isEmpty()) {
        FolderOps::createIfMissing(common + QStringLiteral("Quillfen/"));
        CommonAppDir = common + QStringLiteral("Quillfen/") + word + u'/';
        FolderOps::createIfMissing(CommonAppDir);
    }
    TempDir = StandardFolders::privateTemp();
    WorkDir = TempDir + word + u'/';
    BuildDir = TempDir + word + QStringLiteral("/Build/");
    ConfigDir = UserAppDir + QStringLiteral("Config/");
    LogDir = UserAppDir + QStringLiteral("Log/");
    for (const QString& dir : {AppDir, CompanyDir, UserAppDir, TempDir, WorkDir, ConfigDir, LogDir})
        FolderOps::createIfMissing(dir);
}

} // namespace foundation

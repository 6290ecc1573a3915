/*
 * Reads deployment settings from deployment.ini in the install folder through ProfileFile. The
 * host and storage-account lookups take a non-empty environment variable first and the [Storage]
 * key of the file otherwise.
 */
#include "foundation/Deployment.h"

#include "platform/ProfileFile.h"
#include "platform/StandardFolders.h"

using namespace platform;

namespace foundation {

namespace {
// A variable that is set but empty counts as unset and falls back to the file.
QString overridden(const char* variable, const QString& installDir, const QString& key)
{
    const QString env = qEnvironmentVariable(variable);
    return env.isEmpty() ? Deployment::value(installDir, QStringLiteral("Storage"), key) : env;
}
} // namespace

namespace Deployment {
QString value(const QString& installDir, const QString& section, const QString& key)
{
    // A new ProfileFile is built for each lookup; withSlash joins the folder and the file name.
    return ProfileFile(StandardFolders::withSlash(installDir) + QStringLiteral("deployment.ini"))
        .readString(section, key);
}

QString siteHost(const QString& installDir)
{
    // The site host is also read from the [Storage] section.
    return overridden("QUILLFEN_SITE_HOST", installDir, QStringLiteral("SiteHost"));
}

QString storageHost(const QString& installDir)
{
    return overridden("QUILLFEN_STORAGE_HOST", installDir, QStringLiteral("StorageHost"));
}

QString accessKeyId(const QString& installDir)
{
    return overridden("QUILLFEN_STORAGE_ACCESS_KEY", installDir, QStringLiteral("AccessKeyId"));
}

QString secretKey(const QString& installDir)
{
    return overridden("QUILLFEN_STORAGE_SECRET_KEY", installDir, QStringLiteral("SecretKey"));
}

QString webAddress(const QString& installDir, const QString& key)
{
    // Web addresses have no environment override.
    return value(installDir, QStringLiteral("Web"), key);
}
} // namespace Deployment

} // namespace foundation

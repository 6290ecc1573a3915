/*
 * Builds the uploader's start-up state in a fixed order: install folders first, then the log
 * inside them, then the settings file whose loader is handed that log, then the deployment's
 * storage values, and last the running marks. Each failure along the way is shown or logged and
 * start-up continues, so every member exists even when an earlier step reported an error.
 */
#include "uploader/core/UploaderContext.h"

#include "foundation/Clock.h"
#include "foundation/Deployment.h"
#include "platform/Dialogs.h"
#include "platform/StandardFolders.h"

#include <QDir>
#include <QLocale>

using namespace foundation;
using namespace platform;

namespace skylift {

UploaderContext::UploaderContext(const QString& installDir)
    : m_runningMark(QStringLiteral("Skylift")), m_globalRunningMark(QStringLiteral("Global\\Skylift"))
{
    Dir = std::make_unique<TUploaderDir>(installDir);
    // Only the folders' existence is checked, and a failure is just shown through the installed
    // dialogs; the constructor does not stop.
    if (!QDir(Dir->ConfigDir).exists() || !QDir(Dir->LogDir).exists())
        Dialogs::instance().error(QStringLiteral("Error creating install directories"));

    Log.reset(TLevelLog::createUploaderLog(Dir->LogDir, QStringLiteral("Log")));
    if (!QDir(Log->Folder()).exists())
        Dialogs::instance().error(QStringLiteral("Error creating log file"));
    Log->Info(QLocale::system().toString(Clock::today(), QLocale::LongFormat));
    Log->Info(QStringLiteral("Log Created"));
    // A temporary folder refused as unsafe while the folders were set up.
    for (const QString& event : StandardFolders::takeTempEvents())
        Log->Error(event);

    Config = std::make_unique<TConfig>(Dir->ConfigDir + QStringLiteral("application.ini"), Log.get());
    Config->Load();

    SiteHost = Deployment::siteHost(installDir);
    StorageHost = Deployment::storageHost(installDir);
    AccessKeyId = Deployment::accessKeyId(installDir);
    SecretKey = Deployment::secretKey(installDir);
    Storage = StorageOptions::fromDeployment(installDir, &StorageError);
    // A deployment error takes precedence: the settings' transfers error is kept only when the
    // deployment values were all usable, so StorageError holds at most one message.
    if (StorageError.isEmpty() && !Config->transfersError.isEmpty())
        StorageError = Config->transfersError;
    if (!StorageError.isEmpty())
        Log->Error(QStringLiteral("Main.") + StorageError);

    Log->Info(QStringLiteral("Main.load"));
    // Other programs look for these to see that an upload is running; an earlier
    // instance holding them is no reason to stop.
    m_runningMark.tryLock();
    m_globalRunningMark.tryLock();
}

QString UploaderContext::linkUrlFor(const QString& remoteFolder) const
{
    // The folder is inserted as given, with no trimming or escaping here; callers trim it, and an
    // empty folder yields two slashes before index.html.
    return QStringLiteral("http://") + SiteHost + u'/' + remoteFolder + QStringLiteral("/index.html");
}

} // namespace skylift

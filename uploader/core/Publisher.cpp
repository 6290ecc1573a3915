/*
 * Checks a publish request, then runs it. Publish normalises the site folder and refuses the
 * request when refusal objects or the context already holds a storage error. Otherwise it fills
 * UploadSettings from the context and the request, and opens the folder's transfer log around the
 * caller's show callback. Both refusal paths log the reason and show it in an error dialog before
 * returning false.
 */
#include "uploader/core/Publisher.h"

#include "foundation/Clock.h"
#include "platform/Dialogs.h"
#include "platform/StandardFolders.h"
#include "uploader/core/AccessFile.h"
#include "uploader/core/CommandLine.h"
#include "uploader/core/UploadRun.h"
#include "uploader/core/UploaderContext.h"

#include <QFileInfo>

using namespace foundation;
using namespace platform;

namespace skylift {

QString Publisher::refusal(const Request& request)
{
    // The checks run in order: the remote folder's characters, then whether a site folder was
    // given, then whether it is a directory; the first failure becomes the message.
    if (!CommandLine::isSafeRemoteFolder(request.remoteFolder))
        return QStringLiteral("The report name \"%1\" can not be used: it may only hold letters, digits, "
                              "\".\", \"_\" and \"-\".")
            .arg(request.remoteFolder);
    if (request.localFolder.isEmpty())
        return QStringLiteral("There is no site folder to publish.");
    if (!QFileInfo(request.localFolder).isDir())
        return QStringLiteral("The site folder \"%1\" does not exist.").arg(request.localFolder);
    return QString();
}

bool Publisher::Publish(const Request& given, const std::function<void(UploadRun&)>& show)
{
    Request request = given;
    // The trailing slash is added before the checks, so refusal and the run see the same folder
    // text.
    if (!request.localFolder.isEmpty())
        request.localFolder = StandardFolders::withSlash(request.localFolder);
    const QString refused = refusal(request);
    if (!refused.isEmpty()) {
        m_context.Log->Error(QStringLiteral("Publish.refused: ") + refused);
        Dialogs::instance().error(refused);
        return false;
    }
    if (!m_context.StorageError.isEmpty()) {
        m_context.Log->Error(QStringLiteral("Publish.refused: ") + m_context.StorageError);
        Dialogs::instance().error(m_context.StorageError);
        return false;
    }
    m_context.Dir->BuildDir = request.localFolder;

    UploadSettings settings;
    settings.siteHost = m_context.SiteHost;
    settings.storageHost = m_context.StorageHost;
    settings.accessKeyId = m_context.AccessKeyId;
    settings.secretKey = m_context.SecretKey;
    settings.storage = m_context.Storage;
    settings.transfers = m_context.Config->Transfers;
    settings.buildDir = request.localFolder;
    settings.remoteFolder = request.remoteFolder;
    settings.password = request.password;
    // The access file, when the run has to make one, names the folder's owner by an
    // identifier kept for the whole program run.
    TConfig& config = *m_context.Config;
    // The identifier is made once and kept in the config; only the run that makes it is given a
    // creation date in accessCreated.
    if (config.Guid.isEmpty()) {
        config.Guid = AccessFile::newGuid();
        settings.accessCreated = Clock::today();
    }
    settings.accessGuid = config.Guid;
    // Both files are keyed by remote folder: publishing "docs" uses ConfigDir + "docs.access" here
    // and ConfigDir + "docs.txt" for the transfer log.
    settings.accessRecordPath = m_context.Dir->ConfigDir + request.remoteFolder + QStringLiteral(".access");
    settings.sendAll = request.sendAll;
    settings.connectTimeoutMs = request.connectTimeoutMs;
    settings.idleTimeoutSeconds = request.idleTimeoutSeconds;
    UploadRun run(settings, m_context.Log.get());

    m_context.Config->s3_folder = request.remoteFolder;
    m_context.Config->CurrentFolder = request.remoteFolder;
    run.OpenTransferLog(m_context.Dir->ConfigDir + request.remoteFolder + QStringLiteral(".txt"));
    run.AddStatus(QStringLiteral("Remote Folder:  ") + request.remoteFolder);
    run.AddStatus(QStringLiteral("Options: ") + request.options);
    // show runs while the transfer log is open. True is returned whatever the run did, because
    // only refusals give false.
    show(run);
    run.CloseTransferLog();
    return true;
}

} // namespace skylift

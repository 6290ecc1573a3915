#pragma once

#include "foundation/TLevelLog.h"
#include "foundation/TUploaderDir.h"
#include "platform/NamedLock.h"
#include "uploader/core/StorageOptions.h"
#include "uploader/core/TConfig.h"

#include <QString>
#include <memory>

namespace skylift {

// What the uploader sets up at start and keeps for its whole run: folders, log,
// settings, the running marks and the deployment's storage values.
class UploaderContext
{
public:
    // Folders, log with its start lines, settings, running marks; failures are shown
    // and start-up goes on.
    explicit UploaderContext(const QString& installDir);

    // "http://" + SiteHost + "/" + folder + "/index.html"
    QString linkUrlFor(const QString& remoteFolder) const;

    std::unique_ptr<foundation::TUploaderDir> Dir;
    std::unique_ptr<foundation::TLevelLog> Log;
    std::unique_ptr<TConfig> Config;
    QString SiteHost;
    QString StorageHost;
    QString AccessKeyId;
    QString SecretKey;
    StorageOptions Storage;
    // A deployment or settings value that is junk, named; empty when all are usable.
    QString StorageError;

private:
    platform::NamedLock m_runningMark;
    platform::NamedLock m_globalRunningMark;
};

} // namespace skylift

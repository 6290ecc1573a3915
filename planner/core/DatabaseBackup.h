#pragma once

#include "foundation/SaveResult.h"
#include "platform/Progress.h"

#include <QString>
#include <QStringList>

namespace dayloom {

// "Backup Database": one zip of the planner's folders. Each folder's tree is stored
// relative to that folder (folders included, the strongest compression, Unix modes kept);
// an entry already added from an earlier folder is not added again. Symbolic links are
// left out. Passwords never reach the zip: they live in the secrets store, outside every
// folder backed up.
namespace DatabaseBackup {
struct [[nodiscard]] Result
{
    foundation::SaveResult saved; // the zip that could not be written, and why
    int files = 0;                // entries that are files
    bool ok() const { return saved.ok(); }
};

// The archive is written beside target and renamed over it once complete and on the disk,
// so a full disk, a write error, a kill or a stop asked through progress leave no half-written
// zip and an existing file whole.
Result create(const QString& target, const QStringList& folders, const platform::Progress& progress = {});
} // namespace DatabaseBackup

} // namespace dayloom

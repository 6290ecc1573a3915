#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The roots every folder table starts from. Each result ends with "/" (empty when
// a root is not available).
namespace StandardFolders {
QString userData();   // per-user application data ($XDG_DATA_HOME)
QString commonData(); // the first writable $XDG_DATA_DIRS entry, or empty
QString documents();  // the documents folder, or empty when it cannot be found
QString userConfig(); // $XDG_CONFIG_HOME
// A folder only this user can enter: "quillfen" under $XDG_RUNTIME_DIR when that is set,
// else a randomly named "quillfen-<uid>-XXXXXX" under the temporary folder (an earlier
// one is used again when it is still safe). A folder refused as unsafe (a link, another
// user's, another mode than 0700) is noted for the log; empty when none can be made.
QString privateTemp();
// The refusals noted since the last call, for the program's log.
QStringList takeTempEvents();
QString runtime(); // where lock files live
QString withSlash(const QString& path);
} // namespace StandardFolders

} // namespace platform

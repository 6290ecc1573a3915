#pragma once

#include <QString>

// The roots every folder table starts from. Each result ends with "/" (empty when
// a root is not available).
namespace StandardFolders
{
QString userData();      // per-user application data ($XDG_DATA_HOME)
QString commonData();    // the first writable $XDG_DATA_DIRS entry, or empty
QString documents();     // the documents folder, or empty when it cannot be found
QString userConfig();    // $XDG_CONFIG_HOME
QString privateTemp();   // a per-user 0700 folder under the temporary folder
QString runtime();       // where lock files live
QString withSlash(const QString& path);
} // namespace StandardFolders

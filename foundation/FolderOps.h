#pragma once

#include <QString>

namespace foundation {

// The list, copy and delete services every folder table offers.
namespace FolderOps {
// Creates one level when missing; failures are ignored (later writes fail where they happen).
void createIfMissing(const QString& folder);
// Copies the folder source into target (giving target + the source's name). A missing
// source shows "Did not find this dir " + source. With confirm, a same-named target asks first.
bool copyFolder(const QString& source, const QString& target, bool confirm);
// Fills target with the contents of source; a missing source shows the same message.
bool seedFolder(const QString& source, const QString& target);

QString listFiles(const QString& folder, const QString& mask);       // all entries, ".css" removed
QString listFilesQuoted(const QString& folder, const QString& mask); // files only, quoted
QString listFilesDated(const QString& folder, const QString& mask);  // "name=serial", quoted
QString listFolders(const QString& folder, const QString& mask);     // sub-folders, quoted

bool deleteFileForced(const QString& file);
bool deleteFolderFlat(const QString& folder);
bool deleteTree(const QString& folder);
} // namespace FolderOps

} // namespace foundation

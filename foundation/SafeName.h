#pragma once

#include <QString>

namespace foundation {

// Names that become file or folder names (tanks, log books, projects, remote folders).
namespace SafeName {
// A single path segment: not empty, no separator, NUL, "." or "..", not a drive letter.
bool isSafe(const QString& name);
// folder + name, or empty when the name would leave the folder.
QString childPath(const QString& folder, const QString& name);
// Finds base + relative, matching each segment without regard to case when the exact
// spelling is missing (data made on Windows). Returns the exact path when nothing matches.
QString findCaseInsensitive(const QString& base, const QString& relative);
// The folder parent + name + "/" as it is spelled on disk: a folder whose name differs only
// in case is used instead of making a second one beside it. The exact spelling wins when both
// exist; parent + name + "/" when there is none.
QString folderIn(const QString& parent, const QString& name);
} // namespace SafeName

} // namespace foundation

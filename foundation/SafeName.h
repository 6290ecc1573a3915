#pragma once

#include <QString>

// Names that become file or folder names (tanks, log books, projects, remote folders).
namespace SafeName
{
// A single path segment: not empty, no separator, NUL, "." or "..", not a drive letter.
bool isSafe(const QString& name);
// folder + name, or empty when the name would leave the folder.
QString childPath(const QString& folder, const QString& name);
// Finds base + relative, matching each segment without regard to case when the exact
// spelling is missing (data made on Windows). Returns the exact path when nothing matches.
QString findCaseInsensitive(const QString& base, const QString& relative);
} // namespace SafeName

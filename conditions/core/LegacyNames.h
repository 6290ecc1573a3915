#pragma once

#include <QString>

namespace conditions {

// Files copied from Windows keep single-byte names (a Windows-1252 degree sign in
// "Temperature_°C.txt"), which are not valid UTF-8 here and cannot be opened by name.
namespace LegacyNames {
// Renames every entry of folder whose name is not valid UTF-8 to its Windows-1252
// reading, unless that name is taken. Returns how many were renamed.
int adopt(const QString& folder);
} // namespace LegacyNames

} // namespace conditions

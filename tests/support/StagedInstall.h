#pragma once

#include <QString>

// The install tree the build lays out under build/stage (STAGE_DIR): read-only for tests.
namespace StagedInstall {
// The staged install folder, with a trailing "/".
QString dir();
// A private copy of the host's install folder under parent (the shipped defaults, icons,
// help pages and deployment.ini, no plug-ins), so a test can add or remove plug-in folders
// without touching the stage. Returns the copy's folder.
QString copyForHost(const QString& parent);
} // namespace StagedInstall

#pragma once

#include <QString>

// A private install folder for the host: the staged defaults and icons copied, so a
// test can add or remove plug-in folders without touching the stage.
namespace HostFixture {
QString makeInstall(const QString& parent);
void writeTanks(const QString& configDir, const QString& taskLocations);
} // namespace HostFixture

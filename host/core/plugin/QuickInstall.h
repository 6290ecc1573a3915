#pragma once

#include <QString>
#include <QStringList>

namespace tidewell {

// What the installer does for each user: for every installed plug-in that may load (on the
// allow-list, not named in the "Disabled" setting) its data folders are made in the
// per-user data root, seeded from the plug-in's shipped defaults through the plug-in's own
// folder table, and its library is registered with regsvr from the install folder.
namespace QuickInstall {
struct Report
{
    bool ok = true;
    QStringList lines; // what was done, one line each
};

// installDir: the host's install folder (holding Plugins/ and regsvr).
Report run(const QString& installDir);

// Installed plug-ins that may load whose data folder (name + "_data", any case) is missing
// under dataRoot; their names.
QStringList missingDataFolders(const QString& pluginDir, const QString& dataRoot, const QString& disabled);

// The "Disabled" setting of the default data root's settings, as the quick install sees it.
QString disabledSetting(const QString& userDataDir);
} // namespace QuickInstall

} // namespace tidewell

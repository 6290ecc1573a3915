/*
 * Prepares installed plug-ins after installation. installedPlugins lists the plug-in folders that
 * are allowed, not disabled, and whose info.ini gives a usable name. run then has each plug-in's
 * folder table create its data folders under the default data root and registers its library with
 * the bundled regsvr. Each step adds a line to the report, and any failure clears report.ok
 * without stopping the others. missingDataFolders uses the same list to name plug-ins whose data
 * folder is absent.
 */
#include "host/core/plugin/QuickInstall.h"

#include "foundation/SafeName.h"
#include "foundation/TPluginDir.h"
#include "host/core/plugin/TPlugin.h"
#include "platform/ProfileFile.h"
#include "platform/StandardFolders.h"
#include "plugin_contract/PluginInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

using namespace foundation;
using namespace platform;

namespace tidewell {

namespace {
const QString PluginSection = QStringLiteral("Plugin");

struct Installed
{
    QString folder;
    QString name;
    QString fileName;
};

// The plug-in folders under pluginDir that may load, with their info.ini names.
QList<Installed> installedPlugins(const QString& pluginDir, const QString& disabled)
{
    // Folders are visited in name order, so the report lists plug-ins alphabetically.
    QList<Installed> found;
    const QStringList folders = QDir(pluginDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& folder : folders) {
        if (!TPlugin::isAllowed(folder) || Finplug::contains(folder, disabled))
            continue;
        // info.ini is found case-insensitively inside each folder; a folder without one is
        // skipped.
        const QString infoFile = SafeName::findCaseInsensitive(pluginDir, folder + QStringLiteral("/info.ini"));
        if (!QFileInfo(infoFile).isFile())
            continue;
        const ProfileFile info(infoFile);
        Installed p{folder, info.readString(PluginSection, QStringLiteral("Name")),
                    info.readString(PluginSection, QStringLiteral("FileName"))};
        // A name that is empty, equal to Finplug::NotAvailable or rejected by SafeName excludes
        // the plug-in, since the name is used to build folder paths.
        if (p.name.isEmpty() || p.name == Finplug::NotAvailable || !SafeName::isSafe(p.name))
            continue;
        found.append(p);
    }
    return found;
}

QSet<QString> entriesOf(const QString& folder)
{
    const QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return QSet<QString>(names.begin(), names.end());
}
} // namespace

namespace QuickInstall {
QString disabledSetting(const QString& userDataDir)
{
    const QString settings =
        SafeName::folderIn(userDataDir, QStringLiteral("config")) + QStringLiteral("application.ini");
    if (!QFileInfo(settings).isFile())
        return {};
    // No settings file means nothing is disabled.
    return ProfileFile(settings).readString(QStringLiteral("Plugins"), QStringLiteral("Disabled"));
}

QStringList missingDataFolders(const QString& pluginDir, const QString& dataRoot, const QString& disabled)
{
    QStringList missing;
    for (const Installed& p : installedPlugins(pluginDir, disabled))
        if (!QFileInfo(SafeName::folderIn(dataRoot, p.name.toLower() + QStringLiteral("_data"))).isDir())
            missing.append(p.name);
    return missing;
}

Report run(const QString& installDir)
{
    Report report;
    const QString app = StandardFolders::withSlash(installDir);
    const QString pluginDir = app + QStringLiteral("Plugins/");
    const QString regsvr = app + QStringLiteral("regsvr");
    // The default data root, as every plug-in's own table names it.
    const QString root = TPluginDir(app, QString()).UserAppDir + QStringLiteral("user_data/");
    const QList<Installed> plugins = installedPlugins(pluginDir, disabledSetting(root));
    for (const Installed& p : plugins) {
        TPluginDir dir(app, p.name);
        // Snapshots the root's entries before SetDataRoot, so the set difference afterwards gives
        // exactly the folders this plug-in's table created, reported in sorted order.
        const QSet<QString> before = entriesOf(root);
        dir.SetDataRoot(QString());
        QStringList made;
        for (const QString& name : entriesOf(root) - before)
            made.append(name);
        made.sort();
        for (const QString& name : made)
            report.lines.append(QStringLiteral("Created ") + root + name);
        // Checked even when nothing new was made, since the folder may have existed already.
        if (!QFileInfo(dir.DataDir).isDir()) {
            report.ok = false;
            report.lines.append(QStringLiteral("Could not create ") + dir.DataDir);
        }
        report.lines.append(p.name + QStringLiteral(" data folders are in ") + root);

        // The library name from info.ini plus ".so" must pass SafeName before it is looked up.
        // When it fails or the file is missing, the report line ends with an empty or non-file
        // path.
        const QString library =
            SafeName::isSafe(p.fileName + QStringLiteral(".so"))
                ? SafeName::findCaseInsensitive(pluginDir, p.folder + u'/' + p.fileName + QStringLiteral(".so"))
                : QString();
        if (library.isEmpty() || !QFileInfo(library).isFile()) {
            report.ok = false;
            report.lines.append(QStringLiteral("Library missing for ") + p.name + QStringLiteral(": ") + library);
            continue;
        }
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(regsvr, {QStringLiteral("/s"), QFileInfo(library).absoluteFilePath()});
        // Registration counts only when regsvr starts, finishes within waitForFinished's default
        // 30 seconds, exits normally and returns 0.
        const bool registered = process.waitForStarted() && process.waitForFinished() &&
                                process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        if (!registered)
            report.ok = false;
        report.lines.append((registered ? QStringLiteral("Registered ") : QStringLiteral("Could not register ")) +
                            library);
    }
    // With no usable plug-in, the report says so while report.ok stays at its initial value.
    if (plugins.isEmpty())
        report.lines.append(QStringLiteral("No plug-ins are installed in ") + pluginDir);
    return report;
}
} // namespace QuickInstall

} // namespace tidewell

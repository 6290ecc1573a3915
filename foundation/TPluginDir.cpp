/*
 * Fills a plug-in's folder table in two steps. The constructor sets fixed paths from the host's
 * install folder and the plug-in's name, and SetDataRoot sets the data-root paths, so it must run
 * before any data-root field is used. Folders named after the plug-in use its lower-case name plus
 * _data, _report, _config or _books. A missing one is seeded from the plug-in's shipped defaults
 * with the same suffix. ListFiles and clearReports work on the folders SetDataRoot set.
 */
#include "foundation/TPluginDir.h"

#include "foundation/CommaText.h"
#include "foundation/FolderOps.h"
#include "foundation/SafeName.h"
#include "foundation/TLevelLog.h"
#include "platform/StandardFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace platform;

namespace foundation {

// Nothing is created on disk here, and the name goes into PluginDir without checking.
TPluginDir::TPluginDir(const QString& hostInstallDir, const QString& name) : Name(name)
{
    AppDir = StandardFolders::withSlash(hostInstallDir);
    CompanyDir = StandardFolders::userData() + QStringLiteral("Quillfen/");
    UserAppDir = CompanyDir + QStringLiteral("Tidewell/");
    const QString common = StandardFolders::commonData();
    // The same per-user and shared locations as the host's table, so a plug-in reaches the host's
    // data root.
    if (!common.isEmpty())
        CommonAppDir = common + QStringLiteral("Quillfen/Tidewell/");
    PluginDir = AppDir + QStringLiteral("Plugins/") + name + u'/';
    TemplateDir = PluginDir + QStringLiteral("templates/");
    // Name "Reef" gives PluginDir + "default_user_data/reef_report" and the matching _config,
    // _data and _books defaults.
    const QString lower = name.toLower();
    const QString defaults = PluginDir + QStringLiteral("default_user_data/") + lower;
    DefaultReportDir = defaults + QStringLiteral("_report");
    DefaultConfigDir = defaults + QStringLiteral("_config");
    DefaultDataDir = defaults + QStringLiteral("_data");
    DefaultBooksDir = defaults + QStringLiteral("_books");
}

void TPluginDir::SetDataRoot(const QString& base, TLevelLog* log)
{
    const QString root = base.isEmpty() ? UserAppDir : StandardFolders::withSlash(base);
    DataRoot = root + QStringLiteral("user_data/");
    // Folders derived from the plug-in's name are lower case on disk; data made on Windows
    // may spell any of them in another case, and then that folder is the one used.
    const QString lower = Name.toLower();
    auto existing = [this](const QString& name) { return SafeName::folderIn(DataRoot, name); };
    ConfigDir = existing(QStringLiteral("config"));
    NotesDir = existing(QStringLiteral("notes"));
    // Both files live in the host's shared config folder, not in the plug-in's own config folder.
    AppIniFile = ConfigDir + QStringLiteral("application.ini");
    AquariumsIniFile = ConfigDir + QStringLiteral("aquariums.ini");
    DataDir = existing(lower + QStringLiteral("_data"));
    ReportDir = existing(lower + QStringLiteral("_report"));
    OwnConfigDir = existing(lower + QStringLiteral("_config"));
    BooksDir = existing(lower + QStringLiteral("_books"));
    // Not looked up for case, and outside DataRoot. With an empty base it equals UserAppDir +
    // "Logs/".
    LogDir = root + QStringLiteral("Logs/");

    QDir().mkpath(DataRoot);
    const QList<QPair<QString, QString>> seeded = {{ReportDir, DefaultReportDir},
                                                   {OwnConfigDir, DefaultConfigDir},
                                                   {DataDir, DefaultDataDir},
                                                   {BooksDir, DefaultBooksDir}};
    for (const auto& [folder, defaults] : seeded) {
        // An existing folder is never seeded again, even when it is empty.
        if (QFileInfo(folder).isDir())
            continue;
        // Log books belong to plug-ins that ship them; one without gets no books folder.
        if (folder == BooksDir && !QFileInfo(defaults).isDir())
            continue;
        QDir().mkdir(folder);
        FolderOps::seedFolder(defaults, folder);
    }
    ReportImageDir = SafeName::folderIn(ReportDir, QStringLiteral("images"));
    // Created again so the folders exist even when seeding did not make them.
    for (const QString& dir : {AppDir, DataDir, ReportDir, ReportImageDir, LogDir, OwnConfigDir})
        FolderOps::createIfMissing(dir);

    // The log is optional; null skips the directory lines.
    if (log) {
        log->Info(QStringLiteral("dir.app=") + AppDir);
        log->Info(QStringLiteral("dir.app_config=") + ConfigDir);
        log->Info(QStringLiteral("dir.plugin=") + PluginDir);
        log->Info(QStringLiteral("dir.report=") + ReportDir);
        log->Info(QStringLiteral("dir.config=") + OwnConfigDir);
        log->Info(QStringLiteral("dir.data=") + DataDir);
    }
}

QString TPluginDir::ListFiles(const QString& folder, const QString& mask) const
{
    // remove drops every ".ini" in a name, not only a final extension: "tank.ini" becomes "tank".
    // The names are then quoted again and joined with commas.
    QStringList names = CommaText::split(FolderOps::listFilesQuoted(folder, mask));
    for (QString& n : names)
        n.remove(QStringLiteral(".ini"));
    QStringList quoted;
    for (const QString& n : names)
        quoted.append(CommaText::quote(n));
    return quoted.join(u',');
}

void TPluginDir::clearReports() const
{
    // Removes only .html files in ReportDir and .jpg files in its images folder, without
    // descending into subfolders. Failed removals are ignored.
    for (const QString& f : QDir(ReportDir).entryList({QStringLiteral("*.html")}, QDir::Files))
        QFile::remove(ReportDir + f);
    for (const QString& f : QDir(ReportImageDir).entryList({QStringLiteral("*.jpg")}, QDir::Files))
        QFile::remove(ReportImageDir + f);
}

} // namespace foundation

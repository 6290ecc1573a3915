#include "foundation/TDir.h"

#include "foundation/FolderOps.h"
#include "foundation/SafeName.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "platform/StandardFolders.h"

#include <QDir>
#include <QFileInfo>

using namespace platform;

namespace foundation {

using FolderOps::createIfMissing;

TDir::TDir(const QString& installDir)
{
    AppDir = StandardFolders::withSlash(installDir);
    CompanyDir = StandardFolders::userData() + QStringLiteral("Quillfen/");
    UserAppDir = CompanyDir + QStringLiteral("Tidewell/");

    QString common = StandardFolders::commonData();
    if (!common.isEmpty()) {
        createIfMissing(common + QStringLiteral("Quillfen/"));
        CommonAppDir = common + QStringLiteral("Quillfen/Tidewell/");
        createIfMissing(CommonAppDir);
    }

    DefaultReportDir = AppDir + QStringLiteral("default_user_data/Report");
    DefaultConfigDir = AppDir + QStringLiteral("default_user_data/Config");
    DefaultBlogDir = AppDir + QStringLiteral("default_user_data/Blog");

    // The company and app folders must exist before the data root can be made under them.
    createIfMissing(CompanyDir);
    createIfMissing(UserAppDir);
    FirstStart = !QFileInfo::exists(UserAppDir + QStringLiteral("user_data"));
    SetDataRoot();

    IconDir = AppDir + QStringLiteral("Icons/");
    SoundDir = AppDir + QStringLiteral("Sound/");
    TempDir = StandardFolders::privateTemp();
    HelpDir = AppDir + QStringLiteral("Data/Help/");
    BuildDir = AppDir + QStringLiteral("Build/");
    // The install folder is read-only: what the host writes beside it lives under UserAppDir.
    FtpConfigDir = UserAppDir + QStringLiteral("Config_FTP/");
    LogDir = UserAppDir + QStringLiteral("Logs/");
    for (const QString& dir : {AppDir, CompanyDir, UserAppDir, LogDir, FtpConfigDir, IconDir, SoundDir, TempDir,
                               ReportDir, ReportImageDir, HelpDir, NotesDir})
        createIfMissing(dir);
}

void TDir::SetDataRoot(const QString& base)
{
    const QString root = base.isEmpty() ? UserAppDir : StandardFolders::withSlash(base);
    DataRoot = root + QStringLiteral("user_data/");
    // Data made on Windows may spell any folder in another case ("Config", "Blog"): the
    // folder on disk is used, never a second one seeded beside it.
    auto existing = [this](const QString& name) { return SafeName::folderIn(DataRoot, name); };
    DataPluginDir = existing(QStringLiteral("Plugins"));
    PluginDir = AppDir + QStringLiteral("Plugins/");
    UserDataDir = UserAppDir + QStringLiteral("user_data/");
    ReportDir = existing(QStringLiteral("Report"));
    ConfigDir = existing(QStringLiteral("config"));
    NotesDir = existing(QStringLiteral("notes"));
    BlogDir = existing(QStringLiteral("blog"));

    QDir().mkpath(DataRoot);
    if (!QFileInfo(ReportDir).isDir() || !QFileInfo::exists(ReportDir + QStringLiteral("index.html")))
        FolderOps::seedFolder(DefaultReportDir, ReportDir);
    if (!QFileInfo(ConfigDir).isDir())
        FolderOps::seedFolder(DefaultConfigDir, ConfigDir);
    if (!QFileInfo(BlogDir).isDir())
        FolderOps::seedFolder(DefaultBlogDir, BlogDir);

    TodoReportDir = existing(QStringLiteral("todo_report"));
    ConditionsReportDir = existing(QStringLiteral("conditions_report"));
    InventoryReportDir = existing(QStringLiteral("inventory_report"));
    WebDir = existing(QStringLiteral("web"));
    for (const QString& dir : {TodoReportDir, ConditionsReportDir, InventoryReportDir, WebDir})
        createIfMissing(dir);
    RelRoot = QStringLiteral("../");
    TodoReportLink = RelRoot + QStringLiteral("todo_report/");
    ConditionsReportLink = RelRoot + QStringLiteral("conditions_report/");
    InventoryReportLink = RelRoot + QStringLiteral("inventory_report/");
    // Lower case, as every report page links to it.
    ReportImageDir = SafeName::folderIn(ReportDir, QStringLiteral("images"));
    for (const QString& dir : {NotesDir, BlogDir, ReportDir, ReportImageDir, ConfigDir})
        createIfMissing(dir);
}

bool TDir::CopyFolder(const QString& source, const QString& target, QChar confirm) const
{
    return FolderOps::copyFolder(source, target, confirm == u'Y');
}

QString TDir::ListFiles(const QString& folder, const QString& mask) const
{
    return FolderOps::listFiles(folder, mask);
}

QString TDir::ListFilesQuoted(const QString& folder, const QString& mask) const
{
    return FolderOps::listFilesQuoted(folder, mask);
}

QString TDir::ListFilesDated(const QString& folder, const QString& mask) const
{
    return FolderOps::listFilesDated(folder, mask);
}

QString TDir::ListFolders(const QString& folder, const QString& mask) const
{
    return FolderOps::listFolders(folder, mask);
}

bool TDir::DeleteFolderFlat(const QString& folder) const
{
    return FolderOps::deleteFolderFlat(folder);
}

bool TDir::DeleteFileForced(const QString& file) const
{
    return FolderOps::deleteFileForced(file);
}

bool TDir::DeleteTree(const QString& folder) const
{
    return FolderOps::deleteTree(folder);
}

void TDir::OpenInShell(const QString& path) const
{
    Shell::openPath(path);
}

void TDir::OpenUrl(const QString& address) const
{
    Shell::openUrlOrTell(address);
}

bool TDir::RunElevated(const QString& program, const QStringList& parameters) const
{
    return Shell::startDetached(program, parameters, QFileInfo(program).absolutePath());
}

bool TDir::BrowseForFolder(const QString& title, const QString& initialPath, QString& chosen) const
{
    const QString picked = Dialogs::instance().existingDirectory(title, initialPath);
    if (picked.isEmpty())
        return false;
    chosen = StandardFolders::withSlash(picked);
    return true;
}

bool TDir::RunAndWait(const QString& program, const QStringList& arguments) const
{
    if ((program + u' ' + arguments.join(u' ')).size() > 512)
        return false;
    return Shell::runAndWait(program, arguments);
}

} // namespace foundation

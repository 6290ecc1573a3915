/*
 * Fills the host's folder table from the install folder and the per-user and shared data
 * locations, creating folders as it goes. It also gives thin wrappers over FolderOps, Shell and
 * Dialogs. SetDataRoot seeds shipped default_user_data folders into a data root only where they
 * are missing, and it can be called again to move every data-root field to another base. The
 * constructor calls it before its final create loop, because ReportDir, ReportImageDir and
 * NotesDir are set only there.
 */
#include "foundation/TDir.h"

#include "foundation/FolderOps.h"
#include "foundation/SafeName.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "platform/StandardFolders.h"
#include "platform/TextFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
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
    // CommonAppDir stays empty when there is no shared data location, so users of that field must
    // allow for it.
    if (!common.isEmpty()) {
        createIfMissing(common + QStringLiteral("Quillfen/"));
        CommonAppDir = common + QStringLiteral("Quillfen/Tidewell/");
        createIfMissing(CommonAppDir);
    }

    // These lack the trailing "/", which is why refreshEarlierStyles inserts one before the file
    // name.
    DefaultReportDir = AppDir + QStringLiteral("default_user_data/Report");
    DefaultConfigDir = AppDir + QStringLiteral("default_user_data/Config");
    DefaultBlogDir = AppDir + QStringLiteral("default_user_data/Blog");

    // The company and app folders must exist before the data root can be made under them.
    createIfMissing(CompanyDir);
    createIfMissing(UserAppDir);
    // Tested after UserAppDir exists but before SetDataRoot makes user_data, so it is true only
    // when the default data root was absent at startup.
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
    // Must follow SetDataRoot, since ReportDir, ReportImageDir and NotesDir are empty until it
    // runs.
    for (const QString& dir : {AppDir, CompanyDir, UserAppDir, LogDir, FtpConfigDir, IconDir, SoundDir, TempDir,
                               ReportDir, ReportImageDir, HelpDir, NotesDir})
        createIfMissing(dir);
}

namespace {
// Style sheets earlier versions seeded into a data root's Report folder, by their SHA-256. A
// copy that still matches one was never edited, and is replaced by the one shipped now (an
// earlier menu showed the entry under the pointer white on pale blue); an edited copy is kept.
const QList<QPair<QString, QStringList>> EarlierStyles = {
    {QStringLiteral("menu.css"),
     {QStringLiteral("d4cb8ee27d46d997021c338becbb69c029f467f74ad8fcae3a14f44218e66c58"),
      QStringLiteral("a3578a67f41d183762f384d9064ea6b6233063799e56662e93a6b9cf03f45879"),
      QStringLiteral("10b7fd64cb2450ce81f64beb3484a7e3e26bc1e17f6b3aa792ba026812cf8218")}},
    {QStringLiteral("theme/menu.css"),
     {QStringLiteral("9e50cf8e0ae53fe0276734f296229e801c880b4fb80422f9ea7ceade71234385"),
      QStringLiteral("36dbdd4c9a7bd38103d9ed42803e68e227e199021d5b0b805c1c9d83c64b4b9a")}},
};

// For each listed sheet it hashes the data root's copy. It overwrites that copy with the shipped
// file only when the hash is one of the listed earlier ones and the shipped file opens. A missing
// copy is skipped, so nothing is ever added. The report path must already end with "/".
void refreshEarlierStyles(const QString& shipped, const QString& report)
{
    for (const auto& [name, earlier] : EarlierStyles) {
        QFile current(report + name);
        if (!current.open(QIODevice::ReadOnly))
            continue;
        const QString hash =
            QString::fromLatin1(QCryptographicHash::hash(current.readAll(), QCryptographicHash::Sha256).toHex());
        QFile now(shipped + u'/' + name);
        if (!earlier.contains(hash) || !now.open(QIODevice::ReadOnly))
            continue;
        // A copy that cannot be replaced stays as it was: the earlier style still works.
        [[maybe_unused]] const foundation::SaveResult replaced = TextFile::writeBytes(report + name, now.readAll());
    }
}
} // namespace

void TDir::SetDataRoot(const QString& base)
{
    const QString root = base.isEmpty() ? UserAppDir : StandardFolders::withSlash(base);
    DataRoot = root + QStringLiteral("user_data/");
    // Data made on Windows may spell any folder in another case ("Config", "Blog"): the
    // folder on disk is used, never a second one seeded beside it.
    auto existing = [this](const QString& name) { return SafeName::folderIn(DataRoot, name); };
    DataPluginDir = existing(QStringLiteral("Plugins"));
    PluginDir = AppDir + QStringLiteral("Plugins/");
    // Always under UserAppDir, even when base names another location, so it can differ from
    // DataRoot.
    UserDataDir = UserAppDir + QStringLiteral("user_data/");
    ReportDir = existing(QStringLiteral("Report"));
    ConfigDir = existing(QStringLiteral("config"));
    NotesDir = existing(QStringLiteral("notes"));
    BlogDir = existing(QStringLiteral("blog"));

    // Makes the data root and its parents before seeding, so the seeded folders have a place to
    // go.
    QDir().mkpath(DataRoot);
    // Report is seeded when missing, or when it lacks index.html. Otherwise only unedited earlier
    // style sheets are replaced, which keeps the user's edits.
    if (!QFileInfo(ReportDir).isDir() || !QFileInfo::exists(ReportDir + QStringLiteral("index.html")))
        FolderOps::seedFolder(DefaultReportDir, ReportDir);
    else
        refreshEarlierStyles(DefaultReportDir, ReportDir);
    if (!QFileInfo(ConfigDir).isDir())
        FolderOps::seedFolder(DefaultConfigDir, ConfigDir);
    if (!QFileInfo(BlogDir).isDir())
        FolderOps::seedFolder(DefaultBlogDir, BlogDir);

    // These four are never seeded; they are only created empty.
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
    // Created again so these folders exist even when there were no defaults to seed from or
    // seeding failed.
    for (const QString& dir : {NotesDir, BlogDir, ReportDir, ReportImageDir, ConfigDir})
        createIfMissing(dir);
}

bool TDir::CopyFolder(const QString& source, const QString& target, QChar confirm) const
{
    // Only 'Y' passes true. The default 'F' and any other character pass false.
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
    // Started detached, with the program's own folder as its working directory.
    return Shell::startDetached(program, parameters, QFileInfo(program).absolutePath());
}

bool TDir::BrowseForFolder(const QString& title, const QString& initialPath, QString& chosen) const
{
    const QString picked = Dialogs::instance().existingDirectory(title, initialPath);
    // A cancelled dialog returns false and leaves chosen untouched.
    if (picked.isEmpty())
        return false;
    chosen = StandardFolders::withSlash(picked);
    return true;
}

bool TDir::RunAndWait(const QString& program, const QStringList& arguments) const
{
    // Counts the program, a space and the arguments joined by spaces. A 500-character program with
    // one 20-character argument gives 521, which is refused without running anything.
    if ((program + u' ' + arguments.join(u' ')).size() > 512)
        return false;
    return Shell::runAndWait(program, arguments);
}

} // namespace foundation

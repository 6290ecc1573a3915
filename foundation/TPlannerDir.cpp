/*
 * Fills the planner's folder table. Documents go under the user's documents folder, program data
 * under the per-user data location, and icons and brand files stay in the install folder. Failures
 * are not thrown: the constructor records a message in Problem, and a document folder that cannot
 * be made also brings up an error dialog. CalendarDirFor adds per-project folders under DocDir
 * when asked.
 */
#include "foundation/TPlannerDir.h"

#include "foundation/FolderOps.h"
#include "foundation/SafeName.h"
#include "platform/Dialogs.h"
#include "platform/StandardFolders.h"

#include <QDir>
#include <QFileInfo>

using namespace platform;

namespace foundation {

namespace {
bool ensureDocFolder(const QString& dir)
{
    // An existing folder counts as success. mkdir makes only one level, so the parent must already
    // exist.
    if (QFileInfo(dir).isDir() || QDir().mkdir(dir))
        return true;
    Dialogs::instance().error(QStringLiteral("could not create document directory ") + dir);
    return false;
}
} // namespace

TPlannerDir::TPlannerDir(const QString& installDir)
{
    const QString docs = StandardFolders::documents();
    // Returning here leaves every other field empty, including AppDir and DocDir.
    if (docs.isEmpty()) {
        Problem = QStringLiteral("Could not find MyDocuments folder location.");
        return;
    }
    DocDir = docs + QStringLiteral("@Planner/");
    // The rest of the table is still filled. The dialog has already been shown, and Problem
    // repeats its text.
    if (!ensureDocFolder(DocDir))
        Problem = QStringLiteral("could not create document directory ") + DocDir;
    AppDir = StandardFolders::withSlash(installDir);
    CompanyDir = StandardFolders::userData() + QStringLiteral("Quillfen/");
    UserAppDir = CompanyDir + QStringLiteral("Dayloom/");
    DbDir = UserAppDir + QStringLiteral("DB/");
    ConfigDir = UserAppDir + QStringLiteral("Config/");
    LogDir = UserAppDir + QStringLiteral("Log/");
    BuildDir = UserAppDir + QStringLiteral("Build/");
    // The install folder is read-only: the help folder the planner keeps is the user's own.
    HelpDir = UserAppDir + QStringLiteral("Help/");
    IconDir = AppDir + QStringLiteral("Icons/");
    FoldersDir = UserAppDir + QStringLiteral("Folders/");
    BrandDir = AppDir + QStringLiteral("Brand/");
    JournalDir = DocDir + QStringLiteral("Journal/");
    DecisionDir = DocDir + QStringLiteral("Decision/");
    for (const QString& dir : {CompanyDir, UserAppDir, DbDir, ConfigDir, LogDir, BuildDir, HelpDir})
        FolderOps::createIfMissing(dir);
    // Results are ignored: a failure shows the dialog but does not set Problem.
    ensureDocFolder(JournalDir);
    ensureDocFolder(DecisionDir);
}

QStringList TPlannerDir::dirLines() const
{
    // DocDir, LogDir, IconDir, FoldersDir and BrandDir are not listed.
    QStringList lines;
    for (const QString& dir :
         {AppDir, CompanyDir, UserAppDir, JournalDir, DecisionDir, DbDir, ConfigDir, BuildDir, HelpDir})
        lines.append(QStringLiteral("Dir : ") + dir);
    return lines;
}

QString TPlannerDir::CalendarDirFor(const QString& name)
{
    // Empty for an unsafe name. Otherwise there is no trailing "/": name "Garden" gives DocDir +
    // "Garden", and the calendar becomes DocDir + "Garden/calendar/".
    const QString projectDir = SafeName::childPath(DocDir, name);
    if (projectDir.isEmpty())
        return {};
    // When the project folder cannot be made, the calendar path is still returned, although it
    // does not exist on disk; the dialog has already been shown.
    if (!ensureDocFolder(projectDir + u'/'))
        return projectDir + QStringLiteral("/calendar/");
    const QString calendar = projectDir + QStringLiteral("/calendar/");
    ensureDocFolder(calendar);
    return calendar;
}

} // namespace foundation

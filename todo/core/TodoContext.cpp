/*
 * Holds the plug-in's folders and reads its settings, and for each tank builds a TankTasks to load
 * its lists, sync the reminder's history and write its report. Most methods return an empty or
 * default answer until ready() holds.
 */
#include "todo/core/TodoContext.h"

#include "foundation/CommaText.h"
#include "foundation/Deployment.h"
#include "foundation/TLevelLog.h"
#include "foundation/TPluginDir.h"
#include "platform/ProfileFile.h"
#include "todo/core/TankTasks.h"
#include "todo/core/TodoReport.h"

using namespace foundation;
using namespace platform;

namespace todo {

namespace {
// Used when the folders are not ready or the "Categories" setting yields no name; "Remind Me"
// comes first, like the prepend in TankTasks.
const QStringList DefaultCategories = {QStringLiteral("Remind Me"), QStringLiteral("Daily"),
                                       QStringLiteral("Weekly"),    QStringLiteral("Monthly"),
                                       QStringLiteral("Shopping"),  QStringLiteral("Someday")};
}

void TodoContext::start(const QString& hostInstallDir)
{
    // start must run before the other methods, since they read their paths through dir().
    m_folders.start(hostInstallDir, Folder, LogPrefix);
    m_folders.setDataRoot(QString());
    log()->Info(QStringLiteral("Todo.Config.Initialzed"));
}

bool TodoContext::setDataRoot(const QString& base)
{
    return m_folders.setDataRoot(base);
}

QStringList TodoContext::shippedCategories() const
{
    if (!ready())
        return DefaultCategories;
    const QString text = ProfileFile(dir()->OwnConfigDir + QStringLiteral("config.ini"))
                             .readString(QStringLiteral("Todo"), QStringLiteral("Categories"));
    QStringList names;
    // Names are trimmed and blanks skipped; a name already taken, ignoring case, is dropped, so
    // the first spelling wins.
    for (const QString& n : CommaText::split(text))
        if (!n.trimmed().isEmpty() && !names.contains(n, Qt::CaseInsensitive))
            names.append(n.trimmed());
    return names.isEmpty() ? DefaultCategories : names;
}

QStringList TodoContext::tanks() const
{
    if (!ready())
        return {};
    QStringList tanks;
    const QString list =
        ProfileFile(dir()->AppIniFile).readString(QStringLiteral("Application"), QStringLiteral("TaskLocations"));
    for (const QString& t : CommaText::split(list))
        if (t != QLatin1String("All") && !tanks.contains(t))
            tanks.append(t);
    return tanks;
}

int TodoContext::refreshReports(const QDate& today) const
{
    // Returns how many reports could not be written; tanks whose names are refused are logged but
    // not counted.
    if (!ready())
        return 0;
    const QString madeBy = Deployment::webAddress(dir()->AppDir, QStringLiteral("HomePage"));
    const QStringList shipped = shippedCategories();
    int failed = 0;
    for (const QString& tank : tanks()) {
        const QString problem = TankTasks::tankProblem(tank);
        if (!problem.isEmpty()) {
            log()->Error(problem);
            continue;
        }
        TankTasks tasks(dir()->DataDir, tank, shipped);
        tasks.load();
        // A failed sync is only logged: the report is still written from the lists as loaded.
        const TankTasks::Outcome synced = tasks.syncCompleted();
        if (!synced.ok())
            log()->Error(synced.message);
        if (!TodoReport::write(tasks, dir()->ReportDir, today, madeBy)) {
            log()->Error(QStringLiteral("Could not write ") + TodoReport::fileFor(dir()->ReportDir, tank));
            ++failed;
        }
    }
    return failed;
}

} // namespace todo

/*
 * Builds one tank's HTML to-do report page through ReportPage. Each category gets a heading; an
 * unreadable one gets a notice, an empty one "Nothing open.", and the rest a table of their open
 * tasks in shown order. Open and overdue counts are summed over all categories into a summary
 * line. Then the newest completed-history entries are split into date and items. Tank, category,
 * task and history text all pass through ReportPage::esc before going into the markup.
 */
#include "todo/core/TodoReport.h"

#include "plugin_kit/ReportPage.h"
#include "todo/core/TankTasks.h"

#include <QLocale>

using namespace plugin_kit;

namespace todo {

namespace TodoReport {
namespace {
// Gives an empty cell when there is no due date. Only a date strictly before today counts as
// overdue, so a task due today gets the plain cell.
QString dueCell(const Task& task, const QDate& today)
{
    if (!task.Due.isValid())
        return QStringLiteral("<td class=\"due\"></td>");
    const QString date = task.Due.toString(Qt::ISODate);
    if (task.Due < today)
        return QStringLiteral("<td class=\"due overdue\">") + date + QStringLiteral(" (overdue)</td>");
    return QStringLiteral("<td class=\"due\">") + date + QStringLiteral("</td>");
}
} // namespace

QString fileFor(const QString& reportDir, const QString& tank)
{
    // Called with the raw tank name, not the escaped one, so the file name is built from the name
    // as stored.
    return reportDir + tank + QStringLiteral("-todo.html");
}

bool write(const TankTasks& tasks, const QString& reportDir, const QDate& today, const QString& madeBy)
{
    // Escaped once here for the page title and heading; the file name below still uses
    // tasks.tank() unescaped.
    const QString tank = ReportPage::esc(tasks.tank());
    ReportPage page(QStringLiteral("theme/todo.css"));
    page.MadeByAddress = madeBy;
    page.BeginPage(tank + QStringLiteral(" - To Do"));
    page.TitleBlock(tank + QStringLiteral(" To Do"), QStringLiteral("Reports"), tank, QString());
    int open = 0;
    int overdue = 0;
    for (const QString& name : tasks.categories()) {
        const TankTasks::Category* category = tasks.category(name);
        page.Add(QStringLiteral("<h3 class=\"category\">") + ReportPage::esc(name) + QStringLiteral("</h3>"));
        // An unreadable category shows a notice and adds nothing to the open or overdue counts.
        if (category->readOnly()) {
            page.Add(QStringLiteral("<p class=\"none\">This list could not be read.</p>"));
            continue;
        }
        QStringList rows;
        // Done tasks are skipped, so open counts unfinished tasks only, in the category's shown
        // order.
        for (int i : category->Tasks.shownOrder()) {
            const Task& task = category->Tasks.at(i);
            if (task.Done)
                continue;
            ++open;
            // Same rule as dueCell: a task is late only with a valid due date before today.
            const bool late = task.Due.isValid() && task.Due < today;
            overdue += late ? 1 : 0;
            rows << QStringLiteral("<tr%1><td class=\"task\">")
                            .arg(late ? QStringLiteral(" class=\"late\"") : QString()) +
                        ReportPage::esc(task.Text.trimmed()) + QStringLiteral("</td>") + dueCell(task, today) +
                        QStringLiteral("</tr>");
        }
        if (rows.isEmpty()) {
            page.Add(QStringLiteral("<p class=\"none\">Nothing open.</p>"));
            continue;
        }
        page.Add(QStringLiteral("<table class=\"tasks\"><tr><th>Task</th><th class=\"due\">Due</th></tr>"));
        for (const QString& row : std::as_const(rows))
            page.Add(row);
        page.Add(QStringLiteral("</table>"));
    }
    // Totals across all categories, e.g. 2 open in one category and 3 in another give "5 open".
    page.Add(QStringLiteral("<p class=\"summary\">%1 open, %2 overdue on %3.</p>")
                 .arg(open)
                 .arg(overdue)
                 .arg(today.toString(Qt::ISODate)));

    page.Add(QStringLiteral("<h3 class=\"category\">Completed</h3>"));
    // At most CompletedShown (20) entries are asked for.
    const QStringList done = tasks.completedEntries(CompletedShown);
    if (done.isEmpty())
        page.Add(QStringLiteral("<p class=\"none\">Nothing completed yet.</p>"));
    else {
        page.Add(QStringLiteral("<table class=\"completed\"><tr><th class=\"date\">Date</th><th>Items</th></tr>"));
        for (const QString& entry : done) {
            // Splits at the first " > ": "<when> > milk, bread" gives the date cell "<when>" and
            // the items "milk, bread". An entry without the separator goes wholly into the items
            // column, with an empty date cell.
            const qsizetype at = entry.indexOf(QLatin1String(" > "));
            const QString when = at >= 0 ? entry.left(at) : QString();
            const QString items = at >= 0 ? entry.mid(at + 3) : entry;
            page.Add(QStringLiteral("<tr><td class=\"date\">") + ReportPage::esc(when.trimmed()) +
                     QStringLiteral("</td><td>") + ReportPage::esc(items.trimmed()) + QStringLiteral("</td></tr>"));
        }
        page.Add(QStringLiteral("</table>"));
    }
    page.Footer();
    page.EndPage();
    return page.SaveTo(fileFor(reportDir, tasks.tank()));
}
} // namespace TodoReport

} // namespace todo

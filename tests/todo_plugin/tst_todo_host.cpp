/*
 * Runs the whole host against its staged plug-ins and checks that the to-do plug-in loads beside
 * conditions, docks its page under a tank and writes the reports the menu links to. initTestCase
 * seeds a private user-data folder with two tanks and five of Reef's to-do lists before any window
 * exists. The single test then opens the main window, reads its log files, clicks the tank tree,
 * resizes the window and refreshes the report site. Last, it loads one report in a web view, after
 * the host window has closed. The three static helpers read logs, list docked pages and click tree
 * items for that test.
 */
#include "foundation/TDir.h"
#include "host/core/HostContext.h"
#include "host/core/ReportSite.h"
#include "host/core/TConfig.h"
#include "host/core/TankList.h"
#include "host/core/plugin/TPlugin.h"
#include "host/ui/TankTree.h"
#include "host/ui/TfrmMain.h"
#include "platform/Dialogs.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QWebEngineView>

using namespace foundation;
using namespace platform;
using namespace tidewell;

// The staged host with its staged plug-ins: the to-do plug-in loads beside conditions, its
// page docks under each tank, and its reports are what the report menu links.
class TestTodoHost : public QObject
{
    Q_OBJECT

    static QString hostLog(TfrmMain& w)
    {
        // Every log file matching the pattern in the host's log folder is joined into one string,
        // so a line is found whichever file it landed in.
        const QString logs = w.context().dir()->LogDir;
        QString text;
        // entryList gives bare file names, which is why each one is joined to the folder path
        // before reading.
        for (const QString& f : QDir(logs).entryList({"Tidewell-*.txt"}))
            text += QString::fromUtf8(TestFiles::read(logs + f));
        return text;
    }

    static QList<QWidget*> docked(QWidget* panel)
    {
        // A page counts as docked when it is a visible direct child of the panel; the "pluginHint"
        // child is left out, so an empty panel gives an empty list.
        QList<QWidget*> found;
        for (QWidget* c : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (c->objectName() != "pluginHint" && c->isVisible())
                found.append(c);
        return found;
    }

    static void clickItem(TfrmMain& w, QTreeWidgetItem* item)
    {
        // The click goes to the centre of the item's on-screen rectangle in the viewport, so the
        // item must be scrolled into view first, as the test does before calling this.
        const QRect r = w.tree()->visualItemRect(item);
        QTest::mouseClick(w.tree()->viewport(), Qt::LeftButton, {}, r.center());
    }

private slots:
    void initTestCase()
    {
        // The suite stops at once unless the home folder is the private one, since the next lines
        // clear and rewrite user data.
        QVERIFY(PrivateHome::isPrivate());
        PrivateHome::clearSuiteData();
        const QString data = PrivateHome::hostUserData();
        PrivateHome::makePluginDataFolders(data);
        QDir().mkpath(data + "todo_data");
        PrivateHome::writeHostTanks("Reef,\"Nano Cube\"");
        // Lists are stored as CRLF lines of "F=" for open and "T=" for done tasks, some with an "
        // @" date suffix; Completed.txt holds the done history that later ticks "Dose iodine".
        TestFiles::write(data + "todo_data/Reef/Remind Me.txt", "F=Dose iodine\r\nF=Test alkalinity @2026-01-05\r\n");
        TestFiles::write(data + "todo_data/Reef/Weekly.txt",
                         "F=Change the filter floss @2026-01-05\r\nF=Clean the glass @2099-06-01\r\n"
                         "F=Check the heater\r\nT=Test nitrate\r\nT=Rinse the pre-filter\r\n");
        TestFiles::write(data + "todo_data/Reef/Daily.txt", "F=Feed the fish\r\nF=Check the temperature\r\n");
        TestFiles::write(data + "todo_data/Reef/Shopping.txt",
                         "F=Salt, 2 bags @2026-12-20\r\nF=RO filter cartridge\r\n");
        TestFiles::write(data + "todo_data/Reef/Completed.txt",
                         "T=Dec 12, 2026 > Clean the skimmer cup, Top up\r\nT=Dec 5, 2026 > Dose iodine\r\n");
    }

    void pluginLoadsBesideConditionsAndDocks()
    {
        ScopedScriptedDialogs dialogs;
        TfrmMain w(STAGE_DIR, {});
        // The load timer's handler is called directly so that plug-ins are loaded before the
        // window is shown, without waiting for the timer.
        w.LoadTimerTimer();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The default size is kept to prove below that the 1400 by 900 resize really grows the
        // window.
        const QSize defaultSize = w.size();

        const QString log = hostLog(w);
        QVERIFY2(log.contains("Conditions.ComObjectCreated"), qPrintable(log));
        QVERIFY2(log.contains("todo.ComObjectCreated"), qPrintable(log));
        QVERIFY(log.contains("todo.Activated "));
        // A plug-in that fails to load would log a "Failed" line, so its absence matters as much
        // as the created and activated lines.
        QVERIFY(!log.contains("todo Failed"));

        QTreeWidgetItem* reef = w.tree()->findItems("Reef", Qt::MatchExactly).value(0);
        QVERIFY(reef);
        // The conditions pages, then the other plug-ins' pages, "To Do" among them.
        QTreeWidgetItem* todoNode = nullptr;
        // Searching from child 3 skips the conditions pages described above.
        for (int i = 3; i < reef->childCount(); ++i)
            if (reef->child(i)->text(0) == QLatin1String("To Do"))
                todoNode = reef->child(i);
        QVERIFY(todoNode);
        auto* panel = w.findChild<QWidget*>("SpTBXTabSheet10");
        QVERIFY(panel);
        // Without this scroll the item may lie outside the viewport and clickItem would miss it.
        w.tree()->scrollToItem(todoNode);
        clickItem(w, todoNode);
        // Docking may happen after the click returns, so the count is polled until exactly one
        // page is docked.
        QTRY_COMPARE(docked(panel).size(), 1);
        QWidget* page = docked(panel).first();
        QCOMPARE(page->objectName(), QString("frmTodo"));
        auto* categories = page->findChild<QListWidget*>("lstCategories");
        // "Dose iodine" is in the reminder's history from before the page first looked: ticked.
        QCOMPARE(categories->item(0)->text(), QString("Remind Me  (1)"));
        // Row 2 is expected to show five tasks, the number of lines seeded into Weekly.txt.
        categories->setCurrentRow(2);
        QCOMPARE(page->findChild<QTreeWidget*>("tvTasks")->topLevelItemCount(), 5);
        QVERIFY(Screenshot::save(w, "todo-page-default.png"));
        w.resize(1400, 900);
        // The page must follow the panel as it grows, within 5 pixels to allow for layout margins.
        QTRY_VERIFY(qAbs(page->width() - panel->width()) <= 5);
        QVERIFY(Screenshot::save(w, "todo-page-1400x900.png"));
        QVERIFY(defaultSize.width() < 1400);

        // The report refresh writes a page for every tank, and every "To Do" link of the
        // menu leads to one.
        w.plugins()->RefreshWebPages();
        const TDir& dir = *w.context().dir();
        // The report site is rebuilt for the tanks listed in the configured task locations, which
        // writes the menu read next.
        QVERIFY(ReportSite::RefreshReportSite(dir, TankList::tanksOf(w.context().config()->TaskLocations)));
        const QString menu = QString::fromUtf8(TestFiles::read(dir.ReportDir + "menu.html"));
        const QRegularExpression todoLink("href=\"([^\"]*-todo\\.html)\"");
        int links = 0;
        for (const QRegularExpressionMatch& m : todoLink.globalMatch(menu)) {
            const QString target = QDir::cleanPath(dir.ReportDir + QUrl::fromPercentEncoding(m.captured(1).toUtf8()));
            QVERIFY2(QFileInfo::exists(target), qPrintable(target));
            ++links;
        }
        // Two links, one per seeded tank.
        QCOMPARE(links, 2);
        const QString report = dir.TodoReportDir + "Reef-todo.html";
        QVERIFY(TestFiles::read(report).contains("Change the filter floss"));
        QVERIFY(QFileInfo::exists(dir.TodoReportDir + "Nano Cube-todo.html"));
        QVERIFY(QFileInfo::exists(dir.TodoReportDir + "theme/todo.css"));
        // "Dose iodine" is open in Remind Me but done in the history, so it must not appear as a
        // task, while "Test alkalinity" must.
        QVERIFY(!TestFiles::read(report).contains("class=\"task\">Dose iodine<"));
        QVERIFY(TestFiles::read(report).contains("class=\"task\">Test alkalinity<"));
        w.close();

        QWebEngineView view;
        view.resize(900, 700);
        QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
        view.load(QUrl::fromLocalFile(report));
        view.show();
        // A web engine load can be slow to start, hence the 30-second limit; loadFinished carries
        // the success flag checked next.
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 30000);
        QVERIFY(loaded.first().first().toBool());
        QVERIFY(Screenshot::save(view, "todo-report.png"));
        // No message box of any kind was raised during the whole run.
        QVERIFY(dialogs.messages.isEmpty());
    }
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TestTodoHost t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_todo_host.moc"

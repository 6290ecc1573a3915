/*
 * Loads the to-do plug-in library through the component layer and drives it in the host's order:
 * query interfaces, initialize and activate, show and hide the page, move the data root, write to
 * the log, finalize. The slots run in declaration order and share one loaded instance, so later
 * tests rely on earlier ones; the "Test calcium" task added by pageWritesTheTanksFiles is looked
 * for again in dataRootFollowsTankFiles. The plugin member owns the interface pointer and the
 * panel, and the core and panel fields are references into it. Files are checked under the private
 * home's user-data folder and in the plug-in's dated log.
 */
#include "platform/ProfileFile.h"
#include "platform/com/ComRuntime.h"
#include "platform/com/WideString.h"
#include "plugin_contract/Finplug.h"
#include "tests/support/PluginLoader.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TestFiles.h"
#include "todo/plugin/TodoClass.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace platform;
using namespace Finplug;

// The real to-do library, created through the component layer and called in the order the
// host calls it.
class TestTodoPlugin : public QObject
{
    Q_OBJECT

    const QString stage = PluginLoader::stage();
    PluginLoader plugin;
    // These references alias the loader's own members, so they stay valid only as long as plugin,
    // which lives for the whole test object.
    Com::ComPtr<IFinplug>& core = plugin.core;
    QWidget& panel = plugin.panel;

    static QString userData() { return QDir::homePath() + "/.local/share/Quillfen/Tidewell/user_data/"; }
    static QString logText()
    {
        // The log file name is built from today's date: the English short month name, then the
        // unpadded day, then the year, joined by dashes.
        const QDate d = QDate::currentDate();
        const QString file = QDir::homePath() + "/.local/share/Quillfen/Tidewell/Logs/Todo-" +
                             QLocale(QLocale::English).monthName(d.month(), QLocale::ShortFormat) +
                             QString("-%1-%2.txt").arg(d.day()).arg(d.year());
        return QString::fromUtf8(TestFiles::read(file));
    }
    // Unlike the host test's helper, this counts every direct child of the panel, visible or not,
    // so a hidden page left behind would still be counted.
    QList<QWidget*> docked() const { return panel.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly); }

private slots:
    void initTestCase()
    {
        QVERIFY(PrivateHome::isPrivate());
        // The panel is given as 621 by 518 pixels.
        QVERIFY(plugin.load(QSize(821 - 200, 608 - 90), false, "Plugins/todo/todo.so", todo::TodoClass));
    }

    void offersItsInterfaces()
    {
        QVERIFY(core.as<IFinplugWebpage>());
        QVERIFY(core.as<IFinplugTrack>());
        QVERIFY(core.as<IFinplugLog>());
        QVERIFY(!core.as<IFinplugConfigure>());
        QVERIFY(!core.as<IFinplugControl>());
        // Both interfaces must report the same identity pointer, the component rule that lets a
        // caller compare two interfaces of one object.
        QCOMPARE(core.as<IFinplugTrack>().as<Com::IUnknown>().get(), core.as<Com::IUnknown>().get());
        // Before Initialize nothing is docked and nothing fails hard.
        QCOMPARE(core.as<IFinplugTrack>()->Hide(), Com::Ok);
        QCOMPARE(core.as<IFinplugTrack>()->Resize(10, 10), Com::Ok);
        // Show is the only call that fails before Initialize; a negative result is a failure code.
        QVERIFY(core.as<IFinplugTrack>()->Show(plugin.handle(), u"Reef", u"To Do") < 0);
    }

    void initializeWritesItsLogAndSeedsItsFolders()
    {
        // A null second argument is passed; Initialize and Activate must both return Ok before the
        // log is read.
        QCOMPARE(core->Initialize(Com::wide(stage), nullptr), Com::Ok);
        QCOMPARE(core->Activate(0), Com::Ok);
        const QString log = logText();
        qsizetype from = 0;
        for (const QString& line :
             {"Todo.dir.mount: " + stage, QString("dir.data=" + userData() + "todo_data/"),
              QString("Todo.Config.Initialzed"), QString("Todo.Initialzed"), QString("Todo Activated")}) {
            // Each line is searched for from where the previous one was found, so the check fails
            // if a line is missing or if the lines are out of order.
            const qsizetype at = log.indexOf(line, from);
            QVERIFY2(at >= 0, qPrintable(line + " missing or out of order in\n" + log));
            from = at;
        }
        QVERIFY(QFileInfo::exists(userData() + "todo_config/config.ini"));
        QVERIFY(QFileInfo::exists(userData() + "todo_report/theme/todo.css"));
        QVERIFY(QFileInfo(userData() + "todo_data").isDir());
        // Only the data, config and report folders are seeded; a books folder must not appear.
        QVERIFY(!QFileInfo::exists(userData() + "todo_books"));
    }

    void trackShow_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<bool>("shown");
        QTest::newRow("To Do") << "To Do" << true;
        // Node names are matched with case: "to do" docks nothing, just like another plug-in's
        // node.
        QTest::newRow("lower case") << "to do" << false;
        QTest::newRow("other plug-in's node") << "Chemistry" << false;
    }
    void trackShow()
    {
        QFETCH(QString, node);
        QFETCH(bool, shown);
        const auto track = core.as<IFinplugTrack>();
        // Show returns Ok even when the node is not this plug-in's; the docked count is what tells
        // the cases apart.
        QCOMPARE(track->Show(plugin.handle(), u"Reef", Com::wide(node)), Com::Ok);
        QCOMPARE(docked().size(), shown ? 1 : 0);
        if (shown) {
            QWidget* page = docked().first();
            QCOMPARE(page->objectName(), QString("frmTodo"));
            QVERIFY(page->isVisible());
            // The page fills the panel on show, follows the panel's own resize, and also takes the
            // size given to Resize.
            QCOMPARE(page->geometry(), panel.rect());
            panel.resize(700, 500);
            QCOMPARE(page->size(), QSize(700, 500));
            QCOMPARE(track->Resize(690, 490), Com::Ok);
            QCOMPARE(page->size(), QSize(690, 490));
        }
        QCOMPARE(track->Hide(), Com::Ok);
        // Hide removes the page rather than just hiding it, since docked() counts hidden children
        // too.
        QVERIFY(docked().isEmpty());
    }

    void pageWritesTheTanksFiles()
    {
        const auto track = core.as<IFinplugTrack>();
        QCOMPARE(track->Show(plugin.handle(), u"Reef", u"To Do"), Com::Ok);
        QWidget* page = docked().value(0);
        QVERIFY(page);
        page->findChild<QLineEdit*>("edtNewTask")->setText("Test calcium");
        page->findChild<QPushButton*>("btnAddTask")->click();
        // Reef had no Remind Me file before, so the file holds exactly the one new open task.
        QCOMPARE(TestFiles::read(userData() + "todo_data/Reef/Remind Me.txt"), QByteArray("F=Test calcium\r\n"));
        QCOMPARE(page->findChild<QTreeWidget*>("tvTasks")->topLevelItemCount(), 1);
        QCOMPARE(track->Hide(), Com::Ok);
    }

    void dataRootFollowsTankFiles()
    {
        QTemporaryDir tank;
        const QString root = tank.path() + "/user_data/";
        // A tank file that brought its lists and an old report folder without the theme.
        TestFiles::write(root + "todo_data/Lagoon/Remind Me.txt", "F=From the tank file\r\n");
        TestFiles::write(root + "todo_report/old.html", "old");
        PrivateHome::writeTanks(root + "config/application.ini", "All,Lagoon");
        // The new root gets "user_data/" appended, and the existing report folder gains the theme
        // stylesheet next to its old page.
        QCOMPARE(core->SetDataRoot(Com::wide(tank.path() + "/")), Com::Ok);
        QVERIFY(QFileInfo::exists(root + "todo_report/theme/todo.css"));
        QVERIFY(logText().contains("dir.data=" + root + "todo_data/"));
        QCOMPARE(core.as<IFinplugWebpage>()->WebPageRefresh(), Com::Ok);
        const QString report = QString::fromUtf8(TestFiles::read(root + "todo_report/Lagoon-todo.html"));
        QVERIFY(report.contains("From the tank file"));
        // The report is written only under the new root, not under the home data folder.
        QVERIFY(!QFileInfo::exists(userData() + "todo_report/Lagoon-todo.html"));

        // An empty root returns to the home user-data folder; the log line ends with a tab and
        // CRLF, which is why endsWith includes them.
        QCOMPARE(core->SetDataRoot(u""), Com::Ok);
        QVERIFY(logText().endsWith("dir.data=" + userData() + "todo_data/\t\r\n"));
        // The "a/b" tank holds a slash, so it is the name the refresh must refuse.
        PrivateHome::writeTanks(userData() + "config/application.ini", "All,Reef,\"a/b\"");
        QCOMPARE(core.as<IFinplugWebpage>()->WebPageRefresh(), Com::Ok);
        QVERIFY(TestFiles::read(userData() + "todo_report/Reef-todo.html").contains("Test calcium"));
        // A tank name that cannot be a file name gets no page and no folder, and is logged.
        QVERIFY(!QFileInfo::exists(userData() + "todo_report/a"));
        QVERIFY(!QFileInfo::exists(userData() + "todo_data/a"));
        QVERIFY(logText().contains("This name cannot be used for a tank's to-do lists: a/b"));
    }

    void logWrite_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("written");
        // Of the levels tried, only 1 and 3 reach the file; 0 and 6 return Ok and write nothing.
        QTest::newRow("0") << 0 << false;
        QTest::newRow("1 info") << 1 << true;
        QTest::newRow("3 error") << 3 << true;
        QTest::newRow("6") << 6 << false;
    }
    void logWrite()
    {
        QFETCH(int, level);
        QFETCH(bool, written);
        const QString text = QString("level %1 line").arg(level);
        QCOMPARE(core.as<IFinplugLog>()->Write(level, Com::wide(text)), Com::Ok);
        QCOMPARE(logText().contains(text), written);
    }

    void finalizeThenCallsAreRefused()
    {
        QCOMPARE(core->Finalize(), Com::Ok);
        QVERIFY(core.as<IFinplugTrack>()->Show(plugin.handle(), u"Reef", u"To Do") < 0);
        QVERIFY(core.as<IFinplugWebpage>()->WebPageRefresh() < 0);
        // Initialize is called again after the refusals, so the library is left initialized when
        // the run ends.
        QCOMPARE(core->Initialize(Com::wide(stage), nullptr), Com::Ok);
    }
};

QTEST_MAIN(TestTodoPlugin)
#include "tst_todo_plugin.moc"

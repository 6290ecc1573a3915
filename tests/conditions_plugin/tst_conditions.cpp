/*
 * Drives the real conditions plugin through its component interfaces, in the order the host uses
 * them. QtTest runs the slots in declaration order, and they share one loaded plugin object:
 * initTestCase loads it into a panel widget, initializeWritesItsStartLines must run before the
 * slots that show windows or log, and finalizeFreesTheServices runs last and releases the object.
 * Most checks read the plugin's daily log file back, or look for the views it creates as direct
 * children of the panel.
 */
#include "conditions/core/ShellCommand.h"
#include "platform/com/ComRuntime.h"
#include "platform/com/Variant.h"
#include "platform/com/WideString.h"
#include "plugin_contract/Finplug.h"
#include "tests/support/PluginLoader.h"
#include "tests/support/Screenshot.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace conditions;
using namespace platform;

using namespace Finplug;

// The real conditions library, created through the component layer and called in the
// order the host uses.
class TestConditions : public QObject
{
    Q_OBJECT

    const QString stage = PluginLoader::stage();
    // Owns the loaded library, the core interface and the host panel; the references below are
    // aliases into it.
    PluginLoader plugin;
    Com::ComPtr<IFinplug>& core = plugin.core;
    QWidget& panel = plugin.panel;

    // Builds the path of the plugin's log file for the current day: an English short month name,
    // then day and year. A test crossing midnight would read a different file.
    static QString logFile()
    {
        const QDate d = QDate::currentDate();
        return QDir::homePath() + "/.local/share/Quillfen/Tidewell/Logs/Conditions-" +
               QLocale(QLocale::English).monthName(d.month(), QLocale::ShortFormat) +
               QString("-%1-%2.txt").arg(d.day()).arg(d.year());
    }
    static QString logText()
    {
        // An unreadable or absent log reads as empty text, so the checks then fail on content
        // rather than stopping.
        QFile f(logFile());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    WindowHandle handle() const { return plugin.handle(); }

private slots:
    void initTestCase() { QVERIFY(plugin.load(QSize(900, 620), false)); }

    void offersItsSevenInterfaces()
    {
        // Six interfaces must be obtainable from the core object and two must not.
        QVERIFY(core.as<IFinplugWebpage>());
        QVERIFY(core.as<IFinplugConfigure>());
        QVERIFY(core.as<IFinplugControl>());
        QVERIFY(core.as<IFinplugTrack>());
        QVERIFY(core.as<IFinplugLog>());
        QVERIFY(core.as<IFinplugInvoke>());
        QVERIFY(!core.as<IFinplugMonitor>());
        QVERIFY(!core.as<IPlugHost>());
        // Every interface leads back to the same object.
        QCOMPARE(core.as<IFinplugTrack>().as<Com::IUnknown>().get(), core.as<Com::IUnknown>().get());
    }

    void initializeWritesItsStartLines()
    {
        // Initialize, Activate and Reserved are called in the host's order before the log is
        // checked.
        QCOMPARE(core->Initialize(Com::wide(stage), nullptr), Com::Ok);
        QCOMPARE(core->Activate(0), Com::Ok);
        QCOMPARE(core->Reserved(), Com::Ok);
        const QString log = logText();
        const QStringList wanted = {"Conditions.dir.mount: " + stage,
                                    "dir.app=",
                                    "dir.app_config=",
                                    "dir.plugin=",
                                    "dir.report=",
                                    "dir.config=",
                                    "dir.data=",
                                    "Conditions.Config.Initialzed",
                                    "Conditions.Initialzed",
                                    "Conditions Activated"};
        // Each wanted line must appear at or after the position of the one before, which checks
        // both presence and order.
        qsizetype from = 0;
        for (const QString& line : wanted) {
            const qsizetype at = log.indexOf(line, from);
            QVERIFY2(at >= 0, qPrintable(line + " missing or out of order in\n" + log));
            from = at;
        }
        const QString data = QDir::homePath() + "/.local/share/Quillfen/Tidewell/user_data/";
        // Initialize also creates the default user data: a book, the config file and the report
        // images folder.
        QVERIFY(QFileInfo::exists(data + "conditions_books/pH.ini"));
        QVERIFY(QFileInfo::exists(data + "conditions_config/config.ini"));
        QVERIFY(QFileInfo(data + "conditions_report/images").isDir());
    }

    void setDataRootMovesAndComesBack()
    {
        QTemporaryDir tank;
        // Pointing the data root at a temporary directory must create the user data structure
        // there and log the new data folder.
        QCOMPARE(core->SetDataRoot(Com::wide(tank.path() + "/")), Com::Ok);
        QVERIFY(QFileInfo::exists(tank.path() + "/user_data/conditions_books/Alkalinity.ini"));
        QVERIFY(QFileInfo(tank.path() + "/user_data/conditions_data").isDir());
        QVERIFY(logText().contains("dir.data=" + tank.path() + "/user_data/conditions_data/"));
        // An empty root returns to the default under the home folder, and that is the last line
        // written, ended by a tab and CR LF.
        QCOMPARE(core->SetDataRoot(u""), Com::Ok);
        QVERIFY(logText().endsWith("dir.data=" + QDir::homePath() +
                                   "/.local/share/Quillfen/Tidewell/user_data/conditions_data/\t\r\n"));
    }

    void webPage()
    {
        const auto web = core.as<IFinplugWebpage>();
        QCOMPARE(web->WebPageRefresh(), Com::Ok);
        // The output is pre-set to a non-zero value so the test can see that WebPageSubmit writes
        // 0 into it. A null output pointer must also be accepted.
        std::int32_t out = 77;
        QCOMPARE(web->WebPageSubmit(1, 2, 3, &out, 5), Com::Ok);
        QCOMPARE(out, 0);
        QCOMPARE(web->WebPageSubmit(1, 2, 3, nullptr, 5), Com::Ok);
    }

    void configureAndControlDockAndClose()
    {
        const auto configure = core.as<IFinplugConfigure>();
        // Hide before any Show must succeed. Show creates the settings view over the whole panel,
        // and Hide destroys it rather than only hiding it.
        QCOMPARE(configure->Hide(), Com::Ok);
        QCOMPARE(configure->Show(handle()), Com::Ok);
        auto* settings = panel.findChild<QWidget*>("frmConfigure");
        QVERIFY(settings && settings->isVisible());
        QCOMPARE(settings->geometry(), panel.rect());
        QCOMPARE(configure->Hide(), Com::Ok);
        QVERIFY(!panel.findChild<QWidget*>("frmConfigure"));

        const auto control = core.as<IFinplugControl>();
        QCOMPARE(control->Hide(), Com::Ok);
        QCOMPARE(control->Show(handle()), Com::Ok);
        QVERIFY(panel.findChild<QWidget*>("frmControl"));
        // Hiding the control window leaves nothing of the settings or track windows touched.
        QCOMPARE(control->Hide(), Com::Ok);
        QVERIFY(!panel.findChild<QWidget*>("frmControl"));
    }

    void trackShow_data()
    {
        // form is the view object a node opens; an empty form means the node opens nothing.
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("form");
        QTest::newRow("Chemistry") << "Chemistry"
                                   << "frmMonitor";
        QTest::newRow("Calculations") << "Calculations"
                                      << "frmPhysics";
        QTest::newRow("Water Change") << "Water Change"
                                      << "frmWater";
        // Node names are matched with their case, so a lower-case name is treated like an unknown
        // one; both still return Ok.
        QTest::newRow("lower case") << "chemistry"
                                    << "";
        QTest::newRow("unknown") << "Lights"
                                 << "";
    }
    void trackShow()
    {
        QFETCH(QString, node);
        QFETCH(QString, form);
        const auto track = core.as<IFinplugTrack>();
        // Hide and Resize are called before Show to check they are harmless without a view.
        QCOMPARE(track->Hide(), Com::Ok);
        QCOMPARE(track->Resize(300, 200), Com::Ok);
        QCOMPARE(track->Show(handle(), u"Reef", Com::wide(node)), Com::Ok);
        const QList<QWidget*> children = panel.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        if (form.isEmpty()) {
            QVERIFY(children.isEmpty());
            return;
        }
        QCOMPARE(children.size(), 1);
        QWidget* view = children.first();
        QCOMPARE(view->objectName(), form);
        QVERIFY(view->isVisible());
        QCOMPARE(view->geometry(), panel.rect());
        // The view follows the panel's size and also takes sizes given through Resize. The water
        // view is not checked after Resize.
        panel.resize(800, 500);
        QCOMPARE(view->size(), QSize(800, 500));
        QCOMPARE(track->Resize(795, 495), Com::Ok);
        if (form != "frmWater")
            QCOMPARE(view->size(), QSize(795, 495));
        QCOMPARE(track->Hide(), Com::Ok);
        QVERIFY(panel.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
        // Restores the panel size so later rows and tests start from the same geometry.
        panel.resize(900, 620);
    }

    void chemistryScreenshot()
    {
        const auto track = core.as<IFinplugTrack>();
        QCOMPARE(track->Show(handle(), u"Reef", u"Chemistry"), Com::Ok);
        auto* view = panel.findChild<QWidget*>("frmMonitor");
        QVERIFY(view);
        // Screenshot::save captures the panel with each view shown in turn, and every view is
        // hidden before the next one opens.
        QVERIFY(Screenshot::save(panel, "conditions-chemistry.png"));
        QCOMPARE(track->Hide(), Com::Ok);
        QCOMPARE(track->Show(handle(), u"Reef", u"Water Change"), Com::Ok);
        QVERIFY(Screenshot::save(panel, "conditions-water.png"));
        QCOMPARE(track->Hide(), Com::Ok);
        QCOMPARE(core.as<IFinplugControl>()->Show(handle()), Com::Ok);
        QVERIFY(Screenshot::save(panel, "conditions-control.png"));
        QCOMPARE(core.as<IFinplugControl>()->Hide(), Com::Ok);
    }

    void logWrite_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("word");
        // Levels 1 to 5 are written with their word, tab-separated and ended by a tab and CR LF;
        // levels 0 and 6 are not written.
        QTest::newRow("0") << 0 << "";
        QTest::newRow("1 info") << 1 << "Info";
        QTest::newRow("2 warning") << 2 << "Warning";
        QTest::newRow("3 error") << 3 << "Error";
        QTest::newRow("4 debug") << 4 << "Debug";
        QTest::newRow("5 other") << 5 << "?";
        QTest::newRow("6") << 6 << "";
    }
    void logWrite()
    {
        QFETCH(int, level);
        QFETCH(QString, word);
        const QString text = QString("level test %1").arg(level);
        QCOMPARE(core.as<IFinplugLog>()->Write(level, Com::wide(text)), Com::Ok);
        const QString log = logText();
        if (word.isEmpty())
            QVERIFY(!log.contains(text));
        else
            QVERIFY2(log.contains("\t" + word + "\t" + text + "\t\r\n"), qPrintable(log.right(200)));
    }

    void executeStartsWithoutAShell()
    {
        QTemporaryDir dir;
        // The marker name contains spaces and is passed in quotes, so it only appears under that
        // name if the quotes group it into one argument.
        const QString marker = dir.filePath("made by touch");
        const Com::TextArray params({"/usr/bin/touch", "\"" + marker + "\""});
        Com::Variant result;
        result.type = Com::Variant::Int32;
        result.intValue = 5;
        // The result variant is pre-set to a number so the test can see that Execute resets it to
        // Empty.
        QCOMPARE(core.as<IFinplugInvoke>()->Execute(u"winexecute", &params.variant(), &result, 0, 0, 0, 0, 0, 0, 0),
                 Com::Ok);
        QCOMPARE(result.type, Com::Variant::Empty);
        // The program runs on its own, so the check waits for the file rather than looking once.
        QTRY_VERIFY(QFileInfo::exists(marker));

        // Shell syntax is not interpreted: no file named by a redirection appears.
        const QString redirected = dir.filePath("redirected");
        // Run through a shell, this text would create the redirected file; passed straight to echo
        // it is only printed.
        const Com::TextArray sneaky({"/bin/echo", "x > " + redirected});
        QCOMPARE(core.as<IFinplugInvoke>()->Execute(u"winexecute", &sneaky.variant(), &result, 0, 0, 0, 0, 0, 0, 0),
                 Com::Ok);
        const Com::TextArray again({"/usr/bin/touch", dir.filePath("second")});
        QCOMPARE(core.as<IFinplugInvoke>()->Execute(u"winexecute", &again.variant(), &result, 0, 0, 0, 0, 0, 0, 0),
                 Com::Ok);
        // Waiting for the later command gives the earlier one time to have acted before the
        // redirected file is checked.
        QTRY_VERIFY(QFileInfo::exists(dir.filePath("second")));
        QVERIFY(!QFileInfo::exists(redirected));
        // An unknown command name still returns Ok.
        QCOMPARE(core.as<IFinplugInvoke>()->Execute(u"other", &again.variant(), &result, 0, 0, 0, 0, 0, 0, 0), Com::Ok);
    }

    void executePlans_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("params");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("commandLine");
        // winexecute always starts a program and splits its parameters, honouring quotes, into
        // arguments, also keeping the joined command line. shellexecute opens an address, opens a
        // document, or starts a program with no command line. An unknown command or an empty
        // target plans nothing.
        QTest::newRow("winexecute alone")
            << "winexecute"
            << "/usr/bin/true"
            << "" << int(ShellCommand::StartProgram) << "/usr/bin/true" << QStringList() << "/usr/bin/true";
        QTest::newRow("winexecute split") << "winexecute"
                                          << "xdg-open"
                                          << "\"a b.txt\" c" << int(ShellCommand::StartProgram) << "xdg-open"
                                          << QStringList{"a b.txt", "c"} << "xdg-open \"a b.txt\" c";
        QTest::newRow("shell address") << "shellexecute"
                                       << "https://example.org/x"
                                       << "" << int(ShellCommand::OpenAddress) << "" << QStringList() << "";
        QTest::newRow("shell document") << "shellexecute"
                                        << "/tmp/report.html"
                                        << "" << int(ShellCommand::OpenDocument) << "" << QStringList() << "";
        QTest::newRow("shell program") << "shellexecute"
                                       << "/usr/bin/true"
                                       << "-x \"y z\"" << int(ShellCommand::StartProgram) << "/usr/bin/true"
                                       << QStringList{"-x", "y z"} << "";
        QTest::newRow("other") << "run"
                               << "/usr/bin/true"
                               << "" << int(ShellCommand::Nothing) << "" << QStringList() << "";
        QTest::newRow("empty") << "shellexecute"
                               << ""
                               << "" << int(ShellCommand::Nothing) << "" << QStringList() << "";
    }
    void executePlans()
    {
        QFETCH(QString, command);
        QFETCH(QString, target);
        QFETCH(QString, params);
        QFETCH(int, action);
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, commandLine);
        const ShellCommand c = ShellCommand::plan(command, target, params);
        QCOMPARE(int(c.action), action);
        QCOMPARE(c.program, program);
        QCOMPARE(c.arguments, arguments);
        QCOMPARE(c.commandLine, commandLine);
    }

    void finalizeFreesTheServices()
    {
        const auto track = core.as<IFinplugTrack>();
        // A view is open when Finalize is called, to check that Finalize closes it.
        QCOMPARE(track->Show(handle(), u"Reef", u"Calculations"), Com::Ok);
        QCOMPARE(core->Finalize(), Com::Ok);
        QVERIFY(panel.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
        const QString before = logText();
        // After Finalize, logging still returns Ok but writes nothing.
        QCOMPARE(core.as<IFinplugLog>()->Write(1, u"after finalize"), Com::Ok);
        QCOMPARE(logText(), before);
        // Setting the data root after Finalize fails, while Hide stays harmless; reset then
        // releases the last reference.
        QVERIFY(Com::failed(core->SetDataRoot(u"")));
        QCOMPARE(track->Hide(), Com::Ok);
        core.reset();
    }
};

QTEST_MAIN(TestConditions)

#include "tst_conditions.moc"

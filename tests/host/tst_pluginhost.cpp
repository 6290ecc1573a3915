/*
 * Builds a throwaway install for each case and drives TPlugin through registration, loading,
 * pages, menus, the tank tree and the repair commands. Each install is a temporary root with an
 * app folder whose shared pieces are symlinked from STAGE_DIR. Each case adds its plug-in folders
 * and then calls start(). The checks read the manager's entries and states, its log text, and the
 * questions and messages captured by ScopedScriptedDialogs. Several cases first remove the
 * conditions class from the COM class registry, so that registration has to start from nothing.
 * loadAllTable then makes every later call after each kind of load failure.
 */
#include "host/core/plugin/TPlugin.h"

#include "foundation/TDir.h"
#include "foundation/TLog.h"
#include "platform/Dialogs.h"
#include "platform/com/ComRuntime.h"
#include "tests/support/Screenshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace foundation;
using namespace platform;
using namespace tidewell;

// LoadAll and the manager's operations against install folders made for each case.
class TestPluginHost : public QObject
{
    Q_OBJECT

    struct Install
    {
        // QTemporaryDir removes itself by default, so each case's tree is deleted when its Install
        // goes out of scope.
        QTemporaryDir root;
        QString app;
        // Declared in this order so that destruction runs plugins, then log, then dir: the reverse
        // of how start() builds each one from the one before.
        std::unique_ptr<TDir> dir;
        std::unique_ptr<TLog> log;
        std::unique_ptr<TPlugin> plugins;

        Install()
        {
            // The trailing slash lets later paths be plain concatenations, such as app +
            // "Plugins/" + folder.
            app = root.path() + "/app/";
            QDir().mkpath(app + "Plugins");
            const QString stage = QStringLiteral(STAGE_DIR "/");
            // The shared pieces are symlinked from the staged build rather than copied, so every
            // case sees the same files.
            for (const QString name : {"regsvr", "default_user_data", "Icons", "plugins_register.sh"})
                QFile::link(stage + name, app + name);
        }
        void start()
        {
            // The log writes into dir->LogDir, and the manager is given both by reference, so both
            // must stay alive while plugins does.
            dir = std::make_unique<TDir>(app);
            log = std::make_unique<TLog>(dir->LogDir, "Tidewell");
            plugins = std::make_unique<TPlugin>(*dir, *log);
            plugins->Start();
        }
        QString logText() const
        {
            // Gives an empty string when the file cannot be opened, so a later contains() check
            // fails rather than the read aborting the case.
            QFile f(log->CurrentFile());
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        }
        // The shipped conditions folder, with the library linked from the build.
        void addConditions(const QString& folder = "Conditions", const QString& name = "Conditions")
        {
            // Every plain file of the staged folder except info.ini is linked. default_user_data
            // is linked by name as well, because a Files-only listing leaves out anything that is
            // not a plain file.
            const QString from = QStringLiteral(STAGE_DIR "/Plugins/Conditions/");
            const QString to = app + "Plugins/" + folder + "/";
            QDir().mkpath(to);
            for (const QString& f : QDir(from).entryList(QDir::Files))
                if (f != "info.ini")
                    QFile::link(from + f, to + f);
            QFile::link(from + "default_user_data", to + "default_user_data");
            QFile info(from + "info.ini");
            // QVERIFY inside this void helper only returns from the helper, so the calling case
            // keeps running and fails on its own later checks.
            QVERIFY(info.open(QIODevice::ReadOnly));
            // Only the Name line changes. For example, addConditions("Foo", "Foo") yields
            // Plugins/Foo/info.ini with Name=Foo.
            writeInfo(folder, QString::fromUtf8(info.readAll()).replace("Name=Conditions", "Name=" + name));
        }
        void writeInfo(const QString& folder, const QString& text)
        {
            QDir().mkpath(app + "Plugins/" + folder);
            QFile f(app + "Plugins/" + folder + "/info.ini");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text.toUtf8());
        }
        void addLibraryPlugin(const QString& folder, const QString& library, const QString& guid)
        {
            writeInfo(folder, "[Plugin]\r\nName=" + folder + "\r\nInterfaces=Track,Webpage\r\nGUID=" + guid +
                                  "\r\nFileName=" + folder + "\r\n");
            if (!library.isEmpty())
                QFile::link(library, app + "Plugins/" + folder + "/" + folder + ".so");
        }
    };

    // Lists the entry names in the manager's own order, so a case can compare both which plug-ins
    // were kept and their order.
    static QStringList names(const TPlugin& p)
    {
        QStringList n;
        for (int i = 0; i < p.count(); ++i)
            n << p.at(i)->Name();
        return n;
    }

private slots:
    // Debug logging is turned on for every case, so debug-level lines such as the one
    // hideAllWithNothingShownOnlyLogs looks for are written.
    void initTestCase() { TLog::setDebug(true); }

    void allowList_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("Conditions") << "Conditions" << true;
        QTest::newRow("lower case") << "conditions" << true;
        QTest::newRow("upper case") << "TODO" << true;
        QTest::newRow("Inventory") << "inventory" << true;
        QTest::newRow("fragment ion") << "ion" << false;
        QTest::newRow("fragment Cond") << "Cond" << false;
        QTest::newRow("other") << "Foo" << false;
        QTest::newRow("two names") << "Conditions,todo" << false;
        QTest::newRow("empty") << "" << false;
    }
    void allowList()
    {
        QFETCH(QString, folder);
        QFETCH(bool, allowed);
        QCOMPARE(TPlugin::isAllowed(folder), allowed);
    }

    // setup picks the folder layout, and disabled is passed to LoadAll. listed says whether one
    // entry remains, and state is its expected PluginEntry state. logLines are substrings the log
    // must hold, and questions is how many dialog questions are expected.
    void loadAllTable_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("disabled");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("logLines");
        QTest::addColumn<int>("questions");
        // -1 fills the state column in rows where nothing is listed, because the state is then
        // never compared.
        const int none = -1;
        QTest::newRow("good, registered")
            << "good"
            << "" << true << int(PluginEntry::Activated)
            << QStringList{"Conditions.List_Add", "Conditions.LoadIcon16", "Conditions.ComObjectCreated",
                           "Conditions.CallingInitialze:", "Conditions.Activated "}
            << 0;
        // This setup skips ensureRegistered, so LoadAll meets an unregistered class, asks exactly
        // one question and still ends Activated.
        QTest::newRow("good, first start repairs")
            << "unregistered"
            << "" << true << int(PluginEntry::Activated) << QStringList{"Conditions.Activated "} << 1;
        // A disabled list naming the folder in lower case drops Conditions entirely, while the
        // fragment "Cond" in the next row disables nothing.
        QTest::newRow("disabled") << "good"
                                  << "conditions,todo" << false << none << QStringList{"Loading "} << 0;
        QTest::newRow("disabled fragment")
            << "good"
            << "Cond" << true << int(PluginEntry::Activated) << QStringList{"Conditions.Activated "} << 0;
        QTest::newRow("lower-case folder")
            << "lower"
            << "" << true << int(PluginEntry::Activated) << QStringList{"conditions.Activated "} << 0;
        // Folders off the allow list get only their Loading line and never become entries.
        QTest::newRow("not allowed") << "foo"
                                     << "" << false << none << QStringList{"Loading \"Foo\""} << 0;
        QTest::newRow("fragment of the list") << "ion"
                                              << "" << false << none << QStringList{"Loading \"ion\""} << 0;
        QTest::newRow("no Name") << "noname"
                                 << "" << false << none
                                 << QStringList{"todo.Info_Read( Section= Plugin,Prop=Name) = No Such Value",
                                                "Failed to Load plugin : todo"}
                                 << 0;
        QTest::newRow("no info.ini") << "noinfo"
                                     << "" << false << none << QStringList{"Failed to Load plugin : todo"} << 0;
        QTest::newRow("bad GUID") << "badguid"
                                  << "" << true << int(PluginEntry::Listed) << QStringList{"todo did not load "} << 0;
        // A missing library and a library that is not a plug-in both stay Listed, and each asks
        // one question.
        QTest::newRow("missing library") << "nolib"
                                         << "" << true << int(PluginEntry::Listed) << QStringList{"Inventory.Info_Read"}
                                         << 1;
        QTest::newRow("not a plug-in library")
            << "notplugin"
            << "" << true << int(PluginEntry::Listed) << QStringList{"Register Failed"} << 1;
        // An initialise failure stops the entry at Created, below Initialized.
        QTest::newRow("failing initialise") << "failinit"
                                            << "" << true << int(PluginEntry::Created)
                                            << QStringList{"todo.ComObjectCreated", "todo Failed to Initialise"} << 0;
    }
    void loadAllTable()
    {
        QFETCH(QString, setup);
        QFETCH(QString, disabled);
        QFETCH(bool, listed);
        QFETCH(int, state);
        QFETCH(QStringList, logLines);
        QFETCH(int, questions);

        // Dialogs are scripted, so no question blocks the run and each one asked is recorded for
        // the count check.
        ScopedScriptedDialogs dialogs;
        Install in;
        // Cleared only by the "unregistered" setup, so that LoadAll itself has to repair
        // registration.
        bool ensure = true;
        if (setup == "good")
            in.addConditions();
        else if (setup == "unregistered") {
            in.addConditions();
            ensure = false;
        } else if (setup == "lower")
            in.addConditions("conditions", "conditions");
        else if (setup == "foo")
            in.addConditions("Foo", "Foo");
        else if (setup == "ion")
            in.addConditions("ion", "ion");
        else if (setup == "noname")
            in.writeInfo("todo", "[Plugin]\r\nInterfaces=Track\r\nGUID={6B1D3C2A-55E0-4C41-9E11-2F640D7A31C5}\r\n");
        else if (setup == "noinfo")
            QDir().mkpath(in.app + "Plugins/todo");
        else if (setup == "badguid")
            in.addLibraryPlugin("todo", FAILPLUG_PATH, "{not-a-guid}");
        else if (setup == "nolib")
            in.addLibraryPlugin("Inventory", QString(), "{0A0B0C0D-0000-4000-8000-000000000001}");
        else if (setup == "notplugin")
            in.addLibraryPlugin("todo", NOPLUG_PATH, "{0A0B0C0D-0000-4000-8000-000000000002}");
        else if (setup == "failinit")
            in.addLibraryPlugin("todo", FAILPLUG_PATH, "{6B1D3C2A-55E0-4C41-9E11-2F640D7A31C5}");
        in.start();
        // Each case starts from an empty registry.
        Com::ClassRegistry().unregisterClass(Finplug::ConditionsClass);
        // Runs after the registry was emptied, so in every other row registration happens here
        // rather than in LoadAll.
        if (ensure)
            in.plugins->ensureRegistered();

        in.plugins->LoadAll(disabled);
        const QString log = in.logText();
        // Every setup creates at most one plug-in folder, so the count can only be 0 or 1.
        QCOMPARE(in.plugins->count(), listed ? 1 : 0);
        if (listed)
            QCOMPARE(int(in.plugins->at(0)->State), state);
        for (const QString& line : logLines)
            QVERIFY2(log.contains(line), qPrintable(line + " not in\n" + log));
        QCOMPARE(dialogs.questions.size(), questions);
        // Whatever failed, the manager answers every later call without reaching a missing object.
        QWidget panel;
        // winId() gives the widget a native window, so the handle passed to ShowPage names a real
        // window.
        const auto handle = static_cast<Com::WindowHandle>(panel.winId());
        const PluginResult shown = in.plugins->ShowPage(0, handle, "Track", "Chemistry", "Reef");
        // This relies on the numeric order of PluginEntry states. For example, failinit stops at
        // Created, which is below Initialized, so ShowPage must report failure.
        QCOMPARE(shown.ok, listed && state >= int(PluginEntry::Initialized));
        in.plugins->ResizePage(0, 300, 200);
        in.plugins->HideAll();
        in.plugins->SetDataRoot(QString());
        in.plugins->RefreshWebPages();
        in.plugins->UnloadAll();
        // UnloadAll must empty the list even after a failed load.
        QCOMPARE(in.plugins->count(), 0);
    }

    // ensureRegistered(disabled) returns how many plug-ins it registered: 0 when the list names
    // Conditions, 1 for a fragment or an empty list.
    void disabledPluginIsNeverRegistered_data()
    {
        QTest::addColumn<QString>("disabled");
        QTest::addColumn<bool>("registered");
        QTest::newRow("named") << "conditions,todo" << false;
        QTest::newRow("fragment names none") << "Cond" << true;
        QTest::newRow("empty") << "" << true;
    }
    void disabledPluginIsNeverRegistered()
    {
        QFETCH(QString, disabled);
        QFETCH(bool, registered);
        ScopedScriptedDialogs dialogs;
        Install in;
        in.addConditions();
        in.start();
        Com::ClassRegistry().unregisterClass(Finplug::ConditionsClass);
        QCOMPARE(in.plugins->ensureRegistered(disabled), registered ? 1 : 0);
        in.plugins->LoadAll(disabled);
        // registerPlugins runs after LoadAll, and the registry check below shows that it too
        // leaves a disabled plug-in unregistered.
        in.plugins->registerPlugins();
        QCOMPARE(!Com::ClassRegistry().libraryPath(Finplug::ConditionsClass).isEmpty(), registered);
        QCOMPARE(in.plugins->count(), registered ? 1 : 0);
        // Neither registration path asks the user anything here.
        QVERIFY(dialogs.questions.isEmpty());
    }

    // With no plug-in folders, Credits names only the host's libraries. It opens with the Qt line,
    // mentions libzip and leaves out SQLite.
    void creditsNameOnlyWhatTheHostUses()
    {
        ScopedScriptedDialogs dialogs;
        Install in;
        in.start();
        const QString credits = in.plugins->Credits();
        QVERIFY(credits.startsWith("Qt : \r"));
        QVERIFY(credits.contains("libzip"));
        QVERIFY(!credits.contains("SQLite"));
    }

    void failedStartIsNeverCalledAgain()
    {
        ScopedScriptedDialogs dialogs;
        Install in;
        in.addLibraryPlugin("todo", FAILPLUG_PATH, "{6B1D3C2A-55E0-4C41-9E11-2F640D7A31C5}");
        in.start();
        in.plugins->ensureRegistered();
        in.plugins->LoadAll(QString());
        QCOMPARE(in.plugins->count(), 1);
        // After the failed initialise, ShowPage, ResizePage and HidePage all report failure, while
        // the calls without a result just return.
        QVERIFY(!in.plugins->ShowPage(0, 1, "Track", "todo", "Reef"));
        QVERIFY(!in.plugins->ResizePage(0, 10, 10));
        QVERIFY(!in.plugins->HidePage(0, "Track"));
        in.plugins->SetDataRoot("/tmp/x");
        in.plugins->RefreshWebPages();
        in.plugins->UnloadAll();
        // QLibrary opens the failing library by the same path the manager used, so resolve reaches
        // that library's FailPlugCallsAfterStart export, which must return 0 after all of the
        // calls above.
        QLibrary lib(FAILPLUG_PATH);
        const auto calls = reinterpret_cast<int (*)()>(lib.resolve("FailPlugCallsAfterStart"));
        QVERIFY(calls);
        QCOMPARE(calls(), 0);
        // The log records each skipped call by plug-in and method name.
        QVERIFY(in.logText().contains("todo.ShowPage skipped: the plug-in did not start"));
    }

    void oneBadPluginDoesNotStopTheOthers()
    {
        ScopedScriptedDialogs dialogs;
        Install in;
        in.addConditions();
        in.addLibraryPlugin("todo", FAILPLUG_PATH, "{6B1D3C2A-55E0-4C41-9E11-2F640D7A31C5}");
        in.addLibraryPlugin("Inventory", QString(), "{0A0B0C0D-0000-4000-8000-000000000001}");
        in.addConditions("Foo", "Foo");
        in.start();
        in.plugins->ensureRegistered();
        QList<int> steps;
        QStringList statuses;
        // The progress callback gets one "Loading plugin " status per allowed folder, and every
        // percent stays between 10 and 60.
        in.plugins->LoadAll(QString(), [&](int percent, const QString& status) {
            steps << percent;
            statuses << status;
        });
        QCOMPARE(names(*in.plugins), QStringList({"Conditions", "Inventory", "todo"}));
        QCOMPARE(statuses.filter("Loading plugin ").size(), 3);
        for (int percent : steps)
            QVERIFY(percent >= 10 && percent <= 60);
        QCOMPARE(in.plugins->at(0)->State, PluginEntry::Activated);

        // Only plug-ins that started give pages; "All" is not a tank.
        const auto tree = in.plugins->BuildTree("\"Reef\",All,\"Nano Cube\"");
        // Nano Cube comes back before Reef even though it was given second, and the bare All is
        // not made into a node.
        QCOMPARE(tree.size(), 2);
        QCOMPARE(tree[0].name, QString("Nano Cube"));
        QCOMPARE(tree[1].name, QString("Reef"));
        // Tank nodes take Track.ico from the host's icon folder.
        QCOMPARE(tree[0].icon, in.dir->IconDir + "Track.ico");
        QStringList pages;
        // Every page comes from entry 0, the only plug-in that started, and each page icon names a
        // file that exists.
        for (const auto& page : tree[1].pages) {
            pages << page.text;
            QCOMPARE(page.plugin, 0);
            QVERIFY2(QFileInfo::exists(page.icon), qPrintable(page.icon));
        }
        QCOMPARE(pages, QStringList({"Chemistry", "Calculations", "Water Change"}));
        // The default picture is 19 by 19 pixels, with the given colour in its top-left pixel.
        const QImage picture = TPlugin::nodePicture(tree[1].pages[0].icon);
        QCOMPARE(picture.size(), QSize(19, 19));
        QCOMPARE(picture.pixelColor(0, 0), QColor("#F4F8FD"));
        // On a screen scaled 2x the picture has twice the pixels, drawn from the icon's larger size.
        const QImage sharp = TPlugin::nodePicture(tree[1].pages[0].icon, 19, 2.0);
        // At scale 2.0 the image is 38 by 38 device pixels with ratio 2. Pixel (1,1) keeps the
        // background colour, while (19,19) at the centre does not.
        QCOMPARE(sharp.size(), QSize(38, 38));
        QCOMPARE(sharp.devicePixelRatio(), 2.0);
        QCOMPARE(sharp.pixelColor(1, 1), QColor("#F4F8FD"));
        QVERIFY(sharp.pixelColor(19, 19) != QColor("#F4F8FD"));
        // An icon file that does not exist gives a null image instead of an error.
        QVERIFY(TPlugin::nodePicture(in.app + "missing.ico").isNull());

        const auto menu = in.plugins->FillMenu("General", "Configure", true);
        // The first argument becomes a leading item with plugin -1, followed by the Conditions
        // entry at index 0. An empty first argument with the Monitor,Command kinds yields no
        // items.
        QCOMPARE(menu.size(), 2);
        QCOMPARE(menu[0].text, QString("General"));
        QCOMPARE(menu[0].plugin, -1);
        QCOMPARE(menu[1].text, QString("Conditions"));
        QCOMPARE(menu[1].plugin, 0);
        QVERIFY(in.plugins->FillMenu(QString(), "Monitor,Command", false).isEmpty());
        QVERIFY(in.plugins->Credits().contains("Conditions Plug-in :\r"));
        QVERIFY(!in.plugins->Credits().contains("todo Plug-in"));

        // Docking through the manager into a real panel.
        QWidget panel;
        panel.resize(700, 500);
        panel.show();
        const auto handle = static_cast<Com::WindowHandle>(panel.winId());
        // ShowPage succeeds with an empty tank name but sets no ActiveKind. Given "Reef", it sets
        // ActiveKind to Track and docks frmMonitor into the panel.
        QVERIFY(in.plugins->ShowPage(0, handle, "Track", "Chemistry", ""));
        QVERIFY(in.plugins->at(0)->ActiveKind.isEmpty());
        QVERIFY(in.plugins->ShowPage(0, handle, "Track", "Chemistry", "Reef"));
        QCOMPARE(in.plugins->at(0)->ActiveKind, QString("Track"));
        QVERIFY(panel.findChild<QWidget*>("frmMonitor"));
        // The page is resized to 5 pixels less than the panel in each direction.
        QVERIFY(in.plugins->ResizePage(0, 695, 495));
        QVERIFY(Screenshot::save(panel, "host-docked.png"));

        // The plug-in's settings shown beside its tank page: the tank page stays drawn, and
        // when the settings close and the host docks the page anew, it shows the same book.
        auto* books = panel.findChild<QListWidget*>("cbo");
        // The book list is found by its object name inside the docked page.
        QVERIFY(books);
        const QList<QListWidgetItem*> ph = books->findItems("pH", Qt::MatchExactly);
        QVERIFY(!ph.isEmpty());
        books->scrollToItem(ph.first());
        // The item is scrolled into view first, so the click at its rectangle's centre lands on it
        // and makes pH current.
        QTest::mouseClick(books->viewport(), Qt::LeftButton, {}, books->visualItemRect(ph.first()).center());
        QCOMPARE(books->currentItem()->text(), QString("pH"));
        QWidget settings;
        settings.show();
        // After HideAll("Track"), the monitor page is still shown in the panel, as the visibility
        // check after the settings page opens confirms.
        in.plugins->HideAll("Track");
        QVERIFY(in.plugins->ShowPage(0, static_cast<Com::WindowHandle>(settings.winId()), "Configure", "", "Reef"));
        QVERIFY(settings.findChild<QWidget*>("frmConfigure"));
        QVERIFY(panel.findChild<QWidget*>("frmMonitor") && panel.findChild<QWidget*>("frmMonitor")->isVisible());
        // With no argument, HideAll takes the Configure page out of the settings window.
        in.plugins->HideAll();
        QVERIFY(!settings.findChild<QWidget*>("frmConfigure"));
        QVERIFY(in.plugins->ShowPage(0, handle, "Track", "Chemistry", "Reef"));
        // Docking again leaves exactly one monitor in the panel, and the pH selection survives.
        QCOMPARE(panel.findChildren<QWidget*>("frmMonitor").size(), 1);
        QCOMPARE(panel.findChild<QListWidget*>("cbo")->currentItem()->text(), QString("pH"));

        // The final HideAll removes the monitor and clears ActiveKind.
        in.plugins->HideAll();
        QVERIFY(!panel.findChild<QWidget*>("frmMonitor"));
        QVERIFY(in.plugins->at(0)->ActiveKind.isEmpty());

        QTemporaryDir tank;
        // With a trailing slash on the data root, the started plug-in creates
        // user_data/conditions_books beneath it, and no message is shown.
        in.plugins->SetDataRoot(tank.path() + "/");
        QVERIFY(QFileInfo(tank.path() + "/user_data/conditions_books").isDir());
        QVERIFY(dialogs.messages.isEmpty());
        in.plugins->RefreshWebPages();
        // Neither the refresh nor the unload may write the failure or Finalize lines checked here.
        QVERIFY(!in.logText().contains("WebPageRefresh  Failed"));
        in.plugins->UnloadAll();
        QVERIFY(!in.logText().contains("Conditions.Finalize"));
    }

    void hideAllWithNothingShownOnlyLogs()
    {
        ScopedScriptedDialogs dialogs;
        Install in;
        in.addConditions();
        in.start();
        in.plugins->ensureRegistered();
        in.plugins->LoadAll(QString());
        const QString before = in.logText();
        in.plugins->HideAll();
        // mid(before.size()) keeps only what HideAll appended, which must be exactly one
        // CRLF-ended Debug line naming Plugin.UnDackALll.
        const QString added = in.logText().mid(before.size());
        QCOMPARE(added.count("\r\n"), 1);
        QVERIFY(added.contains("\tDebug\tPlugin.UnDackALll\t"));
    }

    void repairCommands()
    {
        ScopedScriptedDialogs dialogs;
        Install in;
        in.addConditions();
        in.start();
        Com::ClassRegistry().unregisterClass(Finplug::ConditionsClass);
        // The caption quotes the install's plug-in folder.
        QCOMPARE(in.plugins->registerPluginsCaption(), "Register Plugins in :'" + in.dir->PluginDir + "'");
        in.plugins->registerPlugins();
        // In-process registration names the library as this process loaded it first.
        QVERIFY(!Com::ClassRegistry().libraryPath(Finplug::ConditionsClass).isEmpty());
        in.plugins->ensureRegistered();
        // ensureRegistered moves the registration to the .so inside the install's
        // Plugins/Conditions folder. A second call then finds nothing to do and returns 0.
        QCOMPARE(QFileInfo(Com::ClassRegistry().libraryPath(Finplug::ConditionsClass)).absoluteFilePath(),
                 in.app + "Plugins/Conditions/Conditions.so");
        // Registered where it is: nothing more to do.
        QCOMPARE(in.plugins->ensureRegistered(), 0);

        // Registering a library that is not a plug-in fails and logs "Register Failed" followed by
        // its path.
        QVERIFY(!in.plugins->RegisterLibrary(NOPLUG_PATH, "/s"));
        QVERIFY(in.logText().contains(QString("Register Failed ") + NOPLUG_PATH));

        // Without the register script, installAndRegisterPlugins shows exactly one message naming
        // the missing path.
        QFile::remove(in.app + "plugins_register.sh");
        in.plugins->installAndRegisterPlugins();
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].text, "Can not find " + in.app + "plugins_register.sh");
    }
};

// QTEST_MAIN creates a full application object, which the widget and window-handle checks need.
QTEST_MAIN(TestPluginHost)

#include "tst_pluginhost.moc"

/*
 * Tests TfrmMain, the tidewell main window, mostly on a private copy of the install. start writes
 * the tank list, builds the window and runs its LoadTimerTimer start-up at once. The helpers find
 * a tank by its exact text, click an item at its centre, and find a named child; the finders abort
 * the run when nothing is found. Each test opens a ScopedScriptedDialogs, whose queue answers
 * questions and which records the questions and messages shown. Tests that need the plug-ins build
 * the window on STAGE_DIR instead of the copy. init clears the suite's data and turns debug
 * logging off before each test.
 */
#include "host/core/TfrmFile.h"
#include "host/ui/AboutDialog.h"
#include "host/ui/BrowserPage.h"
#include "host/ui/MainMenus.h"
#include "host/ui/TankTree.h"
#include "host/ui/TfrmMain.h"
#include "platform/Dialogs.h"
#include "platform/ProfileFile.h"
#include "platform/TextFile.h"
#include "platform/com/ComRegistry.h"
#include "plugin_contract/Finplug.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/Screenshot.h"
#include "tests/support/StagedInstall.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace foundation;
using namespace platform;
using namespace tidewell;

class TestMainWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_install;

    // The tank list is written before the window is built, and LoadTimerTimer is called directly,
    // so the start-up has run by the time start returns.
    std::unique_ptr<TfrmMain> start(const QString& tanks, const QStringList& args = {})
    {
        PrivateHome::writeHostTanks(tanks);
        auto w = std::make_unique<TfrmMain>(m_install, args);
        w->LoadTimerTimer();
        return w;
    }

    static QTreeWidgetItem* tank(TfrmMain& w, const QString& name)
    {
        const auto found = w.tree()->findItems(name, Qt::MatchExactly);
        // qFatal ends the whole run here instead of returning null into a test.
        if (found.isEmpty())
            qFatal("no tank %s", qPrintable(name));
        return found.first();
    }

    static void clickItem(TfrmMain& w, QTreeWidgetItem* item)
    {
        TankTree* tree = w.tree();
        const QRect r = tree->visualItemRect(item);
        // A real click on the viewport at the item's centre goes through the tree's own mouse
        // handling, unlike the tests that call tv2Click directly.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
    }

    template <typename T> static T* child(TfrmMain& w, const char* name)
    {
        T* c = w.findChild<T*>(QLatin1String(name));
        if (!c)
            qFatal("no child %s", name);
        return c;
    }

private slots:
    // One copy serves all tests; pluginDataQuestionOnlyForInstalledPlugins adds a Plugins folder
    // to it and removes it again.
    void initTestCase() { m_install = StagedInstall::copyForHost(m_dir.path()); }
    void init()
    {
        PrivateHome::clearSuiteData();
        // debugArgumentSwitchesDebugOn turns debug on, so it is switched off before every test.
        TLog::setDebug(false);
    }

    void treeListsTanksInTheirColours()
    {
        ScopedScriptedDialogs dialogs;
        // The quoted entry keeps its space. Of the four names "All" is dropped, and the rest sort
        // ignoring case as aquarium, Big Tank, Reef.
        auto w = start("Reef,\"Big Tank\",All,aquarium");
        TankTree* tree = w->tree();
        // Sorted without regard to case, the pseudo-tank "All" left out.
        QCOMPARE(tree->topLevelItemCount(), 3);
        QCOMPARE(tree->topLevelItem(0)->text(0), QString("aquarium"));
        QCOMPARE(tree->topLevelItem(1)->text(0), QString("Big Tank"));
        QCOMPARE(tree->topLevelItem(0)->foreground(0).color(), QColor(0x4F, 0x47, 0x46));
        QVERIFY(tree->topLevelItem(0)->font(0).bold());
        // LoadTrack handles the node at position 1 as if clicked.
        QCOMPARE(w->CurrentTank, QString("Big Tank"));
        // ...and start-up ends on the plug-in page area.
        QCOMPARE(w->pages()->currentIndex(), int(TfrmMain::PagePlugin));
        QVERIFY(!w->startedInTray());
    }

    void treeColours()
    {
        TankTree tree;
        // On its own tree, "All" is drawn red and bold while the plug-in page under Reef is not
        // bold and carries plug-in index 0.
        tree.setTanks({{"All", {}}, {"Reef", {{"Chemistry", {}, 0}}}}, QIcon());
        QCOMPARE(tree.topLevelItem(0)->foreground(0).color(), QColor(Qt::red));
        QVERIFY(tree.topLevelItem(0)->font(0).bold());
        QTreeWidgetItem* page = tree.topLevelItem(1)->child(0);
        QVERIFY(!page->font(0).bold());
        QCOMPARE(TankTree::pluginOf(page), 0);
        // Positions count down the tree with children included: All is 0, Reef 1, Chemistry 2, and
        // there is nothing at 3.
        QCOMPARE(tree.itemAtPosition(2), page);
        QCOMPARE(tree.itemAtPosition(3), nullptr);
    }

    void singleTankSelectsNothing()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start("Aquarium");
        QCOMPARE(w->tree()->topLevelItemCount(), 1);
        // With only one tank no tank is made current, and the window still opens on the plug-in
        // page.
        QCOMPARE(w->CurrentTank, QString());
        QCOMPARE(w->pages()->currentIndex(), int(TfrmMain::PagePlugin));
    }

    void descriptionIsSavedWhenLeavingTheTank()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start("Reef,Lagoon");
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        clickItem(*w, tank(*w, "Reef"));
        QCOMPARE(w->CurrentTank, QString("Reef"));
        QCOMPARE(child<QLabel>(*w, "lblPlugin")->text(), QString("Reef"));
        auto* note = child<QPlainTextEdit>(*w, "Note");
        note->setFocus();
        QTest::keyClicks(note, "120 litres, two clownfish");
        // Leaving Reef writes the typed text to notes/Reef.txt and empties the note for Lagoon;
        // coming back reads it in again.
        clickItem(*w, tank(*w, "Lagoon"));
        QCOMPARE(w->CurrentTank, QString("Lagoon"));
        // value_or turns a missing file into a readable mismatch instead of a failed optional
        // access.
        QCOMPARE(TextFile::read(PrivateHome::hostUserData() + "notes/Reef.txt").value_or("<none>"),
                 QString("120 litres, two clownfish"));
        QCOMPARE(note->toPlainText(), QString());
        clickItem(*w, tank(*w, "Reef"));
        QCOMPARE(note->toPlainText(), QString("120 litres, two clownfish"));
    }

    void saveLinkAndWindowsText()
    {
        ScopedScriptedDialogs dialogs;
        QDir().mkpath(PrivateHome::hostUserData() + "notes");
        QFile f(PrivateHome::hostUserData() + "notes/Reef.txt");
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file is written as raw bytes with a CRLF ending; the next comparison expects the
        // 0x96 byte back as an en dash and the CRLF as a plain newline.
        f.write("Salinity 1.025 \x96 stable\r\n");
        f.close();
        auto w = start("Reef,Lagoon");
        w->tree()->setCurrentItem(tank(*w, "Reef"));
        w->tv2Click();
        auto* note = child<QPlainTextEdit>(*w, "Note");
        QCOMPARE(note->toPlainText(), QString::fromUtf8("Salinity 1.025 – stable\n"));
        note->setPlainText("new text");
        // The link is activated by emitting the label's signal with the "#save" anchor, without
        // clicking on it.
        emit child<QLabel>(*w, "lnkSave")->linkActivated("#save");
        QCOMPARE(*TextFile::read(PrivateHome::hostUserData() + "notes/Reef.txt"), QString("new text"));
    }

    void aFailedDescriptionSaveSaysWhereAndKeepsTheText()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start("Reef,Lagoon");
        w->tree()->setCurrentItem(tank(*w, "Reef"));
        w->tv2Click();
        // A folder where the description file belongs: no write succeeds, not even as root.
        const QString file = PrivateHome::hostUserData() + "notes/Reef.txt";
        // mkpath creates a directory at the description file's own path, so opening it as a file
        // for writing fails.
        QVERIFY(QDir().mkpath(file));
        auto* note = child<QPlainTextEdit>(*w, "Note");
        QTest::keyClicks(note, "typed and kept");
        // A failed save returns false and shows one Error message, then keeps the typed text and
        // the document's modified mark.
        QVERIFY(!w->saveDescription());
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].kind, Dialogs::Error);
        // The file, then what the system said on a line of its own.
        QVERIFY2(dialogs.messages[0].text.startsWith("Could not save: " + file + "\n") &&
                     dialogs.messages[0].text.size() > QString("Could not save: " + file + "\n").size(),
                 qPrintable(dialogs.messages[0].text));
        QCOMPARE(note->toPlainText(), QString("typed and kept"));
        QVERIFY(note->document()->isModified());
    }

    void unusableTankNameIsNeverAPath()
    {
        ScopedScriptedDialogs dialogs;
        // Names that contain ".." or "/" are left out, so of three names only Reef is listed, and
        // the skip is logged as a tab-separated error line.
        auto w = start("Reef,\"../../escape\",\"a/b\"");
        QCOMPARE(w->tree()->topLevelItemCount(), 1);
        QVERIFY(TextFile::read(w->context().log()->CurrentFile())
                    .value()
                    .contains("\tError\tTank name skipped, it cannot be a file name: ../../escape\t"));
        // CurrentTank is set directly, bypassing the tree; saveDescription still refuses, and no
        // file appears above the user-data folder.
        w->CurrentTank = "../../escape";
        QVERIFY(!w->saveDescription());
        QVERIFY(!QFile::exists(PrivateHome::hostUserData() + "../escape.txt"));
    }

    void viewButtonsSwitchPages_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("view");
        // Each row gives a button's object name, the page it should show and the CurrentView
        // number it should set.
        QTest::newRow("Report") << "btnReport" << int(TfrmMain::PageReport) << 1;
        QTest::newRow("Publish") << "btnPublish" << int(TfrmMain::PagePublish) << 7;
        QTest::newRow("Notes") << "btnNotes" << int(TfrmMain::PageNotes) << 6;
        QTest::newRow("Chat") << "btnChat" << int(TfrmMain::PageChat) << 5;
        QTest::newRow("Album") << "btnAlbum" << int(TfrmMain::PageAlbum) << 4;
        QTest::newRow("Data") << "btnData" << int(TfrmMain::PagePlugin) << 0;
    }
    void viewButtonsSwitchPages()
    {
        QFETCH(QString, button);
        QFETCH(int, page);
        QFETCH(int, view);
        ScopedScriptedDialogs dialogs;
        auto w = start("Reef,Lagoon");
        w->show();
        auto* b = w->findChild<QToolButton*>(button);
        QVERIFY(b);
        b->click();
        QCOMPARE(w->pages()->currentIndex(), page);
        QCOMPARE(w->CurrentView, view);
        QVERIFY(b->font().bold());
        // The check is made on a second button: btnReport when the Data button was clicked,
        // btnData otherwise.
        QVERIFY(!child<QToolButton>(*w, button == "btnData" ? "btnReport" : "btnData")->font().bold());
    }

    void reportViewShowsTheSite()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start("Reef,Lagoon");
        w->resize(1000, 700);
        w->show();
        auto* page = w->findChild<BrowserPage*>("wb");
        QVERIFY(page);
        // The spy is set up before the click so the load signal cannot be missed; the page then
        // has up to 20 seconds to load.
        QSignalSpy loaded(page, &BrowserPage::loadFinished);
        child<QToolButton>(*w, "btnReport")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 20000);
        // The first argument of loadFinished says whether the load succeeded.
        QVERIFY(loaded.first().first().toBool());
        QCOMPARE(page->url(), QUrl::fromLocalFile(w->context().dir()->ReportDir + "index.html"));
        QVERIFY(Screenshot::save(*w, "tidewell-report.png"));
    }

    void treeClickInReportViewReturnsToData()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start("Reef,Lagoon");
        child<QToolButton>(*w, "btnReport")->click();
        QCOMPARE(w->CurrentView, 1);
        w->tree()->setCurrentItem(tank(*w, "Reef"));
        w->tv2Click();
        // Choosing a tank while the report is shown returns the view to 0 and shows the
        // description page.
        QCOMPARE(w->CurrentView, 0);
        QCOMPARE(w->pages()->currentIndex(), int(TfrmMain::PageDescription));
        QCOMPARE(w->CurrentTank, QString("Reef"));
    }

    void debugArgumentSwitchesDebugOn()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start("Reef", {"DEBUG"});
        QVERIFY(TLog::debugEnabled());
    }

    void pluginDataQuestionOnlyForInstalledPlugins()
    {
        {
            ScopedScriptedDialogs dialogs;
            auto w = start("Reef");
            // Without a Plugins folder in the copy, no question is asked.
            QVERIFY(dialogs.questions.isEmpty());
        }
        QDir().mkpath(m_install + "/Plugins/Conditions");
        QVERIFY(QFile::copy(STAGE_DIR "/Plugins/Conditions/info.ini", m_install + "/Plugins/Conditions/info.ini"));
        {
            ScopedScriptedDialogs dialogs;
            // Answering Yes tries the quick-install program, which this copy lacks, so a message
            // names the path that could not start.
            dialogs.queueAnswer(Dialogs::Yes);
            auto w = start("Reef");
            QCOMPARE(dialogs.questions.first(),
                     QString("It appears that some plugins have not been installed correctly? Run a quick install?"));
            // This install has no quick-install program: the user is told, not only the log.
            QVERIFY(!dialogs.messages.isEmpty());
            QCOMPARE(dialogs.messages.first().text, QString("Could not start " + m_install + "/INIT"));
        }
        {
            // A disabled plug-in is never asked about.
            ScopedScriptedDialogs dialogs;
            // Listing the plug-in under Plugins/Disabled silences the question; the key is deleted
            // again for the next phases.
            ProfileFile(PrivateHome::hostUserData() + "config/application.ini")
                .writeString("Plugins", "Disabled", "conditions");
            auto w = start("Reef");
            QVERIFY(dialogs.questions.isEmpty());
            ProfileFile(PrivateHome::hostUserData() + "config/application.ini").deleteKey("Plugins", "Disabled");
        }
        // The data folder is created with a capital C, while the quick install makes it in lower
        // case; the question still does not come, so the folder is found regardless of case.
        QDir().mkpath(PrivateHome::hostUserData() + "Conditions_data");
        {
            // Found whatever its case. (This plug-in has no library, which is asked about
            // when it loads.)
            ScopedScriptedDialogs dialogs;
            auto w = start("Reef");
            QVERIFY(!dialogs.questions.contains(
                "It appears that some plugins have not been installed correctly? Run a quick install?"));
        }
        // The Plugins folder is removed so that later tests see the copy without it.
        QDir(m_install + "/Plugins").removeRecursively();
    }

    void quickInstallAnsweredYesLoadsThePlugins()
    {
        ScopedScriptedDialogs dialogs;
        // Starts with the Conditions class removed from the COM class registry.
        Com::ClassRegistry().unregisterClass(Finplug::ConditionsClass);
        PrivateHome::writeHostTanks("Reef,Lagoon");
        dialogs.queueAnswer(Dialogs::Yes);
        TfrmMain w(STAGE_DIR, {});
        w.LoadTimerTimer();
        // The one question is answered Yes, and no message follows; the data and book folders then
        // exist and Reef lists six pages.
        QCOMPARE(dialogs.questions.size(), 1);
        QVERIFY(dialogs.messages.isEmpty());
        QVERIFY(QFileInfo(PrivateHome::hostUserData() + "conditions_data").isDir());
        QVERIFY(QFileInfo(PrivateHome::hostUserData() + "conditions_books").isDir());
        QCOMPARE(tank(w, "Reef")->childCount(), 6);
        const QString log = TextFile::read(w.context().log()->CurrentFile()).value();
        QVERIFY2(log.contains("QuickInstall: Registered "), qPrintable(log));

        // Help > "Initialize the Database" runs it again and tells the result.
        w.menus()->InitDatabase->trigger();
        // Running Initialize the Database again reports with a single Information message.
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.first().kind, Dialogs::Information);
        QVERIFY2(dialogs.messages.first().text.contains("Quick install finished."),
                 qPrintable(dialogs.messages.first().text));
        w.close();
    }

    void newAccountRunsTheQuickInstallSilently()
    {
        ScopedScriptedDialogs dialogs;
        Com::ClassRegistry().unregisterClass(Finplug::ConditionsClass);
        // No tank list is written before this start, unlike the tests that use start(), and the
        // window comes up with one tank named Aquarium and no question.
        TfrmMain w(STAGE_DIR, {});
        w.LoadTimerTimer();
        QVERIFY(dialogs.questions.isEmpty());
        QVERIFY(dialogs.messages.isEmpty());
        QVERIFY(QFileInfo(PrivateHome::hostUserData() + "conditions_data").isDir());
        QVERIFY(TextFile::read(w.context().log()->CurrentFile()).value().contains("QuickInstall: Created "));
        QCOMPARE(tank(w, "Aquarium")->childCount(), 6);
        w.close();
    }

    void calendarStartsThePlanner()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start("Reef");
        // The private install holds no planner.
        child<QToolButton>(*w, "btnCalendar")->click();
        // The copied install has no dayloom, so the button reports the missing path. The two menu
        // items report it too, which makes three messages in all.
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.first().text,
                 QString("Could not start the calendar: " + m_install + "/dayloom is missing."));
        w->menus()->ToolsCalendar->trigger();
        w->menus()->ViewCalendar->trigger();
        QCOMPARE(dialogs.messages.size(), 3);
    }

    void menusWithNothingToUseAreDisabled()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start("Reef");
        MainMenus& m = *w->menus();
        // The lookup first searches the menu-bar titles and then the submenu entries of each menu;
        // titles are compared exactly, with leading spaces and ampersands.
        auto menuNamed = [&](const QString& title) -> QAction* {
            for (QAction* a : w->menuBar()->actions())
                if (a->text() == title)
                    return a;
            for (QAction* top : w->menuBar()->actions())
                if (top->menu())
                    for (QAction* a : top->menu()->actions())
                        if (a->menu() && a->text() == title)
                            return a;
            return nullptr;
        };
        QAction* publish = menuNamed("   Publish");
        QVERIFY(publish);
        // Publishing by FTP and to the cloud works, so its sub-menu is open, and so are the
        // publish settings' items.
        QVERIFY(publish->isEnabled());
        for (QAction* a : {m.PublishFtp, m.PublishCloud, m.PublishAll, m.ResetPublish, m.ToolsConvert, m.ToolsForms,
                           m.ToolsChatName})
            QVERIFY2(a->isEnabled(), qPrintable(a->text()));
        // The Reports menu opens reports and holds the journal's "Edit Intro", which is always usable.
        QVERIFY(m.EditIntro->isEnabled());
        QVERIFY(menuNamed("&Reports")->isEnabled());
        QVERIFY(menuNamed("&File")->isEnabled());
        QVERIFY(menuNamed("&Tools")->isEnabled());
        // No recent file: a plain disabled item, no submenu arrow.
        QVERIFY(!m.RecentMenu->menuAction()->isVisible());
        QVERIFY(m.RecentEmpty->isVisible());
        QVERIFY(!m.RecentEmpty->isEnabled());
        QVERIFY(!m.RecentEmpty->menu());
        const QString file = m_dir.path() + "/recent.aqu";
        // Writing the tank file and opening it adds it to the recent list, which shows the submenu
        // and hides the placeholder.
        QVERIFY(w->fileManager()->WriteTo(file));
        QVERIFY(w->openTankFile(file));
        QVERIFY(m.RecentMenu->menuAction()->isVisible());
        QVERIFY(!m.RecentEmpty->isVisible());
        QCOMPARE(m.RecentFile.first()->text(), file);
    }

    void statusLabelFollowsTheView()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start("Reef,Lagoon");
        auto* label = child<QLabel>(*w, "lblPlugin");
        w->tree()->setCurrentItem(tank(*w, "Reef"));
        w->tv2Click();
        QCOMPARE(label->text(), QString("Reef"));
        QVERIFY(!child<QLabel>(*w, "icoAquarium")->isHidden());
        for (const char* view : {"btnReport", "btnNotes", "btnPublish", "btnChat", "btnAlbum"}) {
            auto* b = child<QToolButton>(*w, view);
            b->click();
            QCOMPARE(label->text(), b->text());
            QVERIFY(child<QLabel>(*w, "icoAquarium")->isHidden());
        }
        child<QToolButton>(*w, "btnData")->click();
        QCOMPARE(label->text(), QString("Reef"));
        QVERIFY(!child<QLabel>(*w, "icoAquarium")->isHidden());
    }

    void aboutCreditsOnlyWhatIsUsed()
    {
        // The host reads and writes tank files with libzip and draws with Qt; it has no
        // database and no network client of its own.
        const QString text = AboutDialog::acknowledgements();
        QVERIFY(text.contains("Qt"));
        QVERIFY(text.contains("libzip"));
        QVERIFY(!text.contains("SQLite"));
        QVERIFY(!text.contains("libcurl"));
    }

    void pluginPagesDockIntoThePageArea()
    {
        ScopedScriptedDialogs dialogs;
        // The plug-in data folders are made before the window starts on STAGE_DIR.
        PrivateHome::makePluginDataFolders();
        PrivateHome::writeHostTanks("Reef,Lagoon");
        TfrmMain w(STAGE_DIR, {});
        w.LoadTimerTimer();
        w.resize(1000, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTreeWidgetItem* reef = tank(w, "Reef");
        QCOMPARE(reef->childCount(), 6);
        QCOMPARE(reef->child(0)->text(0), QString("Chemistry"));
        QCOMPARE(reef->child(2)->text(0), QString("Water Change"));
        QStringList others;
        // Only the first three pages have a fixed order, so the last three are sorted before they
        // are compared.
        for (int i = 3; i < reef->childCount(); ++i)
            others.append(reef->child(i)->text(0));
        others.sort();
        QCOMPARE(others, QStringList({"Equipment", "Livestock", "To Do"}));
        auto* panel = child<QWidget>(w, "SpTBXTabSheet10");
        // Counts the visible direct children of the page area other than the hint label, which is
        // the number of docked plug-in pages.
        auto docked = [panel] {
            QList<QWidget*> found;
            for (QWidget* c : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (c->objectName() != "pluginHint" && c->isVisible())
                    found.append(c);
            return found;
        };
        clickItem(w, reef->child(2));
        QCOMPARE(w.CurrentTank, QString("Reef"));
        // CurrentNode holds the page name in lower case, while the label shows it as listed.
        QCOMPARE(w.CurrentNode, QString("water change"));
        QVERIFY(w.ActivePlugin >= 0);
        QCOMPARE(child<QLabel>(w, "lblPlugin")->text(), QString("Reef > Water Change"));
        QTRY_COMPARE(docked().size(), 1);
        w.resize(1100, 760);
        // After a resize the docked page follows the area's width to within 5 pixels.
        QTRY_VERIFY(qAbs(docked().first()->width() - panel->width()) <= 5);
        QVERIFY(panel->width() > 850);
        // Switching to a page of another tank still leaves one page docked, not two.
        clickItem(w, tank(w, "Lagoon")->child(0));
        QTRY_COMPARE(docked().size(), 1);
        QCOMPARE(w.CurrentTank, QString("Lagoon"));
        QVERIFY(Screenshot::save(w, "tidewell-chemistry.png"));
        w.close();
        // Closing the window releases its plug-ins.
        QVERIFY(!w.plugins());
    }

    void closingReleasesEverything()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start("Reef,Lagoon");
        w->show();
        w->close();
        QVERIFY(w->Closing);
        // After close the context no longer holds a directory or a configuration.
        QVERIFY(!w->context().dir());
        QVERIFY(!w->context().config());
        // A view button pressed after close leaves CurrentView at 0.
        w->btnReportClick();
        QCOMPARE(w->CurrentView, 0);
    }

    void screenshot()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start("Reef,\"Big Tank\",Quarantine");
        w->resize(900, 600);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Fixed description text gives the screenshot the same content on every run.
        child<QPlainTextEdit>(*w, "Note")->setPlainText("A 300 litre reef tank with soft corals.");
        QVERIFY(Screenshot::save(*w, "tidewell-main.png"));
    }
};

QTEST_MAIN(TestMainWindow)

#include "tst_mainwindow.moc"

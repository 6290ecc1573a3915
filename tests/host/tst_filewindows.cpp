/*
 * Tests the main window's file and settings windows: adding, renaming and deleting tanks with an
 * undo offer instead of a confirmation, the preferences, tank files created, opened, saved and
 * cancelled, closing with unsaved changes, opening a file from the command line, and migrating old
 * folders. start() writes the tank list into the settings and builds a loaded window. withModal()
 * scripts the next modal dialog, while ScopedScriptedDialogs answers messages, questions and file
 * prompts in the order they were queued. The install is copied once for the suite, and the user
 * data is cleared before every test.
 */
#include "host/core/Migration.h"
#include "host/core/TConfig.h"
#include "host/core/TankEditor.h"
#include "host/core/TfrmFile.h"
#include "host/ui/MainMenus.h"
#include "host/ui/TankTree.h"
#include "host/ui/TfrmMain.h"
#include "platform/Dialogs.h"
#include "platform/ProfileFile.h"
#include "platform/TextFile.h"
#include "platform/ui/UndoBar.h"
#include "tests/host/ZipFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ModalScript.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/Screenshot.h"
#include "tests/support/StagedInstall.h"
#include "tests/support/TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

using namespace foundation;
using namespace platform;
using namespace tidewell;

class TestFileWindows : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_install;

    // tanks uses the settings' TaskLocations format: a plain comma list, or quoted names after
    // "All".
    std::unique_ptr<TfrmMain> start(const QString& tanks)
    {
        PrivateHome::writeHostTanks(tanks);
        auto w = std::make_unique<TfrmMain>(m_install, QStringList{});
        w->LoadTimerTimer();
        return w;
    }
    // Top-level items in tree order; the tests expect them alphabetical, whatever order the
    // settings list them in.
    QStringList treeTanks(TfrmMain& w)
    {
        QStringList names;
        for (int i = 0; i < w.tree()->topLevelItemCount(); ++i)
            names.append(w.tree()->topLevelItem(i)->text(0));
        return names;
    }
    // Runs `act` against the modal window that `trigger` opens.
    void withModal(QAction* trigger, std::function<void(QWidget*)> act)
    {
        bool ran = false;
        ModalScript::onNext<QDialog>([&](QDialog& modal) {
            act(&modal);
            ran = true;
        });
        trigger->trigger();
        QVERIFY(ran);
    }

private slots:
    // Shared by every test, so a test that adds to the install, such as migrationCopiesOldFolders,
    // removes what it added.
    void initTestCase() { m_install = StagedInstall::copyForHost(m_dir.path()); }
    void init() { PrivateHome::clearSuiteData(); }

    void addRenameDeleteThroughWindows()
    {
        ScopedScriptedDialogs dialogs;
        dialogs.setDefaultAnswer(Dialogs::Yes);
        auto w = start("Reef");
        withModal(w->menus()->AddTank, [](QWidget* d) {
            auto* name = d->findChild<QLineEdit*>("edtName");
            QTest::keyClicks(name, "Nano: Cube");
            d->findChild<QPushButton*>("btnAdd")->click();
        });
        // The colon becomes a blank next to the blank already typed: "Nano: Cube" gives "Nano
        // Cube", with two blanks.
        QCOMPARE(treeTanks(*w), QStringList({"Nano  Cube", "Reef"}));

        // "reef" counts as a duplicate of "Reef" despite its case, so a message appears and no
        // tank is added.
        withModal(w->menus()->AddTank, [](QWidget* d) {
            d->findChild<QLineEdit*>("edtName")->setText("reef");
            d->findChild<QPushButton*>("btnAdd")->click();
        });
        QCOMPARE(dialogs.messages.last().text,
                 QString("An aquarium with this name already exists. Use a different name."));
        QCOMPARE(treeTanks(*w).size(), 2);

        withModal(w->menus()->RenameTank, [](QWidget* d) {
            auto* list = d->findChild<QListWidget*>("lstTanks");
            QCOMPARE(list->count(), 2);
            QCOMPARE(list->item(0)->text(), QString("Reef"));
            list->setCurrentRow(0);
            d->findChild<QLineEdit*>("edtName")->setText("Lagoon");
            d->findChild<QPushButton*>("btnRename")->click();
        });
        // Answered by the default Yes; this is the only confirmation in the test.
        QCOMPARE(dialogs.confirmations.last(),
                 QString("Are you sure you want to rename 'Reef'. \n\nIts description and its to-do lists move with "
                         "the new name. The other plug-ins' records (readings, calculations) stay filed under 'Reef' "
                         "and come back if the tank is given the name 'Reef' again."));
        QCOMPARE(treeTanks(*w), QStringList({"Lagoon", "Nano  Cube"}));

        withModal(w->menus()->DeleteTank, [](QWidget* d) {
            d->findChild<QListWidget*>("lstTanks")->setCurrentRow(0);
            d->findChild<QPushButton*>("btnDelete")->click();
        });
        QCOMPARE(treeTanks(*w), QStringList({"Nano  Cube"}));
        // Nothing asked: the deletion can be taken back instead.
        QCOMPARE(dialogs.confirmations.size(), 1);
        QCOMPARE(w->findChild<UndoBar*>("undoBar")->text(), QString("Deleted tank 'Lagoon'."));
        // With one tank left, deleting is refused with a message and the tree is unchanged.
        withModal(w->menus()->DeleteTank, [](QWidget* d) { d->findChild<QPushButton*>("btnDelete")->click(); });
        QCOMPARE(dialogs.messages.last().text, QString("You need at least one aquarium"));
        QCOMPARE(treeTanks(*w), QStringList({"Nano  Cube"}));
    }

    void deletedTankComesBackFromTheUndoBar()
    {
        ScopedScriptedDialogs dialogs;
        const QString aquariums = PrivateHome::hostUserData() + "config/aquariums.ini";
        auto w = start("All,\"Reef\",\"Lagoon\",\"Frag\"");
        ProfileFile(aquariums).writeString("Lagoon_Aquarium", "Volume", "300");
        auto* bar = w->findChild<UndoBar*>("undoBar");
        QVERIFY(bar && bar->isHidden());
        // Picked by name because the list order is not relied on.
        const auto deleteLagoon = [&] {
            withModal(w->menus()->DeleteTank, [](QWidget* d) {
                auto* list = d->findChild<QListWidget*>("lstTanks");
                list->setCurrentItem(list->findItems("Lagoon", Qt::MatchExactly).first());
                d->findChild<QPushButton*>("btnDelete")->click();
            });
        };
        deleteLagoon();
        QCOMPARE(treeTanks(*w), QStringList({"Frag", "Reef"}));
        // The tank's settings section is removed at once, not just hidden while the undo is on
        // offer.
        QVERIFY(!ProfileFile(aquariums).sectionExists("Lagoon_Aquarium"));
        QVERIFY(bar->isPending() && !bar->isHidden());
        QVERIFY(dialogs.confirmations.isEmpty());
        QVERIFY(Screenshot::save(*w, "tidewell-undo.png"));
        w->resize(1400, 900);
        QVERIFY(Screenshot::save(*w, "tidewell-undo-1400.png"));

        bar->undoButton()->click();
        QVERIFY(bar->isHidden());
        QCOMPARE(treeTanks(*w), QStringList({"Frag", "Lagoon", "Reef"}));
        QCOMPARE(w->tree()->currentItem()->text(0), QString("Lagoon"));
        // Undo restores the tank list exactly as written, including "All" and the order.
        QCOMPARE(ProfileFile(PrivateHome::hostUserData() + "config/application.ini")
                     .readString("Application", "TaskLocations"),
                 QString("All,\"Reef\",\"Lagoon\",\"Frag\""));
        QCOMPARE(ProfileFile(aquariums).readString("Lagoon_Aquarium", "Volume"), QString("300"));
        // No hold folder is left once the deletion is taken back or made final.
        QVERIFY(!QFileInfo::exists(PrivateHome::hostUserData() + "config/.deleted"));

        // The offer running out makes the deletion final.
        deleteLagoon();
        bar->settle();
        QVERIFY(bar->isHidden());
        QCOMPARE(treeTanks(*w), QStringList({"Frag", "Reef"}));
        QVERIFY(!ProfileFile(aquariums).sectionExists("Lagoon_Aquarium"));
        QVERIFY(!QFileInfo::exists(PrivateHome::hostUserData() + "config/.deleted"));
    }

    // Saving while a deletion is on offer ends the offer first. The saved file is then read as a
    // zip archive to check that no ".deleted" entry went into it.
    void savingMakesAnOfferedDeletionFinal()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start("All,\"Reef\",\"Lagoon\"");
        withModal(w->menus()->DeleteTank, [](QWidget* d) {
            auto* list = d->findChild<QListWidget*>("lstTanks");
            list->setCurrentItem(list->findItems("Lagoon", Qt::MatchExactly).first());
            d->findChild<QPushButton*>("btnDelete")->click();
        });
        QVERIFY(w->findChild<UndoBar*>("undoBar")->isPending());
        dialogs.queueFileName(m_dir.path() + "/after-delete.aqu");
        w->menus()->SaveAs->trigger();
        // The tank file holds the data as the user sees it, and no hidden hold.
        QVERIFY(!w->findChild<UndoBar*>("undoBar")->isPending());
        const QStringList entries = ZipFixture::names(m_dir.path() + "/after-delete.aqu");
        QVERIFY(!entries.isEmpty());
        for (const QString& entry : entries)
            QVERIFY2(!entry.contains(".deleted"), qPrintable(entry));
        QCOMPARE(treeTanks(*w), QStringList({"Reef"}));
    }

    void aTankHeldWhenTheProgramEndedComesBack()
    {
        ScopedScriptedDialogs dialogs;
        const QString config = PrivateHome::hostUserData() + "config/";
        PrivateHome::writeHostTanks("All,\"Reef\",\"Lagoon\"");
        ProfileFile(config + "aquariums.ini").writeString("Reef_Aquarium", "Volume", "120");
        {
            // What a program that died while the undo was on offer leaves on the disk.
            TConfig settings(config);
            TankEditor editor(settings, config + "aquariums.ini");
            QVERIFY(editor.hold("Reef"));
            QVERIFY(editor.remove("Reef")->ok());
        }
        // Loading finds the held tank, brings back its settings (Volume 120) and removes the hold
        // folder.
        auto w = std::make_unique<TfrmMain>(m_install, QStringList{});
        w->LoadTimerTimer();
        QCOMPARE(treeTanks(*w), QStringList({"Lagoon", "Reef"}));
        QCOMPARE(ProfileFile(config + "aquariums.ini").readString("Reef_Aquarium", "Volume"), QString("120"));
        QVERIFY(!QFileInfo::exists(config + ".deleted"));
    }

    void preferencesStoreOnClose()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start("Reef");
        withModal(w->menus()->ApplicationSettings, [](QWidget* d) {
            auto* folder = d->findChild<QLineEdit*>("s3_folder");
            folder->clear();
            // The field cleans as it is typed, so "My Reef!" shows as "MyReef".
            QTest::keyClicks(folder, "My Reef!");
            QCOMPARE(folder->text(), QString("MyReef"));
            d->findChild<QCheckBox*>("start_minimized")->setChecked(false);
            d->findChild<QCheckBox*>("chkWeekday3")->setChecked(true);
            d->findChild<QCheckBox*>("chkStartup")->setChecked(true);
            QVERIFY(Screenshot::save(*d, "tidewell-preferences.png"));
            // Closing stores everything: StartMinimized "0", the ticked weekday as ",3,", and an
            // autostart entry under the user's config folder.
            d->findChild<QPushButton*>("btnClose")->click();
        });
        ProfileFile ini(PrivateHome::hostUserData() + "config/application.ini");
        QCOMPARE(ini.readString("s3", "s3_folder"), QString("MyReef"));
        QCOMPARE(ini.readString("Application", "StartMinimized"), QString("0"));
        QCOMPARE(ini.readString("Reminder", "Weekdays"), QString(",3,"));
        QVERIFY(QFile::exists(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                              "/autostart/tidewell.desktop"));
        withModal(w->menus()->ApplicationSettings, [](QWidget* d) {
            QVERIFY(d->findChild<QCheckBox*>("chkStartup")->isChecked());
            // The remove button deletes the autostart entry and unticks the box at once.
            d->findChild<QPushButton*>("btnRemoveAutoStart")->click();
            QVERIFY(!d->findChild<QCheckBox*>("chkStartup")->isChecked());
        });
        QVERIFY(!QFile::exists(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                               "/autostart/tidewell.desktop"));
    }

    // The window shows the reminder's time as the reminder reads it: the time of day of a
    // stored date and time, midnight for a value that is no time at all.
    void preferencesShowTheReminderTime_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<QTime>("shown");
        QTest::newRow("time of day") << 0.34375 << QTime(8, 15);
        QTest::newRow("date and time") << 46003.34375 << QTime(8, 15);
        QTest::newRow("out of range") << 1e300 << QTime(0, 0);
    }

    void preferencesShowTheReminderTime()
    {
        QFETCH(double, stored);
        QFETCH(QTime, shown);
        ScopedScriptedDialogs dialogs;
        auto w = start("Reef");
        w->context().config()->ReminderTime = stored;
        QTime seen;
        withModal(w->menus()->ApplicationSettings, [&seen](QWidget* d) {
            seen = d->findChild<QTimeEdit*>("Reminder_Time")->time();
            d->findChild<QPushButton*>("btnClose")->click();
        });
        QCOMPARE(seen, shown);
    }

    void removingTheAutostartEntryTellsWhyItFailed()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start("Reef");
        // A folder where the entry should be: it cannot be removed as a file.
        const QString entry =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/autostart/tidewell.desktop";
        // A folder with a child at the entry's path makes removing it as a file fail.
        QDir().mkpath(entry + "/inside");
        withModal(w->menus()->ApplicationSettings, [](QWidget* d) {
            d->findChild<QPushButton*>("btnRemoveAutoStart")->click();
            QVERIFY(d->findChild<QCheckBox*>("chkStartup")->isChecked());
        });
        QCOMPARE(dialogs.messages.size(), 1);
        // The message must carry a reason after its fixed prefix, not just the prefix.
        QVERIFY2(dialogs.messages.first().text.startsWith("Config.removeStartup  error: ") &&
                     dialogs.messages.first().text.size() > QString("Config.removeStartup  error: ").size(),
                 qPrintable(dialogs.messages.first().text));
        // Removed so the autostart folder is back as it was for the later tests.
        QDir(entry).removeRecursively();
    }

    void preferencesBringBackTheDockedPage()
    {
        ScopedScriptedDialogs dialogs;
        PrivateHome::makePluginDataFolders();
        PrivateHome::writeHostTanks("Reef,Lagoon");
        // Runs from the stage itself, with plug-in data folders made, so a real plug-in page can
        // be docked.
        TfrmMain w(STAGE_DIR, {});
        w.LoadTimerTimer();
        w.resize(1000, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTreeWidgetItem* chemistry = w.tree()->findItems("Reef", Qt::MatchExactly).first()->child(0);
        w.tree()->setCurrentItem(chemistry);
        w.tv2Click();
        auto* panel = w.findChild<QWidget*>("SpTBXTabSheet10");
        // Returns the first visible direct child of the panel other than the hint, meaning a
        // docked page, or null when there is none.
        auto docked = [panel] {
            for (QWidget* c : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (c->objectName() != "pluginHint" && c->isVisible())
                    return c;
            return static_cast<QWidget*>(nullptr);
        };
        QTRY_VERIFY(docked());
        // After the preferences showed their second row and closed, the main window must have a
        // docked page again and still show "Reef > Chemistry".
        withModal(w.menus()->ApplicationSettings, [](QWidget* d) {
            d->findChild<QListWidget*>("lstRows")->setCurrentRow(1);
            d->findChild<QPushButton*>("btnClose")->click();
        });
        QTRY_VERIFY(docked());
        QCOMPARE(w.findChild<QLabel*>("lblPlugin")->text(), QString("Reef > Chemistry"));
        QVERIFY(!panel->findChild<QWidget*>("pluginHint")->isVisible());
        w.close();
    }

    // The tank list is changed in the settings behind the window; Save As, and a later Save to the
    // same file, both rebuild the tree from what is saved.
    void saveAsRebuildsTheTree()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start("Reef");
        // The settings changed behind the window: saving shows what is saved.
        PrivateHome::writeHostTanks("Reef,Lagoon");
        dialogs.queueFileName(m_dir.path() + "/both.aqu");
        w->menus()->SaveAs->trigger();
        QCOMPARE(treeTanks(*w), QStringList({"Lagoon", "Reef"}));
        PrivateHome::writeHostTanks("Reef,Lagoon,Nano");
        w->menus()->Save->trigger();
        QCOMPARE(treeTanks(*w), QStringList({"Lagoon", "Nano", "Reef"}));
        QCOMPARE(w->findChild<QLabel*>("file_name")->text(), QString("both.aqu"));
    }

    // Saving a large tank file shows the progress window with Cancel; cancelling keeps the
    // file that was there and leaves no partial beside it.
    void largeSaveShowsProgressAndCancels()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start("Reef");
        w->show();
        // No to saving the current file before the new one.
        dialogs.queueAnswer(Dialogs::No);
        w->menus()->NewFile->trigger();
        QByteArray noise(48 * 1024 * 1024, Qt::Uninitialized);
        // A fixed seed gives the same data on every run; the buffer is filled as noise.size() / 4
        // words of 32 bits.
        QRandomGenerator(3).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
        TestFiles::write(w->fileManager()->WorkDir + "user_data/photos.raw", noise);
        // Frees the 48 MiB before the save starts.
        noise.clear();
        const QString folder = m_dir.path() + "/large";
        const QString file = folder + "/large.aqu";
        TestFiles::write(file, "previous tank file");

        bool seen = false;
        bool withCancel = false;
        QTimer watch;
        watch.setInterval(20);
        connect(&watch, &QTimer::timeout, this, [&] {
            auto* progress = w->findChild<QProgressDialog*>("progressWindow");
            // Reacts only to the first sighting of a visible progress window.
            if (seen || !progress || !progress->isVisible())
                return;
            seen = true;
            QVERIFY(Screenshot::save(*progress, "tidewell-save-progress.png"));
            const QList<QPushButton*> buttons = progress->findChildren<QPushButton*>();
            for (QPushButton* button : buttons)
                if (button->text() == "Cancel" && button->isVisible()) {
                    withCancel = true;
                    button->click();
                }
        });
        watch.start();
        dialogs.queueFileName(file);
        w->menus()->SaveAs->trigger();
        watch.stop();

        QVERIFY(seen);
        QVERIFY(withCancel);
        QCOMPARE(dialogs.messages.last().text, QString("File not saved"));
        QCOMPARE(TextFile::read(file).value(), QString("previous tank file"));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"large.aqu"});
        // The progress window is destroyed after the cancel, not merely hidden.
        QVERIFY(!w->findChild<QProgressDialog*>("progressWindow"));
    }

    void windowsMadeTankFileIsShown()
    {
        ScopedScriptedDialogs dialogs;
        PrivateHome::makePluginDataFolders();
        PrivateHome::writeHostTanks("Aquarium");
        TfrmMain w(STAGE_DIR, {});
        w.LoadTimerTimer();
        w.resize(1000, 700);
        w.show();
        // Any copy from an earlier run is removed first, because QFile::copy does not overwrite.
        const QString file = m_dir.path() + "/Windows Reef.aqu";
        QFile::remove(file);
        QVERIFY(QFile::copy(SOURCE_DIR "/tests/fixtures/host/windows-made.aqu", file));
        QVERIFY(w.openTankFile(file));
        QCOMPARE(treeTanks(w), QStringList({"Main Reef", "Quarantine"}));
        QTreeWidgetItem* reef = w.tree()->topLevelItem(0);
        // Main Reef shows 6 children in the tree.
        QCOMPARE(reef->childCount(), 6);
        w.tree()->setCurrentItem(reef);
        w.tv2Click();
        QCOMPARE(w.findChild<QPlainTextEdit*>("Note")->toPlainText(),
                 QString::fromUtf8("300 litres, mixed reef, running since 2009.\nSalinity kept at 1.025 – stable.\n"));
        QVERIFY(Screenshot::save(w, "tidewell-windows-file.png"));
        w.tree()->setCurrentItem(reef->child(0));
        w.tv2Click();
        QVERIFY(Screenshot::save(w, "tidewell-windows-file-chemistry.png"));
        const QString root = w.fileManager()->WorkDir + "user_data/";
        // Opening this file leaves no config or conditions_data folder in the working copy's
        // user_data.
        QVERIFY(!QFileInfo::exists(root + "config"));
        QVERIFY(!QFileInfo::exists(root + "conditions_data"));
        // No to saving on close, so the file is left as it was.
        dialogs.queueAnswer(Dialogs::No);
        w.close();
    }

    void preferencesListConfigurablePlugins()
    {
        ScopedScriptedDialogs dialogs;
        PrivateHome::makePluginDataFolders();
        PrivateHome::writeHostTanks("Reef");
        TfrmMain w(STAGE_DIR, {});
        w.LoadTimerTimer();
        withModal(w.menus()->ApplicationSettings, [](QWidget* d) {
            auto* rows = d->findChild<QListWidget*>("lstRows");
            // Only two rows: General and Conditions, the one configurable plug-in in the stage.
            QCOMPARE(rows->count(), 2);
            QCOMPARE(rows->item(0)->text(), QString("General"));
            QCOMPARE(rows->item(1)->text(), QString("Conditions"));
            rows->setCurrentRow(1);
            QCOMPARE(d->findChild<QLabel*>("lblHeader")->text(), QString("Aquarium Conditions"));
            auto* panel = d->findChild<QWidget*>("pgPlugins");
            QVERIFY(panel->isVisible());
            // The plug-in's own settings page, docked: its log books and options.
            auto* settings = panel->findChild<QWidget*>("frmConfigure");
            QVERIFY(settings && settings->isVisible());
            auto* books = settings->findChild<QListWidget*>("lbox");
            QVERIFY(books && books->count() > 0);
            QVERIFY(settings->findChild<QWidget*>("cboDollar"));
            QVERIFY(Screenshot::save(*d, "tidewell-preferences-conditions.png"));
            // Back to General before the dialog closes.
            rows->setCurrentRow(0);
        });
        w.close();
    }

    // Enter adds the tank and closes the window; leaving the name field on the way out
    // finds no duplicate of the tank just added.
    void addTankWithEnterSaysNothingMore()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start("Reef");
        withModal(w->menus()->AddTank, [](QWidget* d) {
            d->show();
            QApplication::setActiveWindow(d);
            auto* name = d->findChild<QLineEdit*>("edtName");
            name->setFocus();
            QTest::keyClicks(name, "Lagoon");
            QVERIFY(name->hasFocus());
            // Return in the name field adds the tank and closes the window; the focus leaving the
            // field on the way out must not report the new tank as a duplicate.
            QTest::keyClick(name, Qt::Key_Return);
            QVERIFY(!d->isVisible());
        });
        QCOMPARE(treeTanks(*w), QStringList({"Lagoon", "Reef"}));
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.messages.value(0).text));
    }

    void newSaveOpenDefaultFromTheMenu()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start("Reef,Lagoon");
        auto* label = w->findChild<QLabel*>("file_name");
        // No to saving the current file, so New goes ahead with the single default tank
        // "Aquarium".
        dialogs.queueAnswer(Dialogs::No);
        w->menus()->NewFile->trigger();
        QCOMPARE(label->text(), QString("new file"));
        QCOMPARE(treeTanks(*w), QStringList({"Aquarium"}));
        const QString file = m_dir.path() + "/mine.aqu";
        // A new file has no path yet, so Save asks for one and then names the file in the label.
        dialogs.queueFileName(file);
        w->menus()->Save->trigger();
        QVERIFY(QFile::exists(file));
        QCOMPARE(label->text(), QString("mine.aqu"));

        // Default File goes back to the tanks in the settings and is shown checked.
        w->menus()->DefaultFile->trigger();
        QCOMPARE(label->text(), QString("File:Default"));
        QCOMPARE(treeTanks(*w), QStringList({"Lagoon", "Reef"}));
        QVERIFY(w->menus()->DefaultFile->isChecked());

        dialogs.queueFileName(file);
        w->menus()->OpenFile->trigger();
        QCOMPARE(label->text(), QString("mine.aqu"));
        QCOMPARE(treeTanks(*w), QStringList({"Aquarium"}));
        // Opening adds the file to the first recent-file entry, by its full path.
        QVERIFY(w->menus()->RecentFile.first()->isVisible());
        QCOMPARE(w->menus()->RecentFile.first()->text(), file);

        // Closing with changes in the tank file asks first; Cancel keeps everything.
        QVERIFY(TextFile::write(w->context().dir()->NotesDir + "Aquarium.txt", "a change"));
        dialogs.queueAnswer(Dialogs::Cancel);
        w->show();
        // Cancel refuses the close: Closing stays false and the working folder stays.
        QVERIFY(!w->close());
        QVERIFY(!w->Closing);
        QVERIFY(w->context().dir());
        QCOMPARE(dialogs.questions.last(), QString("Do you want to save changes?"));
        dialogs.queueAnswer(Dialogs::No);
        QVERIFY(w->close());
        QVERIFY(w->Closing);
    }

    void commandLineOpensATankFile()
    {
        ScopedScriptedDialogs dialogs;
        auto first = start("Reef");
        const QString file = m_dir.path() + "/cmd line.aqu";
        QVERIFY(first->fileManager()->WriteTo(file));
        first.reset();
        // The path is given in quotes, as a shell might pass it, and must be opened without them.
        TfrmMain w(m_install, {"\"" + file + "\""});
        w.LoadTimerTimer();
        QCOMPARE(w.fileManager()->CurrentPath, file);
        QCOMPARE(w.findChild<QLabel*>("file_name")->text(), QString("cmd line.aqu"));
        // Only looked at: closing asks nothing and writes nothing.
        const QByteArray before = TestFiles::read(file);
        w.show();
        QVERIFY(w.close());
        QVERIFY(dialogs.questions.isEmpty());
        QCOMPARE(TestFiles::read(file), before);
    }

    // "Yes" to saving on close, and the save fails or is cancelled: the window stays open
    // with the work in it, and the message names the file.
    void closeAfterFailedSaveStaysOpen_data()
    {
        QTest::addColumn<bool>("fileKept");
        QTest::newRow("write fails") << true;
        QTest::newRow("save as cancelled") << false;
    }
    void closeAfterFailedSaveStaysOpen()
    {
        QFETCH(bool, fileKept);
        ScopedScriptedDialogs dialogs;
        auto w = start("Reef");
        const QString file = m_dir.path() + "/close.aqu";
        QVERIFY(w->fileManager()->WriteTo(file));
        QVERIFY(w->fileManager()->OpenFile(file));
        const QString note = w->context().dir()->NotesDir + "Reef.txt";
        QVERIFY(TextFile::write(note, "typed and not saved yet"));
        const QByteArray before = TestFiles::read(file);
        if (!fileKept)
            QVERIFY(QFile::remove(file));
        w->show();
        dialogs.queueAnswer(Dialogs::Yes);
        {
            // Inside this scope the save is expected to fail, so close() returns false; the limit
            // ends before the retry below.
            FileSizeLimit limit(512);
            QVERIFY(limit.active());
            QVERIFY(!w->close());
        }
        QVERIFY(!w->Closing);
        QVERIFY(w->isVisible());
        QCOMPARE(dialogs.questions.last(), QString("Do you want to save changes?"));
        QCOMPARE(TextFile::read(note).value(), QString("typed and not saved yet"));
        if (fileKept) {
            QVERIFY2(dialogs.messages.last().text.contains(file), qPrintable(dialogs.messages.last().text));
            // The failed write left the earlier file intact.
            QCOMPARE(TestFiles::read(file), before);
        } else {
            QCOMPARE(dialogs.messages.last().text, QString("File not saved"));
        }
        // Saved after all, the window closes.
        dialogs.queueAnswer(Dialogs::Yes);
        dialogs.queueFileName(file);
        QVERIFY(w->close());
        // The saved archive now holds the note that had not been saved before.
        QVERIFY(ZipFixture::names(file).contains("user_data/notes/Reef.txt"));
    }

    void migrationCopiesOldFolders()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start("Reef");
        const TDir& dir = *w->context().dir();
        // Old data in the install's plug-in folder; migration copies it into the user data folder,
        // where keep.txt already exists.
        const QString old = dir.AppDir + "data/plugins/conditions/user_data/conditions_data/";
        QDir().mkpath(old + "2020");
        QVERIFY(TextFile::write(old + "2020/pH.txt", "old readings"));
        PrivateHome::makePluginDataFolders(dir.UserDataDir);
        QVERIFY(TextFile::write(dir.UserDataDir + "conditions_data/keep.txt", "kept"));
        Migration(dir, *w->context().log()).Run();
        QCOMPARE(TextFile::read(dir.UserDataDir + "conditions_data/2020/pH.txt").value(), QString("old readings"));
        // Files already in the user data survive the copy.
        QVERIFY(QFile::exists(dir.UserDataDir + "conditions_data/keep.txt"));
        const QStringList lines = TextFile::readLines(w->context().log()->CurrentFile()).value();
        // The log records one "Copied" line and one "Migrating Directories ..." line for this run.
        QCOMPARE(lines.filter("Copied").size(), 1);
        QVERIFY(lines.filter("Migrating Directories ...").size() == 1);
        // The install is shared by the suite, so the old data folder is removed for the tests that
        // follow.
        QDir(dir.AppDir + "data").removeRecursively();
    }
};

QTEST_MAIN(TestFileWindows)

#include "tst_filewindows.moc"

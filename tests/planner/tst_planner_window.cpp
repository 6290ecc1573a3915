/*
 * Drives the planner's main window and its dialogs through a fixture that supplies a fake clock,
 * scripted dialog answers and helpers to put and get day files per project. Each test starts the
 * window with the RescheduleAtStart switch written first, then types, clicks or calls the form's
 * actions. It checks what reaches the day files, the settings file and the secret store, and what
 * stays on screen. Failure cases replace folders with files or cap the file size, and check that
 * typed text and old files survive. Layout tests run on a 1400 x 900 offscreen screen set up in
 * main(), and some tests save screenshots.
 */
#include "foundation/Clock.h"
#include "foundation/TPlannerDir.h"
#include "planner/core/DayFile.h"
#include "planner/core/ItemDetails.h"
#include "planner/core/PlannerLog.h"
#include "planner/core/TConfig.h"
#include "planner/core/TodoItem.h"
#include "planner/ui/ItemEdit.h"
#include "planner/ui/LogWindow.h"
#include "planner/ui/PlannerStyle.h"
#include "planner/ui/ProjectListView.h"
#include "planner/ui/TForm1.h"
#include "planner/ui/TMyEdit.h"
#include "planner/ui/TfrmAdd.h"
#include "planner/ui/TfrmConfigure.h"
#include "planner/ui/TopBar.h"
#include "platform/Autostart.h"
#include "platform/Dialogs.h"
#include "platform/ProfileFile.h"
#include "platform/Secrets.h"
#include "platform/StandardFolders.h"
#include "platform/ui/WidgetDialogs.h"
#include "tests/planner/PlannerWindowFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ModalScript.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <functional>

using namespace dayloom;
using namespace foundation;
using namespace platform;

using namespace PlannerDays;

namespace {
const QDate Today(2024, 5, 8); // a Wednesday

// Runs body on the item dialog once it is open (it runs modally).
void onItemDialog(std::function<void(TfrmAdd*)> body)
{
    // The dialog runs modally, so the body must be registered before the call that opens it; that
    // call returns only after the body has closed the dialog.
    ModalScript::onNext<TfrmAdd>([body](TfrmAdd& dialog) { body(&dialog); });
}
// Lists every file below the folder as a sorted relative path, so two listings compare equal only
// when the same files exist.
QStringList filesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}
// The click lands 8 pixels into the gutter at the vertical centre of the given line. A failed
// QVERIFY here returns from this helper only, though the test is still marked failed.
void clickGutter(ItemEdit* edit, int line)
{
    const QRect r = edit->lineRect(line);
    auto* gutter = edit->findChild<QWidget*>("gutter", Qt::FindDirectChildrenOnly);
    QVERIFY(gutter);
    QTest::mouseClick(gutter, Qt::LeftButton, {}, QPoint(8, r.center().y()));
}
} // namespace

class TestPlannerWindow : public QObject, private PlannerWindowFixture
{
    Q_OBJECT

    TForm1& start(const QStringList& args = {}, bool reschedule = false)
    {
        // The switch is written unless the file already exists and a reschedule is asked for,
        // which keeps an existing file untouched in that case. The folder is made first so the
        // profile can be written.
        if (!QFile::exists(configPath()) || !reschedule) {
            QDir().mkpath(QFileInfo(configPath()).absolutePath());
            ProfileFile(configPath()).writeBool("Application", "RescheduleAtStart", reschedule);
        }
        return startWindow(args);
    }
    static QString configPath() { return configDir() + "application.ini"; }
    // Tags count from 1: tag 1 is the first day of the project strip, which is at index 0.
    TMyEdit* projectPage(int tag) { return m_form->projectStrip().at(tag - 1); }
    // Row 1 is the Work project of the default list, the one whose day files the tests put and
    // get.
    void selectWork() { m_form->projectList()->setCurrentRow(1); }

private slots:
    void initTestCase() { prepareApplication(); }
    // Every test starts from a fresh home at 13:20 on Today; the time decides the first line that
    // addTimeLines offers.
    void init() { resetHome(QDateTime(Today, QTime(13, 20))); }
    // Closes the window after each test, which also saves anything still typed.
    void cleanup() { closeWindow(); }

    // With no project list yet, 13 default projects appear, @Life is selected and its data folder
    // is created, and the week strip starts on Today.
    void startsWithDesignedListAndLogsFolders()
    {
        TForm1& form = start();
        // The program's name, and the days of the week strip.
        QCOMPARE(form.windowTitle(), QString("Reefday – May 8 – May 14, 2024"));
        QCOMPARE(form.projectList()->currentRow(), 0);
        QCOMPARE(form.selectedProject(), QString("@Life"));
        QCOMPARE(form.projectList()->count(), 13);
        QVERIFY(QFileInfo(docs() + "@Life/data").isDir());
        QCOMPARE(form.topBar()->heading(), QString("@Life Planner"));
        QCOMPARE(form.topBar()->icon(TopBar::Files)->text(), QString("Life Files"));
        QCOMPARE(projectPage(1)->document().date(), Today);
        QCOMPARE(projectPage(7)->document().date(), Today.addDays(6));
        LogWindow log(form.context().log(), &form);
        QVERIFY(log.text().contains("Dir : " + form.context().dir().DbDir));
        QVERIFY(QFile::exists(configPath()));
    }

    void commandLineDay_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QDate>("first");
        // A numeric argument chooses the first day shown, here 40000 gives 2009-07-06; text that
        // is not a number leaves the week on Today.
        QTest::newRow("40000") << QStringList{"40000"} << QDate(2009, 7, 6);
        QTest::newRow("abc") << QStringList{"abc"} << Today;
    }
    // The first day reaches the project strip, the general strip and the date picker alike.
    void commandLineDay()
    {
        QFETCH(QStringList, args);
        QFETCH(QDate, first);
        TForm1& form = start(args);
        QCOMPARE(projectPage(1)->document().date(), first);
        QCOMPARE(form.generalStrip().at(0)->document().date(), first);
        QCOMPARE(form.topBar()->datePicker()->date(), first);
    }

    // Typed text stays in memory until the week moves. "next" shifts the view by one day, so the
    // page that showed Today now shows Today + 1, while the third page's text is written under
    // Today + 2.
    void typedItemsReachDayFilesWhenTheWeekFlips()
    {
        TForm1& form = start();
        selectWork();
        TMyEdit* page = projectPage(1);
        page->memo1()->setFocus();
        QTest::keyClicks(page->memo1(), "Buy milk");
        QTest::keyClick(page->memo1(), Qt::Key_Return);
        QTest::keyClicks(page->memo1(), "Call Bob");
        QTest::keyClicks(projectPage(3)->memo1(), "Dentist 3pm");
        QVERIFY(!QFile::exists(dayPath("Work", Today)));
        QTest::mouseClick(form.topBar()->next(), Qt::LeftButton);
        QCOMPARE(get("Work", Today), QStringList({"Buy milk", "Call Bob"}));
        QCOMPARE(get("Work", Today.addDays(2)), QStringList{"Dentist 3pm"});
        QCOMPARE(page->document().date(), Today.addDays(1));
        QCOMPARE(form.topBar()->datePicker()->date(), Today.addDays(1));
        // untouched days get no files
        QVERIFY(!QFile::exists(dayPath("Work", Today.addDays(1))));
        // Nothing was typed on the general strip, so its day file is not created either.
        QVERIFY(!QFile::exists(DayFile::path(form.context().dir().DbDir, Today)));
        QCOMPARE(projectPage(2)->memo1()->lines(), QStringList{"Dentist 3pm"});

        // Picking a date in the picker moves the view as well: one day back gives offset -1, and
        // the second page then shows Today.
        form.topBar()->datePicker()->setDate(Today.addDays(-1));
        QCOMPARE(form.dateOffset(), -1);
        QCOMPARE(projectPage(2)->memo1()->lines(), QStringList({"Buy milk", "Call Bob"}));
    }

    // Switching projects writes the pages of the project being left; closing the window writes the
    // project pages, the general strip and the project list.
    void switchingProjectsAndExitSaveTypedItems()
    {
        TForm1& form = start();
        selectWork();
        QTest::keyClicks(projectPage(2)->memo1(), "Draft report");
        form.projectList()->setCurrentRow(2);
        QCOMPARE(get("Work", Today.addDays(1)), QStringList{"Draft report"});
        QTest::keyClicks(projectPage(1)->memo1(), "Family dinner");
        QTest::keyClicks(form.generalStrip().at(0)->memo1(), "General note");
        form.close();
        QCOMPARE(get("Family", Today), QStringList{"Family dinner"});
        QCOMPARE(DayFile::readOrEmpty(DayFile::path(form.context().dir().DbDir, Today)), QStringList{"General note"});
        QVERIFY(QFile::exists(form.context().dir().ConfigDir + "Projects.txt"));
    }

    // An emptied page is written as an empty file rather than left with its old items.
    void emptiedPageWritesAnEmptyFile()
    {
        put("Work", Today, {"old item"});
        TForm1& form = start();
        selectWork();
        QCOMPARE(projectPage(1)->memo1()->lines(), QStringList{"old item"});
        projectPage(1)->memo1()->selectAll();
        QTest::keyClick(projectPage(1)->memo1(), Qt::Key_Delete);
        QTest::mouseClick(form.topBar()->previous(), Qt::LeftButton);
        QVERIFY(QFile::exists(dayPath("Work", Today)));
        QCOMPARE(get("Work", Today), QStringList());
    }

    // A gutter click toggles the "//" mark and leaves an empty line empty. Unchecking strips every
    // "//" in the line, so "//see a//b" becomes "see ab".
    void gutterClickChecksAndUnchecks()
    {
        put("Work", Today, {"Buy milk", "", "see a//b"});
        TForm1& form = start();
        selectWork();
        ItemEdit* memo = projectPage(1)->memo1();
        clickGutter(memo, 0);
        QCOMPARE(memo->lineText(0), QString("//Buy milk"));
        clickGutter(memo, 1);
        QCOMPARE(memo->lineText(1), QString());
        clickGutter(memo, 2);
        QCOMPARE(memo->lineText(2), QString("//see a//b"));
        QVERIFY(form.saveAllDays());
        QCOMPARE(get("Work", Today), QStringList({"//Buy milk", "", "//see a//b"}));
        clickGutter(memo, 2);
        QCOMPARE(memo->lineText(2), QString("see ab"));
    }

    // Sorting drops empty lines and puts open items first, "Alpha" before "zeta" whatever their
    // case, and done items after them. checkAll writes the file at once: it checks all the items,
    // and a second call unchecks them all.
    void checkAllSortAndTimeLines()
    {
        put("Work", Today, {"zeta", "//beta", "", "Alpha"});
        start();
        selectWork();
        TMyEdit* page = projectPage(1);
        page->sortItems();
        QCOMPARE(page->memo1()->lines(), QStringList({"Alpha", "zeta", "//beta"}));
        page->checkAll();
        QCOMPARE(get("Work", Today), QStringList({"//Alpha", "//zeta", "//beta"}));
        page->checkAll();
        QCOMPARE(get("Work", Today), QStringList({"Alpha", "zeta", "beta"}));

        TMyEdit* empty = projectPage(2);
        // Answering Yes at 13:20 starts the lines at the next full hour, 2:00p, and 24 hourly
        // lines wrap round to 1:00p.
        m_dialogs->queueAnswer(Dialogs::Yes); // "Starting Now?" at 13:20
        empty->addTimeLines(24);
        const QStringList lines = empty->memo1()->lines();
        QCOMPARE(lines.size(), 24);
        QCOMPARE(lines.first(), QString(" 2:00p|"));
        QCOMPARE(lines.last(), QString(" 1:00p|"));
        QVERIFY(m_dialogs->questions.contains("Starting Now?"));

        TMyEdit* third = projectPage(3);
        // Answering No asks for a start hour; "9" gives a first line of 9:00a.
        m_dialogs->queueAnswer(Dialogs::No);
        m_dialogs->queueText("9");
        third->addTimeLines(48);
        QCOMPARE(third->memo1()->lines().first(), QString(" 9:00a|"));
        QCOMPARE(third->memo1()->lines().size(), 48);
    }

    // pullUnchecked(n) appends the open items of the last n days after what is on the page and
    // removes them from their days, leaving done items behind. pullFromNextDay moves the next
    // day's items up and empties that page.
    void pullingUncheckedIntoAPage()
    {
        put("Work", Today.addDays(-1), {"yesterday", "//done"});
        put("Work", Today.addDays(-2), {"two days ago"});
        put("Work", Today.addDays(1), {"tomorrow"});
        start();
        selectWork();
        TMyEdit* page = projectPage(1);
        QTest::keyClicks(page->memo1(), "typed now");
        // Only yesterday is within one day, so the item from two days back stays in its file until
        // the seven-day pull.
        page->pullUnchecked(1);
        QCOMPARE(page->memo1()->lines(), QStringList({"typed now", "yesterday"}));
        QCOMPARE(get("Work", Today.addDays(-2)), QStringList{"two days ago"});
        page->pullUnchecked(7);
        QCOMPARE(get("Work", Today), QStringList({"typed now", "yesterday", "two days ago"}));
        page->pullFromNextDay();
        QCOMPARE(page->memo1()->lines().last(), QString("tomorrow"));
        QCOMPARE(projectPage(2)->memo1()->lines(), QStringList());
        QCOMPARE(get("Work", Today.addDays(-1)), QStringList{"//done"});
    }

    // With the switch on, start moves open items from the last six days to today and leaves done
    // items where they were; an item nine days old is not moved.
    void rescheduleAtStartMovesTheLastWeek()
    {
        put("Work", Today.addDays(-1), {"late", "//finished"});
        put("Family", Today.addDays(-6), {"call mum"});
        put("Family", Today.addDays(-9), {"too old"});
        start({}, true);
        QCOMPARE(get("Work", Today), QStringList{"late"});
        QCOMPARE(get("Work", Today.addDays(-1)), QStringList{"//finished"});
        QCOMPARE(get("Family", Today), QStringList{"call mum"});
        QCOMPARE(get("Family", Today.addDays(-9)), QStringList{"too old"});
        selectWork();
        QCOMPARE(projectPage(1)->memo1()->lines(), QStringList{"late"});
    }

    // Cancel moves nothing, so today still has no file. Yes moves even a 20-day-old item, so this
    // action reaches further back than the start-up reschedule.
    void moveAllProjectsAsksFirst()
    {
        put("Work", Today.addDays(-20), {"old"});
        TForm1& form = start();
        m_dialogs->queueAnswer(Dialogs::Cancel);
        form.moveUncheckedToTodayAsked();
        QCOMPARE(get("Work", Today), QStringList{"<missing>"});
        m_dialogs->queueAnswer(Dialogs::Yes);
        form.moveUncheckedToTodayAsked();
        QCOMPARE(get("Work", Today), QStringList{"old"});
    }

    // Before midnight the check does nothing. Once the clock passes midnight it moves today's open
    // items to the new day, and a later check on the same day does not move again.
    void midnightMovesOnceWithAutoSchedule()
    {
        put("Work", Today, {"today's open item", "//closed"});
        TForm1& form = start();
        form.context().config().autoSchedule = true;
        form.midnightCheck();
        QCOMPARE(get("Work", Today.addDays(1)), QStringList{"<missing>"});
        m_clock->set(QDateTime(Today.addDays(1), QTime(0, 0, 30)));
        form.midnightCheck();
        QCOMPARE(get("Work", Today.addDays(1)), QStringList{"today's open item"});
        QCOMPARE(get("Work", Today), QStringList{"//closed"});
        put("Work", Today, {"added later"});
        form.midnightCheck();
        QCOMPARE(get("Work", Today), QStringList{"added later"});
    }

    // With the calendar folder replaced by a file, saving fails. The week flip and the project
    // switch are refused, the text stays on the page, and the message names the day file and then
    // the system's reason on a line of its own.
    void unwritableFolderKeepsTheTypedText()
    {
        TForm1& form = start();
        selectWork();
        QTest::keyClicks(projectPage(1)->memo1(), "precious");
        // A file where the calendar folder was: no write can succeed, not even as root.
        QVERIFY(QDir(docs() + "Work/calendar").removeRecursively());
        QVERIFY(DayFile::write(docs() + "Work/calendar", {}));
        QTest::mouseClick(form.topBar()->next(), Qt::LeftButton);
        QCOMPARE(form.dateOffset(), 0);
        QCOMPARE(projectPage(1)->memo1()->lines(), QStringList{"precious"});
        QVERIFY(!m_dialogs->messages.isEmpty());
        // The day file, then what the system said on a line of its own.
        const QString message = m_dialogs->messages.last().text;
        QVERIFY2(message.startsWith("Could not save: " + dayPath("Work", Today) + "\n") &&
                     message.size() > QString("Could not save: " + dayPath("Work", Today) + "\n").size(),
                 qPrintable(message));
        form.projectList()->setCurrentRow(2);
        QCOMPARE(form.selectedProject(), QString("Work"));
        QVERIFY(form.log().entries().first().contains(">>>Error e.memo.save "));
        // The window is still closed in cleanup, which asks again because the save fails; Yes lets
        // it exit.
        m_dialogs->queueAnswer(Dialogs::Yes); // exit anyway
    }

    // Entries that would climb out of the documents folder are dropped from the project list, and
    // no folder is made for them.
    void unsafeProjectNamesAreRefused()
    {
        QDir().mkpath(configDir());
        QVERIFY(DayFile::write(configDir() + "Projects.txt", {"Work", "../../escape", "Fun"}));
        TForm1& form = start();
        QCOMPARE(form.projectEntries(), QStringList({"Work", "Fun"}));
        QVERIFY(!QFileInfo::exists(StandardFolders::documents() + "escape"));
    }

    // Close saves every switch and mail field. The password goes to the secret store while its key
    // stays empty in the file, and Enumerate turns on line numbers on the pages at once.
    void settingsDialogRoundTrip()
    {
        TForm1& form = start();
        ModalScript::onNext<TfrmConfigure>(*m_dialogs, [](TfrmConfigure& shown) {
            TfrmConfigure* dialog = &shown;
            dialog->findChild<QCheckBox*>("CrossOut")->setChecked(false);
            dialog->findChild<QCheckBox*>("AutoSchedule")->setChecked(true);
            dialog->findChild<QCheckBox*>("Enumerate")->setChecked(true);
            dialog->findChild<QLineEdit*>("shoplist")->setText("me@example.org");
            dialog->findChild<QLineEdit*>("smtp_password")->setText("pw");
            dialog->findChild<QPushButton*>("close")->click();
            return dialog->result();
        });
        form.openSettings();
        QCOMPARE(m_dialogs->modalsShown, 1);
        ProfileFile ini(configPath());
        QCOMPARE(ini.readString("Application", "CrossOut"), QString("0"));
        QCOMPARE(ini.readString("Application", "AutoSchedule"), QString("1"));
        QCOMPARE(ini.readString("Application", "Enumerate"), QString("1"));
        QCOMPARE(ini.readString("Email", "shoplist"), QString("me@example.org"));
        // The password goes to the secret store; the settings file keeps the key empty.
        QCOMPARE(ini.readString("Email", "smtp_password"), QString());
        QVERIFY(ini.valueExists("Email", "smtp_password"));
        QCOMPARE(Secrets::read("dayloom", "smtp_password"), QString("pw"));
        QVERIFY(projectPage(1)->memo1()->showNumbers());

        // Closed with the close box: the switches stay, the mail fields do not.
        ModalScript::onNext<TfrmConfigure>(*m_dialogs, [](TfrmConfigure& shown) {
            TfrmConfigure* dialog = &shown;
            dialog->findChild<QCheckBox*>("AutoPrint")->setChecked(true);
            dialog->findChild<QLineEdit*>("shoplist")->setText("other@example.org");
            dialog->reject();
        });
        form.openSettings();
        QCOMPARE(m_dialogs->modalsShown, 2);
        QCOMPARE(ProfileFile(configPath()).readString("Application", "AutoPrint"), QString("1"));
        QCOMPARE(ProfileFile(configPath()).readString("Email", "shoplist"), QString("me@example.org"));
    }

    // Ticking the box creates the autostart entry at once, and the buttons remove or add it
    // directly. Adding it with the button does not tick the box.
    void autostartEntryFromTheDialog()
    {
        TForm1& form = start();
        TfrmConfigure dialog(form.context().config(), "/opt/dayloom/dayloom", &form);
        dialog.findChild<QCheckBox*>("CrossOut")->setChecked(true);
        QVERIFY(!Autostart::exists("dayloom"));
        dialog.findChild<QCheckBox*>("autoStartBox")->setChecked(true);
        QVERIFY(Autostart::exists("dayloom"));
        dialog.findChild<QPushButton*>("removeAutoStart")->click();
        QVERIFY(!Autostart::exists("dayloom"));
        dialog.findChild<QPushButton*>("addAutoStart")->click();
        QVERIFY(Autostart::exists("dayloom"));
        QVERIFY(!dialog.findChild<QCheckBox*>("autoStartBox")->isChecked());
    }

    // A disk that takes no more: "Close" names the settings file that was not written, and
    // the dialog stays open with what was typed; the file keeps what it held.
    void settingsThatCannotBeWrittenStayInTheDialog()
    {
        TForm1& form = start();
        TfrmConfigure dialog(form.context().config(), "/x", &form);
        dialog.findChild<QCheckBox*>("Enumerate")->toggle();
        const QByteArray before = TestFiles::read(configPath());
        // The file is larger than the 64-byte cap, so writing it again must fail while the cap
        // holds.
        QVERIFY(before.size() > 64);
        {
            // The cap lasts only for this block; leaving it lets the second click below write
            // normally.
            FileSizeLimit limit(64);
            QVERIFY(limit.active());
            dialog.findChild<QPushButton*>("close")->click();
        }
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!m_dialogs->messages.isEmpty());
        QVERIFY2(m_dialogs->messages.last().text.startsWith("Could not save: " + configPath()),
                 qPrintable(m_dialogs->messages.last().text));
        // The failed write leaves the old file byte for byte, not a cut-down copy.
        QCOMPARE(TestFiles::read(configPath()), before);
        dialog.findChild<QPushButton*>("close")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // Yes copies the day files into the new folder, and the new folder is then used and stored in
    // the settings file.
    void documentsFolderChangeCopiesOnYes()
    {
        put("Work", Today, {"moved with me"});
        TForm1& form = start();
        const QString target = StandardFolders::userData() + "NewDocs/";
        QDir().mkpath(target);
        TfrmConfigure dialog(form.context().config(), "/x", &form);
        m_dialogs->queueAnswer(Dialogs::Yes);
        dialog.chooseDocumentsDir(target);
        QCOMPARE(form.context().config().documentsDir, target);
        QCOMPARE(DayFile::readOrEmpty(DayFile::path(target + "Work/calendar/", Today)), QStringList{"moved with me"});
        QCOMPARE(ProfileFile(configPath()).readString("Application", "DocumentsDir"), target);
    }

    // Each target either lies inside the current documents folder or contains it; the third is a
    // link that leads into it.
    void documentsFolderNeverCopiedIntoItself_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("link");
        QTest::newRow("a sub-folder") << docs() + "Work/archive/" << QString();
        QTest::newRow("the folder holding it") << StandardFolders::documents() << QString();
        QTest::newRow("a link into it") << StandardFolders::userData() + "shortcut/" << docs() + "Work";
    }
    // The move is refused before any question: one message, and the folder, the setting, the files
    // and the restart flag all stay as they were.
    void documentsFolderNeverCopiedIntoItself()
    {
        QFETCH(QString, target);
        QFETCH(QString, link);
        put("Work", Today, {"stays put"});
        TForm1& form = start();
        QDir().mkpath(docs() + "Work/archive");
        if (!link.isEmpty())
            QVERIFY(QFile::link(link, target.chopped(1)));
        const QStringList before = filesUnder(StandardFolders::documents());
        const QString ini = ProfileFile(configPath()).readString("Application", "DocumentsDir");
        TfrmConfigure dialog(form.context().config(), "/x", &form);
        m_dialogs->setDefaultAnswer(Dialogs::Yes);
        dialog.chooseDocumentsDir(target);
        QVERIFY(m_dialogs->questions.isEmpty());
        QCOMPARE(m_dialogs->messages.size(), 1);
        QVERIFY(m_dialogs->messages.first().text.contains("cannot move to"));
        QCOMPARE(form.context().config().documentsDir, docs());
        QCOMPARE(ProfileFile(configPath()).readString("Application", "DocumentsDir"), ini);
        QCOMPARE(filesUnder(StandardFolders::documents()), before);
        QVERIFY(!dialog.restartRequested());
    }

    // A file named Work sits where the project folder would be copied, so the copy fails. The old
    // folder stays in use, in the settings and in the dialog's field.
    void documentsFolderKeepsTheOldFolderWhenTheCopyFails()
    {
        put("Work", Today, {"only here"});
        TForm1& form = start();
        const QString target = StandardFolders::userData() + "NewDocs/";
        QDir().mkpath(target);
        QVERIFY(DayFile::write(target + "Work", {"a file where the project folder would go"}));
        TfrmConfigure dialog(form.context().config(), "/x", &form);
        m_dialogs->setDefaultAnswer(Dialogs::Yes);
        dialog.chooseDocumentsDir(target);
        QCOMPARE(form.context().config().documentsDir, docs());
        QCOMPARE(ProfileFile(configPath()).readString("Application", "DocumentsDir"), docs());
        QVERIFY(m_dialogs->messages.last().text.startsWith("could not copy "));
        QCOMPARE(dialog.findChild<QLineEdit*>("documentsDir")->text(), docs());
    }

    // The second answer decides a day file that already exists at the target. Yes replaces it, No
    // keeps theirs but still copies the rest and moves, Cancel keeps theirs and stays in the old
    // folder.
    void documentsFolderAsksBeforeReplacingDayFiles_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("there");
        QTest::addColumn<bool>("moved");
        QTest::newRow("replace") << int(Dialogs::Yes) << QStringList{"from the old folder"} << true;
        QTest::newRow("keep theirs") << int(Dialogs::No) << QStringList{"already there"} << true;
        QTest::newRow("cancel") << int(Dialogs::Cancel) << QStringList{"already there"} << false;
    }
    void documentsFolderAsksBeforeReplacingDayFiles()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, there);
        QFETCH(bool, moved);
        put("Work", Today, {"from the old folder"});
        put("Work", Today.addDays(1), {"only in the old folder"});
        TForm1& form = start();
        const QString target = StandardFolders::userData() + "NewDocs/";
        const QString theirs = DayFile::path(target + "Work/calendar/", Today);
        QDir().mkpath(target + "Work/calendar");
        QVERIFY(DayFile::write(theirs, {"already there"}));
        TfrmConfigure dialog(form.context().config(), "/x", &form);
        m_dialogs->queueAnswer(Dialogs::Yes); // copy the data
        m_dialogs->queueAnswer(Dialogs::Answer(answer));
        dialog.chooseDocumentsDir(target);
        QCOMPARE(m_dialogs->questions.size(), 2);
        QVERIFY(m_dialogs->questions.last().contains(target));
        QCOMPARE(DayFile::readOrEmpty(theirs), there);
        QCOMPARE(QFile::exists(DayFile::path(target + "Work/calendar/", Today.addDays(1))), moved);
        QCOMPARE(form.context().config().documentsDir, moved ? target : docs());
    }

    // With no other event, the typed page and the third general page are both written within two
    // seconds of the last key, and the page is then no longer dirty.
    void typedItemIsWrittenSoonAfterTheLastKeystroke()
    {
        TForm1& form = start();
        selectWork();
        TMyEdit* page = projectPage(1);
        QTest::keyClicks(page->memo1(), "Buy milk");
        QTest::keyClick(page->memo1(), Qt::Key_Return);
        QTest::keyClicks(page->memo1(), "Call Bob");
        // The general strip's index 2 shows Today + 2, which is the day its file is read for
        // below.
        QTest::keyClicks(form.generalStrip().at(2)->memo1(), "General note");
        QVERIFY(!QFile::exists(dayPath("Work", Today)));
        // Nothing else happens: no week flip, no project switch, no close.
        QTRY_COMPARE_WITH_TIMEOUT(get("Work", Today), QStringList({"Buy milk", "Call Bob"}), 2000);
        QCOMPARE(DayFile::readOrEmpty(DayFile::path(form.context().dir().DbDir, Today.addDays(2))),
                 QStringList{"General note"});
        QVERIFY(!page->document().isDirty());
    }

    void itemStepsAreKeptWhileTheDialogIsOpen()
    {
        put("Work", Today, {"Paint the fence"});
        TForm1& form = start();
        selectWork();
        const QString steps = ItemDetails::stepsPath(docs() + "Work/calendar/", "Paint the fence");
        // Steps are written during typing, within two seconds, and keepForSessionEnd writes the
        // latest text at once while the dialog is still open.
        onItemDialog([&](TfrmAdd* dialog) {
            QTest::keyClicks(dialog->steps(), "buy paint");
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(steps), 2000);
            QTest::keyClick(dialog->steps(), Qt::Key_Return);
            QTest::keyClicks(dialog->steps(), "sand it");
            // The session ends while the dialog is open: what was typed is written at once.
            QVERIFY(form.keepForSessionEnd());
            QCOMPARE(DayFile::readOrEmpty(steps), QStringList({"buy paint", "sand it"}));
        });
        // This call blocks while the scripted body runs inside the modal item dialog.
        projectPage(1)->openItem(0);
    }

    // The general page's roll-up lists the Work heading and its items. A check made on the project
    // page is not yet saved, but checking another item in the roll-up writes both marks, and
    // saving everything afterwards keeps them.
    void rollUpToggleKeepsTheCheckMarksOfTheProjectPage()
    {
        put("Work", Today, {"email Ann", "call Bob"});
        TForm1& form = start();
        selectWork();
        TMyEdit* project = projectPage(1);
        TMyEdit* general = form.generalStrip().at(0);
        general->rebuildRollUp();
        QCOMPARE(general->memo2()->lines(), QStringList({"[Work]", "email Ann", "call Bob"}));
        clickGutter(project->memo1(), 0); // checked on the page, not written yet
        QCOMPARE(project->memo1()->lineText(0), QString("//email Ann"));
        clickGutter(general->memo2(), 2);
        QCOMPARE(get("Work", Today), QStringList({"//email Ann", "//call Bob"}));
        QCOMPARE(project->memo1()->lines(), QStringList({"//email Ann", "//call Bob"}));
        QVERIFY(form.saveEverything());
        QCOMPARE(get("Work", Today), QStringList({"//email Ann", "//call Bob"}));
    }

    // A long project name and long month names must still leave the window within the 1400-pixel
    // screen from main(), and the last visible page of each strip within the window. Resizing past
    // the screen is held to it.
    void windowFitsTheScreenAfterPickingADate()
    {
        QDir().mkpath(configDir());
        QVERIFY(DayFile::write(configDir() + "Projects.txt",
                               {"@Home", "Renovating the summer house by the lake, the boat shed and the orchard"}));
        TForm1& form = start();
        form.projectList()->setCurrentRow(1);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QRect screen = form.screen()->availableGeometry();
        QCOMPARE(screen.width(), 1400);
        // Long month and weekday names in every caption.
        for (const QDate& day : {QDate(2024, 9, 11), QDate(2025, 12, 17), QDate(2024, 2, 28)}) {
            form.topBar()->datePicker()->setDate(day);
            QApplication::processEvents();
            QVERIFY2(form.frameGeometry().width() <= screen.width(), qPrintable(QString::number(form.width())));
            QVERIFY(form.minimumSizeHint().width() <= screen.width());
            // Hidden strips are skipped, since only the visible one takes space.
            for (const QList<TMyEdit*>& strip : {form.generalStrip(), form.projectStrip()}) {
                TMyEdit* last = strip.last();
                if (!last->isVisible())
                    continue;
                QVERIFY(last->mapTo(&form, QPoint(last->width(), 0)).x() <= form.width());
            }
        }
        form.resize(2000, 1200);
        QApplication::processEvents();
        QVERIFY(form.frameGeometry().width() <= screen.width());
        QVERIFY(form.frameGeometry().height() <= screen.height());
    }

    // Two screen sizes, each with the application font and with one widened by 125% letter
    // spacing.
    void dayHeadersFitTheirPages_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("font"); // empty: the application's font
        QTest::newRow("1280 x 800") << QSize(1280, 800) << QString();
        QTest::newRow("1400 x 900") << QSize(1400, 900) << QString();
        // A desktop whose font runs wider than the one the tests use.
        QTest::newRow("1280 x 800, wide font") << QSize(1280, 800) << "wide";
        QTest::newRow("1400 x 900, wide font") << QSize(1400, 900) << "wide";
    }
    void dayHeadersFitTheirPages()
    {
        QFETCH(QSize, size);
        QFETCH(QString, font);
        const QFont normal = QApplication::font();
        // The font is put back even when a failed check returns early.
        const auto restore = qScopeGuard([normal] { QApplication::setFont(normal); });
        if (font == "wide") {
            QFont wide = normal;
            wide.setLetterSpacing(QFont::PercentageSpacing, 125);
            QApplication::setFont(wide);
        }
        TForm1& form = start();
        form.resize(size);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // A week of the longest month name, with a Wednesday in it.
        form.topBar()->datePicker()->setDate(QDate(2026, 12, 2));
        QApplication::processEvents();
        // The "+" shows on every page of a strip or, where the font is too wide for it, on
        // none: never missing on one weekday alone.
        const bool plusEverywhere = font.isEmpty();
        // A caption fits only if its text measures no wider than the label and ends without an
        // ellipsis. The month caption may be full or short, and "+" must show on every page of a
        // strip or on none.
        const auto check = [plusEverywhere](const QList<TMyEdit*>& strip) {
            const bool plusShown = strip.first()->findChild<QToolButton*>("plus")->isVisible();
            QVERIFY(plusShown || !plusEverywhere);
            for (TMyEdit* page : strip) {
                const QString day = page->objectName() + " " + page->document().date().toString(Qt::ISODate);
                auto* plus = page->findChild<QToolButton*>("plus");
                QCOMPARE(plus->isVisible(), plusShown);
                QVERIFY2(plus->mapTo(page, QPoint(plus->width(), 0)).x() <= page->width(), qPrintable(day));
                for (const char* name : {"weekday", "monthYear"}) {
                    auto* caption = page->findChild<QLabel*>(name);
                    const int wide = caption->fontMetrics().horizontalAdvance(caption->text());
                    QVERIFY2(wide <= caption->width() && !caption->text().endsWith(QChar(0x2026)),
                             qPrintable(day + ": " + caption->text() + " in " + QString::number(caption->width())));
                }
                const QString month = page->findChild<QLabel*>("monthYear")->text();
                QVERIFY2(month == "December 2026" || month == "Dec 2026", qPrintable(day + ": " + month));
            }
        };
        check(form.projectStrip());
        // The general strip is only checked when the project strip passed, so a failure is
        // reported once.
        if (QTest::currentTestFailed())
            return;
        // Triggering "General Calendar" shows the general strip, which the check needs visible.
        for (QAction* a : form.findChildren<QAction*>())
            if (a->text() == "General Calendar")
                a->trigger();
        QApplication::processEvents();
        QVERIFY(form.generalStrip().first()->isVisible());
        check(form.generalStrip());
    }

    // Small Calendar sets 720 x 550 at 5 pixels from the top. At that size every top-bar icon is
    // visible, inside the window and no narrower than it wants, and each page's captions and
    // button text fit.
    void smallCalendarOpensAtItsOwnSize()
    {
        TForm1& form = start();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QAction* small = nullptr;
        for (QAction* a : form.findChildren<QAction*>())
            if (a->text() == "Small Calendar")
                small = a;
        QVERIFY(small);
        small->trigger();
        QApplication::processEvents();
        QCOMPARE(form.size(), QSize(720, 550));
        QCOMPARE(form.geometry().top(), 5);
        QVERIFY(form.minimumSizeHint().width() <= 720 && form.minimumSizeHint().height() <= 550);
        // Nothing is cut at that size: every icon of the top bar is inside the window and
        // whole, and every day page's captions and button texts fit.
        for (int i = 0; i < TopBar::IconCount; ++i) {
            QToolButton* icon = form.topBar()->icon(TopBar::Icon(i));
            QVERIFY2(icon->isVisible(), qPrintable(icon->text()));
            QVERIFY2(icon->mapTo(&form, QPoint(icon->width(), 0)).x() <= form.width(), qPrintable(icon->text()));
            QVERIFY2(icon->sizeHint().width() <= icon->width(), qPrintable(icon->text()));
        }
        for (TMyEdit* page : form.projectStrip()) {
            for (const char* name : {"weekday", "monthYear"}) {
                auto* caption = page->findChild<QLabel*>(name);
                QVERIFY(caption->fontMetrics().horizontalAdvance(caption->text()) <= caption->width());
            }
            auto* more = page->findChild<QPushButton*>("showAllCategories");
            QVERIFY2(more->fontMetrics().horizontalAdvance(more->text()) <= more->width(), qPrintable(more->text()));
        }
        QVERIFY(Screenshot::save(form, "dayloom-small-calendar.png"));
    }

    void doubleClickOnAnUnfocusedPageOpensTheClickedItem_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("rename");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("open item") << 1 << QString() << QStringList({"first", "second", "//third"});
        QTest::newRow("done item keeps its mark") << 2 << QString() << QStringList({"first", "second", "//third"});
        QTest::newRow("renamed done item")
            << 2 << "third, renamed" << QStringList({"first", "second", "//third, renamed"});
    }
    // The first click on an unfocused page only focuses it and shows its toolbar, which can change
    // the layout, so the widget under the same point is looked up again before the double click.
    void doubleClickOnAnUnfocusedPageOpensTheClickedItem()
    {
        QFETCH(int, line);
        QFETCH(QString, rename);
        QFETCH(QStringList, after);
        put("Work", Today, {"first", "second", "//third"});
        TForm1& form = start();
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        selectWork();
        form.projectList()->setFocus();
        QApplication::processEvents();
        ItemEdit* memo = projectPage(1)->memo1();
        QVERIFY(!memo->hasFocus());
        // One place on the screen, clicked twice: the pointer does not move between the clicks.
        const QPoint onForm =
            memo->viewport()->mapTo(&form, QPoint(memo->viewport()->width() / 2, memo->lineRect(line).center().y()));
        const auto widgetAt = [&form, onForm](QPoint& local) {
            QWidget* w = form.childAt(onForm);
            local = w ? w->mapFrom(&form, onForm) : QPoint();
            return w;
        };
        QPoint local;
        QWidget* first = widgetAt(local);
        QCOMPARE(first, memo->viewport());
        QTest::mouseClick(first, Qt::LeftButton, {}, local);
        QApplication::processEvents(); // the focused page shows its toolbar
        QVERIFY(memo->hasFocus());
        QString opened;
        // The dialog shows the name without its "//" mark, and renaming a done item keeps the mark
        // on the page.
        onItemDialog([&](TfrmAdd* dialog) {
            opened = dialog->nameField()->text();
            if (!rename.isEmpty()) {
                dialog->nameField()->setText(rename);
                emit dialog->nameField()->editingFinished();
            }
            dialog->doneButton()->click();
        });
        QWidget* second = widgetAt(local);
        // Press, double click and release are sent in turn, with the same pointer position for
        // each.
        QTest::mousePress(second, Qt::LeftButton, {}, local);
        QTest::mouseDClick(second, Qt::LeftButton, {}, local);
        QTest::mouseRelease(second, Qt::LeftButton, {}, local);
        QCOMPARE(opened, TodoItem::unchecked(QStringList({"first", "second", "//third"}).at(line)));
        QCOMPARE(memo->lines(), after);
    }

    // Done stays disabled until the task has a name. Cancelling with typed steps asks whether to
    // discard them: No keeps the dialog open, and Yes closes it with no item added. Only the named
    // task's steps are written.
    void newTaskNeedsANameBeforeItsStepsAreDropped()
    {
        TForm1& form = start();
        selectWork();
        TMyEdit* page = projectPage(1);
        const QString steps = ItemDetails::stepsPath(docs() + "Work/calendar/", "Repair bike");
        onItemDialog([&](TfrmAdd* dialog) {
            QTest::keyClicks(dialog->steps(), "patch tube");
            QVERIFY(!dialog->doneButton()->isEnabled());
            m_dialogs->queueAnswer(Dialogs::No); // do not discard
            dialog->reject();
            QVERIFY(dialog->isVisible());
            QVERIFY(m_dialogs->questions.last().contains("no name"));
            QTest::keyClicks(dialog->nameField(), "Repair bike");
            QVERIFY(dialog->doneButton()->isEnabled());
            dialog->doneButton()->click();
        });
        page->newItem();
        QCOMPARE(page->memo1()->lines(), QStringList{"Repair bike"});
        QCOMPARE(DayFile::readOrEmpty(steps), QStringList{"patch tube"});

        onItemDialog([&](TfrmAdd* dialog) {
            QTest::keyClicks(dialog->steps(), "nothing to keep");
            m_dialogs->queueAnswer(Dialogs::Yes); // discard them
            dialog->reject();
            QVERIFY(!dialog->isVisible());
        });
        page->newItem();
        QCOMPARE(page->memo1()->lines(), QStringList{"Repair bike"});
        QCOMPARE(m_dialogs->questions.size(), 2);
        Q_UNUSED(form);
    }

    // Puts a week of items on screen and saves screenshots of the window, a strip, the settings
    // tabs, an unnamed new task and the window at two sizes.
    void screenshotOfTheWeek()
    {
        put("Work", Today, {"//Send the invoice", "Call Bob about the roof", "Buy paint https://example.org"});
        put("Work", Today.addDays(1), {"Team meeting 10am", "//Book flights", "Review pull requests"});
        put("Work", Today.addDays(3), {"Dentist 3pm", "//Pick up parcel"});
        put("Work", Today.addDays(4), {"Plan the weekend", "Water the plants"});
        put("Family", Today, {"Family dinner", "//Birthday card"});
        TForm1& form = start();
        form.show();
        selectWork();
        projectPage(1)->memo1()->setFocus();
        projectPage(1)->setRollUpExpanded(true);
        QVERIFY(Screenshot::save(form, "dayloom-week.png"));
        QVERIFY(Screenshot::save(*form.projectStrip().first()->parentWidget(), "dayloom-strip.png"));
        TfrmConfigure settings(form.context().config(), "/x", &form);
        settings.putSwitches();
        QVERIFY(Screenshot::save(settings, "dayloom-settings.png"));
        settings.selectTab(2);
        QVERIFY(Screenshot::save(settings, "dayloom-settings-email.png"));

        TfrmAdd task(docs() + "Work/calendar/", Today, "Work", QString(), &form);
        QTest::keyClicks(task.steps(), "patch tube");
        QVERIFY(!task.doneButton()->isEnabled());
        QVERIFY(Screenshot::save(task, "dayloom-new-task-unnamed.png"));

        form.resize(1280, 800); // as it opens
        QVERIFY(Screenshot::save(form, "dayloom-week-1280.png"));
        form.resize(1400, 900);
        QApplication::processEvents();
        QVERIFY(form.frameGeometry().width() <= 1400);
        QVERIFY(Screenshot::save(form, "dayloom-week-1400x900.png"));

        // The refusal as the user sees it: a real message box.
        bool grabbed = false;
        {
            // For this block real message boxes are shown instead of the scripted ones. The
            // handler saves the refusal box and accepts it; a QVERIFY in it returns only from the
            // handler.
            ModalScript::ShownWidgetDialogs real([&](QDialog& shown) {
                auto* box = qobject_cast<QMessageBox*>(&shown);
                QVERIFY(box);
                grabbed = Screenshot::save(*box, "dayloom-documents-refused.png");
                box->accept();
            });
            // The chosen folder lies inside the current documents folder, so the move is refused.
            settings.chooseDocumentsDir(docs() + "Work/");
        }
        // The scripted dialogs are installed again for the rest of the test and its cleanup.
        Dialogs::install(m_dialogs.get());
        QVERIFY(grabbed);
        QCOMPARE(form.context().config().documentsDir, docs());
    }
};

// On the offscreen platform a screen config is written and passed to it, so every test sees one
// 1400 x 900 screen; if the config cannot be written, the run exits with 1.
int main(int argc, char* argv[])
{
    // A screen of 1400 x 900, as on a small laptop, instead of the offscreen default.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        const QString config = QDir::temp().filePath(QStringLiteral("screen-1400x900.json"));
        QFile f(config);
        if (!f.open(QIODevice::WriteOnly) ||
            f.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1400, "height": 900}]})") < 0)
            return 1;
        f.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    }
    QApplication app(argc, argv);
    // Fixing 96 dpi keeps font sizes, and with them the layout checks, the same on every machine.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestPlannerWindow test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_planner_window.moc"

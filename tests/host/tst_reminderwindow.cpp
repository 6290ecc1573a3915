/*
 * Exercises the host's reminder flow and its browser pages through a real TfrmMain. start writes
 * tanks, to-do files and a weekend 08:15 reminder to application.ini, builds the main window and
 * runs its startup handler. Tests then set the injectable Clock and call ReminderTimerTimer
 * directly instead of waiting for the timer. The reminder question and the CompletedItemsWindow
 * are scripted through ScopedScriptedDialogs, and results are read back from the Completed.txt
 * files and the stored settings. init wipes the data folder before each test, so no tank or
 * setting carries over.
 */
#include "foundation/Clock.h"
#include "host/core/TConfig.h"
#include "host/core/WebPages.h"
#include "host/ui/BrowserPage.h"
#include "host/ui/CompletedItemsWindow.h"
#include "host/ui/EmbeddedBrowser.h"
#include "host/ui/MainMenus.h"
#include "host/ui/TfrmMain.h"
#include "platform/Dialogs.h"
#include "platform/ProfileFile.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/Screenshot.h"
#include "tests/support/StagedInstall.h"
#include "tests/support/TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QWebEngineView>

using namespace foundation;
using namespace platform;
using namespace tidewell;

namespace {
const QDate Saturday(2026, 12, 12);
const QString Question = "Tidewell Reminder: you have some ToDo items to complete...process now?";

// Returns the row texts in display order, for comparing whole lists.
QStringList rows(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

// Adds the matching row to the selection without clearing other rows, so two calls select two
// rows; a missing row stops the run.
void select(QListWidget* list, const QString& text)
{
    const auto found = list->findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        qFatal("no row %s", qPrintable(text));
    found.first()->setSelected(true);
}

} // namespace

class TestReminderWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_install;

    // Where the host keeps its user data; start writes there and the checks read from there.
    static QString userData()
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Quillfen/Tidewell/user_data/";
    }

    // The host started with two tanks with items and a reminder at 08:15 on weekends.
    std::unique_ptr<TfrmMain> start()
    {
        const QString config = userData() + "config/";
        PrivateHome::writeTanks(config + "application.ini", "All,Reef,Lagoon,Bare");
        ProfileFile ini(config + "application.ini");
        // 0.34375 of a day is 8.25 hours, or 08:15; the weekdays are Saturday and Sunday.
        ini.writeString("Reminder", "Time", "0.34375");
        ini.writeString("Reminder", "Weekdays", ",6,7,");
        // Reef has two open items and one done item, Lagoon has one open item, and Bare has no
        // file, so it offers nothing.
        TestFiles::write(userData() + "todo_data/Reef/Remind Me.txt",
                         "F=Feed corals\r\nT=Clean glass\r\nF=pH: 8.2\r\n");
        TestFiles::write(userData() + "todo_data/Lagoon/Remind Me.txt", "F=Top off\r\n");
        auto w = std::make_unique<TfrmMain>(m_install, QStringList());
        // Runs the startup handler at once, which also starts ReminderTimer.
        w->LoadTimerTimer();
        return w;
    }

    // Reads a Reminder key back from application.ini after the host has saved it.
    static QString setting(const QString& key)
    {
        return ProfileFile(userData() + "config/application.ini").readString("Reminder", key);
    }

private slots:
    void initTestCase()
    {
        m_install = StagedInstall::copyForHost(m_dir.path());
        // The maker's pages, served from a local file for the test.
        const QString forum = m_dir.path() + "/forum/index.html";
        TestFiles::write(forum, "<html><head><title>Keepers forum</title></head>"
                                "<body style='background:#dfeef5;font-family:sans-serif'><h1>Keepers' forum</h1>"
                                "<p>Topics: reef, freshwater, planted tanks.</p></body></html>");
        ProfileFile deployment(m_install + "/deployment.ini");
        deployment.writeString("Web", "Forum", QUrl::fromLocalFile(forum).toString());
        // Nothing needs to answer at this address: the chat test only checks the URL the page is
        // given.
        deployment.writeString("Web", "Chat", "http://127.0.0.1:9/");
        deployment.writeString("Web", "Album", QUrl::fromLocalFile(m_dir.path() + "/album/").toString());
    }
    void init()
    {
        // Removing the whole data folder before each test means every start begins from the files
        // it writes itself.
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Quillfen").removeRecursively();
    }
    // An empty function returns the clock to real time.
    void cleanup() { Clock::setNow({}); }

    void movingItemsBetweenTheLists()
    {
        CompletedItemsWindow window;
        // 0.75 of a day is 18:00. ,2,7, ticks boxes 1 and 6, since box i stands for day i+1.
        window.fill({{"Reef", "Feed corals"}, {"Lagoon", "Top off"}, {"Reef", "pH: 8.2"}}, 0.75, ",2,7,",
                    QDate(2026, 12, 12));
        // The source list is sorted by caption, whatever order the items arrived in.
        QCOMPARE(rows(window.SrcList), QStringList({"Lagoon: Top off", "Reef: Feed corals", "Reef: pH: 8.2"}));
        QCOMPARE(window.dtpTime->time(), QTime(18, 0));
        QCOMPARE(window.dtpDate->date(), QDate(2026, 12, 12));
        QVERIFY(window.chkDays.at(1)->isChecked() && window.chkDays.at(6)->isChecked());
        QVERIFY(!window.chkDays.at(0)->isChecked());
        // Both remove buttons start disabled while the done list is empty.
        QVERIFY(!window.btnRemove->isEnabled() && !window.btnRemoveAll->isEnabled());

        select(window.SrcList, "Reef: Feed corals");
        window.btnAdd->click();
        QCOMPARE(rows(window.DstList), QStringList({"Reef: Feed corals"}));
        // The position moved from stays selected: now the next item.
        QCOMPARE(window.SrcList->selectedItems().size(), 1);
        QCOMPARE(window.SrcList->selectedItems().first()->text(), QString("Reef: pH: 8.2"));
        QVERIFY(window.btnRemove->isEnabled());
        // Moves pH: 8.2, the row that was left selected.
        window.btnAdd->click();
        // The last position emptied: the nearest remaining one is selected.
        QCOMPARE(window.SrcList->selectedItems().first()->text(), QString("Lagoon: Top off"));
        window.btnAddAll->click();
        QCOMPARE(window.SrcList->count(), 0);
        QVERIFY(!window.btnAdd->isEnabled() && !window.btnAddAll->isEnabled());
        window.btnAdd->click(); // nothing to move: nothing happens
        QCOMPARE(window.DstList->count(), 3);
        const QList<ReminderItem> expected{{"Reef", "Feed corals"}, {"Reef", "pH: 8.2"}, {"Lagoon", "Top off"}};
        // completed returns the items in the order they were moved, not in the sorted order.
        QCOMPARE(window.completed(), expected);

        select(window.DstList, "Reef: pH: 8.2");
        window.btnRemove->click();
        QCOMPARE(rows(window.SrcList), QStringList({"Reef: pH: 8.2"}));
        window.btnRemoveAll->click();
        QCOMPARE(window.DstList->count(), 0);
        // All three items are back in the source list.
        QCOMPARE(window.SrcList->count(), 3);

        window.chkDays.at(0)->setChecked(true);
        window.dtpTime->setTime(QTime(7, 30));
        // Ticking box 0 adds day 1, and the list stays in ascending order with leading and
        // trailing commas.
        QCOMPARE(window.weekdays(), QString(",1,2,7,"));
        // 07:30 is 7.5 hours, or 0.3125 of a day.
        QCOMPARE(window.reminderTime(), 7.5 / 24);

        ScopedScriptedDialogs dialogs;
        window.btnHelp->click();
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.first().text, QString("Move items from the reminder list to the competed items"));
    }

    void reminderComesOnceAndStoresWhatWasDone()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start();
        QVERIFY(w->ReminderTimer->isActive());
        // Twenty seconds before the set minute, so this tick must ask nothing.
        QDateTime now(Saturday, QTime(8, 14, 40));
        Clock::setNow([&now] { return now; });
        w->ReminderTimerTimer();
        QVERIFY(dialogs.questions.isEmpty());

        now = QDateTime(Saturday, QTime(8, 15, 13));
        dialogs.queueAnswer(Dialogs::Yes);
        bool timerOffWhileOpen = false;
        QStringList offered;
        // The handler checks that the timer is stopped while the window is open, moves two items,
        // picks the day before as the date, ticks Monday and then presses Done.
        dialogs.queueModal([&](QDialog& dialog) {
            auto& window = static_cast<CompletedItemsWindow&>(dialog);
            timerOffWhileOpen = !w->ReminderTimer->isActive();
            offered = rows(window.SrcList);
            select(window.SrcList, "Reef: pH: 8.2");
            select(window.SrcList, "Lagoon: Top off");
            window.btnAdd->click();
            // The date chosen in the window, not the clock's date, goes into the completed lines.
            window.dtpDate->setDate(QDate(2026, 12, 11));
            window.chkDays.at(0)->setChecked(true);
            window.show();
            QApplication::processEvents();
            Screenshot::save(window, "completed-items.png");
            window.btnDone->click();
            return window.result();
        });
        w->ReminderTimerTimer();
        QCOMPARE(dialogs.questions, QStringList({Question}));
        QCOMPARE(dialogs.modalsShown, 1);
        QVERIFY(timerOffWhileOpen);
        // Done items are not offered; the bare tank offers nothing.
        QCOMPARE(offered, QStringList({"Lagoon: Top off", "Reef: Feed corals", "Reef: pH: 8.2"}));
        QVERIFY(w->isMaximized());
        // Each tank gets only its own moved item; Reef's other open item is left out.
        QCOMPARE(TestFiles::read(userData() + "todo_data/Reef/Completed.txt"),
                 QByteArray("T=Dec 11, 2026 > pH: 8.2\r\n"));
        QCOMPARE(TestFiles::read(userData() + "todo_data/Lagoon/Completed.txt"),
                 QByteArray("T=Dec 11, 2026 > Top off\r\n"));
        QVERIFY(!QFile::exists(userData() + "todo_data/Bare"));
        // Ticking Monday in the window is saved as ,1,6,7,.
        QCOMPARE(setting("Weekdays"), QString(",1,6,7,"));
        // The timer runs again after the window closes.
        QVERIFY(w->ReminderTimer->isActive());

        // The timer's next tick falls in the same minute: no second reminder.
        now = now.addSecs(33);
        w->ReminderTimerTimer();
        QCOMPARE(dialogs.questions.size(), 1);
        w->close();
    }

    void cancelStillStores()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start();
        // Sunday, the other ticked day, at exactly 08:15.
        Clock::setNow([] { return QDateTime(Saturday.addDays(1), QTime(8, 15)); });
        dialogs.queueAnswer(Dialogs::Yes);
        dialogs.queueModal([](QDialog& dialog) {
            auto& window = static_cast<CompletedItemsWindow&>(dialog);
            window.btnAddAll->click();
            window.dtpTime->setTime(QTime(9, 45));
            window.btnCancel->click();
            return window.result();
        });
        w->ReminderTimerTimer();
        // Cancel still stores: both Reef items go into one line dated by the clock, the day after
        // Saturday.
        QCOMPARE(TestFiles::read(userData() + "todo_data/Reef/Completed.txt"),
                 QByteArray("T=Dec 13, 2026 > Feed corals, pH: 8.2\r\n"));
        // 09:45 is 9.75 hours, or 0.40625 of a day, and it is saved despite the cancel.
        QCOMPARE(setting("Time").toDouble(), 9.75 / 24);
        QVERIFY(w->ReminderTimer->isActive());
        w->close();
    }

    void ignoreEndsRemindersForThisRun()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start();
        Clock::setNow([] { return QDateTime(Saturday, QTime(8, 15)); });
        // Answering No stops the timer for the rest of the run and opens no window.
        dialogs.queueAnswer(Dialogs::No);
        w->ReminderTimerTimer();
        QCOMPARE(dialogs.questions, QStringList({Question}));
        QCOMPARE(dialogs.modalsShown, 0);
        QVERIFY(!w->ReminderTimer->isActive());
        QVERIFY(!QFile::exists(userData() + "todo_data/Reef/Completed.txt"));
        w->close();
    }

    void unreadableToDoFilesAreReported()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start();
        // Lagoon's file now holds NUL bytes, so it is rejected as a whole and reported, while
        // Reef's items are still offered.
        TestFiles::write(userData() + "todo_data/Lagoon/Remind Me.txt", QByteArray("F=x\0\0", 5));
        Clock::setNow([] { return QDateTime(Saturday, QTime(8, 15)); });
        dialogs.queueAnswer(Dialogs::Yes);
        QStringList offered;
        dialogs.queueModal([&](QDialog& dialog) {
            offered = rows(static_cast<CompletedItemsWindow&>(dialog).SrcList);
            // Rejecting without exec is enough, since only the offered rows are checked.
            return int(QDialog::Rejected);
        });
        w->ReminderTimerTimer();
        QCOMPARE(offered, QStringList({"Reef: Feed corals", "Reef: pH: 8.2"}));
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages.first().text.contains("not text"));
        w->close();
    }

    void forumView()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start();
        // A fixed size so that the sampled point lands inside the page view.
        w->resize(1400, 900);
        w->menus()->ViewForum->trigger();
        QVERIFY(w->findChild<QToolButton*>("btnForum")->isVisible());
        QCOMPARE(w->pages()->currentIndex(), int(TfrmMain::PageForum));
        QCOMPARE(w->findChild<QLabel*>("lblPlugin")->text(), "Forum > " + w->CurrentNode);
        auto* page = w->findChild<BrowserPage*>("wbForum");
        QCOMPARE(page->target(), QUrl(WebPages::forum(m_install)));
        // Waits up to 20 seconds for the local page to load and report its title.
        QTRY_COMPARE_WITH_TIMEOUT(page->view()->title(), QString("Keepers forum"), 20000);
        QVERIFY(page->findChild<QLabel*>("lnkLogin")->isVisible());
        QVERIFY(page->findChild<QLabel*>("lnkRegister")->isVisible());
        // The window's pixels are grabbed only on an X11 display; other platforms skip this check.
        if (QGuiApplication::platformName() == "xcb") {
            // On a real display the page's own background reaches the screen.
            QWidget* view = page->view();
            const auto shown = [&] {
                const QImage shot = w->screen()->grabWindow(w->winId()).toImage();
                // Samples a third of the way across and 200 pixels down the view, scaled by the
                // image's device pixel ratio because the grab is in device pixels.
                return shot.pixelColor(view->mapTo(w.get(), QPoint(view->width() / 3, 200)) * shot.devicePixelRatio());
            };
            // The sampled color must match the page's own body background.
            QTRY_COMPARE_WITH_TIMEOUT(shown(), QColor("#dfeef5"), 20000);
            QVERIFY(Screenshot::saveImage(w->screen()->grabWindow(w->winId()).toImage(), "forum-view.png"));
        }
        // Activating the register link retargets the page to the forum's register address.
        emit page->findChild<QLabel*>("lnkRegister")->linkActivated("#");
        QCOMPARE(page->target(), WebPages::forumRegister(WebPages::forum(m_install)));

        w->menus()->ViewAlbum->trigger();
        QCOMPARE(w->findChild<QLabel*>("lblPlugin")->text(), QString("Album"));
        auto* album = w->findChild<BrowserPage*>("wbAlbum");
        // The upload link joins upload.php onto the album address.
        emit album->findChild<QLabel*>("lnkUpload")->linkActivated("#");
        QCOMPARE(album->target(), QUrl::fromLocalFile(m_dir.path() + "/album/upload.php"));
        w->close();
    }

    void chatAsksForTheName()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start();
        // Answers the name prompt that the chat button raises.
        dialogs.queueText("Reef & Co");
        w->findChild<QToolButton*>("btnChat")->click();
        QCOMPARE(w->findChild<QLabel*>("lblPlugin")->text(), QString("Chat"));
        QCOMPARE(w->context().config()->Username, QString("Reef & Co"));
        // The spaces and the ampersand are percent-encoded in the user value.
        QCOMPARE(w->findChild<BrowserPage*>("wbChat")->target().toString(QUrl::FullyEncoded),
                 QString("http://127.0.0.1:9/chat/index.php?user=Reef%20%26%20Co"));

        // Tools > "Change chat User name": cancelled keeps the name, answered replaces it.
        w->menus()->ToolsChatName->trigger();
        QCOMPARE(w->context().config()->Username, QString("Reef & Co"));
        dialogs.queueText("Nemo");
        w->menus()->ToolsChatName->trigger();
        QCOMPARE(w->context().config()->Username, QString("Nemo"));
        w->close();
    }
};

// A hand-written main, so EmbeddedBrowser::prepare runs on the created QApplication before any
// test builds a browser page.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    EmbeddedBrowser::prepare();
    TestReminderWindow t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_reminderwindow.moc"

/*
 * Checks the menu shortcuts, key handling and window titles of the tidewell and dayloom main
 * windows. collect and menuItems flatten a menu bar into a map from a path such as "File > Save
 * As" to its action. window() builds either program's main window: tidewell before its start-up
 * runs, and dayloom as TForm1 on STAGE_DIR. Tests look items up by path, compare shortcuts, check
 * that no key is on two items, trigger items while a queued modal handler inspects the window they
 * open, and send keys to live windows. init resets the home to 8 May 2024, 9:00, the date the
 * expected planner weeks start from. cleanup closes the fixture's window.
 */
#include "host/core/TfrmFile.h"
#include "host/ui/MainMenus.h"
#include "host/ui/TankTree.h"
#include "host/ui/TfrmMain.h"
#include "planner/ui/ItemEdit.h"
#include "planner/ui/ProjectListView.h"
#include "planner/ui/TForm1.h"
#include "planner/ui/TMyEdit.h"
#include "platform/Dialogs.h"
#include "platform/ui/DesktopKeys.h"
#include "platform/ui/UndoBar.h"
#include "tests/planner/PlannerWindowFixture.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/StagedInstall.h"

#include <QAction>
#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace dayloom;
using namespace platform;
using namespace tidewell;

namespace {
// Every item of a window's menus, named by its path ("File > Save"); submenus are walked.
void collect(QMenu* menu, const QString& path, QMap<QString, QAction*>& into)
{
    // Separators are skipped and submenus are walked, so only leaf actions enter the map; a
    // submenu's own entry is never stored.
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        // Every ampersand is stripped from the text, so "&Save As" under "File" becomes "File >
        // Save As".
        const QString name = path + QStringLiteral(" > ") + QString(a->text()).remove(u'&');
        if (a->menu())
            collect(a->menu(), name, into);
        else
            into.insert(name, a);
    }
}

QMap<QString, QAction*> menuItems(QMainWindow& window)
{
    QMap<QString, QAction*> items;
    // Menu-bar actions without a menu are not walked and so never appear in the map.
    for (QAction* a : window.menuBar()->actions())
        if (a->menu())
            collect(a->menu(), QString(a->text()).remove(u'&'), items);
    return items;
}

// What the tidewell window is made of before its start-up runs: its menus.
std::unique_ptr<TfrmMain> hostWindow(const QString& install)
{
    // LoadTimerTimer is not called here; tests that need the window's start-up call it themselves.
    return std::make_unique<TfrmMain>(install, QStringList{});
}
} // namespace

class TestKeysAndTitles : public QObject, public PlannerWindowFixture
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_install;

    // Any name other than "tidewell" gives the dayloom window.
    std::unique_ptr<QMainWindow> window(const QString& program)
    {
        if (program == QLatin1String("tidewell"))
            return hostWindow(m_install);
        return std::make_unique<TForm1>(QString(STAGE_DIR), QStringList{});
    }

private slots:
    void initTestCase()
    {
        // One private copy of the install serves every test in this class.
        m_install = StagedInstall::copyForHost(m_dir.path());
        prepareApplication();
    }
    void init()
    {
        resetHome(QDateTime(QDate(2024, 5, 8), QTime(9, 0)));
        PrivateHome::clearSuiteData();
    }
    void cleanup() { closeWindow(); }

    void standardItemsCarryTheDesktopKeys_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QList<QKeySequence>>("keys");
        // Each row's expected list comes from DesktopKeys::keys, so the test follows whatever keys
        // that gives for the standard key on this desktop.
        const auto row = [](const char* program, const char* item, QKeySequence::StandardKey key) {
            QTest::addRow("%s: %s", program, item) << QString(program) << QString(item) << DesktopKeys::keys(key);
        };
        // clang-format off
        row("tidewell", "File > New File",       QKeySequence::New);
        row("tidewell", "File > Open File",      QKeySequence::Open);
        row("tidewell", "File > Save",           QKeySequence::Save);
        row("tidewell", "File > Save As",        QKeySequence::SaveAs);
        row("tidewell", "File > Exit",           QKeySequence::Quit);
        row("tidewell", "Aquarium > Delete Tank", QKeySequence::Delete);
        row("tidewell", "Help > Help",           QKeySequence::HelpContents);
        row("dayloom",  "File > Save All",       QKeySequence::Save);
        row("dayloom",  "File > Exit",           QKeySequence::Quit);
        row("dayloom",  "Edit > Undo",           QKeySequence::Undo);
        row("dayloom",  "Edit > Cut",            QKeySequence::Cut);
        row("dayloom",  "Edit > Copy",           QKeySequence::Copy);
        row("dayloom",  "Edit > Paste",          QKeySequence::Paste);
        row("dayloom",  "Edit > Select All",     QKeySequence::SelectAll);
        row("dayloom",  "Help > Tutorial",       QKeySequence::HelpContents);
        // clang-format on
        QTest::addRow("dayloom: View > Previous Week")
            << "dayloom"
            << "View > Previous Week" << QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_PageUp)};
        QTest::addRow("dayloom: View > Next Week")
            << "dayloom"
            << "View > Next Week" << QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_PageDown)};
    }
    void standardItemsCarryTheDesktopKeys()
    {
        QFETCH(QString, program);
        QFETCH(QString, item);
        QFETCH(QList<QKeySequence>, keys);
        // Guards against an empty expected list, which would pass against an item that has no
        // shortcut at all.
        QVERIFY(!keys.isEmpty());
        const auto w = window(program);
        const QMap<QString, QAction*> items = menuItems(*w);
        // On a missing path the message lists every path found, so a renamed or misspelt item is
        // easy to spot.
        QVERIFY2(items.contains(item), qPrintable(QStringList(items.keys()).join(", ")));
        // QList comparison is ordered, so the item's shortcuts must also come in the same order as
        // the expected keys.
        QCOMPARE(items.value(item)->shortcuts(), keys);
    }

    void noTwoItemsShareAKey_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("tidewell") << "tidewell";
        QTest::newRow("dayloom") << "dayloom";
    }
    void noTwoItemsShareAKey()
    {
        QFETCH(QString, program);
        const auto w = window(program);
        const QMap<QString, QAction*> items = menuItems(*w);
        // Both thresholds keep a menu walk that found little or nothing from passing with no keys
        // to compare.
        QVERIFY(items.size() > 20);
        QMap<QKeySequence, QString> owner;
        int keyed = 0;
        // owner records the first item seen with each key; a second item with the same key fails
        // and names both paths.
        for (auto it = items.cbegin(); it != items.cend(); ++it)
            for (const QKeySequence& key : it.value()->shortcuts()) {
                QVERIFY2(!owner.contains(key),
                         qPrintable(key.toString() + " is on " + owner.value(key) + " and on " + it.key()));
                owner.insert(key, it.key());
                ++keyed;
            }
        QVERIFY(keyed >= 7);
        // Keys on the window's other actions (its pages' own) do not take a menu's key either.
        for (QAction* a : w->findChildren<QAction*>()) {
            // Menu actions were counted above, and actions with a narrower shortcut context fire
            // only inside their own widget, so neither kind is checked here.
            if (items.values().contains(a) || a->shortcutContext() != Qt::WindowShortcut)
                continue;
            for (const QKeySequence& key : a->shortcuts())
                QVERIFY2(!owner.contains(key), qPrintable(key.toString() + " is taken by " + owner.value(key)));
        }
    }

    // Delete deletes a tank only from the tree; in the description it deletes text.
    void deleteKeyDeletesATankOnlyFromTheTree()
    {
        PrivateHome::writeHostTanks("Reef,Lagoon");
        auto w = hostWindow(m_install);
        w->LoadTimerTimer();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QStringList opened;
        // The handler records which dialog opened and rejects it, so no tank is deleted.
        m_dialogs->queueModal([&opened](QDialog& d) {
            opened.append(d.objectName());
            return int(QDialog::Rejected);
        });
        auto* note = w->findChild<QPlainTextEdit*>("Note");
        // The second tank is made current and tv2Click is called directly, so its description
        // loads without a mouse click.
        w->tree()->setCurrentItem(w->tree()->topLevelItem(1));
        w->tv2Click();
        note->setFocus();
        QTest::keyClicks(note, "ab");
        // Home then Delete on "ab" removes the "a", which shows the key reached the text; opened
        // staying empty shows no tank dialog came up.
        QTest::keyClick(note, Qt::Key_Home);
        QTest::keyClick(note, Qt::Key_Delete);
        QCOMPARE(note->toPlainText(), QString("b"));
        QVERIFY(opened.isEmpty());
        w->tree()->setFocus();
        QTest::keyClick(w->tree(), Qt::Key_Delete);
        // The same key on the tree opens the delete-tank dialog, named by its object name.
        QCOMPARE(opened, QStringList{"frmDeleteTank"});
    }

    void plannerKeysMoveTheWeekAndDeleteAProject()
    {
        TForm1& form = startWindow();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TMyEdit* page = form.projectStrip().first();
        page->memo1()->setFocus();
        QCOMPARE(form.dateOffset(), 0);
        // Ctrl+PageDown moves by one week: the offset goes from 0 to 7 and the page date from 8
        // May to 15 May.
        QTest::keyClick(page->memo1(), Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(form.dateOffset(), 7);
        QCOMPARE(page->document().date(), QDate(2024, 5, 15));
        QCOMPARE(form.windowTitle(), QString("Reefday – May 15 – May 21, 2024"));
        QTest::keyClick(page->memo1(), Qt::Key_PageUp, Qt::ControlModifier);
        // Two Ctrl+PageUp presses from +7 go to 0 and then to −7, the week of May 1 to May 7.
        QTest::keyClick(page->memo1(), Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(form.dateOffset(), -7);
        QCOMPARE(form.windowTitle(), QString("Reefday – May 1 – May 7, 2024"));

        // Delete in the project list deletes the selected entry, as the button does, and the
        // undo bar offers it back.
        QListWidget* list = form.projectList();
        QVERIFY(list->count() > 0);
        const QString selected = form.selectedProject();
        QVERIFY(!selected.isEmpty());
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Delete);
        // No confirmation is asked; the entry goes at once and the undo bar holds it back, with
        // its name in the bar's text.
        QVERIFY(m_dialogs->confirmations.isEmpty());
        QVERIFY(!form.projectEntries().contains(selected));
        QVERIFY(form.undoBar()->isPending());
        QVERIFY(form.undoBar()->text().contains(selected));
    }

    // Every window the menus open: Enter has a default button to press, Escape cancels.
    void menuWindowsHaveDefaultAndCancel_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("item");
        // clang-format off
        for (const char* item : {"Aquarium > Add Tank", "Aquarium > Rename Tank", "Aquarium > Delete Tank",
                                 "Settings > Application Settings", "Help > About", "Tools > Convert",
                                 "Tools > Printable Forms"})
            QTest::addRow("tidewell: %s", item) << "tidewell" << item;
        // Each dayloom path lists the item's own capitals, since menuItems compares paths exactly.
        for (const char* item : {"Edit > application settings", "Tools > Application Settings"})
            QTest::addRow("dayloom: %s", item) << "dayloom" << item;
        // clang-format on
    }
    void menuWindowsHaveDefaultAndCancel()
    {
        QFETCH(QString, program);
        QFETCH(QString, item);
        // host keeps the tidewell window alive until the test returns; the dayloom window belongs
        // to the fixture instead.
        std::unique_ptr<TfrmMain> host;
        QMainWindow* w = nullptr;
        if (program == QLatin1String("tidewell")) {
            PrivateHome::writeHostTanks("Reef,Lagoon");
            host = hostWindow(m_install);
            host->LoadTimerTimer();
            w = host.get();
        } else {
            w = &startWindow(); // the fixture's, closed in cleanup()
        }
        QString opened;
        QStringList defaults;
        bool cancelled = false;
        // The handler shows the modal window and records the text of each visible default button.
        // It then presses Escape and returns the dialog's result, so the caller sees what Escape
        // did.
        m_dialogs->queueModal([&](QDialog& d) {
            opened = d.objectName();
            d.show();
            // If the window is never exposed it is rejected with no defaults recorded, and the
            // size check below fails.
            if (!QTest::qWaitForWindowExposed(&d))
                return int(QDialog::Rejected);
            for (QPushButton* b : d.findChildren<QPushButton*>())
                if (b->isVisible() && b->isDefault())
                    defaults.append(b->text());
            QTest::keyClick(&d, Qt::Key_Escape);
            // cancelled holds only if Escape both hid the dialog and left its result as Rejected.
            cancelled = !d.isVisible() && d.result() == QDialog::Rejected;
            return d.result();
        });
        QAction* action = menuItems(*w).value(item);
        QVERIFY(action);
        action->trigger();
        QVERIFY2(!opened.isEmpty(), "no window opened");
        // Exactly one visible default button: none would leave Enter doing nothing, and two would
        // leave it unclear which one Enter presses.
        QCOMPARE(defaults.size(), 1);
        QVERIFY(cancelled);
    }

    void hostTitleNamesTheTankFileAndMarksChanges()
    {
        PrivateHome::writeHostTanks("Reef,Lagoon");
        auto w = hostWindow(m_install);
        w->LoadTimerTimer();
        // windowTitle returns the text with its [*] placeholder; Qt shows an asterisk there only
        // while the window is marked modified.
        QCOMPARE(w->windowTitle(), QString("Default data[*] – Tidewell"));
        QVERIFY(!w->isWindowModified());

        // Answers the question New File asks before discarding; No saves nothing first.
        m_dialogs->queueAnswer(Dialogs::No); // nothing to save first
        w->menus()->NewFile->trigger();
        QCOMPARE(w->windowTitle(), QString("New file[*] – Tidewell"));
        QVERIFY(!w->isWindowModified());
        const QString file = m_dir.filePath("my reef.aqu");
        // The queued file name answers the file prompt that Save raises for a new file.
        m_dialogs->queueFileName(file);
        w->menus()->Save->trigger();
        QVERIFY(QFile::exists(file));
        QCOMPARE(w->windowTitle(), QString("my reef.aqu[*] – Tidewell"));
        QVERIFY(!w->isWindowModified());

        // Typing a description is a change of the open file, and saving makes it whole again.
        w->tree()->setCurrentItem(w->tree()->topLevelItem(0));
        w->tv2Click();
        auto* note = w->findChild<QPlainTextEdit*>("Note");
        note->setFocus();
        QTest::keyClicks(note, "two clownfish");
        QVERIFY(w->isWindowModified());
        // The description is saved before the tank file, so that Save then clears the modified
        // mark.
        QVERIFY(w->saveDescription());
        w->menus()->Save->trigger();
        QVERIFY(!w->isWindowModified());

        // So is a file a plug-in wrote into the open tank file's folder.
        QFile written(w->fileManager()->WorkDir + "user_data/notes/extra.txt");
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.write("readings");
        written.close();
        QTRY_VERIFY_WITH_TIMEOUT(w->isWindowModified(), 20000);

        // Going back to the default data gives the default title and an unmodified window again.
        w->menus()->DefaultFile->trigger();
        QCOMPARE(w->windowTitle(), QString("Default data[*] – Tidewell"));
        QVERIFY(!w->isWindowModified());
    }
};

QTEST_MAIN(TestKeysAndTitles)
#include "tst_keysandtitles.moc"

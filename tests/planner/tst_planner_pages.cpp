/*
 * Widget tests that drive the planner's main window, TForm1, through its agenda, notes, project
 * deletion with undo, category editing, link opening and list backups. PlannerWindowFixture
 * supplies the home and config folders, put and get for day pages, a fake Dialogs queue in
 * m_dialogs and the running form in m_form. init fixes the clock at Today 13:20; each test then
 * writes its pages and calls start, and cleanup closes the window. A dialog answer must be queued
 * before the click that asks, and a dialog that opens modally is scripted beforehand with
 * onDialog.
 */
#include "foundation/Clock.h"
#include "planner/core/DayFile.h"
#include "planner/core/PlannerLog.h"
#include "planner/core/ProjectFolders.h"
#include "planner/core/ProjectList.h"
#include "planner/ui/AgendaPage.h"
#include "planner/ui/ItemEdit.h"
#include "planner/ui/NotesPage.h"
#include "planner/ui/PlannerStyle.h"
#include "planner/ui/ProjectListView.h"
#include "planner/ui/TForm1.h"
#include "planner/ui/TMyEdit.h"
#include "planner/ui/TfrmTimeTrack.h"
#include "planner/ui/TopBar.h"
#include "platform/Dialogs.h"
#include "platform/ProfileFile.h"
#include "platform/StandardFolders.h"
#include "platform/TextFile.h"
#include "platform/ui/UndoBar.h"
#include "tests/planner/PlannerWindowFixture.h"
#include "tests/support/ModalScript.h"
#include "tests/support/Screenshot.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPaintEngine>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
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
// Fixed day for the clock; agenda ranges such as May 1 to May 8 are counted from it.
const QDate Today(2024, 5, 8); // a Wednesday

QStringList fileLines(const QString& path)
{
    // A missing file reads as "<missing>", so it never equals an expected list, not even an empty
    // one.
    return TextFile::readLines(path).value_or(QStringList{"<missing>"});
}
void clickGutter(ItemEdit* edit, int line)
{
    // Clicks the gutter 8 pixels in, at the height of the given line's centre; in these tests that
    // toggles the line's done mark.
    const QRect r = edit->lineRect(line);
    auto* gutter = edit->findChild<QWidget*>("gutter", Qt::FindDirectChildrenOnly);
    QVERIFY(gutter);
    QTest::mouseClick(gutter, Qt::LeftButton, {}, QPoint(8, r.center().y()));
}
// Runs body on the dialog once it is open (it runs modally).
void onDialog(std::function<void(QDialog*)> body)
{
    ModalScript::onNext<QDialog>([body](QDialog& dialog) { body(&dialog); });
}
// Records what the desktop was asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;
public slots:
    // The slot name matches the "open" method string passed to QDesktopServices::setUrlHandler.
    void open(const QUrl& url) { opened.append(url); }
};
// A paint device that keeps the texts drawn on it, to read what a delegate shows.
class TextRecorder : public QPaintDevice
{
public:
    QStringList texts;

    // Returns the mutable engine from a const method, as the QPaintDevice interface requires.
    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    // A fixed 400 by 40 device at 96 dpi and 32-bit depth; any other metric reads as zero.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return 400;
        case PdmHeight:
            return 40;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        explicit Engine(QStringList& texts) : m_texts(texts) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        // Only text is recorded; pixmaps, polygons and state changes are ignored.
        void drawTextItem(const QPointF&, const QTextItem& item) override { m_texts.append(item.text()); }
        Type type() const override { return User; }

    private:
        QStringList& m_texts;
    };
    // Declared after texts, so the list exists before the engine binds its reference to it.
    mutable Engine m_engine{texts};
};
} // namespace

// Uses the fixture privately for folders, day pages, the fake dialogs and the form under test.
class TestPlannerPages : public QObject, private PlannerWindowFixture
{
    Q_OBJECT

    TForm1& start(const QStringList& entries = {"@Life", "Work", "Fun", "", "@School", "Math"})
    {
        QDir().mkpath(configDir());
        // Sets RescheduleAtStart to false in application.ini before the window opens. The default
        // list has two categories, each followed by its projects, with a blank entry between the
        // groups.
        ProfileFile(configDir() + "application.ini").writeBool("Application", "RescheduleAtStart", false);
        // The window this returns cannot carry a failed check: a list not written stops the run.
        if (const auto saved = ProjectList::save(configDir(), entries); !saved)
            qFatal("%s", qPrintable(saved.message()));
        return startWindow();
    }
    void select(const QString& entry)
    {
        // Selects by the entry's row in the form's own list and checks that the form agrees, so a
        // name missing from the list fails here.
        m_form->projectList()->setCurrentRow(int(m_form->projectEntries().indexOf(entry)));
        QCOMPARE(m_form->selectedProject(), entry);
    }
    QStringList shown(Agenda::List list)
    {
        QStringList out;
        // Each agenda line holds a prefix before its first tab; taking the section from field 1
        // keeps everything after it.
        for (const QString& line : m_form->agenda()->edit(list)->lines())
            out.append(line.section(u'\t', 1));
        return out;
    }
    // Text of the status label, where failed saves and refused links are reported.
    QString status() { return m_form->findChild<QLabel*>("statusLine")->text(); }

private slots:
    void initTestCase() { prepareApplication(); }
    void init() { resetHome(QDateTime(Today, QTime(13, 20))); }
    void cleanup() { closeWindow(); }

    void agendaShowsTheSelectedEntryAndTogglesTheClickedLine()
    {
        // The file has two identical lines, so the toggle check can tell which one a click
        // reaches.
        put("Work", Today, {"Call Bob", "Buy milk", "Call Bob"});
        put("Work", Today.addDays(-2), {"Old report", "//Sent invoice"});
        // Fun's page must not appear, because the agenda covers only the selected project.
        put("Fun", Today, {"Not shown"});
        TForm1& form = start();
        select("Work");
        QTest::mouseClick(form.topBar()->icon(TopBar::Schedule), Qt::LeftButton);
        QCOMPARE(form.topBar()->heading(), QString("Work Overview"));
        AgendaPage* agenda = form.agenda();
        QVERIFY(agenda->isVisible());
        QCOMPARE(agenda->findChild<QLabel*>("agendaTitle")->text(), QString("Work Overview"));
        QCOMPARE(agenda->findChild<QLabel*>("agendaDays")->text(), QString("7 days"));
        // Upcoming lists today's lines last line first, as the later checks show.
        QCOMPARE(shown(Agenda::List::Upcoming), QStringList({"Call Bob", "Buy milk", "Call Bob"}));
        // Open lines of past days go to Past Due, and their done lines, shown without the slashes,
        // go to Completed.
        QCOMPARE(shown(Agenda::List::PastDue), QStringList{"Old report"});
        QCOMPARE(shown(Agenda::List::Completed), QStringList{"Sent invoice"});
        QCOMPARE(agenda->listTitle(Agenda::List::PastDue), QString("Past Due Items   (May 1 to May 8)"));

        // The top line of the upcoming list is the second "Call Bob" of the file.
        clickGutter(agenda->edit(Agenda::List::Upcoming), 0);
        // Only the third line of the file gains the slashes, and the day page in the strip shows
        // the same change.
        QCOMPARE(get("Work", Today), QStringList({"Call Bob", "Buy milk", "//Call Bob"}));
        QCOMPARE(shown(Agenda::List::Upcoming), QStringList({"Buy milk", "Call Bob"}));
        // The newly done line leads Completed.
        QCOMPARE(shown(Agenda::List::Completed), QStringList({"Call Bob", "Sent invoice"}));
        QCOMPARE(form.projectStrip().at(0)->memo1()->lines(), QStringList({"Call Bob", "Buy milk", "//Call Bob"}));

        // back from the completed list
        clickGutter(agenda->edit(Agenda::List::Completed), 0);
        // Clicking in Completed takes the slashes off again.
        QCOMPARE(get("Work", Today), QStringList({"Call Bob", "Buy milk", "Call Bob"}));

        // the slider widens the window
        agenda->findChild<QSlider*>("agendaSlider")->setValue(2);
        // Slider value 2 gives 14 days, and the upcoming range runs 14 days on from today.
        QCOMPARE(agenda->findChild<QLabel*>("agendaDays")->text(), QString("14 days"));
        QCOMPARE(agenda->listTitle(Agenda::List::Upcoming), QString("Upcoming Items   (May 8 to May 22)"));
    }

    void agendaSavesTypingBeforeAToggle()
    {
        put("Work", Today, {"Call Bob"});
        TForm1& form = start();
        select("Work");
        TMyEdit* page = form.projectStrip().at(0);
        page->memo1()->setFocus();
        page->memo1()->moveCursor(QTextCursor::End);
        QTest::keyClick(page->memo1(), Qt::Key_Return);
        QTest::keyClicks(page->memo1(), "Typed just now");
        QTest::mouseClick(form.topBar()->icon(TopBar::Schedule), Qt::LeftButton);
        // The Return and the typed line are not yet saved when Schedule is clicked, but the agenda
        // still lists them, newest line first.
        QCOMPARE(shown(Agenda::List::Upcoming), QStringList({"Typed just now", "Call Bob"}));
        clickGutter(form.agenda()->edit(Agenda::List::Upcoming), 1);
        // The toggle saves the typed line together with the changed one.
        QCOMPARE(get("Work", Today), QStringList({"//Call Bob", "Typed just now"}));
    }

    void deleteAllAsksAndKeepsCheckedItems_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("ok") << true;
        QTest::newRow("cancel") << false;
    }
    void deleteAllAsksAndKeepsCheckedItems()
    {
        QFETCH(bool, ok);
        put("Work", Today.addDays(-1), {"Left over", "//Finished", "Also left"});
        put("Work", Today, {"Due today"});
        TForm1& form = start();
        select("Work");
        form.topBar()->icon(TopBar::Schedule)->click();
        // The answer is queued before the click that asks for it.
        m_dialogs->queueAnswer(ok ? Dialogs::Yes : Dialogs::No);
        QTest::mouseClick(form.agenda()->findChild<QPushButton*>("agendaDeleteAll"), Qt::LeftButton);
        QCOMPARE(m_dialogs->confirmations.size(), 1);
        // The count in the question covers only the open past-due lines, not the checked one.
        QVERIFY(m_dialogs->confirmations.first().startsWith(
            "Should I delete the 2 remaining \"Past Due\" items still on the list?\nCheckmark an item"));
        // Yes keeps only the checked line of the past day; No leaves the file as it was.
        QCOMPARE(get("Work", Today.addDays(-1)),
                 ok ? QStringList{"//Finished"} : QStringList({"Left over", "//Finished", "Also left"}));
        QCOMPARE(get("Work", Today), QStringList{"Due today"});
        QCOMPARE(shown(Agenda::List::PastDue).size(), ok ? 0 : 2);

        m_dialogs->queueAnswer(Dialogs::Yes);
        form.agenda()->checkAll();
        // Check All asks with the number of open past-due items, which is 0 after a deletion, and
        // it leaves today's page unchanged.
        QCOMPARE(m_dialogs->confirmations.last(),
                 QString("Should I mark all %1 past due items as being completed?").arg(ok ? 0 : 2));
        QVERIFY(shown(Agenda::List::PastDue).isEmpty());
        QCOMPARE(get("Work", Today), QStringList{"Due today"});
    }

    void notesAreWrittenWhenSwitchingAway()
    {
        TForm1& form = start();
        select("Work");
        form.topBar()->icon(TopBar::Notes)->click();
        NotesPage* notes = form.notes();
        QVERIFY(notes->isVisible());
        QVERIFY(form.findChild<QPushButton*>("clearText")->isVisible());
        // The headings carry the selected project's name; tab 5 is the Links list.
        QCOMPARE(notes->findChild<QLabel*>("ToDoHeading")->text(), QString("Work Notes"));
        QCOMPARE(notes->findChild<QLabel*>("SomeDayHeading")->text(), QString("Work Goals / Some Day"));
        QCOMPARE(notes->tabs()->tabText(5), QString("Links"));
        QTest::keyClicks(notes->edit(0), "Order parts");
        // Typing alone does not write the notes file.
        QVERIFY(!QFile::exists(docs() + "Work/data/ToDo.txt"));
        select("Fun");
        // Switching project writes the list and clears the edit for the new project; returning
        // reads the old text back.
        QCOMPARE(fileLines(docs() + "Work/data/ToDo.txt"), QStringList{"Order parts"});
        QCOMPARE(notes->edit(0)->toPlainText(), QString());
        QCOMPARE(notes->findChild<QLabel*>("ToDoHeading")->text(), QString("Fun Notes"));
        select("Work");
        QCOMPARE(notes->edit(0)->toPlainText(), QString("Order parts"));
        // The form's log records the save with the full path.
        QVERIFY(form.log().entries().join("\n").contains("memo.save " + docs() + "Work/data/ToDo.txt"));

        // Leaving a list writes it (trimmed), except while the first entry is selected.
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        notes->edit(1)->setFocus();
        QTest::keyClicks(notes->edit(1), "  Waiting for Ann  ");
        notes->tabs()->setFocus();
        // Moving focus off the list writes it with the padding trimmed.
        QCOMPARE(fileLines(docs() + "Work/data/OnHold.txt"), QStringList{"Waiting for Ann"});
        select("@Life");
        notes->edit(1)->setFocus();
        QTest::keyClicks(notes->edit(1), "Life note");
        notes->tabs()->setFocus();
        // With @Life selected, focus leaving writes nothing; saveEverything then writes the file.
        QVERIFY(!QFile::exists(docs() + "@Life/data/OnHold.txt"));
        form.saveEverything();
        QCOMPARE(fileLines(docs() + "@Life/data/OnHold.txt"), QStringList{"Life note"});

        // Clear Text asks first.
        m_dialogs->queueAnswer(Dialogs::No);
        notes->tabs()->setCurrentIndex(1);
        form.findChild<QPushButton*>("clearText")->click();
        // With No the text stays.
        QCOMPARE(notes->edit(1)->toPlainText(), QString("Life note"));
        m_dialogs->queueAnswer(Dialogs::Yes);
        form.findChild<QPushButton*>("clearText")->click();
        QCOMPARE(m_dialogs->questions.last(), QString("Clear all text?"));
        QCOMPARE(notes->edit(1)->toPlainText(), QString());
        // The print title names the entry and the current list, tab 1 here.
        QCOMPARE(notes->printTitle(), QString("'@Life>Waiting On'"));
    }

    void aFailedNoteSaveKeepsTheEntryOnScreen()
    {
        TForm1& form = start();
        select("Work");
        form.topBar()->icon(TopBar::Notes)->click();
        QTest::keyClicks(form.notes()->edit(0), "Keep me");
        // the data folder turns into a file: nothing can be written there
        QVERIFY(QDir(docs() + "Work/data").removeRecursively());
        QVERIFY(TextFile::writeLines(docs() + "Work/data", {"in the way"}));
        // Switching to row 2 is refused while the save fails: Work stays selected, the status
        // names the file and the typed text stays on screen.
        form.projectList()->setCurrentRow(2);
        QCOMPARE(form.selectedProject(), QString("Work"));
        QCOMPARE(status(), "not saved: " + docs() + "Work/data/ToDo.txt");
        QCOMPARE(form.notes()->edit(0)->toPlainText(), QString("Keep me"));
        // saveEverything(false) also reports the failure, by returning false.
        QVERIFY(!form.saveEverything(false));
        QFile::remove(docs() + "Work/data");
        QDir().mkpath(docs() + "Work/data");
        select("Fun");
        // Once the folder is back, the switch goes through and writes the kept text.
        QCOMPARE(fileLines(docs() + "Work/data/ToDo.txt"), QStringList{"Keep me"});
    }

    void summaryIsNeverWritten()
    {
        QDir().mkpath(docs() + "Work/data");
        QVERIFY(TextFile::writeLines(docs() + "Work/data/ToDo.txt", {"Order parts"}));
        QDir().mkpath(docs() + "Fun/data");
        QVERIFY(TextFile::writeLines(docs() + "Fun/data/ToDo.txt", {"Kayak"}));
        // Summary is listed like any other project.
        TForm1& form = start({"@Life", "Work", "Fun", "Summary"});
        select("Summary");
        NotesPage* notes = form.notes();
        QCOMPARE(notes->edit(0)->toPlainText(), QString("[Work]\n   Order parts\n\n[Fun]\n   Kayak"));
        QVERIFY(notes->edit(0)->isReadOnly());
        // Text set from code gets past the read-only flag; the next checks show it is never
        // written.
        notes->edit(0)->setPlainText("changed anyway");
        QVERIFY(form.saveEverything());
        select("Work");
        // No file appears in Summary's data folder or in docs itself, and Work's file is
        // unchanged.
        QVERIFY(QDir(docs() + "Summary/data").entryList(QDir::Files).isEmpty());
        QVERIFY(!QFile::exists(docs() + "ToDo.txt"));
        QCOMPARE(fileLines(docs() + "Work/data/ToDo.txt"), QStringList{"Order parts"});
    }

    void deletedEntryComesBackFromTheUndoBar_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("undo");
        QTest::addColumn<QString>("offer");
        // The undo bar's text says whether a project or a category was deleted.
        QTest::newRow("project, undone") << "Work" << true << "Deleted project 'Work'.";
        QTest::newRow("project, offer ran out") << "Work" << false << "Deleted project 'Work'.";
        QTest::newRow("category, undone") << "@School" << true << "Deleted category '@School'.";
    }
    void deletedEntryComesBackFromTheUndoBar()
    {
        QFETCH(QString, entry);
        QFETCH(bool, undo);
        QFETCH(QString, offer);
        put(entry, Today, {"Report"});
        put("Fun", Today, {"Kayak"});
        TForm1& form = start();
        const QStringList before = form.projectEntries();
        select(entry);
        form.topBar()->icon(TopBar::Notes)->click();
        // Unsaved notes typed just before the deletion must come back with the undo.
        QTest::keyClicks(form.notes()->edit(0), "typed just before");
        QTest::mouseClick(form.findChild<QPushButton*>("deleteProject"), Qt::LeftButton);
        // Nothing asked: the deletion can be taken back instead.
        QVERIFY(m_dialogs->confirmations.isEmpty());
        // The folder is gone from docs at once, the entry leaves the list and the first page is
        // shown, while other projects' files stay.
        QVERIFY(!QFileInfo::exists(docs() + entry));
        QVERIFY(!form.projectEntries().contains(entry));
        QCOMPARE(form.pgProject()->currentIndex(), 0);
        QVERIFY(QFile::exists(dayPath("Fun", Today)));
        UndoBar* bar = form.undoBar();
        QVERIFY(bar->isPending() && !bar->isHidden());
        QCOMPARE(bar->text(), offer);
        // Screenshots are taken for one row only, at the default size and at 1400 by 900.
        if (QTest::currentDataTag() == QLatin1String("project, undone")) {
            QVERIFY(Screenshot::save(form, "dayloom-undo.png"));
            form.resize(1400, 900);
            QVERIFY(Screenshot::save(form, "dayloom-undo-1400.png"));
        }

        if (undo) {
            // Undo restores the list as it was, selects the entry again and brings back both its
            // day page and the typed notes.
            bar->undoButton()->click();
            QVERIFY(bar->isHidden());
            QCOMPARE(form.projectEntries(), before);
            QCOMPARE(form.selectedProject(), entry);
            QCOMPARE(fileLines(dayPath(entry, Today)), QStringList{"Report"});
            QCOMPARE(fileLines(docs() + entry + "/data/ToDo.txt"), QStringList{"typed just before"});
            QCOMPARE(form.projectStrip().at(0)->memo1()->lines(), QStringList{"Report"});
        } else {
            // Settling ends the offer, and the folder stays gone.
            bar->settle();
            QVERIFY(bar->isHidden());
            QVERIFY(!QFileInfo::exists(docs() + entry));
        }
        // Either way no .deleted hold is left in docs.
        QVERIFY(!QFileInfo::exists(docs() + ".deleted"));
        QVERIFY(form.saveEverything());
        // The saved list holds the entry only when the deletion was undone.
        QCOMPARE(ProjectList::load(configDir()).entries.contains(entry), undo);
    }

    void aProjectThatCannotBeHeldIsDeletedAfterAsking_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("ok") << true;
        QTest::newRow("cancel") << false;
    }
    void aProjectThatCannotBeHeldIsDeletedAfterAsking()
    {
        QFETCH(bool, ok);
        put("Work", Today, {"Report"});
        // A file where the hold would go: nothing can be held there.
        QVERIFY(TextFile::writeLines(docs() + ".deleted", {"not a folder"}));
        TForm1& form = start();
        select("Work");
        m_dialogs->queueAnswer(ok ? Dialogs::Yes : Dialogs::No);
        QTest::mouseClick(form.findChild<QPushButton*>("deleteProject"), Qt::LeftButton);
        // Without a hold the deletion asks first. Yes removes the folder and the entry, No keeps
        // both, and no undo is offered either way.
        QCOMPARE(m_dialogs->confirmations,
                 QStringList{"Are you sure you want to delete this project? All project data will be deleted. "});
        QCOMPARE(QFileInfo::exists(docs() + "Work"), !ok);
        QCOMPARE(form.projectEntries().contains("Work"), !ok);
        QVERIFY(!form.undoBar()->isPending());
    }

    void aProjectHeldWhenTheProgramEndedComesBack()
    {
        put("Work", Today, {"Report"});
        QDir().mkpath(configDir());
        // The saved list already lacks Work, as it would after a deletion.
        ProjectList::save(configDir(), {"@Life", "Fun", "", "@School", "Math"});
        // What a program that died while the undo was on offer leaves on the disk.
        QVERIFY(ProjectFolders::holdProject(docs(), "Work", 1).slot);
        QVERIFY(!QFileInfo::exists(docs() + "Work"));
        QDir().mkpath(configDir());
        ProfileFile(configDir() + "application.ini").writeBool("Application", "RescheduleAtStart", false);
        // At start the held project goes back into the list and onto the disk, the saved list
        // matches, and the hold is gone.
        TForm1& form = startWindow();
        QCOMPARE(form.projectEntries(), QStringList({"@Life", "Work", "Fun", "", "@School", "Math"}));
        QCOMPARE(fileLines(dayPath("Work", Today)), QStringList{"Report"});
        QCOMPARE(ProjectList::load(configDir()).entries, form.projectEntries());
        QVERIFY(!QFileInfo::exists(docs() + ".deleted"));
    }

    void dayPagesAndNotesKeepTheirUndo()
    {
        put("Work", Today, {"Report"});
        TForm1& form = start();
        select("Work");
        ItemEdit* page = form.projectStrip().at(0)->memo1();
        page->setFocus();
        page->moveCursor(QTextCursor::End);
        QTest::keyClicks(page, " due");
        // The page saves itself a second after the last key; that must not cost the undo.
        QTRY_COMPARE(fileLines(dayPath("Work", Today)), QStringList{"Report due"});
        QTest::keyClick(page, Qt::Key_Z, Qt::ControlModifier);
        // Ctrl+Z after the autosave still restores the page's text.
        QCOMPARE(page->lines(), QStringList{"Report"});

        // "Clear Text" empties a note list the way typing would: Ctrl+Z brings it back.
        form.topBar()->icon(TopBar::Notes)->click();
        QPlainTextEdit* notes = form.notes()->edit(0);
        notes->setFocus();
        QTest::keyClicks(notes, "Call the plumber");
        m_dialogs->queueAnswer(Dialogs::Yes);
        QTest::mouseClick(form.findChild<QPushButton*>("clearText"), Qt::LeftButton);
        QCOMPARE(notes->toPlainText(), QString());
        notes->setFocus();
        QTest::keyClick(notes, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(notes->toPlainText(), QString("Call the plumber"));
    }

    void namesShowAsStored()
    {
        TForm1& form = start();
        ProjectListView* list = form.projectList();
        QStringList drawn;
        // Paints each row through the list's delegate onto a TextRecorder and joins the texts it
        // drew.
        for (int row = 0; row < list->count(); ++row) {
            TextRecorder device;
            QPainter painter(&device);
            QStyleOptionViewItem option;
            option.initFrom(list);
            option.rect = QRect(0, 0, 300, 26);
            list->itemDelegate()->paint(&painter, option, list->model()->index(row, 0));
            painter.end();
            drawn.append(device.texts.join(QString()));
        }
        // The blank separator draws no text, and names such as @Life are drawn unchanged.
        QCOMPARE(drawn, QStringList({"@Life", "Work", "Fun", "", "@School", "Math"}));
        // The time tracker's heading keeps the name as it is too.
        select("@Life");
        QCOMPARE(form.timeTracker()->findChild<QLabel*>("timeHeading")->text(), QString("@Life Time Tracker"));
    }

    void editCategories()
    {
        TForm1& form = start();
        select("Work");
        // Scripted before editProjectList, which opens the dialog modally.
        onDialog([](QDialog* d) {
            QCOMPARE(d->windowTitle(), QString("Edit Categories"));
            auto* text = d->findChild<QPlainTextEdit*>("projectsText");
            // The dialog shows the entries one per line.
            QCOMPARE(text->toPlainText(), QString("@Life\nWork\nFun\n\n@School\nMath"));
            text->setPlainText("@Home\nChores\n\n@Life\n  Work  \nTrips");
            d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
        });
        form.editProjectList();
        // Lines are saved as typed, padding included, and the selection still finds Work.
        QCOMPARE(fileLines(configDir() + "Projects.txt"),
                 QStringList({"@Home", "Chores", "", "@Life", "  Work  ", "Trips"}));
        QCOMPARE(form.projectEntries().size(), 6);
        QCOMPARE(form.selectedProject(), QString("Work"));

        // Unusable names keep the dialog open with the text as typed and the bad lines marked;
        // nothing is written until they are mended.
        QList<int> markedBlocks;
        bool stayedOpen = false;
        QString kept;
        QString afterMend;
        onDialog([&](QDialog* d) {
            auto* text = d->findChild<QPlainTextEdit*>("projectsText");
            text->setPlainText("@Home\na/b\nChores\n..");
            d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
            stayedOpen = d->isVisible();
            kept = text->toPlainText();
            for (const QTextEdit::ExtraSelection& mark : text->extraSelections())
                markedBlocks.append(mark.cursor.blockNumber());
            QVERIFY(Screenshot::save(*d, "dayloom-edit-categories-refused.png"));
            // The list file still has the six lines of the first edit.
            QCOMPARE(fileLines(configDir() + "Projects.txt").size(), 6);
            text->setPlainText("@Home\na-b\nChores\nTrips");
            // Changing the text clears the marks.
            QVERIFY(text->extraSelections().isEmpty());
            d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
            afterMend = d->isVisible() ? "open" : "closed";
        });
        form.editProjectList();
        QVERIFY(stayedOpen);
        QCOMPARE(kept, QString("@Home\na/b\nChores\n.."));
        QCOMPARE(markedBlocks, QList<int>({1, 3}));
        // The message lists the refused lines.
        QVERIFY(m_dialogs->messages.last().text.contains("a/b\n.."));
        QCOMPARE(afterMend, QString("closed"));
        QCOMPARE(fileLines(configDir() + "Projects.txt"), QStringList({"@Home", "a-b", "Chores", "Trips"}));

        // a blank text and Cancel leave the list as it is
        onDialog([](QDialog* d) {
            // A text of only blanks is saved, yet the list stays as it is.
            d->findChild<QPlainTextEdit*>("projectsText")->setPlainText("  \n");
            d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
        });
        form.editProjectList();
        // This body clicks no button, so the typed text is never saved.
        onDialog([](QDialog* d) { d->findChild<QPlainTextEdit*>("projectsText")->setPlainText("Gone"); });
        form.editProjectList();
        // The four lines of the mended edit are still in place.
        QCOMPARE(fileLines(configDir() + "Projects.txt").size(), 4);
        QCOMPARE(form.projectEntries().size(), 4);
    }

    void linksOpenOnlyWebAndMailAddresses()
    {
        UrlRecorder recorder;
        // All six schemes go to the recorder, so anything the notes page opens is caught here
        // instead of reaching the desktop.
        for (const char* scheme : {"http", "https", "mailto", "file", "ftp", "javascript"})
            QDesktopServices::setUrlHandler(scheme, &recorder, "open");
        TForm1& form = start();
        select("Work");
        form.topBar()->icon(TopBar::Notes)->click();
        NotesPage* notes = form.notes();
        notes->tabs()->setCurrentIndex(5);
        QPlainTextEdit* links = notes->edit(5);
        // Five lines: a padded https address, a blank line, a file URL, a mailto address and an
        // ftp URL.
        links->setPlainText("  https://example.org/a  \n\nfile:///etc/passwd\nmailto:ann@example.org\nftp://x.org");
        const auto openLine = [&](int line) {
            QTextCursor c(links->document()->findBlockByNumber(line));
            links->setTextCursor(c);
            notes->openLinkAtCaret();
        };
        // Tries every line; only the https and mailto lines may open.
        for (int line = 0; line < 5; ++line)
            openLine(line);
        // a double click opens the line it lands on
        const QRectF first = links->document()->documentLayout()->blockBoundingRect(links->document()->firstBlock());
        // Double-clicks inside the first block, which opens it a third time; that last entry is
        // dropped before the comparison.
        QTest::mouseDClick(links->viewport(), Qt::LeftButton, {}, QPoint(20, int(first.center().y())));
        // QTRY keeps polling until the third open is recorded.
        QTRY_COMPARE(recorder.opened.size(), 3);
        recorder.opened.removeLast();
        for (const char* scheme : {"http", "https", "mailto", "file", "ftp", "javascript"})
            QDesktopServices::unsetUrlHandler(scheme);
        QCOMPARE(recorder.opened, QList<QUrl>({QUrl("https://example.org/a"), QUrl("mailto:ann@example.org")}));
        // The refused ftp address is named in the status line.
        QVERIFY(status().contains("ftp://x.org"));
    }

    void backupLoadAndRebuild()
    {
        TForm1& form = start();
        form.loadProjectListFromBackup(); // no backup yet: nothing changes
        QCOMPARE(form.projectEntries().size(), 6);
        form.backupProjectList();
        // backupProjectList writes the current entries to ProjectsUserBackup.txt.
        QCOMPARE(fileLines(configDir() + "ProjectsUserBackup.txt"), form.projectEntries());
        QVERIFY(TextFile::writeLines(configDir() + "ProjectsUserBackup.txt", {"@Only", "Thing"}));
        form.loadProjectListFromBackup();
        // Loading from the backup replaces the entries and also writes Projects.txt.
        QCOMPARE(form.projectEntries(), QStringList({"@Only", "Thing"}));
        QCOMPARE(fileLines(configDir() + "Projects.txt"), QStringList({"@Only", "Thing"}));

        m_dialogs->queueAnswer(Dialogs::Yes);
        form.rebuildProjectList();
        QVERIFY(m_dialogs->confirmations.last().startsWith("This will rebuild the project list from found data."));
        const QStringList entries = form.projectEntries();
        // After Yes, rebuild keeps the current entries in front, adds names found on disk after
        // them and saves the result.
        QCOMPARE(entries.mid(0, 2), QStringList({"@Only", "Thing"}));
        for (const char* name : {"Journal", "Decision", "@Life", "@Only"})
            QVERIFY2(entries.mid(2).contains(QString(name)), name);
        QCOMPARE(ProjectList::load(configDir()).entries, entries);
    }
};

// QTEST_MAIN creates a full application, since these tests show widgets.
QTEST_MAIN(TestPlannerPages)

#include "tst_planner_pages.moc"

/*
 * Drives the planner's main window through its Time Track page with real clicks. The tests check
 * labels found by object name, the tracker's state, the files written under the documents folder,
 * and painted pixels, and save screenshots. startOnTrackPage turns off rescheduling at start,
 * opens the window, selects a project row and clicks the time-track icon, returning the page.
 * clickCell turns a day and a slot into a click at that cell's centre.
 */
#include "foundation/Clock.h"
#include "planner/core/PlannerLog.h"
#include "planner/core/TimeYearTable.h"
#include "planner/ui/PlannerStyle.h"
#include "planner/ui/ProjectListView.h"
#include "planner/ui/TForm1.h"
#include "planner/ui/TMyEdit.h"
#include "planner/ui/TfrmTimeTrack.h"
#include "planner/ui/TimeGridView.h"
#include "planner/ui/TopBar.h"
#include "platform/Dialogs.h"
#include "platform/ProfileFile.h"
#include "platform/StandardFolders.h"
#include "platform/TextFile.h"
#include "tests/planner/PlannerWindowFixture.h"
#include "tests/support/Screenshot.h"

#include <QApplication>
#include <QChartView>
#include <QDateEdit>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using namespace dayloom;
using namespace foundation;
using namespace platform;

using namespace PlannerDays;

namespace {
// The date init sets on the clock before every test.
const QDate Today(2024, 5, 8); // a Wednesday

QString label(QWidget* root, const char* name)
{
    auto* l = root->findChild<QLabel*>(name);
    // A missing label yields a <no name> text, so the comparison fails and shows which label was
    // absent.
    return l ? l->text() : QStringLiteral("<no %1>").arg(name);
}
} // namespace

// The "Time Track" page inside the planner's main window.
class TestPlannerTimePage : public QObject, private PlannerWindowFixture
{
    Q_OBJECT

    TfrmTimeTrack* startOnTrackPage(int projectRow = 1)
    {
        // The config folder must exist before the profile file can be written into it.
        QDir().mkpath(QFileInfo(configDir() + "application.ini").absolutePath());
        ProfileFile(configDir() + "application.ini").writeBool("Application", "RescheduleAtStart", false);
        startWindow();
        // Row 1 is the Work project and row 2 Family, as the checks below show.
        m_form->projectList()->setCurrentRow(projectRow);
        QTest::mouseClick(m_form->topBar()->icon(TopBar::TimeTrack), Qt::LeftButton);
        return m_form->timeTracker();
    }
    static void clickCell(TfrmTimeTrack* page, const QDate& day, int slot)
    {
        const int column = page->tracker().columnOf(day);
        // columnOf gives 0 for a day outside the grid; such a click would miss, so the helper
        // stops here.
        QVERIFY(column > 0);
        QTest::mouseClick(page->grid(), Qt::LeftButton, {}, page->grid()->cellRect(column, slot).center());
    }
    static void shoot(QWidget* w, const QString& name) { QVERIFY(Screenshot::save(*w, name)); }

private slots:
    void initTestCase() { prepareApplication(); }
    // Every test starts at 9:20 pm on Today, so a five-minute timer lands at 9:25 pm in slot 3.
    void init() { resetHome(QDateTime(Today, QTime(21, 20))); }
    void cleanup() { closeWindow(); }

    void timeTrackIconShowsTheGrid()
    {
        TfrmTimeTrack* page = startOnTrackPage();
        QCOMPARE(m_form->selectedProject(), "Work");
        QCOMPARE(m_form->trackedDataFolder(), docs() + "Work/data/");
        auto* pgTrack = m_form->findChild<QStackedWidget*>("pgTrack");
        QCOMPARE(pgTrack->currentWidget(), page);
        QVERIFY(page->isVisible());
        QCOMPARE(m_form->topBar()->heading(), "Work Track");
        QCOMPARE(label(page, "timeHeading"), "Work Time Tracker");
        QCOMPARE(label(page, "dateCaption"), "May 8, 2024");
        QCOMPARE(label(page, "gridHint"), "Click on a cell to log time, or start the timer");
        // May 31 less 30 days is May 1, the grid's first column.
        QCOMPARE(page->tracker().firstDay(), QDate(2024, 5, 1));
    }

    void clickingThreeCellsTotalsAndSaves()
    {
        TfrmTimeTrack* page = startOnTrackPage();
        const int offset = m_form->dateOffset();
        const QDate day(2024, 5, 6);
        for (int slot : {3, 4, 9})
            clickCell(page, day, slot);
        QCOMPARE(label(page, "dayHours"), "1.5 hours");
        QCOMPARE(label(page, "dayTotalCaption"), "May 6, 2024 Time Total: ");
        QCOMPARE(label(page, "noteCaption"), "May 6, 2024 Note");
        QVERIFY(label(page, "longDate").contains("Monday"));                // the locale's long date
        QCOMPARE(label(page, "average"), "30 day average : 0.1 hours/day"); // 1.5 / 30 = 0.05, rounded up
        // The hint names the last clicked slot, 9, which is 12 am to 12:30 am.
        QCOMPARE(label(page, "gridHint"), "12 am - 12:30 am");
        QCOMPARE(page->tracker().totalText(page->tracker().columnOf(day)), "1.5");
        // May 6, 2024 is row 127 (31 + 29 + 31 + 30 + 6 in a leap year); slots 3 and 4 are cells
        // 13 and 14 and slot 9 is cell 19; a missing file gives 200 empty lines, so at(127) stays
        // in range and the check fails on the contents.
        const QStringList row =
            TextFile::readLines(docs() + "Work/data/2024-time.txt").value_or(QStringList(200)).at(127).split(u',');
        QCOMPARE(row.mid(0, 3), QStringList({"\"May 6\"", "\"May 6\"", "1.5"}));
        QCOMPARE(row.mid(13, 2), QStringList({"*", "*"}));
        QCOMPARE(row.at(19), "*");
        // The date picker shows the clicked day; the week strip stays where it was.
        QCOMPARE(m_form->topBar()->datePicker()->date(), day);
        QCOMPARE(m_form->dateOffset(), offset);
        QCOMPARE(m_form->projectStrip().at(0)->document().date(), Today);
        // The span total over the last 30 days counts the clicked day.
        QCOMPARE(page->findChild<QLineEdit*>("spanTotal")->text(), "1.5 hours");
    }

    void anotherProjectShowsItsOwnEmptyGrid()
    {
        TfrmTimeTrack* page = startOnTrackPage();
        clickCell(page, Today, 5);
        const int column = page->tracker().columnOf(Today);
        QVERIFY(page->tracker().isMarked(column, 5));
        // Selecting Family reloads the tracker from that project's data folder over the same
        // dates, so the same column is empty.
        m_form->projectList()->setCurrentRow(2);
        QCOMPARE(m_form->selectedProject(), "Family");
        QCOMPARE(page->tracker().dataFolder(), docs() + "Family/data/");
        QVERIFY(!page->tracker().isMarked(column, 5));
        QCOMPARE(page->tracker().totalText(column), QString());
        QVERIFY(!QFile::exists(docs() + "Family/data/2024-time.txt"));
    }

    void datePickerLoadsTheMonth()
    {
        TfrmTimeTrack* page = startOnTrackPage();
        // Picking December 20 starts the grid on December 1, with January 2025 in its last
        // columns.
        m_form->topBar()->datePicker()->setDate(QDate(2024, 12, 20));
        QCOMPARE(page->tracker().firstDay(), QDate(2024, 12, 1));
        QCOMPARE(label(page, "dateCaption"), "December 20, 2024");
        // The last columns are January 2025, kept in that year's table.
        clickCell(page, QDate(2025, 1, 2), 1);
        QVERIFY(QFile::exists(docs() + "Work/data/2025-time.txt"));
        QVERIFY(!QFile::exists(docs() + "Work/data/2024-time.txt"));
    }

    void notesAreKeptPerDay()
    {
        TfrmTimeTrack* page = startOnTrackPage();
        auto* memo = page->findChild<QPlainTextEdit*>("activityNotes");
        clickCell(page, QDate(2024, 5, 6), 1);
        // Typing goes to the memo that has focus, so the text becomes May 6's note.
        memo->setFocus();
        QTest::keyClicks(memo, "Drafted the plan");
        // Clicking another day saves May 6's note file and clears the memo for May 7.
        clickCell(page, QDate(2024, 5, 7), 1);
        QCOMPARE(TextFile::read(docs() + "Work/data/Y2024M5D6-note.txt").value_or("<missing>"), "Drafted the plan");
        QCOMPARE(memo->toPlainText(), QString());
        // Clicking May 6 again, in any slot, brings its note back.
        clickCell(page, QDate(2024, 5, 6), 2);
        QCOMPARE(memo->toPlainText(), "Drafted the plan");
    }

    void timerButtonAndDayPageTimerMarkTheSlot()
    {
        TfrmTimeTrack* page = startOnTrackPage();
        auto* button = page->findChild<QPushButton*>("timerButton");
        QCOMPARE(button->text(), "Start Timer");
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(page->timer().isRunning());
        QCOMPARE(button->text(), "Stop timer");
        for (int s = 0; s < 300; ++s) {
            // Each tick is preceded by moving the clock on one second, so after 300 ticks it reads
            // 9:25 pm.
            m_clock->set(m_clock->now().addSecs(1));
            page->tick();
        }
        QCOMPARE(label(page, "runningTime"), "Time: 00:05:00");
        QVERIFY(page->tracker().isMarked(page->tracker().columnOf(Today), 3)); // 9:25 pm
        // The marked half hour counts in the day's total without a click.
        QCOMPARE(label(page, "dayHours"), "0.5 hours");
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!page->timer().isRunning());
        QCOMPARE(button->text(), "Start timer");

        // The day page's timer drives the tracker too.
        QTest::mouseClick(m_form->topBar()->icon(TopBar::ToDo), Qt::LeftButton);
        TMyEdit* day = m_form->projectStrip().at(0);
        // The day page's start, pause and stop act on the page's one timer, and a second
        // pauseTimer resumes it.
        day->startTimer();
        QVERIFY(page->timer().isRunning());
        day->pauseTimer();
        QVERIFY(page->timer().isPaused());
        day->pauseTimer();
        QVERIFY(page->timer().isTicking());
        day->stopTimer();
        QVERIFY(!page->timer().isRunning());
    }

    void graphShowsWeekdayAverages()
    {
        TfrmTimeTrack* page = startOnTrackPage();
        clickCell(page, QDate(2024, 5, 6), 1); // a Monday
        clickCell(page, QDate(2024, 5, 6), 2);
        clickCell(page, QDate(2024, 5, 6), 3);
        // May 9 is a Thursday, and slot 20 adds half an hour to it.
        clickCell(page, QDate(2024, 5, 9), 20);
        clickCell(page, QDate(2024, 5, 13), 1); // the Monday after
        shoot(page, "time-grid.png");
        QTest::mouseClick(page->findChild<QPushButton*>("graphButton"), Qt::LeftButton);
        QCOMPARE(page->pages()->currentIndex(), 1);
        QVERIFY(page->chartView()->isVisible());
        // The chart covers the 30 days up to the last clicked day, May 13.
        QCOMPARE(label(page, "chartRange"), "Apr 13 - May 13");
        const std::array<double, 7> values = page->chartValues();
        QCOMPARE(values[0], 1.0); // (1.5 + 0.5) / 2
        QCOMPARE(values[3], 0.5);
        QCOMPARE(values[1], 0.0);
        shoot(page, "time-graph.png");
        QTest::mouseClick(page->findChild<QPushButton*>("chartButton"), Qt::LeftButton);
        QCOMPARE(page->pages()->currentIndex(), 0);
    }

    void failedSaveSaysSoAndKeepsTheProject()
    {
        TfrmTimeTrack* page = startOnTrackPage();
        // The data folder turns into a file: nothing can be written in it.
        QVERIFY(QDir(docs() + "Work/data").removeRecursively());
        // A file named data now stands where the folder was.
        QVERIFY(TextFile::write(docs() + "Work/data", "in the way"));
        clickCell(page, Today, 7);
        QVERIFY(page->tracker().isMarked(page->tracker().columnOf(Today), 7));
        // The failure raises a message whose first line names the file, logs an error and shows a
        // problem label, while the mark stays in memory.
        QVERIFY(!m_dialogs->messages.isEmpty());
        QCOMPARE(m_dialogs->messages.last().text.section(u'\n', 0, 0),
                 "Could not save: " + docs() + "Work/data/2024-time.txt");
        QVERIFY(m_form->log().entries().first().contains(">>>Error Chart.Save " + docs() + "Work/data/"));
        QVERIFY(label(page, "trackProblem").startsWith("Could not save: "));
        // Another project is refused while the marks cannot be written; then it saves.
        m_form->projectList()->setCurrentRow(2);
        // The switch is refused while the pending marks can't be written.
        QCOMPARE(m_form->selectedProject(), "Work");
        QVERIFY(QFile::remove(docs() + "Work/data"));
        QVERIFY(QDir().mkpath(docs() + "Work/data"));
        // With the folder back, the same switch first saves the marks and then moves on to Family.
        m_form->projectList()->setCurrentRow(2);
        QCOMPARE(m_form->selectedProject(), "Family");
        // Row Today.dayOfYear() of the file holds the slot 7 mark.
        QVERIFY(TextFile::readLines(docs() + "Work/data/2024-time.txt")
                    .value_or(QStringList(200))
                    .at(Today.dayOfYear())
                    .contains(",*,"));
    }

    void gridPaintsMarksDaysAndMidnight()
    {
        TfrmTimeTrack* page = startOnTrackPage();
        const QDate monday(2024, 5, 13);
        clickCell(page, monday, 12);
        TimeGridView* grid = page->grid();
        // The grid is grabbed into an image so that pixels can be checked at cell positions.
        const QImage image = grid->grab().toImage();
        const auto colourAt = [&](const QDate& day, int slot, QPoint offset = {}) {
            const QRect cell = grid->cellRect(page->tracker().columnOf(day), slot);
            return image.pixelColor(cell.center() + offset).rgb();
        };
        // A marked cell is filled with the mark colour.
        QCOMPARE(colourAt(monday, 12), QColor(145, 200, 255).rgb());
        QCOMPARE(colourAt(QDate(2024, 5, 1), 20), QColor(247, 247, 247).rgb()); // column 1 is odd
        QCOMPARE(colourAt(QDate(2024, 5, 2), 20), QColor(Qt::white).rgb());
        // The selected day is framed in red; Mondays and today get a silver line at the left.
        const QRect selected = grid->cellRect(page->tracker().columnOf(monday), 30);
        // The red frame covers the cell's left edge and the pixel just past its right edge.
        QCOMPARE(image.pixelColor(selected.left(), selected.center().y()).rgb(), QColor(Qt::red).rgb());
        QCOMPARE(image.pixelColor(selected.right() + 1, selected.center().y()).rgb(), QColor(Qt::red).rgb());
        const QRect tuesday = grid->cellRect(page->tracker().columnOf(QDate(2024, 5, 21)), 30);
        // A Tuesday's left edge gets the ordinary column line, and a Monday's gets the silver one.
        QCOMPARE(image.pixelColor(tuesday.left(), tuesday.center().y()).rgb(), QColor(226, 230, 234).rgb());
        const QRect nextMonday = grid->cellRect(page->tracker().columnOf(QDate(2024, 5, 20)), 30);
        QCOMPARE(image.pixelColor(nextMonday.left(), nextMonday.center().y()).rgb(), QColor(192, 192, 192).rgb());
        // The line between 11:30 pm and 12 am runs across the days.
        const QRect midnight = grid->cellRect(page->tracker().columnOf(QDate(2024, 5, 21)), 9);
        // The pixel just above slot 9, 12 am, belongs to the midnight line.
        QCOMPARE(image.pixelColor(midnight.center().x(), midnight.top() - 1).rgb(), QColor(0, 64, 128).rgb());
    }

    void looksRightAtBothSizes()
    {
        TfrmTimeTrack* page = startOnTrackPage();
        clickCell(page, Today, 1);
        m_form->resize(1280, 800);
        QApplication::processEvents();
        // At 1280 by 800 the grid still gets at least its minimum width.
        QVERIFY(page->grid()->width() >= page->grid()->minimumSizeHint().width());
        shoot(m_form.get(), "time-window-1280.png");
        m_form->resize(1400, 900);
        QApplication::processEvents();
        shoot(m_form.get(), "time-window-1400.png");
        // The grid's bottom row fits inside the page.
        QVERIFY(page->grid()->geometry().bottom() < page->height());
    }
};

QTEST_MAIN(TestPlannerTimePage)

#include "tst_planner_timepage.moc"

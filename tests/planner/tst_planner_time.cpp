/*
 * Exercises the planner's time tracking. TimeSlots maps clock times to 48 half-hour slots starting
 * at 8 pm. TimeYearTable holds one year as text: a header line plus 366 day rows. TimeTracker
 * shows a grid of days on top of those yearly tables, writes a year's file when a slot is marked,
 * and keeps one note file per day. TrackerTimer counts seconds and asks for a mark every five
 * minutes; runTimer drives it on a pinned Clock so the marks land at known times.
 */
#include "foundation/Clock.h"
#include "planner/core/PlannerLog.h"
#include "planner/core/TimeSlots.h"
#include "planner/core/TimeTracker.h"
#include "planner/core/TimeYearTable.h"
#include "planner/core/TrackerTimer.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace dayloom;
using namespace foundation;
using namespace platform;

using namespace dayloom;

namespace {
// A file that can't be read gives the single line <missing>, so a comparison fails instead of
// matching an empty list.
QStringList fileLines(const QString& path)
{
    return TextFile::readLines(path).value_or(QStringList{"<missing>"});
}

// Runs the timer second by second on the pinned clock from start, marking as the window does.
void runTimer(TimeTracker& tracker, TrackerTimer& timer, const QDateTime& start, int seconds)
{
    // Before each tick the clock is pinned to start plus s, so markNow sees the same moment the
    // timer counted; a failing QVERIFY here only returns from this helper.
    for (int s = 1; s <= seconds; ++s) {
        const QDateTime now = start.addSecs(s);
        Clock::setNow([now] { return now; });
        if (timer.tick())
            QVERIFY(tracker.markNow(Clock::now()).ok());
    }
}
} // namespace

class TestPlannerTime : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // The Work project's data folder inside a temporary folder that init recreates, so every test
    // starts with an empty folder.
    QString m_data;
    PlannerLog m_log;

    void writeTable(int year, const QStringList& lines)
    {
        QVERIFY(TextFile::writeLines(m_data + TimeYearTable::fileName(year), lines));
    }
    // A table whose given days hold the given hours.
    void writeHours(int year, const QList<std::pair<QDate, QString>>& days)
    {
        // A new table has no hours on any day; only the given days' hours cells are filled, and
        // then the whole year is written.
        TimeYearTable t(year);
        for (const auto& [day, hours] : days)
            t.setCell(TimeYearTable::rowOf(day), TimeYearTable::HoursColumn, hours);
        writeTable(year, t.toLines());
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_data = m_dir->path() + "/Work/data/";
        QDir().mkpath(m_data);
    }
    // Clears the pinned time so later tests don't inherit it.
    void cleanup() { Clock::setNow({}); }

    void slotOfTime_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("slot");
        // The rows pin the slot edges: a time exactly on the half hour stays in the half that ends
        // there, 8 pm opens slot 1, midnight opens slot 9, noon is slot 33 and 7:59 pm falls in
        // the last slot, 48.
        QTest::newRow("8 pm") << QTime(20, 0) << 1;
        QTest::newRow("half past eight is still the first half") << QTime(20, 30) << 1;
        QTest::newRow("8:31 pm") << QTime(20, 31) << 2;
        QTest::newRow("9:25 pm") << QTime(21, 25) << 3;
        QTest::newRow("9:26 pm") << QTime(21, 26) << 3;
        QTest::newRow("9:30 pm") << QTime(21, 30) << 3;
        QTest::newRow("9:31 pm") << QTime(21, 31) << 4;
        QTest::newRow("11:59 pm") << QTime(23, 59) << 8;
        QTest::newRow("midnight") << QTime(0, 0) << 9;
        QTest::newRow("12:31 am") << QTime(0, 31) << 10;
        QTest::newRow("noon") << QTime(12, 0) << 33;
        QTest::newRow("7:59 pm") << QTime(19, 59) << 48;
    }
    void slotOfTime()
    {
        QFETCH(QTime, time);
        QFETCH(int, slot);
        QCOMPARE(TimeSlots::slotOf(time), slot);
    }

    void captionsAndLabels()
    {
        QStringList captions;
        // Slot 49, one past the last, is included to show that it has an empty caption.
        for (int s = 1; s <= 49; ++s)
            captions.append(TimeSlots::caption(s));
        // Captions from 8 pm through 12:30 am leave out :00 on the hour (8 pm, 12 am), while those
        // from 1 am on write it (1:00 am).
        QCOMPARE(captions.mid(0, 12), QStringList({"8 pm", "8:30 pm", "9 pm", "9:30 pm", "10 pm", "10:30 pm", "11 pm",
                                                   "11:30 pm", "12 am", "12:30 am", "1:00 am", "1:30 am"}));
        QCOMPARE(captions.mid(30, 5), QStringList({"11:00 am", "11:30 am", "12:00 pm", "12:30 pm", "1:00 pm"}));
        QCOMPARE(captions.mid(46), QStringList({"7:00 pm", "7:30 pm", ""}));
        QStringList labels;
        for (int h = 1; h <= 24; ++h)
            labels.append(TimeSlots::hourLabel(h));
        // Hour labels are padded to two characters, so single-digit hours get a leading space.
        QCOMPARE(labels.mid(0, 7), QStringList({" 8 pm", " 9 pm", "10 pm", "11 pm", "12 am", " 1 am", " 2 am"}));
        QCOMPARE(labels.mid(14, 4), QStringList({"10 am", "11 am", "12 pm", " 1 pm"}));
        QCOMPARE(labels.last(), QStringLiteral(" 7 pm"));
    }

    void newTableLayout()
    {
        const QStringList lines = TimeYearTable(2011).toLines();
        // One header line plus a row for each of 366 day numbers.
        QCOMPARE(lines.size(), 367);
        // Five names and 54 more commas make 59 cells, the width every day row shares.
        QCOMPARE(lines.at(0), "Date,Farenheit,Celsius,BarHeight,Time" + QString(54, u','));
        QCOMPARE(lines.at(1), "\"January 1\"" + QString(58, u','));
        // Row numbers are days of the year: September 13, 2011 is day 256 (243 days through August
        // plus 13).
        QCOMPARE(lines.at(256), "\"September 13\"" + QString(58, u','));
        // A non-leap year's row 366 names the next January 1, as a new table always did.
        QCOMPARE(lines.at(366), "\"January 1\"" + QString(58, u','));
    }

    void rowAfterMarkingThreeSlots()
    {
        TimeTracker tracker(m_log);
        QVERIFY(tracker.load(m_data, QDate(2011, 9, 13)).ok());
        // The grid starts on the month's last day less 30: September 30 minus 30 days is August
        // 31, so September 13 falls in column 14.
        QCOMPARE(tracker.firstDay(), QDate(2011, 8, 31));
        const int column = tracker.columnOf(QDate(2011, 9, 13));
        QCOMPARE(column, 14);
        for (int slot : {1, 2, 4})
            QVERIFY(tracker.click(column, slot).ok());
        QCOMPARE(tracker.totalText(column), "1.5");
        QCOMPARE(tracker.selectedDay(), QDate(2011, 9, 13));
        const QStringList lines = fileLines(m_data + "2011-time.txt");
        QCOMPARE(lines.size(), 367);
        // Cells 0 to 2 hold the full date, the short date and the hours, and cells 3 to 10 stay
        // empty; slot n is cell n + 10, so slots 1, 2 and 4 fill cells 11, 12 and 14.
        QCOMPARE(lines.at(256), "\"September 13\",\"Sep 13\",1.5" + QString(8, u',') + ",*,*,,*" + QString(44, u','));
        // A second click empties the slot and the total follows.
        QVERIFY(tracker.click(column, 2).ok());
        QCOMPARE(tracker.totalText(column), "1.0");
        QVERIFY(!tracker.isMarked(column, 2));
        QVERIFY(tracker.isMarked(column, 4));
    }

    void damagedTablesAreMended_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("markedRow");     // a row whose slot 5 is marked in the file
        QTest::addColumn<double>("hoursOfRow"); // the hours read from that row
        QTest::addColumn<int>("extraLines");
        QStringList day = {"\"January 2\"", "", "2.5"};
        // Eight empty cells fill columns 3 to 10, so the 48 slot cells start at column 11 and
        // index 4 is slot 5.
        day.append(QStringList(8, QString()));
        QStringList slotCells(48);
        slotCells[4] = "*";
        const QString goodRow = (day + slotCells).join(u',');
        QTest::newRow("fewer rows") << QStringList{"Date", "x", goodRow} << 2 << 2.5 << 0;
        // A row that ends at slot 5's cell: the 13 commas after the hours put the star in cell 15,
        // which is slot 5.
        QTest::newRow("short row") << QStringList{"Date", "x", "\"January 2\",,2.5,,,,,,,,,,,,,*"} << 2 << 2.5 << 0;
        QStringList more(400, QStringLiteral("junk"));
        more[2] = goodRow;
        // 400 lines: the 33 past the table's 367 are kept as extra lines rather than read as days.
        QTest::newRow("more rows kept as they are") << more << 2 << 2.5 << 33;
        // Hours that don't read as a usable number give no value, so value_or(0) yields 0, while
        // the slot mark is still read.
        QTest::newRow("junk hours count as none")
            << QStringList{"Date", "x", "\"January 2\",,abc,,,,,,,,,,,,,*"} << 2 << 0.0 << 0;
        QTest::newRow("negative hours count as none")
            << QStringList{"Date", "x", "\"January 2\",,-3,,,,,,,,,,,,,*"} << 2 << 0.0 << 0;
        QTest::newRow("impossible hours count as none")
            << QStringList{"Date", "x", "\"January 2\",,1e308,,,,,,,,,,,,,*"} << 2 << 0.0 << 0;
        // The quotes keep the comma inside the hours cell, and the comma decimal reads as 2.5.
        QTest::newRow("comma decimal read")
            << QStringList{"Date", "x", "\"January 2\",,\"2,5\",,,,,,,,,,,,,*"} << 2 << 2.5 << 0;
        // A row with 100000 extra cells is cut back within MaxColumns and keeps its marked slot.
        QTest::newRow("enormous line cut")
            << QStringList{"Date", "x", "\"January 2\",,2.5,,,,,,,,,,,,,*" + QString(100000, u',')} << 2 << 2.5 << 0;
        QTest::newRow("binary junk") << QStringList{QString::fromLatin1("\x01\x02\"\"\"", 5), "x",
                                                    "\"January 2\",,2.5,,,,,,,,,,,,,*"}
                                     << 2 << 2.5 << 0;
    }
    void damagedTablesAreMended()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, markedRow);
        QFETCH(double, hoursOfRow);
        QFETCH(int, extraLines);
        QStringList problems;
        const TimeYearTable table = TimeYearTable::fromLines(2011, lines, &problems);
        // Whatever the input, the mended table's width lies between the normal column count and
        // the cap.
        QVERIFY(table.width() >= TimeYearTable::Columns && table.width() <= TimeYearTable::MaxColumns);
        QVERIFY(table.isMarked(markedRow, 5));
        QCOMPARE(table.hours(markedRow).value_or(0), hoursOfRow);
        QCOMPARE(table.extraLines().size(), extraLines);
        if (lines.size() <= 300)
            QCOMPARE(table.cell(300, 0), "October 27"); // a missing row starts with its day
        // Saved and read again, the mended table stays as it is.
        const QStringList saved = table.toLines();
        // Saving writes the normal rows plus any kept extra lines, and reading that back gives an
        // equal table.
        QCOMPARE(saved.size(), TimeYearTable::Rows + extraLines);
        QCOMPARE(TimeYearTable::fromLines(2011, saved), table);
        // Any input whose line count differs from Rows must report at least one problem.
        if (lines.size() != TimeYearTable::Rows)
            QVERIFY(!problems.isEmpty());
    }

    void markingADamagedTableKeepsWhatItHeld()
    {
        QStringList lines(400, QStringLiteral("tail"));
        lines[0] = "Date";
        // Row 2 is short and carries a text in a later cell; row 3 is "tail", a day row whose
        // first cell is junk.
        lines[2] = "\"January 2\",,2.5,,,,,,,,,,,,,*,,,,,,\"keep me\"";
        writeTable(2011, lines);
        TimeTracker tracker(m_log);
        QVERIFY(tracker.load(m_data, QDate(2011, 1, 20)).ok());
        // A January date starts the grid on January 1, so column 3 is January 3.
        QCOMPARE(tracker.dayOf(3), QDate(2011, 1, 3));
        QVERIFY(tracker.click(3, 1).ok());
        const QStringList saved = fileLines(m_data + "2011-time.txt");
        QCOMPARE(saved.size(), 400);
        QCOMPARE(saved.last(), "tail");
        QVERIFY(saved.at(2).contains("keep me"));
        QVERIFY(saved.at(2).contains(",*,"));
        // The mark fills row 3's short date and hours but keeps its junk first cell, and row 2's
        // text and the 33 tail lines survive the save.
        QVERIFY(saved.at(3).startsWith("tail,\"Jan 3\",0.5,")); // a junk first cell stays
    }

    void unreadableTableIsNeverOverwritten()
    {
        const QString path = m_data + "2011-time.txt";
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // A 9 MB file makes the table unreadable; the tracker still loads without error.
            QVERIFY(f.resize(9 * 1024 * 1024));
        }
        TimeTracker tracker(m_log);
        QVERIFY(tracker.load(m_data, QDate(2011, 3, 5)).ok());
        QVERIFY(!tracker.isMarked(5, 1));
        // The click fails with the file's path and the file keeps its size, so what it held is not
        // replaced.
        const SaveResult r = tracker.click(5, 1);
        QVERIFY(!r.ok());
        QCOMPARE(r.Path, path);
        QCOMPARE(QFileInfo(path).size(), qint64(9 * 1024 * 1024));
    }

    void gridAcrossNewYearUsesEachYearsTable()
    {
        writeHours(2027, {{QDate(2027, 1, 1), "3.0"}});
        TimeTracker tracker(m_log);
        QVERIFY(tracker.load(m_data, QDate(2026, 12, 13)).ok());
        // December 31 less 30 days is December 1, so column 32 is January 1, 2027, read from the
        // 2027 table.
        QCOMPARE(tracker.firstDay(), QDate(2026, 12, 1));
        QCOMPARE(tracker.dayOf(32), QDate(2027, 1, 1));
        QCOMPARE(tracker.totalText(32), "3.0");
        // Column 33 is January 2, 2027, and its mark goes to row 2 of the 2027 file.
        QVERIFY(tracker.click(33, 9).ok()); // January 2, 2027, 12 am
        const QStringList next = fileLines(m_data + "2027-time.txt");
        QVERIFY(next.at(2).startsWith("\"January 2\",\"Jan 2\",0.5,"));
        // Only a year that gets a mark is written; the 2026 file appears once a December day is
        // clicked.
        QVERIFY(!QFile::exists(m_data + "2026-time.txt")); // nothing marked in 2026
        QVERIFY(tracker.click(1, 9).ok());
        const QStringList december = fileLines(m_data + "2026-time.txt");
        // December 1, 2026 is day 335, while row 2 of the 2026 file stays an unmarked January 2:
        // the 2027 mark did not go into the same rows of the other year.
        QVERIFY(december.at(335).startsWith("\"December 1\",\"Dec 1\",0.5,"));
        QVERIFY(december.at(2).startsWith("\"January 2\","));
        QVERIFY(!december.at(2).contains(u'*'));
    }

    // The grid of a January date starts on January 1 (the month's last day less 30), so no
    // December column shows then; what looks back into December (the 30-day average, the
    // weekday chart) reads last year's table, never the same rows of this year's.
    void januaryCountsLastDecemberFromItsOwnTable()
    {
        const QDate lastDecember(2026, 12, 20);
        writeHours(2026, {{lastDecember, "3.0"}});
        writeHours(2027, {{QDate(2027, 12, 20), "7.5"}, {QDate(2027, 1, 4), "1.5"}});
        TimeTracker tracker(m_log);
        QVERIFY(tracker.load(m_data, QDate(2027, 1, 5)).ok());
        QCOMPARE(tracker.firstDay(), QDate(2027, 1, 1));
        QCOMPARE(tracker.columnOf(lastDecember), 0);
        // The average sums the 31 days up to the given day and divides by 30: December 6 to
        // January 5 holds 3.0 plus 1.5, and 2027's December 20 (7.5) is not counted.
        QCOMPARE(tracker.thirtyDayAverage(QDate(2027, 1, 5)), (3.0 + 1.5) / 30);
        QCOMPARE(tracker.weekdayAverages(QDate(2027, 1, 5))[lastDecember.dayOfWeek() - 1], 3.0);
        QCOMPARE(tracker.dayHours(lastDecember), 3.0);
    }

    void spanTotals_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<double>("total");
        // The tables hold 1.0 and 1.5 on the last two days of 2026 and 2.0 on each of the first
        // two days of 2027; a span includes both ends, a reversed span gives 0, and years without
        // a file add nothing.
        QTest::newRow("across New Year") << QDate(2026, 12, 31) << QDate(2027, 1, 1) << 3.5;
        QTest::newRow("whole span") << QDate(2026, 12, 1) << QDate(2027, 1, 31) << 6.5;
        QTest::newRow("one day") << QDate(2027, 1, 2) << QDate(2027, 1, 2) << 2.0;
        QTest::newRow("reversed") << QDate(2027, 1, 2) << QDate(2026, 12, 1) << 0.0;
        QTest::newRow("years without files") << QDate(1990, 1, 1) << QDate(2030, 12, 31) << 6.5;
    }
    void spanTotals()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(double, total);
        writeHours(2026, {{QDate(2026, 12, 30), "1.0"}, {QDate(2026, 12, 31), "1.5"}});
        writeHours(2027, {{QDate(2027, 1, 1), "2.0"}, {QDate(2027, 1, 2), "2.0"}});
        TimeTracker tracker(m_log);
        QVERIFY(tracker.load(m_data, QDate(2027, 1, 10)).ok());
        QCOMPARE(tracker.spanTotal(from, to), total);
    }

    void thirtyDayAverageSumsThirtyOneDays()
    {
        QList<std::pair<QDate, QString>> days;
        // d runs to 31, so April 1 gets an hour too.
        for (int d = 0; d <= 31; ++d)
            days.append({QDate(2011, 3, 1).addDays(d), "1.0"});
        writeHours(2011, days);
        TimeTracker tracker(m_log);
        QVERIFY(tracker.load(m_data, QDate(2011, 3, 31)).ok());
        // March 1..31 hold one hour each, April 1 too but it lies after the day.
        QCOMPARE(tracker.thirtyDayAverage(QDate(2011, 3, 31)), 31.0 / 30);
    }

    void weekdayAverages()
    {
        // 2011-09-12 is a Monday.
        writeHours(2011, {{QDate(2011, 9, 12), "2.0"},
                          {QDate(2011, 9, 5), "1.0"},
                          {QDate(2011, 8, 29), "junk"},
                          {QDate(2011, 9, 13), "0.0"},
                          {QDate(2011, 9, 6), "3.0"},
                          {QDate(2011, 9, 14), "5.0"},   // after the day
                          {QDate(2011, 8, 12), "4.0"}}); // Friday, 31 days before
        TimeTracker tracker(m_log);
        QVERIFY(tracker.load(m_data, QDate(2011, 9, 13)).ok());
        const std::array<double, 7> averages = tracker.weekdayAverages(QDate(2011, 9, 13));
        // Only days up to the given day and inside its window count, and a day counts whenever its
        // cell holds a number; Mondays give (2.0 + 1.0) / 2 = 1.5, so the junk cell on August 29
        // is not counted as a day.
        QCOMPARE(averages[0], 1.5);
        QCOMPARE(averages[1], 1.5); // 3.0 and 0.0: a stored zero counts
        // Wednesday's only value is the day after, and Friday's lies before the window, so both
        // averages are 0.
        QCOMPARE(averages[2], 0.0);
        QCOMPARE(averages[4], 0.0);
    }

    void timerMarksEveryFiveMinutes_data()
    {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<int>("slot");
        // The first mark comes 300 seconds after start, in the slot holding that moment: 9:25 pm
        // and 9:26 pm fall in slot 3 and 9:31 pm in slot 4.
        QTest::newRow("first mark at 9:25 pm") << QTime(21, 20) << 3;
        QTest::newRow("first mark at 9:26 pm") << QTime(21, 21) << 3;
        QTest::newRow("first mark at 9:31 pm") << QTime(21, 26) << 4;
    }
    void timerMarksEveryFiveMinutes()
    {
        QFETCH(QTime, start);
        QFETCH(int, slot);
        const QDateTime begin(QDate(2011, 9, 13), start);
        TimeTracker tracker(m_log);
        QVERIFY(tracker.load(m_data, begin.date()).ok());
        TrackerTimer timer;
        timer.start();
        const int column = tracker.columnOf(begin.date());
        // After 299 seconds nothing is marked and no file exists yet.
        runTimer(tracker, timer, begin, 299);
        for (int s = 1; s <= 48; ++s)
            QVERIFY(!tracker.isMarked(column, s));
        QVERIFY(!QFile::exists(m_data + "2011-time.txt"));
        // The 300th second makes tick return true, and runTimer marks the slot.
        runTimer(tracker, timer, begin.addSecs(299), 1);
        QVERIFY(tracker.isMarked(column, slot));
        const QStringList row = fileLines(m_data + "2011-time.txt").at(256).split(u',');
        // Slot n is cell n + 10 of row 256, September 13.
        QCOMPARE(row.at(slot + 10), "*");
        QCOMPARE(timer.caption(), "Time: 00:05:00");
        // The day's total counts the timer's half hour as a click would.
        QCOMPARE(tracker.totalText(column), "0.5");
        QCOMPARE(row.at(2), "0.5");
    }

    void timerAcrossNewYear()
    {
        const QDateTime begin(QDate(2026, 12, 31), QTime(23, 58));
        TimeTracker tracker(m_log);
        QVERIFY(tracker.load(m_data, begin.date()).ok());
        TrackerTimer timer;
        timer.start();
        runTimer(tracker, timer, begin, 600); // marks at 0:03 and 0:08 of January 1
        // Both marks fall on January 1, 2027 in slot 9 (12 am), so the 2026 file is never written
        // and the star sits in cell 19 of row 1 of the 2027 file.
        QVERIFY(!QFile::exists(m_data + "2026-time.txt"));
        const QStringList row = fileLines(m_data + "2027-time.txt").at(1).split(u',');
        QCOMPARE(row.at(9 + 10), "*");
        // row.mid(11) is the 48 slot cells; the second mark lands in the already marked slot and
        // adds no star.
        QCOMPARE(row.mid(11).count("*"), 1);
        // Loaded again on the new day, the grid shows the mark in January's column.
        QVERIFY(tracker.load(m_data, QDate(2027, 1, 1)).ok());
        QVERIFY(tracker.isMarked(tracker.columnOf(QDate(2027, 1, 1)), 9));
    }

    void timerStartPauseStop()
    {
        TrackerTimer timer;
        // A timer that was never started doesn't tick.
        QVERIFY(!timer.tick());
        timer.start();
        // 3723 ticks are 1 hour, 2 minutes and 3 seconds.
        for (int i = 0; i < 3723; ++i)
            timer.tick();
        QCOMPARE(timer.caption(), "Time: 01:02:03");
        timer.pause();
        // A paused timer ignores ticks and keeps its count.
        QVERIFY(!timer.tick());
        QCOMPARE(timer.seconds(), 3723);
        timer.start(); // a paused timer goes on
        QVERIFY(timer.isTicking());
        timer.tick();
        QCOMPARE(timer.seconds(), 3724);
        timer.stop();
        QVERIFY(!timer.isRunning());
        timer.start(); // a stopped one starts again at 0
        QCOMPARE(timer.seconds(), 0);
    }

    void failedSaveKeepsMarksAndRefusesToSwitch()
    {
        const QString missing = m_dir->path() + "/Gone/data/";
        TimeTracker tracker(m_log);
        QVERIFY(tracker.load(missing, QDate(2011, 9, 13)).ok());
        // Column 14 is September 13; the missing folder makes the save fail, while the mark stays
        // in memory and the tracker stays dirty.
        const SaveResult r = tracker.click(14, 7);
        QVERIFY(!r.ok());
        QCOMPARE(r.Path, missing + "2011-time.txt");
        QVERIFY(tracker.isMarked(14, 7));
        QVERIFY(tracker.isDirty());
        // Switching away tries again and stays while the table cannot be written.
        QVERIFY(!tracker.load(m_data, QDate(2011, 9, 13)).ok());
        // After the refused switch the tracker still points at the first folder.
        QCOMPARE(tracker.dataFolder(), missing);
        QVERIFY(QDir().mkpath(missing));
        QVERIFY(tracker.load(m_data, QDate(2011, 9, 13)).ok());
        // Once the folder exists, the switch first writes the pending mark; slot 7 is cell 17.
        QCOMPARE(fileLines(missing + "2011-time.txt").at(256).split(u',').at(17), "*");
        QVERIFY(!tracker.isMarked(14, 7)); // the other project has no marks
    }

    void notesFollowTheSelectedDay()
    {
        TimeTracker tracker(m_log);
        QVERIFY(tracker.load(m_data, QDate(2011, 9, 13)).ok());
        // Note files are named by year, month and day, without zero padding.
        QCOMPARE(TimeTracker::noteFileName(QDate(2011, 9, 3)), "Y2011M9D3-note.txt");
        tracker.setNoteText("met the client\nsent the draft");
        // Clicking another day saves the open note to the previous day's file and opens the
        // clicked day's note, which is empty.
        QVERIFY(tracker.click(tracker.columnOf(QDate(2011, 9, 14)), 1).ok());
        QCOMPARE(tracker.noteDay(), QDate(2011, 9, 14));
        QCOMPARE(tracker.noteText(), QString());
        QCOMPARE(fileLines(m_data + "Y2011M9D13-note.txt"), QStringList({"met the client", "sent the draft"}));
        QVERIFY(tracker.switchNote(QDate(2011, 9, 13)).ok());
        QCOMPARE(tracker.noteText(), "met the client\nsent the draft");
    }

    void failedNoteSaveKeepsTheText()
    {
        const QString missing = m_dir->path() + "/Gone/data/";
        TimeTracker tracker(m_log);
        QVERIFY(tracker.load(missing, QDate(2011, 9, 13)).ok());
        tracker.setNoteText("keep this");
        // The note can't be written, so the switch fails and both the day and the text stay.
        QVERIFY(!tracker.switchNote(QDate(2011, 9, 14)).ok());
        QCOMPARE(tracker.noteDay(), QDate(2011, 9, 13));
        QCOMPARE(tracker.noteText(), "keep this");
        QVERIFY(QDir().mkpath(missing));
        // saveAll writes the pending note once the folder exists.
        QVERIFY(tracker.saveAll().ok());
        QCOMPARE(fileLines(missing + "Y2011M9D13-note.txt"), QStringList({"keep this"}));
    }
};

QTEST_GUILESS_MAIN(TestPlannerTime)

#include "tst_planner_time.moc"

/*
 * Tests the water-change log: parsing and loading "date=percent" lines, the old-water model and
 * the grade and texts it yields, dates and monthly rates, the input check for a new change, the
 * printed columns and salt advice, the sheet export, and tank values kept in the profile file.
 * Most cases build a change list through the local changes() helper and pass it with a WaterTank
 * (unit, volume, kind) to WaterLog::evaluate or WaterSheet::fill. Tests that touch files write
 * only into the CoreFixture temporary directory, so no case depends on another's files.
 */
#include "tests/conditions_core/CoreFixture.h"

#include "conditions/core/WaterLog.h"
#include "conditions/core/WaterSheet.h"
#include "foundation/TLevelLog.h"
#include "platform/ProfileFile.h"
#include "platform/TextFile.h"

#include <QTest>

#include <cmath>

using namespace conditions;
using namespace foundation;
using namespace platform;

using namespace conditions;

namespace {
// Parses without a log target, so skipped lines are not recorded anywhere; historyLines passes a
// log to check that path.
QList<WaterChange> changes(const QStringList& lines)
{
    return WaterLog::parse(lines);
}
} // namespace

class TestWaterLog : public QObject
{
    Q_OBJECT

private slots:
    void cleanWaterModel_data();
    void cleanWaterModel();
    void texts();
    void grade_data();
    void grade();
    void noVolume();
    void insertion_data();
    void insertion();
    void junkLines();
    void historyLines_data();
    void historyLines();
    void dates_data();
    void dates();
    void rate();
    void checkChange_data();
    void checkChange();
    void columns();
    void salt_data();
    void salt();
    void sheet();
    void sheetWithoutChanges();
    void sheetRoundTrip();
    void tankValues();
};

// The log below has changes of 50, 50 and 90 percent a week apart, and rows says how many of them
// the evaluation takes. Old is the percent of old water left: 100 * 0.5 = 50, then 50 * 0.5 = 25,
// and Clean is 100 minus Old.
void TestWaterLog::cleanWaterModel_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("old");
    QTest::addColumn<int>("clean");
    QTest::addColumn<int>("overlay");
    QTest::newRow("one of 50 %") << 1 << 50.0 << 50 << 65;
    QTest::newRow("two of 50 %") << 2 << 25.0 << 75 << 97;
    // 2.5 % of the old water is left, below 5: the model starts again.
    QTest::newRow("then 90 %") << 3 << 100.0 << 100 << 0;
}

void TestWaterLog::cleanWaterModel()
{
    QFETCH(int, rows);
    QFETCH(double, old);
    QFETCH(int, clean);
    QFETCH(int, overlay);
    const auto log = changes({"2009/01/01=50%", "2009/01/08=50%", "2009/01/15=90%"});
    const WaterEvaluation result = WaterLog::evaluate(log, rows, {QStringLiteral("Gallons"), 100, {}});
    QVERIFY(result.Last);
    QCOMPARE(result.Last->Changes, rows);
    QCOMPARE(result.Last->Old, old);
    QCOMPARE(result.Last->Clean, clean);
    QCOMPARE(result.Last->OverlayHeight, overlay);
    // History holds one point per counted change plus the starting point at full old water.
    QCOMPARE(result.History.size(), rows + 1);
    QCOMPARE(result.History.first(), QPointF(0, 100));
    QCOMPARE(result.History.last(), QPointF(rows, old));
}

void TestWaterLog::texts()
{
    // Two changes of 50 percent thirty days apart leave 25 percent old water, hence 75 percent
    // clean. In a 30 gallon tank that is 22.5 gallons, shown as 22 in the chart title.
    const auto log = changes({"2009/01/01=50%", "2009/01/31=50%"});
    const WaterEvaluation result = WaterLog::evaluate(log, 2, {QStringLiteral("Gallons"), 30, {}});
    // S = 100, V = 30, D = 30: R = 100 / 100 * 30 / 30 * 30 = 30, a "B".
    QCOMPARE(result.Score, QStringLiteral("B"));
    QCOMPARE(result.Last->Summary,
             QStringLiteral("After 2 changes, in 30 days, the water is 75% clean. At this rate you are changing 30% of "
                            "the tank volume per month. You seem to maintain clean water in your tank. You get a "
                            "\"B\" . Keep up the good work. "));
    QCOMPARE(result.Last->SeriesTitle, QStringLiteral("2 Water Changes: 75%"));
    QCOMPARE(result.Last->ChartTitle,
             QStringLiteral("2 changes: 75% clean water, 22 Gallons of pure clean water remaining"));
}

// Each row checks one grade band edge: up to 10 is F, 11 starts C, 21 B, 40 B+, 41 A, and 3000 is
// the last A+ with a rate sentence. 3001 keeps A+ but has no sentence. A value above the bands or
// below zero is not known and has an empty score.
void TestWaterLog::grade_data()
{
    QTest::addColumn<int>("g");
    QTest::addColumn<QString>("score");
    QTest::addColumn<bool>("withRate");
    QTest::addColumn<bool>("known");
    QTest::newRow("0") << 0 << "F" << true << true;
    QTest::newRow("10") << 10 << "F" << true << true;
    QTest::newRow("11") << 11 << "C" << true << true;
    QTest::newRow("21") << 21 << "B" << true << true;
    QTest::newRow("40") << 40 << "B+" << true << true;
    QTest::newRow("41") << 41 << "A" << true << true;
    QTest::newRow("3000") << 3000 << "A+" << true << true;
    QTest::newRow("3001") << 3001 << "A+" << false << true;
    QTest::newRow("10001") << 10001 << "" << false << false;
    QTest::newRow("-1") << -1 << "" << false << false;
}

void TestWaterLog::grade()
{
    QFETCH(int, g);
    QFETCH(QString, score);
    QFETCH(bool, withRate);
    QFETCH(bool, known);
    const WaterLog::Grade given = WaterLog::grade(g);
    QCOMPARE(given.Score, score);
    QCOMPARE(given.WithRate, withRate);
    QCOMPARE(given.Known, known);
    // The sentence exists exactly when the grade carries a rate.
    QCOMPARE(given.Sentence.isEmpty(), !withRate);
}

void TestWaterLog::noVolume()
{
    // Two changes of 25 percent leave 0.75 * 0.75 = 56.25 percent old water, so 43.75 percent
    // clean, shown as 43. A tank of 0 gives a rate of 0 and an F, and the chart title drops the
    // remaining-volume part.
    const auto log = changes({"2009/01/01=25%", "2009/02/01=25%"});
    const WaterEvaluation result = WaterLog::evaluate(log, 2, {QStringLiteral("Litres"), 0, {}});
    QCOMPARE(WaterLog::monthlyRate(log, 0), 0.0);
    QCOMPARE(result.Score, QStringLiteral("F"));
    QVERIFY(result.Last->Summary.endsWith(QStringLiteral(". Tank water is too polluted...change ASAP! ")));
    QCOMPARE(result.Last->ChartTitle, QStringLiteral("2 changes: 43% clean water"));

    // Without changes nothing is evaluated and the score keeps its text.
    const WaterEvaluation none = WaterLog::evaluate({}, 0, {QStringLiteral("Litres"), 100, {}});
    QVERIFY(!none.Last);
    QCOMPARE(none.Score, QStringLiteral("?"));
    QCOMPARE(WaterLog::monthlyRate({}, 100), 0.0);
}

// The file starts with two changes a month apart, and each row inserts a 10 percent change on the
// given day. A change on the same day as an existing one is placed after it, and days before or
// after all others go to the ends.
void TestWaterLog::insertion_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QStringList>("expected");
    const QString a = QStringLiteral("2009/03/05=25%");
    const QString b = QStringLiteral("2009/04/05=30%");
    QTest::newRow("between") << QDate(2009, 3, 20) << QStringList{a, "2009/03/20=10%", b};
    QTest::newRow("same day goes after") << QDate(2009, 3, 5) << QStringList{a, "2009/03/05=10%", b};
    QTest::newRow("first") << QDate(2008, 12, 31) << QStringList{"2008/12/31=10%", a, b};
    QTest::newRow("last") << QDate(2010, 1, 1) << QStringList{a, b, "2010/01/01=10%"};
}

void TestWaterLog::insertion()
{
    QFETCH(QDate, day);
    QFETCH(QStringList, expected);
    CoreFixture fx;
    const QString file = fx.temp.path() + QStringLiteral("/water.txt");
    QVERIFY(TextFile::writeLines(file, {"2009/03/05=25%", "2009/04/05=30%"}));
    QList<WaterChange> log = WaterLog::load(file);
    WaterLog::insert(log, WaterLog::makeChange(day, 10));
    QVERIFY(WaterLog::save(file, log));
    // save writes every change as its own line, each ended by CR LF, including the last.
    QCOMPARE(TextFile::read(file).value_or(QString()), expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

void TestWaterLog::junkLines()
{
    // The bytes hold one good line, control characters, a line without a date, an empty line,
    // unreadable fields, an out-of-range percent, and a good-looking line behind a NUL byte. Only
    // the first line is expected to survive, so nothing after the NUL is read as a change either.
    QByteArray junk("2009/03/05=25%\r\n\x01\x02garbage\r\n=7%\r\n\r\n2009/xx/05=abc\r\n2009/04/05=99999999999%\r\n");
    junk.append('\0');
    junk.append("2009/05/05=10%");
    CoreFixture fx;
    const QString file = fx.temp.path() + QStringLiteral("/water.txt");
    QVERIFY(TextFile::writeBytes(file, junk));
    const QList<WaterChange> log = WaterLog::load(file);
    // Only the lines that are changes: a date and a percentage from 0 to 100.
    QCOMPARE(log.size(), 1);
    QCOMPARE(log.first(), (WaterChange{QStringLiteral("2009/03/05"), QStringLiteral("25%")}));
    // Asking for four rows of a one-change log must still give a finite amount of old water.
    const WaterEvaluation result = WaterLog::evaluate(log, 4, {QStringLiteral("Gallons"), 50, {}});
    QVERIFY(result.Last);
    QVERIFY(std::isfinite(result.Last->Old));
    WaterSheet sheet;
    sheet.fill(log, {QStringLiteral("Gallons"), 50, {}});
    // No text the sheet writes may show a NaN or infinity, whatever the input was.
    for (const QString& line : sheet.lines())
        QVERIFY2(!line.contains(QStringLiteral("nan"), Qt::CaseInsensitive) && !line.contains(QStringLiteral("inf")),
                 qPrintable(line));
}

void TestWaterLog::historyLines_data()
{
    QTest::addColumn<QString>("line");
    // Rows accept only a valid calendar date, one equals sign and one whole percent from 0 to 100,
    // with or without the percent sign. An embedded carriage return makes the whole line
    // unreadable.
    QTest::addColumn<int>("percent"); // -1: the line is skipped
    // clang-format off
    QTest::newRow("plain")                << "2009/03/05=25%"          << 25;
    QTest::newRow("without %")            << "2009/03/05=25"           << 25;
    QTest::newRow("zero")                 << "2009/03/05=0%"           << 0;
    QTest::newRow("whole tank")           << "2009/03/05=100%"         << 100;
    QTest::newRow("negative, no date")    << "2=-5%"                   << -1;
    QTest::newRow("negative")             << "2009/03/05=-5%"          << -1;
    QTest::newRow("over 100")             << "2009/03/05=101%"         << -1;
    QTest::newRow("enormous")             << "2009/04/05=99999999999%" << -1;
    QTest::newRow("two percentages")      << "2009/03/05=25%25%"       << -1;
    QTest::newRow("no equals sign")       << QString::fromLatin1("2009/03/05\xb8" "25%25%") << -1;
    QTest::newRow("junk in the date")     << "2009/0YYYYYY4/05=30%"    << -1;
    QTest::newRow("no such day")          << "2009/02/30=10%"          << -1;
    QTest::newRow("no date")              << "=7%"                     << -1;
    QTest::newRow("not a number")         << "2009/03/05=abc"          << -1;
    QTest::newRow("carriage return")      << "4018/05/12=90%\r002=90%" << -1;
    // clang-format on
}

void TestWaterLog::historyLines()
{
    QFETCH(QString, line);
    QFETCH(int, percent);
    CoreFixture fx;
    // A real level log in the temporary directory, so the test can read back what parse reports
    // for each rejected line.
    const TLevelLog log(fx.temp.path() + QStringLiteral("/log/"), QStringLiteral("Conditions"));
    const QList<WaterChange> read = WaterLog::parse({line}, &log, QStringLiteral("water.txt"));
    QCOMPARE(read.size(), percent < 0 ? 0 : 1);
    // Rejected lines are reported with the file name passed to parse and the 1-based line number;
    // accepted lines leave the log file empty.
    const QString logged = TextFile::read(log.CurrentFile()).value_or(QString());
    if (percent < 0) {
        QVERIFY2(logged.contains(QStringLiteral("water.txt line 1 skipped: ")), qPrintable(logged));
        return;
    }
    QVERIFY(logged.isEmpty());
    QCOMPARE(WaterLog::percent(read.first()), percent);
    // The model stays within 0..100 % of the tank.
    const WaterEvaluation result = WaterLog::evaluate(read + read, 2, {QStringLiteral("Gallons"), 50, {}});
    for (const QPointF& point : result.History)
        QVERIFY(point.y() >= 0 && point.y() <= 100);
}

void TestWaterLog::dates_data()
{
    // WaterLog::date reads only the first ten characters as year/month/day. An unreadable year
    // falls back to the same year the empty key gives, and an unreadable or impossible month or
    // day becomes 1.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QDate>("date");
    QTest::newRow("plain") << "2009/03/05" << QDate(2009, 3, 5);
    QTest::newRow("only the first ten") << "2009/03/05 extra" << QDate(2009, 3, 5);
    QTest::newRow("unreadable year") << "abcd/03/05" << QDate(2010, 3, 5);
    QTest::newRow("unreadable month and day") << "2009/xx/yy" << QDate(2009, 1, 1);
    QTest::newRow("no such day") << "2009/02/30" << QDate(2009, 2, 1);
    QTest::newRow("nothing") << "" << QDate(2010, 1, 1);
}

void TestWaterLog::dates()
{
    QFETCH(QString, key);
    QFETCH(QDate, date);
    QCOMPARE(WaterLog::date(key), date);
}

void TestWaterLog::rate()
{
    // Two changes fall on the same day and the third sixty days later.
    const auto log = changes({"2009/01/01=20%", "2009/01/01=20%", "2009/03/02=20%"});
    // Indexes are 1-based: daysBetween counts from change start to change end. A zero span between
    // two changes on the same day counts as one day so rates never divide by zero, and an index
    // outside 1..size yields 0.
    QCOMPARE(WaterLog::daysBetween(log, 1, 2), 1); // the same day counts as one
    QCOMPARE(WaterLog::daysBetween(log, 1, 3), 60);
    QCOMPARE(WaterLog::daysBetween(log, 1, 4), 0);
    QCOMPARE(WaterLog::daysBetween(log, 0, 1), 0);
    // S = 60, V = 100, D = 60: 60 / 100 * 100 / 60 * 30 = 30.
    QCOMPARE(WaterLog::monthlyRate(log, 100), 30.0);
}

void TestWaterLog::checkChange_data()
{
    // checkChange returns an empty text when the change is allowed, otherwise a reason. It needs a
    // valid day no later than the given today and a percent from 1 to 100.
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("allowed");
    const QDate today(2025, 6, 15);
    QTest::newRow("ordinary") << today << 25 << true;
    QTest::newRow("all of it") << today.addDays(-3) << 100 << true;
    QTest::newRow("nothing changed") << today << 0 << false;
    QTest::newRow("more than the tank") << today << 150 << false;
    QTest::newRow("future") << today.addDays(1) << 25 << false;
    QTest::newRow("no date") << QDate() << 25 << false;
}

void TestWaterLog::checkChange()
{
    QFETCH(QDate, day);
    QFETCH(int, percent);
    QFETCH(bool, allowed);
    // Passing today explicitly keeps the result independent of the clock.
    QCOMPARE(WaterLog::checkChange(day, percent, QDate(2025, 6, 15)).isEmpty(), allowed);
}

void TestWaterLog::columns()
{
    const WaterTank tank{QStringLiteral("Gallons"), 55, {}};
    const auto log = changes({"2009/03/05=25%", "2009/03/12=10%"});
    // The index is right-aligned to two characters before the point, and the date is written with
    // a short English month name.
    QCOMPARE(WaterLog::dateColumn(1, log.at(0)), QStringLiteral(" 1.  Mar 5, 2009"));
    QCOMPARE(WaterLog::dateColumn(12, log.at(0)), QStringLiteral("12.  Mar 5, 2009"));
    // The volume is the percent of the tank with the fraction dropped: 25 percent of 55 is 13.75,
    // shown as 13, and 10 percent is 5.5, shown as 5.
    QCOMPARE(WaterLog::amountColumn(log.at(0), tank), QStringLiteral("25%    13 Gallons"));
    QCOMPARE(WaterLog::amountColumn(log.at(1), tank), QStringLiteral("10%      5 Gallons"));
}

void TestWaterLog::salt_data()
{
    // changed is the volume of water replaced, and metric picks kilograms instead of pounds. No
    // change gives no advice text at all.
    QTest::addColumn<double>("changed");
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("text");
    QTest::newRow("metric") << 100.0 << true << "To maintain salinity at 35ppt add 3.5 kg of salt mix";
    QTest::newRow("US") << 10.0 << false << "To maintain salinity at 35ppt add 2.9 lbs of salt mix";
    QTest::newRow("nothing changed") << 0.0 << false << "";
}

void TestWaterLog::salt()
{
    QFETCH(double, changed);
    QFETCH(bool, metric);
    QFETCH(QString, text);
    QCOMPARE(WaterLog::saltText(changed, metric), text);
}

void TestWaterLog::sheet()
{
    // Two changes thirty days apart into a 200 litre tank; cells are read back by two indexes,
    // with header labels at second index 2 and one change per following index.
    const auto log = changes({"2009/03/05=25%", "2009/04/04=50%"});
    WaterSheet sheet;
    // One cell far from the filled area and one inside the history area, to see which parts fill
    // clears.
    sheet.setCell(20, 50, QStringLiteral("kept"));
    sheet.setCell(3, 90, QStringLiteral("old history"));
    sheet.fill(log, {QStringLiteral("Litres"), 200, {}});
    QCOMPARE(sheet.cell(2, 2), QStringLiteral("Date"));
    QCOMPARE(sheet.cell(3, 2), QStringLiteral("% Changed"));
    QCOMPARE(sheet.cell(4, 2), QStringLiteral("Litres"));
    QCOMPARE(sheet.cell(2, 4), QStringLiteral("Mar 5, 2009"));
    QCOMPARE(sheet.cell(3, 5), QStringLiteral("50%"));
    QCOMPARE(sheet.cell(4, 4), QStringLiteral("50")); // 25 % of 200 litres
    QCOMPARE(sheet.cell(4, 5), QStringLiteral("100"));
    // fill empties the history area before writing, so stale lines below the new history
    // disappear, while cells outside that area survive.
    QCOMPARE(sheet.cell(3, 90), QString());
    QCOMPARE(sheet.cell(20, 50), QStringLiteral("kept"));
    const QStringList row2{"Tank Volume", "Water Changed", "Turn over", "Times Changed", "Time Span", "Litres/day"};
    // The per-day figure and turn-over both derive from the changed amount: 75 / 30 days = 2.50,
    // and 75 / 200 = 0.375, shown as 0.4.
    const QStringList row3{"200 Litres", "75 Litres", "0.4", "1", "30 days", "2.50"};
    for (int i = 0; i < row2.size(); ++i) {
        QCOMPARE(sheet.cell(7 + i, 2), row2.at(i));
        QCOMPARE(sheet.cell(7 + i, 3), row3.at(i));
    }
}

void TestWaterLog::sheetWithoutChanges()
{
    WaterSheet sheet;
    // An empty log in a tank of 0 must not divide by zero: the cells needing a volume or a span
    // stay empty, while the count is still written.
    sheet.fill({}, {QStringLiteral("Gallons"), 0, {}});
    QCOMPARE(sheet.cell(9, 3), QString());  // no turn-over of a tank of 0
    QCOMPARE(sheet.cell(12, 3), QString()); // no span to divide by
    QCOMPARE(sheet.cell(10, 3), QStringLiteral("0"));
}

void TestWaterLog::sheetRoundTrip()
{
    CoreFixture fx;
    const QString file = fx.temp.path() + QStringLiteral("/water.csv");
    WaterSheet sheet;
    // A cell with a comma and quotes checks that save quotes and escapes CSV fields and load
    // undoes it.
    sheet.setCell(1, 1, QStringLiteral("a, \"quoted\" cell"));
    sheet.fill(changes({"2009/03/05=25%"}), {QStringLiteral("Gallons"), 40, {}});
    QVERIFY(sheet.save(file));
    const WaterSheet back = WaterSheet::load(file);
    QCOMPARE(back.lines(), sheet.lines());
    QCOMPARE(back.cell(1, 1), QStringLiteral("a, \"quoted\" cell"));
    // Loading a file that does not exist gives an empty sheet rather than failing.
    QCOMPARE(WaterSheet::load(fx.temp.path() + QStringLiteral("/missing.csv")).cell(2, 2), QString());
}

void TestWaterLog::tankValues()
{
    CoreFixture fx;
    const QString ini = fx.dir->AquariumsIniFile;
    const WaterTank previous{QStringLiteral("Litres"), 12, QStringLiteral("Saltwater")};
    // Without a profile file readTank returns the previous tank it is given.
    QCOMPARE(WaterLog::readTank(ini, QStringLiteral("Reef"), previous).Volume, 12); // no file yet
    // The unit is stored in the tank's own section before writing, to show that writeTank leaves
    // it alone: the unit passed in is not what readTank returns.
    ProfileFile(ini).writeString(QStringLiteral("Tank_Reef"), QStringLiteral("Internal Volume_units"),
                                 QStringLiteral("Litres"));
    QVERIFY(WaterLog::writeTank(ini, QStringLiteral("Reef"),
                                {QStringLiteral("ignored"), 240, QStringLiteral("Saltwater")}));
    const WaterTank read = WaterLog::readTank(ini, QStringLiteral("Reef"));
    QCOMPARE(read.Unit, QStringLiteral("Litres"));
    QCOMPARE(read.Volume, 240);
    QCOMPARE(read.Kind, QStringLiteral("Saltwater"));
    // A tank with no section gets the default unit, volume 0 and freshwater.
    const WaterTank defaults = WaterLog::readTank(ini, QStringLiteral("Other"));
    QCOMPARE(defaults.Unit, QStringLiteral("Gallons"));
    QCOMPARE(defaults.Volume, 0);
    QCOMPARE(defaults.Kind, QStringLiteral("Freshwater"));
}

QTEST_GUILESS_MAIN(TestWaterLog)

#include "tst_water_log.moc"

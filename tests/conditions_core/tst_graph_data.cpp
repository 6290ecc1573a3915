/*
 * Checks how GraphData turns a year of stored readings into a chart. It covers parsing a readings
 * file into dated points with a count and a total, and choosing which file a series reads. It also
 * covers the comparison list, the axis limits, the list of days, the title and the note under the
 * chart. Files are written into the temporary folder of a CoreFixture built inside the test that
 * needs it.
 */
#include "tests/conditions_core/CoreFixture.h"

#include "conditions/core/GraphData.h"
#include "conditions/core/ReadingsStore.h"
#include "platform/TextFile.h"

#include <QTest>

using namespace conditions;
using namespace foundation;
using namespace platform;

using namespace conditions;

class TestGraphData : public QObject
{
    Q_OBJECT

private slots:
    void plotYear();
    void missingFile();
    void mainSeriesFile_data();
    void mainSeriesFile();
    void compareList();
    void limits_data();
    void limits();
    void safeLineDays_data();
    void safeLineDays();
    void titles_data();
    void titles();
    void note();
};

void TestGraphData::plotYear()
{
    CoreFixture fx;
    // The file holds a title line, then one line per month: a month name followed by one field per
    // day.
    const QString file = fx.temp.path() + QStringLiteral("/pH-Daily.txt");
    // Title line, then January (tabs and commas), February with a 30th, March with junk.
    QVERIFY(TextFile::writeLines(file, {"Date,Jan,Feb", "Jan\t8.1\t0\t-2\t8,3",
                                        "Feb" + QString(u',').repeated(29) + "7.5,7.7", "Mar,\"8.2\",abc,1e400,8.0"}));
    // Expected points: 0 and -2 on 2 and 3 January are neither plotted nor counted, and the quoted
    // "8.2" is read. "abc" and 1e400, which overflows a double, are skipped, and skipped fields
    // still use up a day, so March's 8.0 lands on the 4th.
    const YearPlot plot = GraphData::plotYear(file, 2009);
    QVERIFY(plot.Found);
    // Tabs count as commas, so "8,3" is two days.
    QList<GraphPoint> expected{{QDate(2009, 1, 1), 8.1},
                               {QDate(2009, 1, 4), 8},
                               {QDate(2009, 1, 5), 3},
                               {QDate(2009, 3, 1), 8.2},
                               {QDate(2009, 3, 4), 8.0}};
    QCOMPARE(plot.Points, expected);
    // 7.5 on 29 February 2009 and 7.7 on the 30th count but are not plotted.
    QCOMPARE(plot.Count, 7);
    // Count and Total cover the same seven values: 8.1, 8, 3, 7.5, 7.7, 8.2 and 8.0, including the
    // two February days that have no date in 2009.
    QCOMPARE(plot.Total, 8.1 + 8 + 3 + 7.5 + 7.7 + 8.2 + 8.0);
}

void TestGraphData::missingFile()
{
    // A missing file gives Found false and no points rather than an error.
    const YearPlot plot = GraphData::plotYear(QStringLiteral("/nonexistent/pH-Daily.txt"), 2009);
    QVERIFY(!plot.Found);
    QVERIFY(plot.Points.isEmpty());
}

void TestGraphData::mainSeriesFile_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("main");
    QTest::addColumn<bool>("unitFile");
    QTest::newRow("main with a unit") << "mEq/L" << true << true;
    QTest::newRow("main without unit") << "" << true << false;
    QTest::newRow("compared log book") << "mEq/L" << false << false;
}

void TestGraphData::mainSeriesFile()
{
    QFETCH(QString, unit);
    QFETCH(bool, main);
    QFETCH(bool, unitFile);
    CoreFixture fx;
    const ReadingsStore store(*fx.dir, QStringLiteral("Reef"));
    // Only the main series with a unit reads the unit file; with no unit, or for a compared log
    // book, the plain readings file is used, and the unit mEq/L becomes "mEqperL" in the file
    // name.
    const QString file = GraphData::fileFor(store, QStringLiteral("Alkalinity"), 2009, unit, main);
    QCOMPARE(file, unitFile ? store.UnitFileName(QStringLiteral("Alkalinity"), 2009, unit)
                            : store.ReadingsFileName(QStringLiteral("Alkalinity"), 2009));
    if (unitFile)
        QVERIFY(file.endsWith(QStringLiteral("_mEqperL.txt")));
}

void TestGraphData::compareList()
{
    // The list starts with the fixed choices, then last year's series of the same book, then the
    // other books in the order given, leaving out the book being shown.
    QCOMPARE(GraphData::compareList(QStringLiteral("pH"), {"Ammonia", "pH", "Nitrate"}),
             (QStringList{"Nothing", "Safe Values", "Dosed Substance 1", "Dosed Substance 2", "Last Year pH", "Ammonia",
                          "Nitrate"}));
}

void TestGraphData::limits_data()
{
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::newRow("in order") << 8.0 << 8.4 << 8.0 << 8.4;
    // Swapped limits come back in ascending order, so callers may pass the two safe values either
    // way round.
    QTest::newRow("swapped") << 8.4 << 8.0 << 8.0 << 8.4;
}

void TestGraphData::limits()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(double, lower);
    QFETCH(double, upper);
    QCOMPARE(GraphData::limits(low, high), std::pair(lower, upper));
}

void TestGraphData::safeLineDays_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("days");
    QTest::newRow("2009") << 2009 << 365;
    QTest::newRow("leap 2008") << 2008 << 366;
    // 2100 is divisible by 100 but not by 400, so it is not a leap year and has 365 days.
    QTest::newRow("2100") << 2100 << 365;
}

void TestGraphData::safeLineDays()
{
    QFETCH(int, year);
    QFETCH(int, days);
    const QList<QDate> all = GraphData::days(year);
    QCOMPARE(all.size(), days);
    QCOMPARE(all.first(), QDate(year, 1, 1));
    QCOMPARE(all.last(), QDate(year, 12, 31));
}

void TestGraphData::titles_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("comparison");
    QTest::addColumn<QString>("title");
    // With no unit the title keeps a trailing space after the book name; a unit is added in
    // brackets, and a comparison adds " vs " and its name.
    QTest::newRow("no unit") << ""
                             << ""
                             << "2009 pH ";
    QTest::newRow("unit") << "ppm"
                          << ""
                          << "2009 Nitrate (ppm)";
    QTest::newRow("compared") << "ppm"
                              << "Safe Values"
                              << "2009 Nitrate (ppm) vs Safe Values";
}

void TestGraphData::titles()
{
    QFETCH(QString, unit);
    QFETCH(QString, comparison);
    QFETCH(QString, title);
    // The book depends on the row: pH for the row without a unit, Nitrate otherwise.
    const QString book = unit.isEmpty() ? QStringLiteral("pH") : QStringLiteral("Nitrate");
    QCOMPARE(GraphData::title(QStringLiteral("2009"), book, unit, comparison), title);
}

void TestGraphData::note()
{
    YearPlot plot;
    plot.Points = {{QDate(2009, 1, 1), 8.1}, {QDate(2009, 1, 2), 8.3}, {QDate(2009, 1, 3), 7.9}};
    plot.Count = 3;
    plot.Total = 24.3;
    // Worked: Total 24.3 / Count 3 = 8.1, shown with four decimals as 8.1000; the lowest and
    // highest values, 7.9 and 8.3, come from the points.
    QCOMPARE(
        GraphData::note(QStringLiteral("8.1 - 8.4"), plot, QStringLiteral("pH")),
        QStringLiteral("8.1 - 8.4      Your Average: 8.1000 pH   Lowest: 7.9 pH   Highest: 8.3 pH   Total: 24.3 pH"));
    // Nothing plotted: no average to show.
    QCOMPARE(GraphData::note(QStringLiteral("8.1 - 8.4"), YearPlot{}, QStringLiteral("pH")),
             QStringLiteral("8.1 - 8.4"));
    // The picture name is the book followed by the year, with no separator.
    QCOMPARE(GraphData::pictureName(QStringLiteral("pH"), 2009), QStringLiteral("pH2009"));
}

QTEST_GUILESS_MAIN(TestGraphData)

#include "tst_graph_data.moc"

// The date ticks of the readings chart: whole days, then weeks and months as the span grows.
#include "conditions/core/ChartTicks.h"

#include <QLocale>
#include <QTest>

using namespace conditions;

using ChartTicks::Step;
// Lets Step travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(ChartTicks::Step)

class TestChartTicks : public QObject
{
    Q_OBJECT

private slots:
    // C locale, so month labels read "Mar" whatever the machine's language.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void stepGrowsWithTheSpan_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<int>("room"); // labels of the finest fitting step
        QTest::addColumn<Step>("step");
        QTest::addColumn<QDate>("firstTick");
        QTest::addColumn<int>("count");
        const QDate jan1(2025, 1, 1);
        // Ten days with room for 12 day labels: every day gets a tick, 10 from Mar 10.
        QTest::newRow("ten days") << QDate(2025, 3, 10) << QDate(2025, 3, 19) << 12 << Step::Day << QDate(2025, 3, 10)
                                  << 10;
        // 21 days with room for ten: daily ticks do not fit, so weekly ticks start on the first
        // Monday, Mar 3, giving Mar 3, 10 and 17.
        QTest::newRow("three weeks, room for ten")
            << QDate(2025, 3, 1) << QDate(2025, 3, 21) << 10 << Step::Week << QDate(2025, 3, 3) << 3;
        // Room for twelve: every second day from Mar 1 to Mar 21 is 11 ticks.
        QTest::newRow("three weeks, room for twelve")
            << QDate(2025, 3, 1) << QDate(2025, 3, 21) << 12 << Step::TwoDays << QDate(2025, 3, 1) << 11;
        QTest::newRow("a year, room for twelve") << jan1 << QDate(2025, 12, 31) << 12 << Step::Month << jan1 << 12;
        QTest::newRow("a year, room for six") << jan1 << QDate(2025, 12, 31) << 6 << Step::TwoMonths << jan1 << 6;
        QTest::newRow("a year, room for four") << jan1 << QDate(2025, 12, 31) << 4 << Step::Quarter << jan1 << 4;
        // Month ticks fall on the 1st, so a Feb 14 start gives Mar 1 through Sep 1, seven ticks.
        QTest::newRow("mid-month start") << QDate(2025, 2, 14) << QDate(2025, 9, 30) << 8 << Step::Month
                                         << QDate(2025, 3, 1) << 7;
        // Zero room falls through to HalfYear: Jan 1 and Jul 1.
        QTest::newRow("no room still ticks") << jan1 << QDate(2025, 12, 31) << 0 << Step::HalfYear << jan1 << 2;
    }
    void stepGrowsWithTheSpan()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(int, room);
        QFETCH(Step, step);
        QFETCH(QDate, firstTick);
        QFETCH(int, count);
        // Labels 8 pixels a letter: "Mar 14" takes 48 + 16 pixels, "Mar" 24 + 16.
        const auto labelWidth = [](const QString& label) { return qreal(8 * label.size()); };
        // The width handed to choose holds exactly room labels of the expected step, for example
        // 10 * (48 + LabelGap) for weeks, so the next finer step does not fit.
        const int perLabel =
            (step == Step::Day || step == Step::TwoDays || step == Step::Week ? 48 : 24) + ChartTicks::LabelGap;
        const ChartTicks::Ticks ticks = ChartTicks::choose(first, last, room * perLabel, labelWidth);
        QCOMPARE(ticks.step, step);
        QCOMPARE(ticks.dates.size(), count);
        QCOMPARE(ticks.dates.first(), firstTick);
        // Every tick lies inside the span and comes back unchanged through x and dateAt.
        for (const QDate& d : ticks.dates) {
            QVERIFY(d >= first && d <= last);
            // A tick is a date, and the x of a date is a whole number that leads back to it.
            const double x = ChartTicks::x(d);
            QCOMPARE(x, std::floor(x));
            QCOMPARE(ChartTicks::dateAt(x), d);
        }
    }

    void weeksStartOnMondays()
    {
        // Each weekly tick of a whole year is a Monday, dayOfWeek 1.
        for (const QDate& d : ChartTicks::datesOf(Step::Week, QDate(2025, 1, 1), QDate(2025, 12, 31)))
            QCOMPARE(d.dayOfWeek(), 1);
    }

    void labelsNameTheDate_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<QString>("label");
        // Day and week ticks both show month and day; month ticks show only the month.
        QTest::newRow("day") << Step::Day << "Mar 14";
        QTest::newRow("week") << Step::Week << "Mar 14";
        QTest::newRow("month") << Step::Month << "Mar";
    }
    void labelsNameTheDate()
    {
        QFETCH(Step, step);
        QFETCH(QString, label);
        QCOMPARE(ChartTicks::label(step, QDate(2025, 3, 14)), label);
    }
};

QTEST_GUILESS_MAIN(TestChartTicks)

#include "tst_chart_ticks.moc"

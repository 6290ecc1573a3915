/*
 * Tests DateFormat in two parts: formatting a QDateTime through a pattern of letter codes with the
 * English name set, and converting between dates and serials counted from 1899-12-30. In a serial
 * the whole part counts days and the fraction is the time of day. The range tests pin both ends of
 * the serial scale. They also show that values outside it, including infinity and NaN, return the
 * caller's fallback, or an invalid QDateTime when no fallback is given.
 */
#include "foundation/DateFormat.h"

#include <QTest>

#include <limits>

using namespace foundation;

class TestDateFormat : public QObject
{
    Q_OBJECT

private slots:
    void englishPatterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("text");
        const QDateTime morning(QDate(2011, 1, 5), QTime(9, 7, 3));
        const QDateTime evening(QDate(2011, 12, 25), QTime(21, 30, 45));
        const QDateTime midnight(QDate(2024, 2, 29), QTime(0, 15, 0));
        const QDateTime noon(QDate(2024, 2, 29), QTime(12, 0, 0));
        QTest::newRow("log file") << "-mmm-d-yyyy" << morning << "-Jan-5-2011";
        QTest::newRow("log time am") << "hh:mm:ss AM/PM" << morning << "09:07:03 AM";
        // With an AM/PM marker, hh gives the 12-hour clock, so 21:30 prints as 09 with PM. Without
        // a marker, as in the 24 hour row, the same time prints as 21.
        QTest::newRow("log time pm") << "hh:mm:ss AM/PM" << evening << "09:30:45 PM";
        // Hour 0 prints as 12, and the marker keeps the case it has in the pattern.
        QTest::newRow("midnight is 12") << "h:nn am/pm" << midnight << "12:15 am";
        QTest::newRow("noon is 12 pm") << "hh:nn AM/PM" << noon << "12:00 PM";
        QTest::newRow("24 hour") << "hh:nn:ss" << evening << "21:30:45";
        QTest::newRow("long") << "mmm d, yyyy" << evening << "Dec 25, 2011";
        // mm directly after an hour code means minutes, while in mm/dd/yy it means the month.
        QTest::newRow("month after hour is minutes") << "h:mm" << morning << "9:07";
        QTest::newRow("names") << "dddd mmmm dd" << morning << "Wednesday January 05";
        QTest::newRow("short day") << "ddd mmm d " << morning << "Wed Jan 5 ";
        QTest::newRow("two digit year") << "mm/dd/yy" << morning << "01/05/11";
        QTest::newRow("quoted literal") << "d 'of' mmmm" << morning << "5 of January";
        // ddddd prints the whole short date, here 1/5/2011.
        QTest::newRow("short date") << "ddddd" << morning << "1/5/2011";
        QTest::newRow("a/p") << "h a/p" << evening << "9 p";
        QTest::newRow("ampm") << "hh:mm ampm" << evening << "09:30 PM";
    }
    void englishPatterns()
    {
        QFETCH(QString, pattern);
        QFETCH(QDateTime, when);
        QFETCH(QString, text);
        QCOMPARE(DateFormat::format(pattern, when, DateFormat::Names::English), text);
    }

    void serialNumbers_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("serial");
        QTest::newRow("epoch") << QDate(1899, 12, 30) << 0;
        // Two days after the epoch: 1899-12-31 is 1 and 1900-01-01 is 2.
        QTest::newRow("1900-01-01") << QDate(1900, 1, 1) << 2;
        QTest::newRow("2000-01-01") << QDate(2000, 1, 1) << 36526;
        QTest::newRow("2011-01-05") << QDate(2011, 1, 5) << 40548;
    }
    void serialNumbers()
    {
        QFETCH(QDate, day);
        QFETCH(int, serial);
        QCOMPARE(DateFormat::toDaySerial(day), serial);
        QCOMPARE(DateFormat::fromDaySerial(serial), day);
    }

    void serialWithTime()
    {
        const QDateTime t(QDate(2000, 1, 1), QTime(18, 0));
        // 18:00 is three quarters of a day, so .75 is added to 36526, the serial for 2000-01-01.
        QCOMPARE(DateFormat::toSerial(t), 36526.75);
        QCOMPARE(DateFormat::fromSerial(36526.75), t);
    }

    void serialRangeEnds_data()
    {
        QTest::addColumn<double>("serial");
        QTest::addColumn<QDateTime>("when");
        QTest::newRow("first day") << -693593.0 << QDateTime(QDate(1, 1, 1), QTime(0, 0));
        QTest::newRow("last day at noon") << 2958465.5 << QDateTime(QDate(9999, 12, 31), QTime(12, 0));
    }
    void serialRangeEnds()
    {
        QFETCH(double, serial);
        QFETCH(QDateTime, when);
        // The fallback differs from both expected values, so a wrongly rejected end of the range
        // shows up as a mismatch.
        QCOMPARE(DateFormat::fromSerial(serial, QDateTime(QDate(2000, 1, 1), QTime(0, 0))), when);
    }

    void serialOutsideRangeGivesFallback_data()
    {
        QTest::addColumn<double>("serial");
        QTest::newRow("1e300") << 1e300;
        QTest::newRow("-1e300") << -1e300;
        // 3e9 lies beyond the range of a 32-bit int.
        QTest::newRow("above int") << 3e9;
        // One whole day past 2958465, the serial for 9999-12-31.
        QTest::newRow("day after 9999") << 2958466.0;
        // Half a day before -693593, the serial for the first day of year 1.
        QTest::newRow("day before year 1") << -693593.5;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
    }
    void serialOutsideRangeGivesFallback()
    {
        QFETCH(double, serial);
        const QDateTime fallback(QDate(2000, 1, 1), QTime(7, 30));
        QCOMPARE(DateFormat::fromSerial(serial, fallback), fallback);
        QVERIFY(!DateFormat::fromSerial(serial).isValid());
    }
};

QTEST_GUILESS_MAIN(TestDateFormat)

#include "tst_dateformat.moc"

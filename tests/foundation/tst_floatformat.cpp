/*
 * Tests FloatFormat's pattern formatting and rounding, its separators, and the parse and store
 * pair for numbers kept as text. In a pattern, 0 is a required digit and # an optional one, a
 * comma turns on grouping, quotes wrap a literal, and a ; starts the section used for negatives.
 */
#include "foundation/FloatFormat.h"

#include <QTest>

using namespace foundation;

class TestFloatFormat : public QObject
{
    Q_OBJECT

private slots:
    void patterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("one decimal") << "0.0" << 7.25 << "7.3";
        // Halves round away from zero: 0.125 gives 0.13, and -2.25 gives -2.3.
        QTest::newRow("half away from zero") << "0.00" << 0.125 << "0.13";
        // In binary, 2.675 is held slightly below 2.675, yet it still rounds up to 2.68.
        QTest::newRow("binary near-half rounds up") << "0.00" << 2.675 << "2.68";
        QTest::newRow("negative half") << "0.0" << -2.25 << "-2.3";
        QTest::newRow("three decimals") << "0.000" << 1.0245 << "1.025";
        QTest::newRow("pads") << "0.00" << 3.0 << "3.00";
        QTest::newRow("carry into integer") << "0.0" << 9.96 << "10.0";
        QTest::newRow("zero") << "0.0" << 0.0 << "0.0";
        // -0.04 rounds to zero and prints without a minus sign.
        QTest::newRow("negative rounding to zero") << "0.0" << -0.04 << "0.0";
        QTest::newRow("no leading zero with #") << "#.##" << 0.5 << ".5";
        QTest::newRow("optional decimals") << "0.###" << 1.5 << "1.5";
        QTest::newRow("grouping") << "#,##0.00" << 1234567.891 << "1,234,567.89";
        QTest::newRow("integer") << "0" << 2.5 << "3";
        QTest::newRow("large") << "0.0" << 123456789.05 << "123456789.1";
        QTest::newRow("literal suffix") << "0.0 \"kg\"" << 1.04 << "1.0 kg";
        // The negative section prints the absolute value inside its own frame: -1.5 gives (1.5).
        QTest::newRow("negative section") << "0.0;(0.0)" << -1.5 << "(1.5)";
    }
    void patterns()
    {
        QFETCH(QString, pattern);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(FloatFormat::format(pattern, value), text);
    }

    void decimalSeparatorIsAParameter()
    {
        // The third argument is the decimal separator and the fourth the grouping one, so 1234.5
        // prints as 1.234,50.
        QCOMPARE(FloatFormat::format("#,##0.00", 1234.5, u',', u'.'), QString("1.234,50"));
    }

    void storedNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("point") << "8.25" << true << 8.25;
        // Stored text is read with either a point or a comma as the decimal separator.
        QTest::newRow("comma") << "8,25" << true << 8.25;
        QTest::newRow("blanks") << " 7 " << true << 7.0;
        QTest::newRow("garbage") << "abc" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        // nan is refused, even though it spells a double.
        QTest::newRow("nan") << "nan" << false << 0.0;
    }
    void storedNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        const auto parsed = FloatFormat::parseStored(text);
        QCOMPARE(parsed.has_value(), ok);
        if (ok)
            QCOMPARE(*parsed, value);
    }

    void storeWritesPoint()
    {
        QCOMPARE(FloatFormat::store(8.25), QString("8.25"));
        // store writes plain decimal notation, as 40000.5 shows.
        QCOMPARE(FloatFormat::store(40000.5), QString("40000.5"));
    }
};

QTEST_GUILESS_MAIN(TestFloatFormat)

#include "tst_floatformat.moc"

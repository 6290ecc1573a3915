/*
 * Checks unit conversions against fixed expected strings: single values through the stored-form
 * and display-form converters, the conductivity lookup tables, the CO2 estimate from pH and KH,
 * and whole-table conversion between ReadingsTable objects. Each _data method supplies rows that
 * its matching test fetches by column name. The expected texts also fix the number of decimals for
 * each unit pair, so a changed factor or a changed rounding rule shows up as a string mismatch.
 */
#include "conditions/core/Conversions.h"
#include "conditions/core/ReadingsTable.h"
#include "conditions/core/Units.h"

#include <QTest>

using namespace conditions;

class TestConversions : public QObject
{
    Q_OBJECT

private slots:
    void convert_data();
    void convert();
    void everyUnitPairHasARow();
    void conductivity_data();
    void conductivity();
    void conductivityTablesAreParallel();
    void co2_data();
    void co2();
    void co2Table();
    void convertTable();
};

void TestConversions::convert_data()
{
    // clang-format off
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("result");
    // The expected 143.2 is 8 × 17.9, the same per-dKH factor that turns the unreadable "abc" into
    // -17.9 in convertTable.
    QTest::newRow("dKH>ppm") << "dKH" << "ppm" << 8.0 << "143.2";
    QTest::newRow("dKH>mEq/L") << "dKH" << "mEq/L" << 8.0 << "2.88";
    QTest::newRow("lbs>Ounces") << "lbs" << "Ounces" << 1.0 << "16.0";
    QTest::newRow("Ounces>lbs") << "Ounces" << "lbs" << 16.0 << "1.0";
    QTest::newRow("kg>Ounces") << "kg" << "Ounces" << 1.0 << "35.3";
    QTest::newRow("ppt>S.G.") << "ppt" << "S.G." << 35.0 << "1.025";
    QTest::newRow("S.G.>ppt") << "S.G." << "ppt" << 1.025 << "34.9";
    // mS to S.G. goes through the conductivity tables and prints three decimals: 0 lands on the
    // first row, while 60 lies past the last row and gives zero.
    QTest::newRow("mS>S.G. zero") << "mS" << "S.G." << 0.0 << "0.999";
    QTest::newRow("mS>S.G. past table") << "mS" << "S.G." << 60.0 << "0.000";
    // Worked: -1 × 1.8 + 32 = 30.2; the row name ties this to cells holding no number, which
    // convertTable shows are converted as -1.
    QTest::newRow("abc as -1 °C>°F") << "°C" << "°F" << -1.0 << "30.2";
    QTest::newRow("°F>°C") << "°F" << "°C" << 78.5 << "25.8";
    // Some pairs print whole numbers: 10 gallons is about 37.85 litres, shown as 38.
    QTest::newRow("Gallons>Litres whole") << "Gallons" << "Litres" << 10.0 << "38";
    QTest::newRow("Litres>Gallons (UK)") << "Litres" << "Gallons (UK)" << 100.0 << "22";
    QTest::newRow("Gallons>Gallons (UK)") << "Gallons" << "Gallons (UK)" << 10.0 << "8.3";
    QTest::newRow("ppm>mg/L two places") << "ppm" << "mg/L" << 5.0 << "5.00";
    QTest::newRow("mg/L>ppm one place") << "mg/L" << "ppm" << 5.0 << "5.0";
    QTest::newRow("ppm>dGH") << "ppm" << "dGH" << 100.0 << "5.6";
    QTest::newRow("mEq/L>dGH") << "mEq/L" << "dGH" << 3.0 << "8.3";
    QTest::newRow("mEq/L>dKH") << "mEq/L" << "dKH" << 3.0 << "8.4";
    QTest::newRow("Grams>Ounces") << "Grams" << "Ounces" << 100.0 << "3.5";
    // 0.00005 kg is 0.05 g, exactly half of the last shown place, and must print as 0.1 rather
    // than 0.0.
    QTest::newRow("half rounds away from zero") << "kg" << "Grams" << 0.00005 << "0.1";
    QTest::newRow("lbs>kg") << "lbs" << "kg" << 10.0 << "4.5";
    // clang-format on
}

void TestConversions::convert()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(double, x);
    QFETCH(QString, result);
    QCOMPARE(Conversions::convertStored(from, to, x), result);
    QCOMPARE(Conversions::Convert(from, to, x), result); // C locale: "." shown too
}

void TestConversions::everyUnitPairHasARow()
{
    // For each log book, every ordered pair of distinct units must have a conversion key, so a
    // unit added to a book without both directions fails here and the message names the missing
    // key.
    for (const char* book : {"water change", "temperature", "alkalinity", "co2", "salinity", "carbon", "salt mix"}) {
        const QStringList units = Units::unitsOf(QString::fromLatin1(book));
        for (const QString& a : units)
            for (const QString& b : units)
                if (a != b)
                    QVERIFY2(Conversions::has(Conversions::key(a, b)), qPrintable(Conversions::key(a, b)));
    }
}

void TestConversions::conductivity_data()
{
    // clang-format off
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("result");
    // A value takes the first row whose mS is greater than it: 0.2 takes the row showing 0.24, and
    // 0.5, equal to a row's mS, moves on to the following row, 0.49.
    QTest::newRow("rounded up to the next row") << "mS>ppt" << 0.2 << 0.24;
    QTest::newRow("equal takes the next row") << "mS>ppt" << 0.5 << 0.49;
    QTest::newRow("ppt>mS") << "ppt>mS" << 35.0 << 54.4;
    QTest::newRow("S.G.>mS") << "S.G.>mS" << 1.0225 << 47.6;
    // 59.8 would need the row after the last one, which is never used, so the result is 0; an
    // unknown key also gives 0, while a value below the table takes the first row.
    QTest::newRow("last row excluded") << "mS>ppt" << 59.8 << 0.0;
    QTest::newRow("unknown key") << "ppm>mS" << 1.0 << 0.0;
    QTest::newRow("below the table") << "mS>S.G." << -5.0 << 0.9991;
    // clang-format on
}

void TestConversions::conductivity()
{
    QFETCH(QString, key);
    QFETCH(double, x);
    QFETCH(double, result);
    QCOMPARE(Conversions::LookupConductivity(key, x), result);
}

void TestConversions::conductivityTablesAreParallel()
{
    // The three tables are indexed together, so they must have the same 70 rows; row 60 is 35 ppt
    // and the last row, 69, is S.G. 1.03.
    QCOMPARE(Conversions::conductivityMs().size(), 70);
    QCOMPARE(Conversions::conductivityPpt().size(), 70);
    QCOMPARE(Conversions::conductivitySg().size(), 70);
    QCOMPARE(Conversions::conductivityPpt().at(60), QStringLiteral("35"));
    QCOMPARE(Conversions::conductivitySg().at(69), QStringLiteral("1.03"));
}

void TestConversions::co2_data()
{
    // clang-format off
    QTest::addColumn<double>("pH");
    QTest::addColumn<double>("kh");
    QTest::addColumn<QString>("ppm");
    // Worked for 3 × KH × 10^(7 − pH): pH 7 with KH 4 gives 12; pH 8 gives 1.2, rounded to 1; pH
    // 6.5 with KH 2 gives about 18.97, rounded to 19.
    QTest::newRow("pH 7, KH 4") << 7.0 << 4.0 << "12";
    QTest::newRow("pH 8, KH 4") << 8.0 << 4.0 << "1";
    QTest::newRow("pH 6.5, KH 2") << 6.5 << 2.0 << "19";
    // clang-format on
}

void TestConversions::co2()
{
    QFETCH(double, pH);
    QFETCH(double, kh);
    QFETCH(QString, ppm);
    QCOMPARE(QString::number(qRound(Conversions::Co2(pH, kh) + 0.0)), ppm);
}

void TestConversions::co2Table()
{
    // Readings are set by month and day; on day 3 there is a pH but no KH.
    ReadingsTable ph, kh, co2;
    ph.setReading(1, 1, QStringLiteral("7"));
    kh.setReading(1, 1, QStringLiteral("4"));
    ph.setReading(1, 2, QStringLiteral("8"));
    kh.setReading(1, 2, QStringLiteral("4"));
    ph.setReading(1, 3, QStringLiteral("8"));   // no KH that day
    co2.setReading(1, 3, QStringLiteral("99")); // erased
    // Co2Table writes every day of the target: days with both readings get the rounded estimate,
    // and a day without a KH reading is cleared even if the target already held a value there.
    Conversions::Co2Table(ph, kh, co2);
    QCOMPARE(co2.reading(1, 1), QStringLiteral("12"));
    QCOMPARE(co2.reading(1, 2), QStringLiteral("1"));
    QCOMPARE(co2.reading(1, 3), QString());
}

void TestConversions::convertTable()
{
    // Day 1 converts normally, day 2 holds text, and 31 February holds a single blank, which is
    // copied unchanged rather than converted.
    ReadingsTable source, target;
    source.setReading(1, 1, QStringLiteral("8"));
    source.setReading(1, 2, QStringLiteral("abc"));
    source.setReading(2, 31, QStringLiteral(" "));
    source.setFlags(1, 1, {true, false});
    Conversions::ConvertTable(source, target, QStringLiteral("dKH"), QStringLiteral("ppm"));
    QCOMPARE(target.reading(1, 1), QStringLiteral("143.2"));
    QCOMPARE(target.reading(1, 2), QStringLiteral("-17.9"));
    QCOMPARE(target.reading(2, 31), QStringLiteral(" "));
    // The target also receives the heading cells, the day label " 5" and the month name "Mar", and
    // the flags of each day, so ConvertTable yields a complete table and not only the readings.
    QCOMPARE(target.cell(0, 5), QStringLiteral(" 5"));
    QCOMPARE(target.cell(3, 0), QStringLiteral("Mar"));
    QVERIFY(target.flags(1, 1).hasNote);
}

QTEST_GUILESS_MAIN(TestConversions)

#include "tst_conversions.moc"

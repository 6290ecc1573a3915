/*
 * Tests the unit converter behind the calculator pages, where each page is an ordered list of
 * fields and each neighbouring pair carries a forward and a backward formula. The helpers find the
 * formula and the target field's decimals for a field pair. convert then sends the typed text
 * through UnitConverter::convert, which parses it, applies the formula and formats the result, or
 * refuses it with a message. formulas checks the Calculators functions directly against fixed
 * numbers, and pagesPairEveryNeighbour checks the shape of every page.
 */
#include "foundation/UnitConverter.h"

#include <QTest>

using namespace foundation;

class TestUnitConverter : public QObject
{
    Q_OBJECT

private slots:
    void convert_data();
    void convert();
    void formulas_data();
    void formulas();
    void pagesPairEveryNeighbour();
};

namespace {
// The formula of the pair between fieldFrom and its neighbour on page.
double (*formula(const QString& page, const QString& from, const QString& to))(double)
{
    // Pair i links fields i and i+1, so forward goes down the field list and backward goes up it;
    // fields further apart or an unknown page give nullptr.
    const UnitConverter::Page* p = UnitConverter::page(page);
    for (int i = 0; p && i + 1 < p->fields.size(); ++i) {
        if (p->fields[i].name == from && p->fields[i + 1].name == to)
            return p->pairs[i].forward;
        if (p->fields[i + 1].name == from && p->fields[i].name == to)
            return p->pairs[i].backward;
    }
    return nullptr;
}

int decimals(const QString& page, const QString& field)
{
    // Unlike formula, this uses the page without a null check, so the page name must exist.
    for (const UnitConverter::Field& f : UnitConverter::page(page)->fields) {
        if (f.name == field)
            return f.decimals;
    }
    return -2;
}
} // namespace

void TestUnitConverter::convert_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");   // the target field's text, empty when refused
    QTest::addColumn<QString>("message"); // why it was refused
    const QString tooLarge = "The number is too large to convert.";
    // clang-format off
    QTest::newRow("35 ppt")          << "Salinity"    << "SalinityPPM"    << "SalinitySG"     << "35"      << "1.0251"  << "";
    // The result takes the target field's decimals: 1.0251 SG is 35.03 ppt by sgToPpt, shown with
    // one decimal as 35.0, while 35 ppt is 1.02507692... SG, shown with four decimals as 1.0251.
    QTest::newRow("1.0251 SG")       << "Salinity"    << "SalinitySG"     << "SalinityPPM"    << "1.0251"  << "35.0"    << "";
    QTest::newRow("-40 C")           << "Temperature" << "Celsius"        << "Farenheit"      << "-40"     << "-40"     << "";
    QTest::newRow("100 C")           << "Temperature" << "Celsius"        << "Farenheit"      << "100"     << "212"     << "";
    QTest::newRow("-40 F")           << "Temperature" << "Farenheit"      << "Celsius"        << "-40"     << "-40"     << "";
    // Temperature results drop trailing zeros, as 212 and -40 show, but keep up to ten decimals:
    // 33 F is 5/9 C = 0.5555555556.
    QTest::newRow("free decimals")   << "Temperature" << "Farenheit"      << "Celsius"        << "33"      << "0.5555555556" << "";
    // 7 dKH × 17.9 (from dkhToPpm(8) = 143.2) = 125.3, shown with two decimals.
    QTest::newRow("7 dKH")           << "Alkalinity"  << "AlalinitydKH"   << "Alkalinityppm"  << "7"       << "125.30"  << "";
    QTest::newRow("1 mEq/L to ppm")  << "Alkalinity"  << "Alkalinitymeql" << "Alkalinityppm"  << "1"       << "50.00"   << "";
    QTest::newRow("1 mEq/L to mg/L") << "Alkalinity"  << "Alkalinitymeql" << "AlkalinitymgL"  << "1"       << "50.000"  << "";
    // 1 ppm N is 71.4286 µM by nPpmToNUm, rounded to three decimals.
    QTest::newRow("1 ppm N")         << "Nitrogen"    << "nppm"           << "numl"           << "1"       << "71.429"  << "";
    QTest::newRow("NO2 to NO3")      << "Nitrogen"    << "no2mgl"         << "no3mgl"         << "2"       << "29.102"  << "";
    QTest::newRow("NH3 to uM/L")     << "Nitrogen"    << "nh3mgl"         << "numl"           << "86.7347" << "1.000"   << "";
    // Bad input.
    QTest::newRow("comma decimal")   << "Alkalinity"  << "AlalinitydKH"   << "Alkalinityppm"  << "1,5"     << "26.85"   << "";
    QTest::newRow("point decimal")   << "Alkalinity"  << "AlalinitydKH"   << "Alkalinityppm"  << " 1.5 "   << "26.85"   << "";
    // Empty text counts as zero, so 0 C shows 32 F.
    QTest::newRow("empty is 0")      << "Temperature" << "Celsius"        << "Farenheit"      << ""        << "32"      << "";
    // Minus zero shows without its sign.
    QTest::newRow("minus zero")      << "Alkalinity"  << "Alkalinityppm"  << "AlalinitydKH"   << "-0"      << "0.0"     << "";
    QTest::newRow("letters")         << "Temperature" << "Celsius"        << "Farenheit"      << "abc"     << ""        << "\"abc\" is not a number.";
    QTest::newRow("trailing letters")<< "Salinity"    << "SalinityPPM"    << "SalinitySG"     << "35ppt"   << ""        << "\"35ppt\" is not a number.";
    // Two commas that do not form thousands groups make the text unreadable, yet
    // "1,000,000,000,000" below is read as grouped digits and refused only for its size.
    QTest::newRow("two commas")      << "Salinity"    << "SalinityPPM"    << "SalinitySG"     << "3,5,1"   << ""        << "\"3,5,1\" is not a number.";
    // Spelled-out nan and inf are refused like letters.
    QTest::newRow("not a number")    << "Salinity"    << "SalinityPPM"    << "SalinitySG"     << "nan"     << ""        << "\"nan\" is not a number.";
    QTest::newRow("infinity")        << "Salinity"    << "SalinityPPM"    << "SalinitySG"     << "inf"     << ""        << "\"inf\" is not a number.";
    // Too large input gets its own message, whether it fits a double (1e300), exceeds one (1e400)
    // or is written as twenty digits.
    QTest::newRow("huge")            << "Temperature" << "Celsius"        << "Farenheit"      << "1e300"   << ""        << tooLarge;
    QTest::newRow("beyond double")   << "Temperature" << "Celsius"        << "Farenheit"      << "1e400"   << ""        << tooLarge;
    QTest::newRow("twenty digits")   << "Nitrogen"    << "nppm"           << "numl"           << "99999999999999999999" << "" << tooLarge;
    QTest::newRow("grouped, huge")   << "Nitrogen"    << "nppm"           << "numl"           << "1,000,000,000,000" << "" << tooLarge;
    // 1e11 ppm is accepted as input, but times 71.4286 the result is too large to show, which
    // gives a different message from a too large input.
    QTest::newRow("result too big")  << "Nitrogen"    << "nppm"           << "numl"           << "100000000000" << "" << "The result is too large to show.";
    // clang-format on
}

void TestUnitConverter::convert()
{
    QFETCH(QString, page);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    // Stops the row if the table names fields that are not neighbours, before convert is called
    // with a null formula.
    const auto f = formula(page, from, to);
    QVERIFY(f);
    const UnitConverter::Result r = UnitConverter::convert(typed, f, decimals(page, to));
    // A row with a message is a refusal: ok must be false and the shown text empty.
    QCOMPARE(r.ok, message.isEmpty());
    QCOMPARE(r.text, shown);
    QCOMPARE(r.message, message);
}

void TestUnitConverter::formulas_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    // clang-format off
    QTest::newRow("C>F")      << Calculators::celsiusToFahrenheit(25) << 77.0;
    QTest::newRow("F>C")      << Calculators::fahrenheitToCelsius(77) << 25.0;
    QTest::newRow("ppt>SG")   << Calculators::pptToSg(35)             << 1.0250769230769231;
    QTest::newRow("SG>ppt")   << Calculators::sgToPpt(1.0251)         << 35.03;
    QTest::newRow("dKH>ppm")  << Calculators::dkhToPpm(8)             << 143.2;
    QTest::newRow("ppm>dKH")  << Calculators::ppmToDkh(179)           << 10.0;
    QTest::newRow("ppm>mEq")  << Calculators::ppmToMeq(150)           << 3.0;
    QTest::newRow("mEq>ppm")  << Calculators::meqToPpm(3)             << 150.0;
    QTest::newRow("mEq>mg")   << Calculators::meqToMgl(3)             << 150.0;
    QTest::newRow("mg>mEq")   << Calculators::mglToMeq(150)           << 3.0;
    QTest::newRow("N ppm>uM") << Calculators::nPpmToNUm(1)            << 71.4286;
    QTest::newRow("uM>N ppm") << Calculators::nUmToNPpm(71.4286)      << 1.0;
    QTest::newRow("uM>NH3")   << Calculators::nUmToNh3(1)             << 86.7347;
    QTest::newRow("NH3>NO2")  << Calculators::nh3ToNo2(1)             << 3.9898;
    QTest::newRow("NO2>NH3")  << Calculators::no2ToNh3(3.9898)        << 1.0;
    QTest::newRow("NO2>NO3")  << Calculators::no2ToNo3(2)             << 29.102;
    QTest::newRow("NO3>NO2")  << Calculators::no3ToNo2(14.551)        << 1.0;
    // clang-format on
}

void TestUnitConverter::formulas()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    // The tolerance is absolute, so expected values such as ppt to SG are written to full
    // precision; on failure the value prints with 17 digits.
    QVERIFY2(qAbs(value - expected) < 1e-9, qPrintable(QString::number(value, 'g', 17)));
}

void TestUnitConverter::pagesPairEveryNeighbour()
{
    QStringList captions;
    for (const UnitConverter::Page& p : UnitConverter::pages()) {
        captions.append(p.caption);
        // A page of n fields needs n-1 pairs, and each needs both directions, since formula may
        // return either one.
        QCOMPARE(p.pairs.size(), p.fields.size() - 1);
        for (const UnitConverter::Pair& pair : p.pairs)
            QVERIFY(pair.forward && pair.backward);
    }
    // The pages must come in this order.
    QCOMPARE(captions, (QStringList{"Temperature", "Salinity", "Alkalinity", "Nitrogen"}));
}

QTEST_GUILESS_MAIN(TestUnitConverter)

#include "tst_unitconverter.moc"

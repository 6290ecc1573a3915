/*
 * Holds the converter's pages and the code that turns one field's typed text into its neighbour's
 * text. A page lists fields in a row with one Pair between each two neighbours, so going from
 * field i to i + 1 uses pairs[i].forward and going back uses pairs[i].backward. convert reads the
 * text with read, applies the formula, checks the result against Largest and formats it with show;
 * parse uses the same reading without a formula.
 */
#include "foundation/UnitConverter.h"

#include "foundation/FloatFormat.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace foundation {

namespace Calculators {
double celsiusToFahrenheit(double c)
{
    return c * 1.8 + 32;
}
double fahrenheitToCelsius(double f)
{
    return (f - 32) * 5 / 9;
}
// The two salinity formulas undo each other: the initial 1.0251 SG gives (1.0251 - 0.999) * 1300 +
// 1.1 = 35.03 ppt, close to the ppt field's initial 35.
double pptToSg(double ppt)
{
    return (ppt - 1.1) / 1300 + 0.999;
}
double sgToPpt(double sg)
{
    return (sg - 0.999) * 1300 + 1.1;
}
double dkhToPpm(double dkh)
{
    return dkh * 17.9;
}
double ppmToDkh(double ppm)
{
    return ppm / 17.9;
}
double ppmToMeq(double ppm)
{
    return ppm / 50;
}
double meqToPpm(double meq)
{
    return meq * 50;
}
double meqToMgl(double meq)
{
    return meq * 50;
}
double mglToMeq(double mgl)
{
    return mgl / 50;
}
double nPpmToNUm(double ppm)
{
    return ppm * 71.4286;
}
double nUmToNPpm(double um)
{
    return um / 71.4286;
}
double nUmToNh3(double um)
{
    return um * 86.7347;
}
double nh3ToNUm(double nh3)
{
    return nh3 / 86.7347;
}
double nh3ToNo2(double nh3)
{
    return nh3 * 3.9898;
}
double no2ToNh3(double no2)
{
    return no2 / 3.9898;
}
double no2ToNo3(double no2)
{
    return no2 * 14.551;
}
double no3ToNo2(double no3)
{
    return no3 / 14.551;
}
} // namespace Calculators

namespace UnitConverter {

// Built once on first call and never changed, so the pointers page() returns stay valid. Each
// pair's forward formula runs from the earlier field to the later one: Salinity lists SG before
// ppt and pairs {sgToPpt, pptToSg}.
const QList<Page>& pages()
{
    using namespace Calculators;
    // clang-format off
    static const QList<Page> list{
        {QStringLiteral("Temperature"),
         {{QStringLiteral("Celsius"),        QStringLiteral("Celsius \u00B0C"),     FreeDecimals, 0},
          {QStringLiteral("Farenheit"),      QStringLiteral("Farenheit \u00B0F "),  FreeDecimals, 32}},
         {{celsiusToFahrenheit, fahrenheitToCelsius}}},
        {QStringLiteral("Salinity"),
         {{QStringLiteral("SalinitySG"),     QStringLiteral("Specific Gravity SG"), 4, 1.0251},
          {QStringLiteral("SalinityPPM"),    QStringLiteral("ppt"),                 1, 35}},
         {{sgToPpt, pptToSg}}},
        {QStringLiteral("Alkalinity"),
         {{QStringLiteral("AlalinitydKH"),   QStringLiteral("dKH/KH"),              1, 0},
          {QStringLiteral("Alkalinityppm"),  QStringLiteral("ppm"),                 2, 0},
          {QStringLiteral("Alkalinitymeql"), QStringLiteral("mEq/L"),               3, 0},
          {QStringLiteral("AlkalinitymgL"),  QStringLiteral("mg/L"),                3, 0}},
         {{dkhToPpm, ppmToDkh}, {ppmToMeq, meqToPpm}, {meqToMgl, mglToMeq}}},
        {QStringLiteral("Nitrogen"),
         {{QStringLiteral("nppm"),           QStringLiteral("N (ppm)"),             3, 0},
          {QStringLiteral("numl"),           QStringLiteral("N (uM/L)"),            3, 0},
          {QStringLiteral("nh3mgl"),         QStringLiteral("NH3 (mg/L)"),          3, 0},
          {QStringLiteral("no2mgl"),         QStringLiteral("NO2 (mg/L)"),          3, 0},
          {QStringLiteral("no3mgl"),         QStringLiteral("NO3 (mg/L)"),          3, 0}},
         {{nPpmToNUm, nUmToNPpm}, {nUmToNh3, nh3ToNUm}, {nh3ToNo2, no2ToNh3}, {no2ToNo3, no3ToNo2}}},
    };
    // clang-format on
    return list;
}

// The caption must match exactly, case included; an unknown caption gives nullptr.
const Page* page(const QString& caption)
{
    for (const Page& p : pages()) {
        if (p.caption == caption)
            return &p;
    }
    return nullptr;
}

namespace {
enum class Reading
{
    Ok,
    NotANumber,
    TooLarge
};

// Rejects NaN and infinities as well as magnitudes of Largest and above, so 1e12 itself is
// refused.
bool inRange(double v)
{
    return std::isfinite(v) && std::fabs(v) < Largest;
}

// "12,5", "12.5", "-0,25": a number with at most one separator of either kind.
bool plainDecimal(const QString& text, double& value)
{
    if (text.count(u',') + text.count(u'.') > 1)
        return false;
    bool ok = false;
    value = QLocale::c().toDouble(QString(text).replace(u',', u'.'), &ok);
    return ok;
}

// Empty or blank text is Ok with value 0. Otherwise the single-separator form is tried before the
// system locale, and a reading that fails or is out of range is sorted by its shape: "1e13" parses
// but exceeds Largest and matches the digit pattern, so it is TooLarge, while "inf" or "abc" is
// NotANumber.
Reading read(const QString& text, double& value)
{
    const QString t = text.trimmed();
    value = 0;
    if (t.isEmpty())
        return Reading::Ok;
    // A lone separator decides before the locale does: in a locale that groups with ","
    // "1,5" would otherwise read as 15.
    bool ok = plainDecimal(t, value);
    if (!ok)
        value = QLocale::system().toDouble(t, &ok);
    if (ok && inRange(value))
        return Reading::Ok;
    // Only digits that overflow are "too large"; "inf", "nan" and junk are not numbers.
    static const QRegularExpression plain(QStringLiteral("^[-+]?([0-9]+|[0-9]{1,3}([,.' \\x{00A0}\\x{202F}][0-9]{3})+)"
                                                         "([.,][0-9]+)?([eE][-+]?[0-9]+)?$"));
    // The pattern takes an optional sign, then plain digits or groups of three split by comma,
    // dot, apostrophe or spaces, then an optional fraction and exponent.
    const bool digits = plain.match(t).hasMatch();
    return digits ? Reading::TooLarge : Reading::NotANumber;
}
} // namespace

std::optional<double> parse(const QString& text)
{
    double v = 0;
    return read(text, v) == Reading::Ok ? std::optional<double>(v) : std::nullopt;
}

QString show(double value, int decimals)
{
    // -0 compares equal to 0, so this assignment turns it into +0.
    if (value == 0)
        value = 0; // no "-0"
    if (decimals == FreeDecimals)
        return FloatFormat::formatLocale(QStringLiteral("0.##########"), value);
    // A fixed count builds a pattern with that many zeros: 3 gives "0.000" and 0 gives "0".
    return FloatFormat::formatLocale(
        decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, u'0'), value);
}

// Bad input and an overflowing result each get their own message, with ok false and text left
// empty; the formula runs only on an Ok reading, which is 0 for blank input.
Result convert(const QString& typed, double (*formula)(double), int decimals)
{
    Result r;
    double x = 0;
    switch (read(typed, x)) {
    case Reading::NotANumber:
        r.message = QStringLiteral("\"%1\" is not a number.").arg(typed.trimmed().left(40));
        return r;
    case Reading::TooLarge:
        r.message = QStringLiteral("The number is too large to convert.");
        return r;
    case Reading::Ok:
        break;
    }
    const double y = formula(x);
    // Checked again after the formula: nPpmToNUm(2e10) gives about 1.43e12, which read accepted as
    // input but is refused here.
    if (!inRange(y)) {
        r.message = QStringLiteral("The result is too large to show.");
        return r;
    }
    r.ok = true;
    r.text = show(y, decimals);
    return r;
}
} // namespace UnitConverter

} // namespace foundation

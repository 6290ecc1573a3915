#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace foundation {

// The two-way formulas of the converters; each turns one field into its neighbour.
namespace Calculators {
double celsiusToFahrenheit(double c);
double fahrenheitToCelsius(double f);
double pptToSg(double ppt);
double sgToPpt(double sg);
double dkhToPpm(double dkh);
double ppmToDkh(double ppm);
double ppmToMeq(double ppm);
double meqToPpm(double meq);
double meqToMgl(double meq);
double mglToMeq(double mgl);
double nPpmToNUm(double ppm);
double nUmToNPpm(double um);
double nUmToNh3(double um);
double nh3ToNUm(double nh3);
double nh3ToNo2(double nh3);
double no2ToNh3(double no2);
double no2ToNo3(double no2);
double no3ToNo2(double no3);
} // namespace Calculators

// The unit converter: pages of fields in a row, each pair of neighbours joined by a formula
// each way, plus how a field reads what was typed and shows a result.
namespace UnitConverter {
constexpr int FreeDecimals = -1;

struct Field
{
    QString name;    // the field's object name
    QString caption; // the label above it
    int decimals;    // FreeDecimals or a fixed count
    double initial;
};

struct Pair
{
    double (*forward)(double);  // field i into field i + 1
    double (*backward)(double); // field i + 1 into field i
};

struct Page
{
    QString caption;
    QList<Field> fields;
    QList<Pair> pairs; // one fewer than fields
};

// "Temperature", "Salinity", "Alkalinity" and "Nitrogen", in this order.
const QList<Page>& pages();
const Page* page(const QString& caption);

// Beyond this a field cannot show its decimals; such numbers are refused.
constexpr double Largest = 1e12;

// What the user typed: the locale's form first; else a single "." or "," counts as the
// decimal point, so "1,5" and "1.5" read alike in every locale. Empty reads as 0.
// Nothing for text that is not a number or is too large.
std::optional<double> parse(const QString& text);
// The value with the field's decimals and the locale's decimal point; free decimals show
// up to ten, without trailing zeros.
QString show(double value, int decimals);

struct Result
{
    bool ok = false;
    QString text;    // the target field's new text when ok
    QString message; // why not, otherwise
};
// Reads typed, applies formula and shows the result with decimals.
Result convert(const QString& typed, double (*formula)(double), int decimals);
} // namespace UnitConverter

} // namespace foundation

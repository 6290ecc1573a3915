/*
 * Converts readings between units through a table built once on first use, which maps each
 * "from>to" key to a function and a number pattern; an unknown key passes its value through
 * unchanged. Convert and convertStored format one value, and ConvertTable converts a whole year
 * table. The four conductivity keys have no formula: they step through three parallel lists
 * instead. The file also computes CO2 from pH and KH, one value or a whole table cell by cell, and
 * free ammonia from pH, nitrogen, salinity and temperature.
 */
#include "conditions/core/Conversions.h"

#include "conditions/core/ReadingValue.h"
#include "conditions/core/ReadingsTable.h"

#include "foundation/FloatFormat.h"

#include <QHash>

#include <cmath>
#include <functional>

using namespace foundation;

namespace conditions {

namespace {
// One row of the table: the conversion and the pattern its result is formatted with.
struct Rule
{
    std::function<double(double)> f;
    QString pattern;
};

using Table = QHash<QString, Rule>;

// Every key of one call gets the same function and pattern; inserting a key a second time keeps
// the later rule, since QHash::insert replaces.
void add(Table& t, std::initializer_list<const char*> keys, std::function<double(double)> f, const char* pattern)
{
    for (const char* k : keys)
        t.insert(QString::fromUtf8(k), Rule{f, QString::fromLatin1(pattern)});
}

// Declared ahead so the conductivity lambdas in rules() can call it before its definition below.
double lookup(const QString& key, double x);

const Table& rules()
{
    // Built on the first call only; a function-local static is initialised once, even with
    // concurrent callers. Example: "°F>°C" maps 212 to (212 - 32) × 0.5555… = 100, shown with
    // "0.0".
    static const Table table = [] {
        Table t;
        // clang-format off
        add(t, {"lbs>kg"}, [](double x) { return x * 0.45359237; }, "0.0");
        add(t, {"kg>lbs"}, [](double x) { return x / 0.45359237; }, "0.0");
        add(t, {"kg>Grams"}, [](double x) { return x * 1000; }, "0.0");
        add(t, {"Grams>kg"}, [](double x) { return x / 1000; }, "0.0");
        add(t, {"Ounces>kg"}, [](double x) { return x / 35.2739619; }, "0.0");
        add(t, {"kg>Ounces"}, [](double x) { return x * 35.2739619; }, "0.0");
        add(t, {"lbs>Grams"}, [](double x) { return x * 453.59237; }, "0.0");
        add(t, {"Grams>lbs"}, [](double x) { return x / 453.59237; }, "0.0");
        add(t, {"Ounces>lbs"}, [](double x) { return x / 16; }, "0.0");
        add(t, {"lbs>Ounces"}, [](double x) { return x * 16; }, "0.0");
        add(t, {"Grams>Ounces"}, [](double x) { return x * 0.0352739619; }, "0.0");
        add(t, {"Ounces>Grams"}, [](double x) { return x / 0.0352739619; }, "0.0");
        add(t, {"°F>°C"}, [](double x) { return (x - 32) * 0.5555555555555556; }, "0.0");
        add(t, {"°C>°F"}, [](double x) { return x * 1.8 + 32; }, "0.0");
        add(t, {"S.G.>ppt"}, [](double x) { return (x - 0.999) * 1300 + 1.1; }, "0.0");
        add(t, {"ppt>S.G."}, [](double x) { return (x - 1.1) / 1300 + 0.999; }, "0.000");
        // The four conductivity keys have no formula; each forwards its own key to
        // LookupConductivity.
        add(t, {"mS>S.G."}, [](double x) { return lookup(QStringLiteral("mS>S.G."), x); }, "0.000");
        add(t, {"mS>ppt"}, [](double x) { return lookup(QStringLiteral("mS>ppt"), x); }, "0.0");
        add(t, {"ppt>mS"}, [](double x) { return lookup(QStringLiteral("ppt>mS"), x); }, "0.0");
        add(t, {"S.G.>mS"}, [](double x) { return lookup(QStringLiteral("S.G.>mS"), x); }, "0.0");
        add(t, {"Gallons>Litres"}, [](double x) { return x * 3.78541178; }, "0");
        add(t, {"Gallons>Gallons (UK)"}, [](double x) { return x * 0.83267383; }, "0.0");
        add(t, {"Litres>Gallons"}, [](double x) { return x / 3.78541178; }, "0");
        add(t, {"Litres>Gallons (UK)"}, [](double x) { return x / 4.54609188; }, "0");
        add(t, {"Gallons (UK)>Litres"}, [](double x) { return x * 4.54609188; }, "0");
        add(t, {"Gallons (UK)>Gallons"}, [](double x) { return x / 0.83267383; }, "0");
        add(t, {"mg/L>ppm"}, [](double x) { return x; }, "0.0");
        add(t, {"ppm>mg/L"}, [](double x) { return x; }, "0.00");
        add(t, {"mg/L>dKH", "mg/L>dGH", "ppm>dKH", "ppm>dGH"}, [](double x) { return x * 0.056; }, "0.0");
        add(t, {"mg/L>mEq/L", "ppm>mEq/L"}, [](double x) { return x * 0.02; }, "0.00");
        add(t, {"dKH>dGH", "dGH>dKH"}, [](double x) { return x; }, "0.0");
        add(t, {"dKH>ppm", "dKH>mg/L", "dGH>ppm", "dGH>mg/L"}, [](double x) { return x * 17.9; }, "0.0");
        add(t, {"dKH>mEq/L", "dGH>mEq/L"}, [](double x) { return x * 0.36; }, "0.00");
        add(t, {"mEq/L>ppm", "mEq/L>mg/L"}, [](double x) { return x * 50; }, "0.0");
        add(t, {"mEq/L>dKH"}, [](double x) { return x * 2.8; }, "0.0");
        add(t, {"mEq/L>dGH"}, [](double x) { return x / 0.36; }, "0.0");
        // clang-format on
        return t;
    }();
    return table;
}

// Splits a comma list into its entries; empty entries between doubled commas are dropped.
QStringList numbers(const char* list)
{
    return QString::fromLatin1(list).split(u',', Qt::SkipEmptyParts);
}

double lookup(const QString& key, double x)
{
    return Conversions::LookupConductivity(key, x);
}
} // namespace

namespace Conversions {
QString key(const QString& from, const QString& to)
{
    return from + u'>' + to;
}

bool has(const QString& k)
{
    return rules().contains(k);
}

double rawValue(const QString& k, double x)
{
    const auto it = rules().constFind(k);
    // An unknown key, including one whose two units are equal such as "kg>kg", returns x as given.
    return it == rules().constEnd() ? x : it->f(x);
}

QString pattern(const QString& k)
{
    const auto it = rules().constFind(k);
    // Pairs with the pass-through of rawValue: an unknown key's value is shown with up to two
    // decimals.
    return it == rules().constEnd() ? QStringLiteral("0.##") : it->pattern;
}

QString Convert(const QString& from, const QString& to, double x)
{
    const QString k = key(from, to);
    return ReadingValue::showComputed(pattern(k), rawValue(k, x));
}

QString convertStored(const QString& from, const QString& to, double x)
{
    const QString k = key(from, to);
    return ReadingValue::storeComputed(pattern(k), rawValue(k, x));
}

void ConvertTable(const ReadingsTable& source, ReadingsTable& target, const QString& from, const QString& to)
{
    // The whole source, titles and column 0 included, is copied first, so only the reading cells
    // below change.
    target = source;
    for (int c = 1; c < ReadingsTable::Columns; ++c) {
        for (int r = 1; r < ReadingsTable::Rows; ++r) {
            const QString text = source.cell(c, r).trimmed();
            // Empty cells stay empty; text that does not parse is converted as the fallback -1.
            if (!text.isEmpty())
                target.setCell(c, r, convertStored(from, to, ReadingValue::value(text, -1)));
        }
    }
}

const QStringList& conductivityMs()
{
    static const QStringList list =
        numbers("0,0.5,1,1.5,2,2.5,3,3.5,4,4.5,5,5.5,6,6.5,7,7.5,8,8.5,9,9.5,10,10.5,11,11.5,12,12.5,13,13.5,14,14.5,"
                "15,15.5,16,16.5,17,31.2,32.2,33,33.6,35,36.4,36.8,37.8,38.7,39.2,40.5,40.7,42,42.3,43.4,44.1,44.8,"
                "46.2,47.6,47.7,48.9,49.5,50.3,51.3,51.7,53,54.4,54.8,55.7,56.5,57.1,58.3,58.4,59.7,60");
    return list;
}

const QStringList& conductivityPpt()
{
    static const QStringList list =
        numbers("0.01,0.24,0.49,0.75,1,1.3,1.6,1.9,2.1,2.4,2.7,3,3.3,3.6,3.9,4.2,4.5,4.8,5,5.4,5.6,6,6.3,6.6,6.9,7.2,"
                "7.5,7.8,8.1,8.4,8.8,9.1,9.4,9.7,10,19.3,20,20.6,21,22,23,23.3,24,24.6,25,25.9,26,27,27.2,28,28.5,29,"
                "29.8,31,31.1,32,32.4,33,33.7,34,35,36,36.3,37,37.6,38,38.9,39,40,40.2");
    return list;
}

const QStringList& conductivitySg()
{
    static const QStringList list =
        numbers("0.9991,0.9992,0.9994,0.9996,0.9998,1,1.0002,1.0005,1.0007,1.0009,1.0011,1.0013,1.0016,1.0018,1.002,"
                "1.0022,1.0025,1.0027,1.0029,1.0032,1.0034,1.0036,1.0039,1.0041,1.0043,1.0046,1.0048,1.005,1.0053,"
                "1.0055,1.0058,1.006,1.0063,1.0065,1.0067,1.014,1.0145,1.015,1.0153,1.016,1.0168,1.017,1.0176,1.018,"
                "1.0183,1.019,1.0191,1.0199,1.02,1.0206,1.021,1.0214,1.022,1.0229,1.023,1.0237,1.024,1.0245,1.025,"
                "1.0252,1.026,1.0268,1.027,1.0275,1.028,1.0283,1.029,1.0291,1.0299,1.03");
    return list;
}

// Takes the first list entry above x, not the nearest one. Example for "mS>ppt" with x = 1.2: the
// first mS entry above 1.2 is 1.5 at index 3, so the result is ppt entry 3, 0.75. With x = 0 the
// result is 0.24.
double LookupConductivity(const QString& k, double x)
{
    const QStringList* from = nullptr;
    const QStringList* to = nullptr;
    if (k == QLatin1String("mS>S.G.")) {
        from = &conductivityMs();
        to = &conductivitySg();
    } else if (k == QLatin1String("mS>ppt")) {
        from = &conductivityMs();
        to = &conductivityPpt();
    } else if (k == QLatin1String("ppt>mS")) {
        from = &conductivityPpt();
        to = &conductivityMs();
    } else if (k == QLatin1String("S.G.>mS")) {
        from = &conductivitySg();
        to = &conductivityMs();
    } else {
        // Any other key yields 0, not x.
        return 0;
    }
    const int last = int(from->size()) - 1;
    for (int i = 0; i <= last; ++i) {
        // An entry that does not parse reads as -1 and so is above no x of -1 or more.
        if (FloatFormat::parseStored(from->at(i), -1) > x)
            return i < last ? FloatFormat::parseStored(to->at(i), 0) : 0;
    }
    return 0;
}

double Co2(double pH, double kh)
{
    // Example: pH 7 and 4 dKH give 3 × 4 × 10^0 = 12; each pH step down multiplies the result by
    // ten.
    return 3 * kh * std::pow(10.0, 7 - pH);
}

// Only reading cells are written; row 0 and column 0 of target keep what they held.
void Co2Table(const ReadingsTable& pH, const ReadingsTable& khDkh, ReadingsTable& target)
{
    for (int c = 1; c < ReadingsTable::Columns; ++c) {
        for (int r = 1; r < ReadingsTable::Rows; ++r) {
            const QString p = pH.cell(c, r).trimmed();
            const QString k = khDkh.cell(c, r).trimmed();
            // A day missing either reading is cleared, so no value from an earlier run stays in
            // the cell.
            if (p.isEmpty() || k.isEmpty()) {
                target.setCell(c, r, QString());
                continue;
            }
            const double v = Co2(ReadingValue::value(p, -1), ReadingValue::value(k, -1));
            // Rounded to a whole number, in stored form.
            target.setCell(c, r, ReadingValue::storeComputed(QStringLiteral("0"), v));
        }
    }
}

double FreeAmmonia(double pH, double nitrogen, double salinity, double celsius)
{
    // An intermediate value from salinity; it is 0 for salinity 0, which leaves pKa a function of
    // temperature alone.
    const double i = 19.9273 * salinity / (1000 - 1.05109 * salinity);
    // Example: 25 °C and salinity 0 give pKa ≈ 2729.92 / 298.15 + 0.09018 ≈ 9.25. At pH 9.25 the
    // power below is 1, so the result is 17 × nitrogen / 28 ≈ 0.61 × nitrogen; a higher pH shrinks
    // the power and raises the result.
    const double pKa = 2729.92 / (celsius + 273.15) + 0.09018 + (0.1552 - 0.0003142 * celsius) * i;
    return 17 * nitrogen / (14 * (1 + std::pow(10.0, pKa - pH)));
}
} // namespace Conversions

} // namespace conditions

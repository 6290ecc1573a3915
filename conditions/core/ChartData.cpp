/*
 * Turns a readings table and dose lists into dated chart points and works out a vertical scale.
 * fromTable and positivePoints run the same scan over every month and day cell and differ only in
 * the value a reading must exceed. dosePoints picks one of two amounts from each dose, and
 * valueRange works from bounds alone.
 */
#include "conditions/core/ChartData.h"

#include "conditions/core/ReadingValue.h"
#include "conditions/core/ReadingsStore.h"
#include "conditions/core/ReadingsTable.h"

#include <algorithm>
#include <cmath>

using namespace foundation;

namespace conditions {

namespace {
// Scans all 12 by 31 cells; the date check drops days such as February 30, and unreadable text
// becomes -1, so an above of -1 keeps zero while an above of 0 drops it.
QList<ChartPoint> points(const ReadingsTable& table, int year, double above)
{
    QList<ChartPoint> out;
    for (int m = 1; m <= 12; ++m) {
        for (int d = 1; d <= 31; ++d) {
            const QString text = table.reading(m, d).trimmed();
            if (text.isEmpty())
                continue;
            const double v = ReadingValue::value(text, -1);
            const QDate date(year, m, d);
            if (v > above && date.isValid())
                out.append({date, v});
        }
    }
    return out;
}
} // namespace

ChartData ChartData::fromTable(const ReadingsTable& table, const QString& parameter, int year)
{
    ChartData data;
    data.Title = parameter + u' ' + QString::number(year);
    data.Year = year;
    data.Readings = points(table, year, -1);
    return data;
}

QList<ChartPoint> ChartData::positivePoints(const ReadingsTable& table, int year)
{
    return points(table, year, 0);
}

QList<ChartPoint> ChartData::dosePoints(const QList<DosePoint>& doses, int which)
{
    QList<ChartPoint> out;
    for (const DosePoint& d : doses) {
        // Any which other than 2 reads Amount1.
        const double amount = which == 2 ? d.Amount2 : d.Amount1;
        if (amount > 0 && d.Date.isValid())
            out.append({d.Date, amount});
    }
    return out;
}

std::pair<double, double> ChartData::valueRange(double bottom, double top)
{
    // The negated comparison also turns away NaN, which fails every comparison.
    if (!(bottom <= top) || !std::isfinite(bottom) || !std::isfinite(top))
        return {0, 1};
    // 8.0 to 8.3 gets a margin of 0.03, giving 7.97 to 8.33; a lone value of 5 gets 0.5, giving
    // 4.5 to 5.5; a bottom of 0.02 with a margin of 0.05 is clamped to 0.
    const double margin = top > bottom ? (top - bottom) * 0.1 : std::max(std::abs(top) * 0.1, 0.5);
    return {bottom >= 0 && bottom - margin < 0 ? 0 : bottom - margin, top + margin};
}

} // namespace conditions

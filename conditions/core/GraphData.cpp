/*
 * Computes what the graph window draws from readings files. plotYear reads one file into dated
 * points with a running total and count, and fileFor picks which file a series reads. The
 * remaining functions build the comparison choices, the ordered limit pair, the list of days, the
 * title and the statistics line. note works from a YearPlot returned by plotYear, so its average
 * and its extremes come from the same read.
 */
#include "conditions/core/GraphData.h"

#include "conditions/core/ReadingsStore.h"

#include "foundation/CommaText.h"
#include "foundation/FloatFormat.h"
#include "platform/TextFile.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

using namespace foundation;
using namespace platform;

namespace conditions {

namespace GraphData {
namespace {
// The shortest general form of a figure, as the statistics line writes it.
QString general(double value)
{
    // Fifteen significant digits, with no trailing zeros.
    return QString::number(value, 'g', 15);
}
} // namespace

YearPlot plotYear(const QString& fileName, int year)
{
    YearPlot plot;
    // A missing file leaves Found false; a file that exists but cannot be read gives Found true
    // with no points.
    if (!QFileInfo::exists(fileName))
        return plot;
    plot.Found = true;
    const QStringList lines = TextFile::readLines(fileName).value_or(QStringList());
    for (int month = 1; month <= 12 && month < lines.size(); ++month) {
        QString line = lines.at(month);
        // Tabs become commas, so tab-separated lines split the same way.
        line.replace(u'\t', u',');
        const QStringList fields = CommaText::split(line);
        // A year has at most 31 days; further fields of a junk line are never dates.
        const int lastDay = static_cast<int>(std::min<qsizetype>(fields.size() - 1, 31));
        for (int day = 1; day <= lastDay; ++day) {
            // Text that does not parse reads as 0 and is skipped below.
            const double value = FloatFormat::parseStored(fields.at(day).trimmed(), 0);
            // The negated comparison also rejects NaN; zero, negative and infinite values are
            // skipped as well.
            if (!(value > 0) || !std::isfinite(value))
                continue;
            // Counted before the date check: a value on February 30 adds to Total and Count but
            // gets no point, so the average can include values that are never plotted.
            plot.Total += value;
            ++plot.Count;
            const QDate date(year, month, day);
            if (date.isValid())
                plot.Points.append({date, value});
        }
    }
    return plot;
}

QString fileFor(const ReadingsStore& store, const QString& book, int year, const QString& unit, bool mainSeries)
{
    // Comparison series always read the readings file, whatever the unit.
    if (mainSeries && !unit.isEmpty())
        return store.UnitFileName(book, year, unit);
    return store.ReadingsFileName(book, year);
}

QStringList compareList(const QString& book, const QStringList& books)
{
    // The first five entries follow the Compare values 0 to 4, so a list index equals its enum
    // value; the other books start at FirstBook, with the current book left out.
    QStringList items{QStringLiteral("Nothing"), QStringLiteral("Safe Values"), QStringLiteral("Dosed Substance 1"),
                      QStringLiteral("Dosed Substance 2"), QStringLiteral("Last Year ") + book};
    for (const QString& other : books)
        if (other != book)
            items.append(other);
    return items;
}

std::pair<double, double> limits(double low, double high)
{
    return low > high ? std::pair(high, low) : std::pair(low, high);
}

QList<QDate> days(int year)
{
    QList<QDate> out;
    // Stops once the year changes; an invalid start date gives an empty list.
    for (QDate day(year, 1, 1); day.isValid() && day.year() == year; day = day.addDays(1))
        out.append(day);
    return out;
}

QString parenthesised(const QString& unit)
{
    return unit.isEmpty() ? QString() : u'(' + unit + u')';
}

QString title(const QString& yearText, const QString& book, const QString& unit, const QString& comparison)
{
    // With no unit the title ends in a blank, as in "2009 pH ".
    QString text = yearText + u' ' + book + u' ' + parenthesised(unit);
    if (!comparison.isEmpty())
        text += QStringLiteral(" vs ") + comparison;
    return text;
}

QString note(const QString& recommended, const YearPlot& plot, const QString& unit)
{
    // A year whose only values fall on invalid dates has a Count but no points, and it shows the
    // recommended text alone.
    if (plot.Count == 0 || plot.Points.isEmpty())
        return recommended;
    // Lowest and highest come from the plotted points only, while the average divides Total by
    // Count.
    const auto [lowest, highest] =
        std::minmax_element(plot.Points.begin(), plot.Points.end(),
                            [](const GraphPoint& a, const GraphPoint& b) { return a.Value < b.Value; });
    return recommended + QStringLiteral("   ") + QStringLiteral("   Your Average: ") +
           FloatFormat::format(QStringLiteral("0.0000"), plot.Total / plot.Count) + u' ' + unit +
           QStringLiteral("   Lowest: ") + general(lowest->Value) + u' ' + unit + QStringLiteral("   Highest: ") +
           general(highest->Value) + u' ' + unit + QStringLiteral("   Total: ") + general(plot.Total) + u' ' + unit;
}

QString pictureName(const QString& book, int year)
{
    return book + QString::number(year);
}
} // namespace GraphData

} // namespace conditions

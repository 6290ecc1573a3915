#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace conditions {

class ReadingsStore;

struct GraphPoint
{
    QDate Date;
    double Value = 0;
    bool operator==(const GraphPoint&) const = default;
};

// One year of one log book as the graph window plots it.
struct YearPlot
{
    QList<GraphPoint> Points;
    double Total = 0; // of every value above 0, valid date or not
    int Count = 0;
    bool Found = false; // the file exists
};

// What the graph window computes from the readings files: the plotted years, the safe
// limit lines, the comparison list and the titles.
namespace GraphData {
enum Compare
{
    Nothing = 0,
    SafeValues = 1,
    Dose1 = 2,
    Dose2 = 3,
    LastYear = 4,
    FirstBook = 5 // and later: another log book
};

// Line m (1..12) of a readings or unit file; fields 1.. are the days. Only values above
// 0 count; days that are no date are not plotted.
YearPlot plotYear(const QString& fileName, int year);
// The file the main series (unit not empty: that unit's file) or a comparison reads.
QString fileFor(const ReadingsStore& store, const QString& book, int year, const QString& unit, bool mainSeries);

QStringList compareList(const QString& book, const QStringList& books);
// low and high in order.
std::pair<double, double> limits(double low, double high);
// Every day of the year (365 or 366).
QList<QDate> days(int year);

QString parenthesised(const QString& unit);
// year + " " + book + " " + "(unit)"; " vs " + the comparison when one is chosen.
QString title(const QString& yearText, const QString& book, const QString& unit, const QString& comparison = {});
// The statistics line; the recommended text alone when nothing was plotted.
QString note(const QString& recommended, const YearPlot& plot, const QString& unit);
// "pH2009": the proposed picture name.
QString pictureName(const QString& book, int year);
} // namespace GraphData

} // namespace conditions

#pragma once

#include <QDate>
#include <QList>
#include <QPointF>
#include <QString>

#include <utility>

namespace conditions {

class ReadingsTable;
struct DosePoint;

// A dated value of a chart series.
struct ChartPoint
{
    QDate Date;
    double Value = 0;
};

// What the readings chart draws: the readings of one log book and year (series 1 and 2)
// and an optional comparison series.
struct ChartData
{
    QString Title; // parameter + " " + year
    int Year = 0;
    QList<ChartPoint> Readings;
    QList<ChartPoint> Compare;
    QString CompareTitle;

    // Title and the readings of a table: non-empty cells whose value (-1 if unreadable)
    // is greater than -1, on valid dates only. Zero is plotted.
    static ChartData fromTable(const ReadingsTable& table, const QString& parameter, int year);
    // Comparison points of a table: values greater than zero on valid dates of year.
    static QList<ChartPoint> positivePoints(const ReadingsTable& table, int year);
    // Dose amounts (which = 1 or 2) greater than zero.
    static QList<ChartPoint> dosePoints(const QList<DosePoint>& doses, int which);
    // The vertical scale for values from bottom to top: a tenth of their spread (or of the
    // value) added each side, so readings close together (pH 8.0 to 8.3) fill the plot;
    // zero when the margin would cross it. 0 .. 1 without values (bottom > top).
    static std::pair<double, double> valueRange(double bottom, double top);
};

} // namespace conditions

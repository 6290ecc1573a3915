#pragma once

#include "conditions/core/ChartData.h"
#include "conditions/core/ChartTicks.h"

#include <QChartView>
#include <QImage>

class QAreaSeries;
class QCategoryAxis;
class QLineSeries;
class QValueAxis;

namespace conditions {

// The readings chart of the Graph page: readings as bars (series 1, "Month") or as a red
// line (series 2), the doses of the two substances (series 3 and 4) and a comparison
// series (5), over the days of the year. Points and ticks sit on whole days; the ticks
// step by days, weeks or months, as many as the width shows readably.
class ReadingsChart : public QChartView
{
    Q_OBJECT

public:
    explicit ReadingsChart(QWidget* parent);

    void setYear(int year);
    void setChartTitle(const QString& title);
    QString chartTitle() const;

    void setReadings(const QList<ChartPoint>& points);
    void clearReadings();
    const QList<ChartPoint>& readings() const { return m_readings; }
    // Bars (series 1) or the line (series 2).
    void setBarStyle(bool bars);
    bool barStyle() const { return m_bars; }

    // which = 1 or 2.
    void setDose(int which, const QList<ChartPoint>& points, const QString& title);
    // ownAxis: plotted against its own scale on the right (another log book).
    void setCompare(const QList<ChartPoint>& points, const QString& title, bool ownAxis = false);
    // Hides and empties series 3, 4 and 5.
    void clearComparisons();
    const QList<ChartPoint>& comparePoints() const { return m_compare; }
    QString compareTitle() const;
    bool compareOwnAxis() const { return m_compareOwnAxis; }
    int visibleSeriesCount() const;

    // 365 shows the whole year; a smaller page shows the span of the readings.
    void setPointsPerPage(int points);
    int pointsPerPage() const { return m_pointsPerPage; }
    // Above 100 shows fewer days, below 100 more; the newest reading stays in view, and the
    // vertical scale fits the readings shown.
    void zoomBy(double percent);
    void resetZoom();
    bool zoomed() const { return m_zoomed; }

    // The dated ticks of the bottom axis as shown now.
    const ChartTicks::Ticks& ticks() const { return m_ticks; }
    // The chart of a save drawn off screen: the readings (and a comparison) of data.
    static QImage renderImage(const ChartData& data, int width, int height, bool compareOwnAxis = false);

private:
    void updateAxes();
    // The days shown when not zoomed, as x values.
    std::pair<qreal, qreal> fullRange() const;
    // Fits the readings' scale (and the right-hand one) to the points within the shown days.
    void fitValues();
    // Lays the date ticks out again for the axis range and the plot width.
    void updateTicks();
    QLineSeries* line(const QColor& colour, int width, const QString& name);

    QChart* m_chart = nullptr;
    QAreaSeries* m_bar = nullptr;
    QLineSeries* m_barShape = nullptr;
    QLineSeries* m_line = nullptr;
    QLineSeries* m_dose1 = nullptr;
    QLineSeries* m_dose2 = nullptr;
    QLineSeries* m_compareSeries = nullptr;
    QCategoryAxis* m_x = nullptr;
    QValueAxis* m_y = nullptr;
    QValueAxis* m_doseAxis = nullptr;
    QList<ChartPoint> m_readings;
    QList<ChartPoint> m_compare;
    QList<ChartPoint> m_doses1;
    QList<ChartPoint> m_doses2;
    int m_year = 2006;
    int m_pointsPerPage = 365;
    bool m_bars = false;
    bool m_compareOwnAxis = false;
    bool m_ticking = false;
    bool m_zoomed = false;
    ChartTicks::Ticks m_ticks;
};

} // namespace conditions

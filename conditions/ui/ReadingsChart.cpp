/*
 * Shows one year of readings as a red line or as bars, two dose series against a hidden-until-used
 * right axis, and one comparison series on either vertical axis. Every setter stores its points,
 * refills its series through fill() and calls updateAxes(), which sets the day range from
 * fullRange() unless zoomed, lays the date ticks out and fits both vertical scales to the points
 * within the shown days. The x value of a point is its day from ChartTicks::x, so whole days sit
 * on whole numbers. Tick layout also reruns whenever the x range or the plot area changes, with
 * m_ticking stopping it from re-entering itself.
 */
#include "conditions/ui/ReadingsChart.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

namespace conditions {

namespace {
qreal dayX(const QDate& date, double dayOffset = 0)
{
    return ChartTicks::x(date) + dayOffset;
}

void fill(QLineSeries* series, const QList<ChartPoint>& points)
{
    // Dots help a few readings stand out; many would hide the line.
    series->setPointsVisible(points.size() < 40);
    // Days become x values on the shared day scale, so all series line up on the same dates.
    QList<QPointF> xy;
    xy.reserve(points.size());
    for (const ChartPoint& p : points)
        xy.append(QPointF(dayX(p.Date), p.Value));
    series->replace(xy);
}

// Rounds up to the next 1, 1.2, 1.5 … 8 times a power of ten: 37 gives step 10 and returns 40;
// 0.023 gives step 0.01 and returns 0.025; zero or less returns 1.
double niceCeiling(double v)
{
    if (v <= 0)
        return 1;
    const double step = std::pow(10.0, std::floor(std::log10(v)));
    for (double m : {1.0, 1.2, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0})
        if (m * step >= v)
            return m * step;
    return 10 * step;
}
} // namespace

// The view owns the chart it starts with; setChart() would orphan a default one.
ReadingsChart::ReadingsChart(QWidget* parent) : QChartView(new QChart(), parent)
{
    setObjectName(QStringLiteral("Chart"));
    m_chart = chart();
    m_chart->setBackgroundRoundness(6);
    m_chart->setMargins(QMargins(8, 8, 8, 8));
    QFont titleFont = m_chart->titleFont();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    titleFont.setBold(true);
    m_chart->setTitleFont(titleFont);
    m_chart->setTitleBrush(QColor(31, 58, 77));
    setRenderHint(QPainter::Antialiasing);
    // A new scale redraws the whole view, so no piece of the old labels or line is left.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);

    // The category axis carries the dated tick labels as categories at day positions while still
    // being a value axis for the range.
    m_x = new QCategoryAxis(m_chart);
    m_x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_x->setGridLineColor(QColor(230, 234, 238));
    m_y = new QValueAxis(m_chart);
    m_y->setGridLineColor(QColor(230, 234, 238));
    m_y->setLabelFormat(QStringLiteral("%.4g"));
    m_doseAxis = new QValueAxis(m_chart);
    m_doseAxis->setLabelFormat(QStringLiteral("%.4g"));
    m_doseAxis->setGridLineVisible(false);
    m_doseAxis->setVisible(false);
    m_chart->addAxis(m_x, Qt::AlignBottom);
    m_chart->addAxis(m_y, Qt::AlignLeft);
    m_chart->addAxis(m_doseAxis, Qt::AlignRight);

    // The bar shape is only the upper line of the area series and is never added to the chart
    // itself; the area fills between it and zero.
    m_barShape = new QLineSeries(m_chart);
    m_bar = new QAreaSeries(m_barShape);
    m_bar->setName(QStringLiteral("Month"));
    m_bar->setColor(QColor(214, 69, 65, 170));
    m_bar->setBorderColor(QColor(170, 40, 40));
    m_chart->addSeries(m_bar);
    m_bar->attachAxis(m_x);
    m_bar->attachAxis(m_y);
    m_bar->setVisible(false);

    m_line = line(QColor(220, 30, 30), 2, QString());
    m_dose1 = line(QColor(30, 80, 220), 2, QString());
    m_dose2 = line(QColor(0, 128, 64), 2, QString());
    m_compareSeries = line(QColor(255, 128, 0), 2, QString());
    // The dose series start on the readings' axis through line() and are moved to the right-hand
    // axis, so doses never stretch the readings' scale.
    for (QLineSeries* s : {m_dose1, m_dose2}) {
        s->detachAxis(m_y);
        s->attachAxis(m_doseAxis);
        s->setVisible(false);
    }
    m_compareSeries->setVisible(false);
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    setBackgroundBrush(QColor(246, 248, 250));
    setFrameShape(QFrame::NoFrame);
    // Zooming changes the range, resizing the width: both lay the ticks out again.
    connect(m_x, &QValueAxis::rangeChanged, this, [this] { updateTicks(); });
    connect(m_chart, &QChart::plotAreaChanged, this, [this] { updateTicks(); });
    updateAxes();
}

QLineSeries* ReadingsChart::line(const QColor& colour, int width, const QString& name)
{
    auto* s = new QLineSeries(m_chart);
    QPen pen(colour);
    pen.setWidth(width);
    s->setPen(pen);
    s->setName(name);
    s->setPointsVisible(true);
    s->setMarkerSize(7);
    m_chart->addSeries(s);
    s->attachAxis(m_x);
    s->attachAxis(m_y);
    return s;
}

void ReadingsChart::setYear(int year)
{
    m_year = year;
    updateAxes();
}

void ReadingsChart::setChartTitle(const QString& title)
{
    m_chart->setTitle(title);
    m_line->setName(title);
}

QString ReadingsChart::chartTitle() const
{
    return m_chart->title();
}

void ReadingsChart::setReadings(const QList<ChartPoint>& points)
{
    m_readings = points;
    fill(m_line, points);
    // Each bar is a box a little narrower than its day, standing on zero.
    QList<QPointF> shape;
    // Four corners per reading, from 0.4 day before to 0.4 day after: a reading of 5 on x 100
    // traces (99.6, 0), (99.6, 5), (100.4, 5), (100.4, 0), and the zero corners keep neighbouring
    // bars apart.
    for (const ChartPoint& p : points) {
        shape << QPointF(dayX(p.Date, -0.4), 0) << QPointF(dayX(p.Date, -0.4), p.Value)
              << QPointF(dayX(p.Date, 0.4), p.Value) << QPointF(dayX(p.Date, 0.4), 0);
    }
    m_barShape->replace(shape);
    updateAxes();
}

void ReadingsChart::clearReadings()
{
    setReadings({});
}

void ReadingsChart::setBarStyle(bool bars)
{
    m_bars = bars;
    m_bar->setVisible(bars);
    m_line->setVisible(!bars);
    // Bars return to the full range; the line keeps any zoom and only refits its values.
    if (bars)
        resetZoom();
    else
        fitValues();
}

void ReadingsChart::setDose(int which, const QList<ChartPoint>& points, const QString& title)
{
    QLineSeries* s = which == 1 ? m_dose1 : m_dose2;
    (which == 1 ? m_doses1 : m_doses2) = points;
    fill(s, points);
    s->setName(title);
    s->setVisible(true);
    updateAxes();
}

void ReadingsChart::setCompare(const QList<ChartPoint>& points, const QString& title, bool ownAxis)
{
    // Another log book has its own scale on the right; last year shares the readings' scale.
    m_compareSeries->detachAxis(m_y);
    m_compareSeries->detachAxis(m_doseAxis);
    m_compareSeries->attachAxis(ownAxis ? m_doseAxis : m_y);
    m_compareOwnAxis = ownAxis;
    m_compare = points;
    fill(m_compareSeries, points);
    m_compareSeries->setName(title);
    m_compareSeries->setVisible(true);
    updateAxes();
}

void ReadingsChart::clearComparisons()
{
    m_doses1.clear();
    m_doses2.clear();
    m_compare.clear();
    for (QLineSeries* s : {m_dose1, m_dose2, m_compareSeries}) {
        s->clear();
        s->setVisible(false);
    }
    updateAxes();
}

QString ReadingsChart::compareTitle() const
{
    return m_compareSeries->isVisible() ? m_compareSeries->name() : QString();
}

// Counts the area series and the four line series the chart holds, so five at most.
int ReadingsChart::visibleSeriesCount() const
{
    int n = 0;
    for (QAbstractSeries* s : m_chart->series())
        n += s->isVisible() ? 1 : 0;
    return n;
}

void ReadingsChart::setPointsPerPage(int points)
{
    m_pointsPerPage = points;
    updateAxes();
}

void ReadingsChart::zoomBy(double percent)
{
    if (!(percent > 0))
        return;
    const auto [fullFirst, fullLast] = fullRange();
    const qreal full = fullLast - fullFirst;
    // A week at least, the whole range at most.
    const qreal width = std::clamp((m_x->max() - m_x->min()) * 100.0 / percent, std::min<qreal>(7, full), full);
    // The newest reading (the latest date of the line) stays at the right, with a little room.
    qreal newest = (m_x->min() + m_x->max()) / 2;
    if (!m_readings.isEmpty())
        newest =
            dayX(std::max_element(m_readings.begin(), m_readings.end(), [](const ChartPoint& a, const ChartPoint& b) {
                     return a.Date < b.Date;
                 })->Date);
    // Room after the newest day is half a day plus 5% of the width: newest at 100 with a 30-day
    // width gives last 102 and first 72; if first falls before the full range the window slides
    // right, keeping its width.
    qreal last = std::min(fullLast, newest + 0.5 + width * 0.05);
    qreal first = last - width;
    if (first < fullFirst) {
        first = fullFirst;
        last = first + width;
    }
    m_zoomed = true;
    m_x->setRange(first, last);
    fitValues();
}

void ReadingsChart::resetZoom()
{
    m_zoomed = false;
    updateAxes();
}

std::pair<qreal, qreal> ReadingsChart::fullRange() const
{
    QDate first(m_year, 1, 1);
    QDate last(m_year, 12, 31);
    // Below a whole-year page the range runs from the day before the earliest reading to the day
    // after the latest, and spans at least 7 days; comparison points then widen it, possibly into
    // another year.
    if (m_pointsPerPage < 365 && !m_readings.isEmpty()) {
        auto [lo, hi] = std::minmax_element(m_readings.begin(), m_readings.end(),
                                            [](const ChartPoint& a, const ChartPoint& b) { return a.Date < b.Date; });
        first = lo->Date.addDays(-1);
        last = std::max(hi->Date.addDays(1), first.addDays(7));
    }
    for (const ChartPoint& p : m_compare) {
        first = std::min(first, p.Date);
        last = std::max(last, p.Date);
    }
    // Half a day on each side keeps the first and last day's points and bars inside the plot.
    return {dayX(first, -0.5), dayX(last, 0.5)};
}

void ReadingsChart::updateAxes()
{
    if (!m_zoomed) {
        const auto [first, last] = fullRange();
        m_x->setRange(first, last);
    }
    updateTicks();
    fitValues();
}

void ReadingsChart::fitValues()
{
    const qreal first = m_x->min();
    const qreal last = m_x->max();
    auto shown = [first, last](const ChartPoint& p) {
        const qreal x = dayX(p.Date);
        return x >= first && x <= last;
    };
    // The scale fits the readings shown (pH 8.0 to 8.3 is not drawn on 0 to 10), and a
    // comparison that shares it.
    double top = -std::numeric_limits<double>::infinity();
    double bottom = std::numeric_limits<double>::infinity();
    // A comparison on the right axis is left out here; the right scale fits it below.
    for (const ChartPoint& p : m_readings + (m_compareOwnAxis ? QList<ChartPoint>() : m_compare))
        if (shown(p)) {
            top = std::max(top, p.Value);
            bottom = std::min(bottom, p.Value);
        }
    if (m_bars && bottom > 0)
        bottom = 0; // bars stand on zero
    const auto [low, high] = ChartData::valueRange(bottom, top);
    m_y->setRange(low, high);
    m_y->applyNiceNumbers();
    const bool compareRight = m_compareOwnAxis && m_compareSeries->isVisible();
    m_doseAxis->setVisible(m_dose1->isVisible() || m_dose2->isVisible() || compareRight);
    // The right scale starts at zero; 10% headroom then niceCeiling, e.g. a top dose of 36 becomes
    // 39.6 and then 40, and no dose shown gives 0 to 1.
    double rightTop = 0;
    for (const ChartPoint& p : m_doses1 + m_doses2 + (compareRight ? m_compare : QList<ChartPoint>()))
        if (shown(p))
            rightTop = std::max(rightTop, p.Value);
    m_doseAxis->setRange(0, niceCeiling(rightTop * 1.1));
    // The axis line takes the colour of what it serves: orange for a comparison, the first dose's
    // blue otherwise.
    m_doseAxis->setLinePenColor(compareRight ? QColor(255, 128, 0) : QColor(30, 80, 220));
    for (QLegendMarker* marker : m_chart->legend()->markers())
        marker->setVisible(marker->series()->isVisible());
}

void ReadingsChart::updateTicks()
{
    if (m_ticking)
        return;
    m_ticking = true;
    // Ticks fall on whole days inside the range: ceiling of the left edge, floor of the right.
    const QDate first = ChartTicks::dateAt(std::ceil(m_x->min()));
    const QDate last = ChartTicks::dateAt(std::floor(m_x->max()));
    const QFontMetricsF metrics(m_x->labelsFont());
    // Before the first layout the view's width stands in for the plot's.
    const qreal plotWidth =
        m_chart->plotArea().width() > 0 ? m_chart->plotArea().width() : qreal(std::max(width() - 80, 200));
    m_ticks = ChartTicks::choose(first, last, plotWidth,
                                 [&metrics](const QString& label) { return metrics.horizontalAdvance(label); });
    // All categories are removed and rebuilt from the new tick dates each time.
    for (const QString& label : m_x->categoriesLabels())
        m_x->remove(label);
    m_x->setStartValue(m_x->min());
    for (const QDate& date : m_ticks.dates) {
        QString label = ChartTicks::label(m_ticks.step, date);
        // Category labels must be unique, so a label already used, as when the range crosses a
        // year end, gets the date's year appended.
        if (m_x->categoriesLabels().contains(label))
            label += u' ' + QString::number(date.year());
        m_x->append(label, dayX(date));
    }
    m_ticking = false;
}

QImage ReadingsChart::renderImage(const ChartData& data, int width, int height, bool compareOwnAxis)
{
    // A throwaway chart, never shown, grabbed to an image at the requested size; a page of 48
    // makes the day range the span of the readings, not the whole year.
    ReadingsChart chart(nullptr);
    chart.setAttribute(Qt::WA_DontShowOnScreen);
    chart.setYear(data.Year);
    chart.setChartTitle(data.Title);
    chart.setPointsPerPage(48);
    chart.setReadings(data.Readings);
    if (!data.Compare.isEmpty())
        chart.setCompare(data.Compare, data.CompareTitle, compareOwnAxis);
    chart.resize(width, height);
    return chart.grab().toImage();
}

} // namespace conditions

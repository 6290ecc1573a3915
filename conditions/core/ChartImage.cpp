/*
 * Renders a ChartData to an image by building a Qt Charts chart on the stack, placing it in a
 * temporary graphics scene and painting the scene into a white RGB32 image. Both axes are sized
 * from the data before the series are attached to them. The chart is taken out of the scene before
 * returning, because the scene, declared later, is destroyed first and would otherwise delete the
 * chart it holds.
 */
#include "conditions/core/ChartImage.h"

#include <QChart>
#include <QDateTimeAxis>
#include <QFont>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

namespace conditions {

namespace {
// Points sit at noon of their date in milliseconds since the epoch, the unit QDateTimeAxis plots,
// so each point lands mid-day; the chart takes ownership once the series is added.
QLineSeries* lineSeries(const QList<ChartPoint>& points, const QColor& colour, int width, const QString& name)
{
    auto* series = new QLineSeries;
    series->setName(name);
    QPen pen(colour);
    pen.setWidth(width);
    series->setPen(pen);
    for (const ChartPoint& p : points)
        series->append(double(QDateTime(p.Date, QTime(12, 0)).toMSecsSinceEpoch()), p.Value);
    return series;
}
} // namespace

namespace ChartImage {
QImage render(const ChartData& data, int width, int height)
{
    QChart chart;
    chart.setTitle(data.Title);
    QFont titleFont = chart.titleFont();
    titleFont.setBold(true);
    titleFont.setPointSizeF(11);
    chart.setTitleFont(titleFont);
    chart.setBackgroundBrush(Qt::white);
    chart.setAnimationOptions(QChart::NoAnimation);
    chart.legend()->setVisible(!data.Compare.isEmpty());
    chart.legend()->setAlignment(Qt::AlignBottom);

    // A Year of zero or less falls back to the current year.
    const int year = data.Year > 0 ? data.Year : QDate::currentDate().year();
    auto* xAxis = new QDateTimeAxis;
    xAxis->setFormat(QStringLiteral("MMM dd"));
    xAxis->setTickCount(7);
    QFont small = xAxis->labelsFont();
    small.setPointSizeF(7.5);
    xAxis->setLabelsFont(small);
    // The range starts as the whole year and widens to take in any point outside it, from either
    // series.
    QDate first(year, 1, 1), last(year, 12, 31);
    for (const QList<ChartPoint>* list : {&data.Readings, &data.Compare}) {
        for (const ChartPoint& p : *list) {
            first = std::min(first, p.Date);
            last = std::max(last, p.Date);
        }
    }
    // The last day runs to 23:59 so a noon point on it stays inside the axis.
    xAxis->setRange(QDateTime(first, QTime(0, 0)), QDateTime(last, QTime(23, 59)));
    auto* yAxis = new QValueAxis;
    double lo = 0, hi = 1;
    bool any = false;
    for (const QList<ChartPoint>* list : {&data.Readings, &data.Compare}) {
        for (const ChartPoint& p : *list) {
            // The first point replaces the 0 and 1 starting values for both bounds.
            lo = any ? std::min(lo, p.Value) : p.Value;
            hi = any ? std::max(hi, p.Value) : p.Value;
            any = true;
        }
    }
    // A flat series widens by one each way, so a lone 7 gives 6 to 8; no points give 0 to 1.
    if (!any || hi - lo < 1e-9) {
        lo = any ? lo - 1 : 0;
        hi = any ? hi + 1 : 1;
    }
    // Adds 5 percent of the span on each side before applyNiceNumbers rounds the bounds to
    // tick-friendly values.
    const double pad = (hi - lo) * 0.05;
    yAxis->setRange(lo - pad, hi + pad);
    yAxis->applyNiceNumbers();
    chart.addAxis(xAxis, Qt::AlignBottom);
    chart.addAxis(yAxis, Qt::AlignLeft);

    // The readings series is added even when empty; the comparison series only when it has points.
    QList<QLineSeries*> series{lineSeries(data.Readings, Qt::red, 2, data.Title)};
    if (!data.Compare.isEmpty())
        series.append(lineSeries(data.Compare, QColor(255, 128, 0), 1, data.CompareTitle));
    for (QLineSeries* s : series) {
        chart.addSeries(s);
        s->attachAxis(xAxis);
        s->attachAxis(yAxis);
    }

    QGraphicsScene scene;
    scene.addItem(&chart);
    // The geometry is set after the chart joins the scene, so it lays out at the requested size.
    chart.setGeometry(0, 0, width, height);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Source and target rectangles match, so the scene is painted one to one.
    scene.render(&painter, QRectF(0, 0, width, height), QRectF(0, 0, width, height));
    painter.end();
    scene.removeItem(&chart);
    return image;
}
} // namespace ChartImage

} // namespace conditions

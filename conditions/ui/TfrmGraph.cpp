/*
 * Shows one log book's readings for one year as a modal chart, with an optional comparison picked
 * from a combo box. Open builds the window, fills the safe-limit fields from the log book, calls
 * Prepare, runs the window and then writes the limits back. Choosing a comparison or leaving a
 * limit field runs cboCompareWithChange, which clears and hides every series, replots the main
 * readings from the readings store, then adds the chosen comparison. Each series' values are also
 * kept in m_points, so updateRange can fit the left and right scales to whatever is visible. Zoom,
 * printing and JPEG saving all work on the same chart view.
 */
#include "conditions/ui/TfrmGraph.h"

#include "conditions/ui/ReadingValidator.h"
#include "conditions/ui/WaterCharts.h"

#include "conditions/core/ChartData.h"
#include "conditions/core/ChartPicture.h"
#include "conditions/core/LogBook.h"
#include "conditions/core/ReadingValue.h"
#include "conditions/core/ReadingsStore.h"
#include "foundation/FloatFormat.h"
#include "foundation/TPluginDir.h"
#include "platform/Dialogs.h"
#include "platform/StandardFolders.h"
#include "platform/ui/PrintTarget.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>
#include <limits>

using namespace foundation;
using namespace platform;

namespace conditions {

namespace {
// Indexes into m_series and m_points. Bars and Line are two drawings of the same main readings,
// and only one of them is shown at a time.
constexpr int Bars = 0;
constexpr int Compare1 = 2;
constexpr int Compare2 = 3;
constexpr int Lower = 4;
constexpr int Upper = 5;
constexpr int Line = 7;
// One day in milliseconds (86 400 000), the unit of the date axis, used to give each bar its
// width.
constexpr qint64 DayMs = 24 * 3600 * 1000;

// Local midnight of the day as milliseconds since the epoch, the x value the date axis reads.
qint64 msOf(const QDate& day)
{
    return QDateTime(day, QTime(0, 0)).toMSecsSinceEpoch();
}

// Icon for entry index in the compare list. Index 0 gets a fully transparent pixmap, so its text
// lines up with the entries that have a dot. Index 1 is green, 3 is light blue and every other
// index is orange.
QIcon dot(int index)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    if (index > 0) {
        const QColor colour = index == 1 ? QColor(0, 128, 0) : index == 3 ? QColor(166, 202, 240) : QColor(255, 128, 0);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QRectF(3, 3, 6, 6));
    }
    return QIcon(pixmap);
}

// A flat text-only button for the top strip. An empty hint falls back to the button's text as its
// tooltip.
QToolButton* tool(const QString& text, const QString& name, const QString& hint, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setObjectName(name);
    b->setToolTip(hint.isEmpty() ? text : hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    b->setStyleSheet(QStringLiteral("QToolButton { padding: 4px 10px; color: #1F3A4D; }"
                                    "QToolButton:hover { background: #E3EEF7; border-radius: 3px; }"));
    return b;
}
} // namespace

// Only builds the widgets and the empty chart; nothing is plotted until Prepare. m_dir is kept as
// a reference, so dir must outlive the window.
TfrmGraph::TfrmGraph(const TPluginDir& dir, const GraphInputs& inputs, QWidget* parent)
    : QDialog(parent), m_dir(dir), m_in(inputs)
{
    setObjectName(QStringLiteral("frmGraph"));
    setWindowTitle(QStringLiteral("Graph"));
    setModal(true);
    resize(1000, 640);

    auto* column = new QVBoxLayout(this);
    m_parameter = new QLabel(this);
    m_parameter->setObjectName(QStringLiteral("Label_Parameter"));
    m_parameter->setAlignment(Qt::AlignCenter);
    QFont big(QStringLiteral("Arial"));
    big.setPixelSize(24);
    big.setBold(true);
    big.setItalic(true);
    m_parameter->setFont(big);
    m_parameter->setStyleSheet(QStringLiteral("color: grey;"));
    column->addWidget(m_parameter);
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("Note"));
    m_note->setAlignment(Qt::AlignCenter);
    m_note->setWordWrap(true);
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(11);
    small.setItalic(true);
    m_note->setFont(small);
    m_note->setStyleSheet(QStringLiteral("color: grey;"));
    column->addWidget(m_note);

    auto* strip = new QHBoxLayout();
    auto* bar = tool(QStringLiteral("Bar Graph"), QStringLiteral("btnBarGraph"), {}, this);
    auto* line = tool(QStringLiteral("Line Graph"), QStringLiteral("btnLineGraph"), {}, this);
    auto* save = tool(QStringLiteral("Save"), QStringLiteral("btnSave"), QStringLiteral("Save Picture"), this);
    auto* print = tool(QStringLiteral("Print"), QStringLiteral("btnPrint"), QStringLiteral("Print Graph"), this);
    auto* pdf = tool(QStringLiteral("Save as PDF…"), QStringLiteral("btnSavePdf"),
                     QStringLiteral("Save the graph as a PDF file"), this);
    auto* zoomOut = tool(QStringLiteral("\u2212"), QStringLiteral("btnZoomOut"), QStringLiteral("Zoom out"), this);
    auto* zoomIn = tool(QStringLiteral("+"), QStringLiteral("btnZoomIn"), QStringLiteral("Zoom in"), this);
    auto* unzoom = tool(QStringLiteral("unZoom"), QStringLiteral("btnUnZoom"), {}, this);
    for (QToolButton* b : {bar, line, save, print, pdf, zoomOut, zoomIn, unzoom})
        strip->addWidget(b);
    // The hidden radio buttons keep the choice between line and bars: after every replot,
    // cboCompareWithChange shows Bars or Line by which of them is checked.
    m_line = new QRadioButton(QStringLiteral("Line"), this);
    m_line->setObjectName(QStringLiteral("rbLine"));
    m_line->setChecked(true);
    m_line->hide();
    m_bar = new QRadioButton(QStringLiteral("Bar"), this);
    m_bar->setObjectName(QStringLiteral("rbBar"));
    m_bar->hide();
    strip->addStretch(1);
    column->addLayout(strip);

    auto* row = new QHBoxLayout();
    // Created without a parent; the chart view built below takes ownership of it.
    m_chart = new QChart();
    m_chart->legend()->hide();
    m_chart->setAnimationOptions(QChart::GridAxisAnimations);
    m_chart->setAnimationDuration(250);
    QLinearGradient gradient(0, 0, 1, 1);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, QColor(242, 249, 255));
    gradient.setColorAt(1, Qt::white);
    m_chart->setBackgroundBrush(gradient);
    m_chart->setBackgroundRoundness(0);
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    m_chart->setTitleFont(titleFont);
    m_chart->setTitleBrush(Qt::black);
    // The range is set to the displayed year in Prepare. Thirteen ticks over that range give
    // twelve steps of about 30 days each.
    m_x = new QDateTimeAxis();
    m_x->setFormat(QStringLiteral("MMM dd"));
    m_x->setTickCount(13);
    m_x->setLabelsAngle(-45);
    m_y = new QValueAxis();
    // The right-hand scale stays hidden until updateRange finds visible points attached to it.
    m_y2 = new QValueAxis();
    m_y2->setGridLineVisible(false);
    m_y2->setLinePenColor(QColor(255, 128, 0));
    m_y2->setVisible(false);
    m_chart->addAxis(m_x, Qt::AlignBottom);
    m_chart->addAxis(m_y, Qt::AlignLeft);
    m_chart->addAxis(m_y2, Qt::AlignRight);

    const QColor red(Qt::red);
    // Every line series starts on the date axis and the left scale; setOwnAxis can move a
    // comparison to the right scale.
    auto lineSeries = [this](const QColor& colour, int width) {
        auto* s = new QLineSeries();
        s->setPen(QPen(colour, width));
        m_chart->addSeries(s);
        s->attachAxis(m_x);
        s->attachAxis(m_y);
        return s;
    };
    // Unused indexes hold empty series, so every index keeps its place.
    // An area series does not own the line that shapes it: the window does.
    auto* barShape = new QLineSeries(this);
    // The bar outline is the list of corner points that setPoints writes into barShape.
    auto* bars = new QAreaSeries(barShape);
    bars->setBrush(red);
    bars->setPen(QPen(QColor(160, 0, 0), 1));
    m_chart->addSeries(bars);
    bars->attachAxis(m_x);
    bars->attachAxis(m_y);
    m_series[Bars] = bars;
    m_series[1] = lineSeries(Qt::gray, 1);
    m_series[Compare1] = lineSeries(QColor(255, 128, 0), 2);
    m_series[Compare2] = lineSeries(QColor(0, 128, 255), 2);
    m_series[Lower] = lineSeries(QColor(0, 164, 0), 5);
    m_series[Upper] = lineSeries(QColor(0, 164, 0), 5);
    m_series[6] = lineSeries(Qt::gray, 1);
    m_series[Line] = lineSeries(red, 2);
    // Every series starts hidden, and updateRange counts only visible series.
    for (QAbstractSeries* s : m_series)
        s->hide();

    m_view = new QChartView(m_chart, this);
    m_view->setObjectName(QStringLiteral("Chart1"));
    m_view->setRenderHint(QPainter::Antialiasing);
    row->addWidget(m_view, 1);

    auto* side = new QGridLayout();
    m_compareCaption = new QLabel(QStringLiteral("Compare With:"), this);
    side->addWidget(m_compareCaption, 0, 0, 1, 2);
    m_compare = new QComboBox(this);
    m_compare->setObjectName(QStringLiteral("cboCompareWith"));
    m_compare->setMinimumWidth(190);
    side->addWidget(m_compare, 1, 0, 1, 2);
    m_highCaption = new QLabel(QStringLiteral("safe high"), this);
    m_lowCaption = new QLabel(QStringLiteral("safe low"), this);
    m_high = new QLineEdit(this);
    m_high->setObjectName(QStringLiteral("graph_high"));
    m_low = new QLineEdit(this);
    m_low->setObjectName(QStringLiteral("graph_low"));
    for (QLineEdit* edit : {m_high, m_low}) {
        edit->setValidator(new ReadingValidator(true, edit));
        edit->setMaximumWidth(90);
    }
    side->addWidget(m_highCaption, 2, 0);
    side->addWidget(m_high, 3, 0);
    side->addWidget(m_lowCaption, 2, 1);
    side->addWidget(m_low, 3, 1);
    side->setRowStretch(4, 1);
    row->addLayout(side);
    column->addLayout(row, 1);
    setLimitsShown(false);
    // Fires ZoomOut once, one second after PlotSafeValues starts it. cboCompareWithChange stops it
    // first, so a zoom left over from an earlier choice never lands on a new plot.
    m_zoomTimer = new QTimer(this);
    m_zoomTimer->setSingleShot(true);
    m_zoomTimer->setInterval(1000);

    connect(m_zoomTimer, &QTimer::timeout, this, &TfrmGraph::ZoomOut);
    // activated is emitted only for a choice made in the combo box, not for setCurrentIndex, so
    // selectCompare replots by itself.
    connect(m_compare, &QComboBox::activated, this, &TfrmGraph::cboCompareWithChange);
    // Leaving either limit field replots everything. With the safe-limits choice, this redraws the
    // limit lines from the text just typed.
    connect(m_high, &QLineEdit::editingFinished, this, &TfrmGraph::cboCompareWithChange);
    connect(m_low, &QLineEdit::editingFinished, this, &TfrmGraph::cboCompareWithChange);
    connect(bar, &QToolButton::clicked, this, &TfrmGraph::BarGraphClick);
    connect(line, &QToolButton::clicked, this, &TfrmGraph::LineGraphClick);
    connect(m_bar, &QRadioButton::clicked, this, &TfrmGraph::BarGraphClick);
    connect(m_line, &QRadioButton::clicked, this, &TfrmGraph::LineGraphClick);
    connect(save, &QToolButton::clicked, this, &TfrmGraph::SaveClick);
    connect(print, &QToolButton::clicked, this, &TfrmGraph::PrintClick);
    connect(pdf, &QToolButton::clicked, this, [this] { printTo(PrintTarget::Pdf); });
    connect(zoomOut, &QToolButton::clicked, this, &TfrmGraph::ZoomOut);
    connect(zoomIn, &QToolButton::clicked, this, &TfrmGraph::ZoomIn);
    connect(unzoom, &QToolButton::clicked, this, &TfrmGraph::UnZoom);
}

TfrmGraph::~TfrmGraph() = default;

// ReadLimits runs before Prepare, so the first plot already has the stored limits in the fields.
// The limits are written back after every run, changed or not, and a failed write is reported only
// once the window has closed.
void TfrmGraph::Open(const TPluginDir& dir, const GraphInputs& inputs, QWidget* parent)
{
    TfrmGraph graph(dir, inputs, parent);
    graph.ReadLimits();
    graph.Prepare();
    Dialogs::instance().runModal(graph);
    if (const SaveResult saved = graph.WriteLimits(); !saved)
        Dialogs::instance().error(saved.message());
}

void TfrmGraph::ReadLimits()
{
    // The stored value goes through FloatFormat::store and ReadingValue::toDisplay, the text form
    // that field parses back.
    const LogBook book(m_dir.BooksDir, m_in.Book);
    m_high->setText(ReadingValue::toDisplay(FloatFormat::store(book.high())));
    m_low->setText(ReadingValue::toDisplay(FloatFormat::store(book.low())));
}

SaveResult TfrmGraph::WriteLimits() const
{
    // Takes the fields as they stand when called; an empty or unreadable field is written as 0.
    return LogBook(m_dir.BooksDir, m_in.Book).setLimits(high(), low());
}

// Empty text, text ReadingValue::read cannot parse, and infinite or NaN values all give 0.
double TfrmGraph::field(QLineEdit* edit) const
{
    // Read as the grid reads a reading, so "0,025" is never 25 in any locale.
    const std::optional<double> value = ReadingValue::read(edit->text());
    return value && std::isfinite(*value) ? *value : 0;
}

double TfrmGraph::high() const
{
    return field(m_high);
}

double TfrmGraph::low() const
{
    return field(m_low);
}

// Works as if both values were typed and the fields then left: the chart is replotted with them.
void TfrmGraph::setLimits(double high, double low)
{
    m_high->setText(ReadingValue::toDisplay(FloatFormat::store(high)));
    m_low->setText(ReadingValue::toDisplay(FloatFormat::store(low)));
    cboCompareWithChange();
}

// Rebuilt from GraphData::compareList. The position of an entry is what cboCompareWithChange
// switches on, so the fixed choices must keep their places, and other log books fall to its
// default case. On an empty list the current index stays at -1.
void TfrmGraph::FillCompareList()
{
    m_compare->clear();
    const QStringList items = GraphData::compareList(m_in.Book, m_in.Books);
    for (int i = 0; i < items.size(); ++i)
        m_compare->addItem(dot(i), items.at(i));
    m_compare->setCurrentIndex(0);
}

// m_ready is set last, so a safe-limits plot reached from the replot inside Prepare returns early
// without drawing limit lines.
void TfrmGraph::Prepare()
{
    FillCompareList();
    m_unit = m_in.Unit;
    m_parenUnit = GraphData::parenthesised(m_unit);
    m_note->setText(m_in.Recommended);
    // Year, log-book name and the bracketed unit, separated by spaces.
    m_parameter->setText(QString::number(m_in.Year) + u' ' + m_in.Book + u' ' + m_parenUnit);
    m_chart->setTitle(GraphData::title(QString::number(m_in.Year), m_in.Book, m_unit));
    // From local midnight of January 1 to local midnight of December 31, so a reading on the last
    // day sits at the right edge.
    m_x->setRange(QDateTime(QDate(m_in.Year, 1, 1), QTime(0, 0)), QDateTime(QDate(m_in.Year, 12, 31), QTime(0, 0)));
    cboCompareWithChange();
    m_ready = true;
}

// Clears both the kept values and the drawn points. The area series' points live in its upper line
// series.
void TfrmGraph::clearSeries(int series)
{
    m_points[series].clear();
    if (auto* area = qobject_cast<QAreaSeries*>(m_series[series]))
        area->upperSeries()->clear();
    else
        static_cast<QLineSeries*>(m_series[series])->clear();
}

// m_points keeps the readings themselves, not the drawn corners, so updateRange works from real
// values for bars too.
void TfrmGraph::setPoints(int series, const QList<GraphPoint>& points)
{
    m_points[series] = points;
    QList<QPointF> xy;
    if (auto* area = qobject_cast<QAreaSeries*>(m_series[series])) {
        // Each reading becomes a bar most of a day wide.
        xy.reserve(points.size() * 4);
        for (const GraphPoint& p : points) {
            const double x = msOf(p.Date);
            // A reading of 8.2 at day x gives four corners: (x − 0.4 day, 0), (x − 0.4 day, 8.2),
            // (x + 0.4 day, 8.2) and (x + 0.4 day, 0). Each bar is 0.8 day wide, leaving a 0.2-day
            // gap between neighbouring days.
            xy << QPointF(x - DayMs * 0.4, 0) << QPointF(x - DayMs * 0.4, p.Value) << QPointF(x + DayMs * 0.4, p.Value)
               << QPointF(x + DayMs * 0.4, 0);
        }
        area->upperSeries()->replace(xy);
    } else {
        xy.reserve(points.size());
        for (const GraphPoint& p : points)
            xy << QPointF(msOf(p.Date), p.Value);
        auto* line = static_cast<QLineSeries*>(m_series[series]);
        // A single dose is a point, not a line: dots show a few compared values.
        if (series == Compare1 || series == Compare2) {
            // Up to 39 compared values are drawn with markers; from 40 on, only the line is drawn.
            line->setPointsVisible(points.size() < 40);
            line->setMarkerSize(8);
        }
        line->replace(xy);
    }
}

// Refits the scales, since visibility changes which series updateRange counts.
void TfrmGraph::showSeries(int series, bool shown)
{
    m_series[series]->setVisible(shown);
    updateRange();
}

bool TfrmGraph::seriesVisible(int series) const
{
    return m_series[series]->isVisible();
}

// Detaching from both value axes first leaves the series on exactly one of them, whichever it was
// on before. The right scale takes the line's pen colour, with its labels darker(130).
void TfrmGraph::setOwnAxis(int series, bool own)
{
    QAbstractSeries* s = m_series[series];
    s->detachAxis(m_y);
    s->detachAxis(m_y2);
    s->attachAxis(own ? m_y2 : m_y);
    if (auto* line = qobject_cast<QLineSeries*>(s); line && own) {
        m_y2->setLinePenColor(line->pen().color());
        m_y2->setLabelsColor(line->pen().color().darker(130));
    }
}

// For each value axis, finds the lowest and highest kept value of the visible series attached to
// it. The right scale is shown only when at least one such value was found (bottom <= top).
void TfrmGraph::updateRange()
{
    bool right = false;
    for (QValueAxis* axis : {m_y, m_y2}) {
        double top = -std::numeric_limits<double>::infinity();
        double bottom = std::numeric_limits<double>::infinity();
        for (int s = 0; s < SeriesCount; ++s)
            if (m_series[s]->isVisible() && m_series[s]->attachedAxes().contains(axis))
                for (const GraphPoint& p : m_points[s]) {
                    top = std::max(top, p.Value);
                    bottom = std::min(bottom, p.Value);
                }
        if (axis == m_y2)
            right = bottom <= top;
        // Readings sit close together (pH 8.1 to 8.4): the scale follows them, not zero.
        // Dosed amounts on the right are read from zero.
        const int compare = m_compare->currentIndex();
        // Doses of 5 and 12 give a range from 0 to 12, not from 5 to 12.
        if (axis == m_y2 && right && (compare == GraphData::Dose1 || compare == GraphData::Dose2))
            bottom = std::min(bottom, 0.0);
        // ChartData::valueRange turns the data span into the axis range; applyNiceNumbers then
        // moves the ends to round tick values.
        const auto [low, high] = ChartData::valueRange(bottom, top);
        axis->setRange(low, high);
        axis->applyNiceNumbers();
    }
    m_y2->setVisible(right);
}

// The series is cleared and shown before anything is loaded. An invalid store, a year text that is
// not a number, or a missing file all leave it shown but empty.
void TfrmGraph::PlotYear(int series, const QString& book, const QString& yearText)
{
    clearSeries(series);
    m_series[series]->show();
    const int index = m_compare->currentIndex();
    m_chart->setTitle(GraphData::title(QString::number(m_in.Year), m_in.Book, m_unit,
                                       index > 0 ? m_compare->currentText() : QString()));
    // Bars and Line are the main readings. The flag is passed to GraphData::fileFor and decides
    // whether the statistics note is rewritten.
    const bool main = series == Bars || series == Line;
    const ReadingsStore store(m_dir, m_in.Tank);
    if (!store.valid())
        return;
    bool yearOk = false;
    const int year = yearText.toInt(&yearOk);
    if (!yearOk)
        return;
    const YearPlot plot = GraphData::plotYear(GraphData::fileFor(store, book, year, m_unit, main), year);
    if (!plot.Found)
        return;
    if (year == m_in.Year) {
        setPoints(series, plot.Points);
    } else {
        // Another year is drawn over the displayed year's days, so the two can be compared.
        QList<GraphPoint> shifted = plot.Points;
        for (GraphPoint& p : shifted)
            p.Date = p.Date.addYears(m_in.Year - year);
        setPoints(series, shifted);
    }
    // Both main series load the same book and year, so the note ends the same whichever of them
    // runs last.
    if (main)
        m_note->setText(GraphData::note(m_in.Recommended, plot, m_unit));
    updateRange();
}

// Both dose series are rebuilt on every call, whichever dose was chosen, and cboCompareWithChange
// shows only the one it wants. Amounts of 0 or less are left out, so days without that dose have
// no point.
void TfrmGraph::PlotDoses()
{
    clearSeries(Compare1);
    clearSeries(Compare2);
    const ReadingsStore store(m_dir, m_in.Tank);
    if (!store.valid())
        return;
    QList<GraphPoint> first;
    QList<GraphPoint> second;
    for (const DosePoint& dose : store.doses(m_in.Book, m_in.Year)) {
        if (dose.Amount1 > 0)
            first.append({dose.Date, dose.Amount1});
        if (dose.Amount2 > 0)
            second.append({dose.Date, dose.Amount2});
    }
    setPoints(Compare1, first);
    setPoints(Compare2, second);
    UnZoom();
    ZoomOut();
}

void TfrmGraph::setLimitsShown(bool shown)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_high, m_low, m_highCaption, m_lowCaption})
        w->setVisible(shown);
}

// isHidden checks the widgets' own hidden flag, not whether the window is on screen, so this holds
// before the window is shown too.
bool TfrmGraph::limitsShown() const
{
    return !m_high->isHidden();
}

// Draws two flat lines, one point per day of the year, at the levels GraphData::limits derives
// from the low and high fields.
void TfrmGraph::PlotSafeValues()
{
    if (!m_ready)
        return;
    setLimitsShown(true);
    clearSeries(Lower);
    clearSeries(Upper);
    const auto [lower, upper] = GraphData::limits(low(), high());
    QList<GraphPoint> lowerLine;
    QList<GraphPoint> upperLine;
    for (const QDate& day : GraphData::days(m_in.Year)) {
        lowerLine.append({day, lower});
        upperLine.append({day, upper});
    }
    setPoints(Lower, lowerLine);
    setPoints(Upper, upperLine);
    showSeries(Lower, true);
    showSeries(Upper, true);
    // The delayed ZoomOut lands after cboCompareWithChange has finished, including its closing
    // UnZoom.
    m_zoomTimer->start();
}

// The one replot path for a comparison choice, a limit edit or setLimits. Every series is cleared
// and hidden and the limit fields are hidden; only the safe-limits choice shows them again. With
// an empty compare list (index -1) the chart is left empty.
void TfrmGraph::cboCompareWithChange()
{
    m_zoomTimer->stop();
    for (int s = 0; s < SeriesCount; ++s) {
        clearSeries(s);
        m_series[s]->hide();
    }
    setLimitsShown(false);
    const int index = m_compare->currentIndex();
    if (index < 0)
        return;
    const QString year = QString::number(m_in.Year);
    PlotYear(Bars, m_in.Book, year);
    PlotYear(Line, m_in.Book, year);
    // Both main drawings hold the same readings; the checked radio button decides which one is
    // seen.
    m_series[Bars]->setVisible(m_bar->isChecked());
    m_series[Line]->setVisible(m_line->isChecked());
    switch (index) {
    case GraphData::Nothing:
        break;
    case GraphData::SafeValues:
        PlotSafeValues();
        ZoomOut();
        break;
    // Doses and another log book are counted in other units than the readings: they are
    // drawn against their own scale on the right, last year against the readings' scale.
    case GraphData::Dose1:
        PlotDoses();
        setOwnAxis(Compare1, true);
        showSeries(Compare1, true);
        break;
    case GraphData::Dose2:
        PlotDoses();
        setOwnAxis(Compare2, true);
        showSeries(Compare2, true);
        break;
    case GraphData::LastYear:
        // The previous year's readings are shifted onto this year's days by PlotYear and share the
        // readings' scale.
        PlotYear(Compare2, m_in.Book, QString::number(m_in.Year - 1));
        setOwnAxis(Compare2, false);
        showSeries(Compare2, true);
        break;
    default:
        // Here the entry's text is another log book's name, plotted for the same year.
        PlotYear(Compare1, m_compare->currentText(), year);
        setOwnAxis(Compare1, true);
        showSeries(Compare1, true);
        break;
    }
    // Refits the scales to the series now shown, then UnZoom resets the zoom and fits them once
    // more.
    updateRange();
    UnZoom();
}

// Sets the choice and replots, because setCurrentIndex alone does not emit activated.
void TfrmGraph::selectCompare(int index)
{
    m_compare->setCurrentIndex(index);
    cboCompareWithChange();
}

int TfrmGraph::compareIndex() const
{
    return m_compare->currentIndex();
}

QStringList TfrmGraph::compareItems() const
{
    QStringList items;
    for (int i = 0; i < m_compare->count(); ++i)
        items.append(m_compare->itemText(i));
    return items;
}

// Switches only which drawing is visible; the radio buttons keep their state. UnZoom refits the
// scales, which come out the same because both drawings hold the same points.
void TfrmGraph::BarGraphClick()
{
    m_series[Bars]->show();
    m_series[Line]->hide();
    UnZoom();
}

void TfrmGraph::LineGraphClick()
{
    m_series[Bars]->hide();
    m_series[Line]->show();
    UnZoom();
}

// A factor under 1 widens the view around its centre: 0.85 shows about 1.18 times the previous
// span. ZoomIn's 1.15 narrows it.
void TfrmGraph::ZoomOut()
{
    m_chart->zoom(0.85);
}

void TfrmGraph::ZoomIn()
{
    m_chart->zoom(1.15);
}

void TfrmGraph::UnZoom()
{
    // The chart's own reset goes back to the scale of its first zoom, which may be from
    // before the comparison was drawn: the scale is fitted again to what is shown now.
    m_chart->zoomReset();
    updateRange();
}

// Writes the chart view's image as a JPEG. On failure it shows the reason and returns false.
bool TfrmGraph::SavePicture(const QString& fileName)
{
    QString why;
    if (ChartPicture::writeJpeg(chartImage(m_view), fileName, &why))
        return true;
    Dialogs::instance().error(QStringLiteral("Could not save ") + fileName + QStringLiteral(": ") + why);
    return false;
}

// Offers the documents folder with a name from GraphData::pictureName. A cancelled dialog returns
// an empty name. A name without a suffix gets ".jpg" added, and a name with any other suffix is
// kept as it is.
void TfrmGraph::SaveClick()
{
    QString folder = StandardFolders::documents();
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    QString file = Dialogs::instance().saveFileName(
        QStringLiteral("Save Picture"), folder + GraphData::pictureName(m_in.Book, m_in.Year) + QStringLiteral(".jpg"),
        QStringLiteral("JPEG (*.jpg)"));
    if (file.isEmpty())
        return;
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".jpg");
    SavePicture(file);
}

void TfrmGraph::PrintClick()
{
    printTo(PrintTarget::Printer);
}

void TfrmGraph::printTo(int kind)
{
    // Printed on the default printer without a dialog; with none, a PDF file is offered.
    const bool onPrinter = kind == PrintTarget::Printer && !QPrinterInfo::defaultPrinter().isNull();
    // An empty QPrinterInfo leaves the choice of output to PrintTarget::choose below. If choose
    // returns false, nothing is printed.
    QPrinter printer(onPrinter ? QPrinterInfo::defaultPrinter() : QPrinterInfo(), QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    if (!onPrinter &&
        !PrintTarget::choose(printer, PrintTarget::Kind(kind), GraphData::pictureName(m_in.Book, m_in.Year)))
        return;
    QPainter painter;
    if (!painter.begin(&printer)) {
        Dialogs::instance().error(QStringLiteral("Could not print the graph"));
        return;
    }
    // The view is rendered scaled into the page's full printable area, measured in printer pixels
    // at its resolution.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    m_view->render(&painter, QRectF(0, 0, page.width(), page.height()));
    painter.end();
}

QString TfrmGraph::note() const
{
    return m_note->text();
}

QString TfrmGraph::parameterLabel() const
{
    return m_parameter->text();
}

QString TfrmGraph::chartTitle() const
{
    return m_chart->title();
}

} // namespace conditions

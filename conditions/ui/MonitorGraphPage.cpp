/*
 * Builds the Graph page: a ReadingsChart with the comparison list, the line/bar choice, zoom
 * buttons and a back button beside it. setBook records which store, log book and year the
 * comparisons are read from. fillCompareList fills the list, and CompareClick maps its rows to a
 * dose series, last year's readings or another log book's readings. Every comparison replaces the
 * previous one and resets the zoom, and resetView returns to the plain line chart.
 */
#include "conditions/ui/MonitorGraphPage.h"

#include "conditions/core/ChartData.h"
#include "conditions/core/ReadingsStore.h"
#include "conditions/ui/ReadingsChart.h"
#include "conditions/ui/ViewFrame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace foundation;

namespace conditions {

namespace {
// The highest list row CompareClick acts on; rows past it are ignored.
constexpr int LastCompareItem = 100;

QIcon swatch(const QColor& colour)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(colour.darker(130));
    p.setBrush(colour);
    // A small filled square with a darker border, used as each list row's colour key.
    p.drawRect(1, 1, 9, 9);
    return QIcon(pixmap);
}
} // namespace

MonitorGraphPage::MonitorGraphPage(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_chart = new ReadingsChart(this);
    row->addWidget(m_chart, 1);
    auto* side = new QVBoxLayout();
    auto* compareCaption = new QLabel(QStringLiteral("Compare With:"), this);
    compareCaption->setStyleSheet(QStringLiteral("color: #1F3A4D; font-weight: 600;"));
    side->addWidget(compareCaption);
    m_compare = new QListWidget(this);
    m_compare->setObjectName(QStringLiteral("lstCompare"));
    m_compare->setFixedWidth(200);
    m_compare->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_compare->setTextElideMode(Qt::ElideRight);
    side->addWidget(m_compare, 1);
    auto* line = new QRadioButton(QStringLiteral("Line"), this);
    line->setObjectName(QStringLiteral("rbLine"));
    line->setChecked(true);
    auto* bar = new QRadioButton(QStringLiteral("Bar"), this);
    bar->setObjectName(QStringLiteral("rbBar"));
    auto* style = new QHBoxLayout();
    style->addWidget(line);
    style->addWidget(bar);
    side->addLayout(style);
    auto* zoom = new QHBoxLayout();
    auto* zoomIn = ViewFrame::button(QStringLiteral("+"), QStringLiteral("btnZoomIn"), this);
    auto* zoomOut = ViewFrame::button(QStringLiteral("\u2212"), QStringLiteral("btnZoomOut"), this);
    auto* reset = ViewFrame::button(QStringLiteral("Reset Zoom"), QStringLiteral("btnZoomReset"), this);
    zoom->addWidget(zoomIn);
    zoom->addWidget(zoomOut);
    zoom->addWidget(reset);
    side->addLayout(zoom);
    auto* back = ViewFrame::button(QStringLiteral("Back to Data"), QStringLiteral("btnBackToData"), this);
    side->addWidget(back);
    row->addLayout(side);

    connect(m_compare, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { CompareClick(m_compare->row(item)); });
    // The two radio buttons are exclusive, so Line's toggled signal alone covers both cases:
    // unchecked means bar style.
    connect(line, &QRadioButton::toggled, this, [this](bool on) { m_chart->setBarStyle(!on); });
    connect(zoomIn, &QPushButton::clicked, this, [this] { m_chart->zoomBy(115); });
    connect(zoomOut, &QPushButton::clicked, this, [this] { m_chart->zoomBy(85); });
    connect(reset, &QPushButton::clicked, this, [this] { m_chart->resetZoom(); });
    connect(back, &QPushButton::clicked, this, &MonitorGraphPage::backClicked);
}

void MonitorGraphPage::setBook(const ReadingsStore* store, const QString& parameter, int year)
{
    m_store = store;
    m_parameter = parameter;
    m_year = year;
}

void MonitorGraphPage::resetView()
{
    m_chart->clearComparisons();
    m_chart->setBarStyle(false);
    // Looked up by object name because the button is only a local of the constructor.
    if (auto* line = findChild<QRadioButton*>(QStringLiteral("rbLine")))
        line->setChecked(true);
    m_chart->resetZoom();
}

void MonitorGraphPage::fillCompareList(const QStringList& books)
{
    m_compare->clear();
    // The row order here fixes the indices CompareClick expects: 0 nothing, 1 and 2 the doses, 3
    // last year, then the other log books.
    QStringList items{QStringLiteral("Nothing"), QStringLiteral("Dosed Substance 1"),
                      QStringLiteral("Dosed Substance 2"), QStringLiteral("Last Year ") + m_parameter};
    for (const QString& book : books)
        if (book != m_parameter)
            items.append(book);
    // The first three rows get red, blue and green swatches, and every later row gets orange.
    const QList<QColor> colours{QColor(220, 30, 30), QColor(30, 80, 220), QColor(0, 128, 64)};
    for (int i = 0; i < items.size(); ++i)
        new QListWidgetItem(swatch(colours.value(i, QColor(255, 128, 0))), items[i], m_compare);
}

void MonitorGraphPage::CompareClick(int index)
{
    // Cleared first, so "Nothing", an out-of-range row or a missing store leaves the chart without
    // a comparison.
    m_chart->clearComparisons();
    if (!m_store || index < 1 || index > LastCompareItem || index >= m_compare->count())
        return;
    if (index == 1 || index == 2) {
        const QList<DosePoint> doses = m_store->doses(m_parameter, m_year);
        // The series label is the substance name stored for 1 January of the year.
        const DoseRecord names = m_store->LoadDose(m_parameter, m_year, 1, 1);
        m_chart->setDose(index, ChartData::dosePoints(doses, index), index == 1 ? names.Substance1 : names.Substance2);
    } else if (index == 3) {
        // Last year's readings are laid over this year's days so the two lines meet.
        const ReadingsTable last = ReadingsStore::readTable(m_store->ReadingsFileName(m_parameter, m_year - 1));
        QList<ChartPoint> points;
        for (ChartPoint p : ChartData::positivePoints(last, m_year - 1)) {
            p.Date = QDate(m_year, p.Date.month(), p.Date.day());
            // A date that does not exist in the shown year is dropped; 29 February of a leap last
            // year has no day in a non-leap year.
            if (p.Date.isValid())
                points.append(p);
        }
        m_chart->setCompare(points, QStringLiteral("Last Year ") + m_parameter);
    } else {
        // The row's text is used as the name of the log book to read.
        const QString other = m_compare->item(index)->text();
        const ReadingsTable table = ReadingsStore::readTable(m_store->ReadingsFileName(other, m_year));
        m_chart->setCompare(ChartData::positivePoints(table, m_year), other, true);
    }
    m_chart->resetZoom();
}

void MonitorGraphPage::setNarrow(bool narrow)
{
    m_compare->setFixedWidth(narrow ? 184 : 200);
}

} // namespace conditions

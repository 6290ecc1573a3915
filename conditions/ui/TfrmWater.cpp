/*
 * Runs the water-change view of one tank on two pages of a tab widget whose tab bar is hidden: a
 * history page (list of changes, old-water line chart, old/clean bar chart, tank picture, score
 * and summary) and a sheet page (a table grid mirroring a WaterSheet). Open sets the tank, then
 * Load reads water.csv and water.txt from the tank folder, fills the list, selects its last row,
 * saves, evaluates and writes the report pictures. m_changes is the model; fillList rebuilds the
 * list from it, so list row i is always m_changes[i]. The grid and m_sheet are kept in step by
 * gridToSheet and sheetToGrid. Every action that touches files first checks tankUsable.
 */
#include "conditions/ui/TfrmWater.h"

#include "conditions/ui/ReflowRow.h"
#include "conditions/ui/TfrmChangeWater.h"
#include "conditions/ui/WaterCharts.h"

#include "conditions/core/ChartPicture.h"
#include "conditions/core/ReadingsStore.h"
#include "conditions/core/ReportPages.h"
#include "foundation/TLevelLog.h"
#include "foundation/TPluginDir.h"
#include "platform/Dialogs.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValueAxis>

using namespace foundation;
using namespace platform;

namespace conditions {

using namespace conditions;

namespace {
// Bar colours: old water sky blue, clean water silver.
const QColor SkyBlue(166, 202, 240);
const QColor Silver(192, 192, 192);

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #1F3A4D; font-weight: 600;"));
    return label;
}
} // namespace

// The header shows "Water Change" until setTank adds the tank name; the tab widget goes inside a
// scroll area so a narrow view scrolls instead of squeezing the charts.
TfrmWater::TfrmWater(const TPluginDir& dir, QWidget* parent, TLevelLog* log)
    : ViewFrame(QStringLiteral("frmWater"), QStringLiteral("Water Change"),
                dir.PluginDir + QStringLiteral("Water Change.ico"), parent),
      m_dir(dir), m_log(log)
{
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pgWater"));
    m_pages->setDocumentMode(true);
    // With the tab bar hidden, pages change only through setCurrentIndex in ChartClick and
    // BackClick, which rely on this addTab order: 0 is History, 1 is Chart.
    m_pages->tabBar()->hide();
    m_pages->addTab(buildMainPage(), QStringLiteral("History"));
    m_pages->addTab(buildSheetPage(), QStringLiteral("Chart"));
    body()->addWidget(scrolling(m_pages), 1);
}

// Left column: the change list, the "based on" volume line and the buttons. Right column: the
// history chart above a row with the bar chart, the tank picture and the score column.
QWidget* TfrmWater::buildMainPage()
{
    auto* page = new ReflowRow(m_pages);
    QBoxLayout* row = page->row();
    row->setSpacing(14);

    auto* left = new QVBoxLayout();
    m_list = new QTreeWidget(page);
    m_list->setObjectName(QStringLiteral("lvWater"));
    m_list->setRootIsDecorated(false);
    // Column 0 holds the number and date of a change, column 1 its percent and amount, both
    // formatted by WaterLog.
    m_list->setColumnCount(2);
    m_list->setMinimumWidth(330);
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    left->addWidget(m_list, 1);
    m_basedOn = new QLabel(page);
    m_basedOn->setObjectName(QStringLiteral("lblBasedOn"));
    left->addWidget(m_basedOn);
    auto* buttons = new QHBoxLayout();
    auto* add = button(QStringLiteral("Add"), QStringLiteral("btnAdd"), page, true);
    auto* remove = button(QStringLiteral("Delete"), QStringLiteral("btnDelete"), page);
    auto* save = button(QStringLiteral("Save"), QStringLiteral("btnSave"), page);
    auto* chart = button(QStringLiteral("Chart"), QStringLiteral("btnChart"), page);
    for (QPushButton* b : {add, remove, save, chart})
        buttons->addWidget(b);
    buttons->addStretch(1);
    left->addLayout(buttons);
    row->addLayout(left);

    auto* right = new QVBoxLayout();
    m_history = new QChart();
    m_history->setBackgroundRoundness(0);
    m_historyView = new QChartView(m_history, page);
    m_historyView->setObjectName(QStringLiteral("chtHistory"));
    m_historyView->setRenderHint(QPainter::Antialiasing);
    m_historyView->setMinimumHeight(220);
    // Stretch 3 here against 2 for the lower row gives the history chart about three fifths of the
    // right column's height.
    right->addWidget(m_historyView, 3);

    auto* lower = new QHBoxLayout();
    m_bars = new QChart();
    m_bars->legend()->hide();
    m_bars->setBackgroundRoundness(0);
    auto* barsView = new QChartView(m_bars, page);
    barsView->setObjectName(QStringLiteral("chtBars"));
    barsView->setMinimumSize(160, 170);
    lower->addWidget(barsView, 1);
    auto* tankColumn = new QVBoxLayout();
    m_tankPicture = new TankPicture(page);
    tankColumn->addWidget(m_tankPicture, 0, Qt::AlignHCenter);
    m_clean = new QLabel(page);
    m_clean->setObjectName(QStringLiteral("lblClean"));
    m_clean->setAlignment(Qt::AlignCenter);
    tankColumn->addWidget(m_clean);
    lower->addLayout(tankColumn);
    auto* gradeColumn = new QVBoxLayout();
    gradeColumn->addWidget(caption(QStringLiteral("Water Quality Score"), page));
    m_score = new QLabel(QStringLiteral("?"), page);
    m_score->setObjectName(QStringLiteral("lblScore"));
    m_score->setStyleSheet(QStringLiteral("font-size: 28pt; font-weight: 700; color: #2C6E9B;"));
    gradeColumn->addWidget(m_score);
    m_summary = new QPlainTextEdit(page);
    m_summary->setObjectName(QStringLiteral("memCleanWater"));
    m_summary->setReadOnly(true);
    gradeColumn->addWidget(m_summary, 1);
    lower->addLayout(gradeColumn, 2);
    right->addLayout(lower, 2);
    row->addLayout(right, 1);

    connect(add, &QPushButton::clicked, this, &TfrmWater::AddClick);
    connect(remove, &QPushButton::clicked, this, &TfrmWater::DeleteClick);
    connect(save, &QPushButton::clicked, this, &TfrmWater::Save);
    connect(chart, &QPushButton::clicked, this, &TfrmWater::ChartClick);
    // itemClicked comes from mouse clicks on an item; the model is then evaluated up to and
    // including the clicked row.
    connect(m_list, &QTreeWidget::itemClicked, this, [this] { ComputeSelected(); });
    return page;
}

QWidget* TfrmWater::buildSheetPage()
{
    auto* page = new QWidget(m_pages);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout();
    m_sheetTitle = new QLabel(page);
    m_sheetTitle->setObjectName(QStringLiteral("lblSheetTitle"));
    m_sheetTitle->setStyleSheet(QStringLiteral("color: #1F3A4D; font-size: 15pt; font-weight: 600;"));
    auto* back = button(QStringLiteral("Back"), QStringLiteral("btnBack"), page);
    auto* calculate = button(QStringLiteral("Calculate"), QStringLiteral("btnCalculate"), page);
    top->addWidget(m_sheetTitle, 1);
    top->addWidget(calculate);
    top->addWidget(back);
    column->addLayout(top);
    // The grid starts at WaterSheet::MinRows rows; sheetToGrid later sets the row count to the
    // sheet's own.
    m_grid = new QTableWidget(WaterSheet::MinRows, WaterSheet::Columns, page);
    m_grid->setObjectName(QStringLiteral("gridWater"));
    // The int column in this loop hides the layout of the same name only inside the loop; the
    // addWidget below uses the layout.
    QStringList letters;
    for (int column = 0; column < WaterSheet::Columns; ++column)
        letters.append(column < 26 ? QString(QChar(u'A' + column))
                                   : QString(QChar(u'A' + column / 26 - 1)) + QChar(u'A' + column % 26));
    m_grid->setHorizontalHeaderLabels(letters);
    column->addWidget(m_grid, 1);
    connect(back, &QPushButton::clicked, this, &TfrmWater::BackClick);
    connect(calculate, &QPushButton::clicked, this, &TfrmWater::CalculateClick);
    return page;
}

// ViewFrame::setTank also puts the tank into the header heading.
void TfrmWater::setTank(const QString& tank, const QString& node)
{
    ViewFrame::setTank(tank);
    m_node = node;
}

void TfrmWater::Open(const QString& tank, const QString& node)
{
    setTank(tank, node);
    Load();
}

bool TfrmWater::tankUsable() const
{
    return ReadingsStore(m_dir, tank()).valid();
}

QString TfrmWater::historyFile() const
{
    return ReadingsStore(m_dir, tank()).TankFolder() + QStringLiteral("water.txt");
}

QString TfrmWater::sheetFile() const
{
    return ReadingsStore(m_dir, tank()).TankFolder() + QStringLiteral("water.csv");
}

// Clears the list, the changes and m_emptied first, so a tank that cannot be used leaves an empty
// view behind. The folder is created before any read so that the saveFiles call below can write
// into it. The tank values are read before fillList because the amount column is worked out from
// them.
void TfrmWater::Load()
{
    m_list->clear();
    m_changes.clear();
    m_emptied = false;
    if (!tankUsable()) {
        if (m_log)
            m_log->Error(QStringLiteral("Not a usable tank name: ") + tank());
        return;
    }
    ReadingsStore(m_dir, tank()).createTankFolder();
    // The sheet is loaded into the grid straight away; from here on the grid is what gridToSheet
    // reads back.
    m_sheet = WaterSheet::load(sheetFile());
    sheetToGrid();
    m_changes = WaterLog::load(historyFile(), m_log);
    m_summary->clear();
    m_list->setHeaderLabels({QStringLiteral("#   Date"), QStringLiteral("%        Amount")});
    readTank();
    fillList();
    // Selecting the last row makes ComputeSelected model the whole history.
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(m_list->topLevelItemCount() - 1));
    // Nothing changed in the history yet: a file with lines that were skipped stays whole.
    saveFiles(false);
    ComputeSelected();
    // Runs after ComputeSelected, so the saved picture shows the chart just built.
    writePictures();
    update();
}

// Read again from the aquariums ini on every call, so a volume changed after Load reaches the
// amount column and the model the next time the list is refilled.
void TfrmWater::readTank()
{
    m_tank = WaterLog::readTank(m_dir.AquariumsIniFile, tank(), m_tank);
    m_basedOn->setText(QStringLiteral("Based on tank volume of ") + QString::number(m_tank.Volume) + u' ' +
                       m_tank.Unit);
}

// Keeps the selected index across the rebuild and clamps it to the new count. With row 4 of 5
// selected and that row deleted, min(4, 3) selects row 3, the new last row. If row 2 is deleted,
// row 2 stays selected and now shows the next change. With nothing selected, nothing is selected
// afterwards.
void TfrmWater::fillList()
{
    const int selected = m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
    m_list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(m_changes.size());
    for (int i = 0; i < m_changes.size(); ++i)
        items.append(new QTreeWidgetItem(
            {WaterLog::dateColumn(i + 1, m_changes.at(i)), WaterLog::amountColumn(m_changes.at(i), m_tank)}));
    m_list->addTopLevelItems(items);
    if (selected >= 0 && m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(std::min(selected, m_list->topLevelItemCount() - 1)));
}

// Rebuilds the charts whenever the view is shown, so they fit the current selection and tank
// values.
void TfrmWater::showEvent(QShowEvent* event)
{
    ViewFrame::showEvent(event);
    ComputeSelected();
}

// The tank values are re-read whether or not the dialog was accepted. On cancel only the list is
// refilled, so its amount column follows those values.
void TfrmWater::AddClick()
{
    if (!tankUsable())
        return;
    TfrmChangeWater dialog(m_dir, tank(), this);
    const bool accepted = Dialogs::instance().runModal(dialog) == QDialog::Accepted;
    readTank();
    if (accepted)
        AddChange(dialog.changeDate(), dialog.percent());
    else
        fillList();
}

// WaterLog::insert decides where the change goes in m_changes. The last row is then selected no
// matter where it landed, so the model covers the whole history, and Save writes water.txt.
void TfrmWater::AddChange(const QDate& day, int percent)
{
    if (!tankUsable())
        return;
    readTank();
    WaterLog::insert(m_changes, WaterLog::makeChange(day, percent));
    fillList();
    m_list->setCurrentItem(m_list->topLevelItem(m_list->topLevelItemCount() - 1));
    Save();
    writePictures();
    ComputeSelected();
    rebuildSheet();
}

// Removes the m_changes entry at the selected row's index, which matches because fillList builds
// row i from m_changes[i].
void TfrmWater::DeleteClick()
{
    if (m_changes.isEmpty() || !tankUsable())
        return;
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item)
        return;
    m_changes.removeAt(m_list->indexOfTopLevelItem(item));
    // Without this flag, saveFiles skips an empty history and the old water.txt would keep the
    // deleted last entry.
    m_emptied = m_changes.isEmpty();
    fillList();
    Save();
    ComputeSelected();
    rebuildSheet();
}

void TfrmWater::Save()
{
    saveFiles(true);
}

// The history file is written only when asked and when there is something to write, or when the
// last entry was deleted. m_emptied is cleared unless that write failed, so a failed empty write
// is tried again on the next Save. The grid is copied into m_sheet before the sheet is saved so
// typed cells are kept. The report pages are rebuilt even after a failure.
void TfrmWater::saveFiles(bool history)
{
    if (!tankUsable())
        return;
    // A failure leaves that file as it was and the changes in the list, and says which file.
    SaveResult saved = SaveResult::saved();
    if (history && (!m_changes.isEmpty() || m_emptied))
        saved = WaterLog::save(historyFile(), m_changes);
    if (saved)
        m_emptied = false;
    gridToSheet();
    // Keeps the first failure's message: if both files fail, the history's message is the one
    // logged and shown.
    if (SaveResult sheet = m_sheet.save(sheetFile()); !sheet && saved)
        saved = sheet;
    reportPages();
    if (!saved) {
        if (m_log)
            m_log->Error(saved.message());
        Dialogs::instance().error(saved.message());
    }
}

// A failed WaterChange page is logged only when it gives a message.
void TfrmWater::reportPages()
{
    ReportPages pages(m_dir, m_log);
    if (!pages.WaterChange() && m_log && !pages.lastError().isEmpty())
        m_log->Error(pages.lastError());
}

// One rendering of the history chart is saved under both suffixes, then the report pages are
// rebuilt.
void TfrmWater::writePictures()
{
    if (!tankUsable())
        return;
    QDir().mkpath(m_dir.ReportImageDir);
    const QImage image = chartImage(m_historyView);
    for (const QString& suffix : {QStringLiteral("_watergraph.jpg"), QStringLiteral("_tanklevel.jpg")}) {
        const QString file = m_dir.ReportImageDir + tank() + suffix;
        if (!ChartPicture::writeJpeg(image, file) && m_log)
            m_log->Error(QStringLiteral("Could not save graph image ") + file);
    }
    reportPages();
}

// rows is the selected index + 1 (0 when nothing is selected), so the evaluation uses the changes
// up to and including the selected one. The score currently shown is passed in too. Both charts
// are rebuilt from scratch on each call.
void TfrmWater::ComputeSelected()
{
    QTreeWidgetItem* item = m_list->currentItem();
    const int rows = item ? m_list->indexOfTopLevelItem(item) + 1 : 0;
    const WaterEvaluation result = WaterLog::evaluate(m_changes, rows, m_tank, m_score->text());

    m_history->removeAllSeries();
    // A removed axis is no longer the chart's: delete it, or every refresh leaks one.
    for (QAbstractAxis* axis : m_history->axes()) {
        m_history->removeAxis(axis);
        delete axis;
    }
    auto* series = new QLineSeries();
    series->setColor(QColor(44, 110, 155));
    series->setPen(QPen(QColor(44, 110, 155), 2));
    for (const QPointF& point : result.History)
        series->append(point);
    // With no change evaluated, the legend reads "0 Water Changes: 0%".
    series->setName(result.Last ? result.Last->SeriesTitle : QStringLiteral("0 Water Changes: 0%"));
    m_history->addSeries(series);
    auto* x = new QValueAxis();
    // History holds one point more than the number of changes, and the range is at least 0..1, so
    // a single point still gets a usable axis.
    const int changes = std::max(static_cast<int>(result.History.size()) - 1, 1);
    x->setRange(0, changes);
    x->setLabelFormat(QStringLiteral("%d"));
    // Whole changes on the axis: a tick per change, or per 2, 5, 10... of them for a long history.
    int step = 1;
    // The step doubles up the list until fewer than about ten ticks remain. For 35 changes: 35/1 >
    // 10 gives 2, 35/2 = 17 > 10 gives 5, 35/5 = 7 stops it, so there is a tick every 5. With 8
    // changes the step stays 1.
    for (int factor : {2, 5, 10, 20, 50, 100, 200, 500, 1000})
        if (changes / step > 10)
            step = factor;
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(0);
    x->setTickInterval(step);
    x->setTitleText(QStringLiteral("Water changes"));
    auto* y = new QValueAxis();
    y->setRange(0, 100);
    y->setLabelFormat(QStringLiteral("%d%%"));
    y->setTitleText(QStringLiteral("Old water"));
    m_history->addAxis(x, Qt::AlignBottom);
    m_history->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    m_history->setTitle(result.Last ? result.Last->ChartTitle : QString());

    // With no change evaluated, the bars show 100% old water. With Old = 30 they show 30 old and
    // 70 clean.
    const double old = result.Last ? result.Last->Old : 100;
    m_bars->removeAllSeries();
    // A removed axis is no longer the chart's: delete it, or every refresh leaks one.
    for (QAbstractAxis* axis : m_bars->axes()) {
        m_bars->removeAxis(axis);
        delete axis;
    }
    auto* oldSet = new QBarSet(QStringLiteral("Old water"));
    oldSet->append(old);
    oldSet->setColor(SkyBlue);
    auto* newSet = new QBarSet(QStringLiteral("Clean water"));
    newSet->append(100 - old);
    newSet->setColor(Silver);
    auto* bars = new QBarSeries();
    bars->append(oldSet);
    bars->append(newSet);
    m_bars->addSeries(bars);
    auto* barAxis = new QValueAxis();
    barAxis->setRange(0, 100);
    barAxis->setLabelFormat(QStringLiteral("%d"));
    m_bars->addAxis(barAxis, Qt::AlignLeft);
    bars->attachAxis(barAxis);

    // With no change evaluated, the picture overlay drops to 0 and the clean-water text and
    // summary are cleared.
    if (result.Last) {
        m_tankPicture->setOverlayHeight(result.Last->OverlayHeight);
        m_clean->setText(QStringLiteral("Clean Water: ") + QString::number(result.Last->Clean) + u'%');
        m_summary->setPlainText(result.Last->Summary);
    } else {
        m_tankPicture->setOverlayHeight(0);
        m_clean->clear();
        m_summary->clear();
    }
    m_score->setText(result.Score);
}

// Rebuilds the sheet from the current history before it is shown.
void TfrmWater::ChartClick()
{
    m_sheetTitle->setText(QStringLiteral("Water Change History"));
    rebuildSheet();
    m_pages->setCurrentIndex(1);
}

void TfrmWater::BackClick()
{
    m_pages->setCurrentIndex(0);
}

// Keeps what was typed into the grid, then lets the sheet fill in its figures from the history.
void TfrmWater::CalculateClick()
{
    gridToSheet();
    rebuildSheet();
}

// The grid is copied in first, so m_sheet.fill works on the cells as edited. The result is then
// written back to the grid.
void TfrmWater::rebuildSheet()
{
    gridToSheet();
    m_sheet.fill(m_changes, m_tank);
    sheetToGrid();
}

// Sheet cells are 1-based (column, row) and grid cells 0-based. Empty cells get no item, so
// gridToSheet skips them. Repainting is paused while the items are set. Columns B, G, H and J are
// then given fixed widths.
void TfrmWater::sheetToGrid()
{
    m_grid->setUpdatesEnabled(false);
    m_grid->clearContents();
    m_grid->setRowCount(m_sheet.rowCount());
    for (int row = 1; row <= m_sheet.rowCount(); ++row)
        for (int column = 1; column <= WaterSheet::Columns; ++column) {
            const QString text = m_sheet.cell(column, row);
            if (!text.isEmpty())
                m_grid->setItem(row - 1, column - 1, new QTableWidgetItem(text));
        }
    m_grid->setColumnWidth(1, 128);
    for (int column : {6, 7, 9})
        m_grid->setColumnWidth(column, 100);
    m_grid->setUpdatesEnabled(true);
}

// Builds a new sheet from the cells that have an item and replaces m_sheet with it, so anything
// outside the grid's rows and columns is dropped.
void TfrmWater::gridToSheet()
{
    WaterSheet sheet;
    for (int row = 0; row < m_grid->rowCount(); ++row)
        for (int column = 0; column < m_grid->columnCount(); ++column)
            if (const QTableWidgetItem* item = m_grid->item(row, column))
                sheet.setCell(column + 1, row + 1, item->text());
    m_sheet = sheet;
}

// These read back what the widgets show, so they reflect the last ComputeSelected.
QString TfrmWater::score() const
{
    return m_score->text();
}

QString TfrmWater::summary() const
{
    return m_summary->toPlainText();
}

QString TfrmWater::chartTitle() const
{
    return m_history->title();
}

QString TfrmWater::cleanText() const
{
    return m_clean->text();
}

} // namespace conditions

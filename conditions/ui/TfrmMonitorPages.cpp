/*
 * Builds the data page of the readings window and the window's popup menu. The top row holds the
 * parameter name, its recommended range field and year stepping buttons. The second row holds the
 * action buttons and a unit bar. Below them, a tab widget holds the editable Data grid and six
 * hidden converted grids. Each widget is wired to a TfrmMonitor slot, so this code only lays out
 * and connects, and it must run before those slots touch m_data, m_converted, m_current or the
 * unit bar.
 */
#include "conditions/ui/TfrmMonitor.h"

#include "conditions/ui/ReadingsChart.h"
#include "conditions/ui/ReadingsGrid.h"

#include "conditions/core/LogBook.h"
#include "foundation/TPluginDir.h"
#include "platform/ui/PrintTarget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace foundation;

namespace conditions {

// The data page of the readings window and its menu.

void TfrmMonitor::buildDataPage(QWidget* page)
{
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* head = new QHBoxLayout();
    auto* names = new QVBoxLayout();
    names->setSpacing(0);
    m_lblParam = new QLabel(page);
    m_lblParam->setObjectName(QStringLiteral("lblParam"));
    m_recommended = new QLineEdit(page);
    m_recommended->setObjectName(QStringLiteral("recommended1"));
    m_recommended->setPlaceholderText(QStringLiteral("recommended range"));
    names->addWidget(m_lblParam);
    names->addWidget(m_recommended);
    head->addLayout(names);
    head->addStretch(1);
    auto* prev = new QToolButton(page);
    prev->setObjectName(QStringLiteral("btnYearPrev"));
    prev->setText(QStringLiteral("<"));
    m_lblYear = new QLabel(page);
    m_lblYear->setObjectName(QStringLiteral("lblYear"));
    auto* next = new QToolButton(page);
    next->setObjectName(QStringLiteral("btnYearNext"));
    next->setText(QStringLiteral(">"));
    head->addWidget(prev);
    head->addWidget(m_lblYear);
    head->addWidget(next);
    // The header row goes first so the action row and the tabs stack beneath it in the page
    // column.
    column->addLayout(head);

    auto* actions = new QHBoxLayout();
    auto* save = button(QStringLiteral("Save"), QStringLiteral("btnSave"), page, true);
    auto* note = button(QStringLiteral("Note"), QStringLiteral("btnNote"), page);
    auto* dose = button(QStringLiteral("Dose"), QStringLiteral("btnDose"), page);
    m_btnConvert = button(QStringLiteral("Convert"), QStringLiteral("btnConvert"), page);
    auto* graph = button(QStringLiteral("Graph"), QStringLiteral("btnGraph"), page);
    // The five action buttons keep this order from left to right, ahead of the unit bar.
    for (QPushButton* b : {save, note, dose, m_btnConvert, graph})
        actions->addWidget(b);
    actions->addSpacing(16);
    m_unitBar = new QWidget(page);
    auto* unitRow = new QHBoxLayout(m_unitBar);
    unitRow->setContentsMargins(0, 0, 0, 0);
    auto* unitCaption = new QLabel(QStringLiteral("Units"), m_unitBar);
    unitCaption->setStyleSheet(QStringLiteral("color: #5B6B78;"));
    m_cboUnit = new QComboBox(m_unitBar);
    m_cboUnit->setObjectName(QStringLiteral("cboUnit"));
    m_btnAutoCalc = button(QStringLiteral("Auto Calculate"), QStringLiteral("btnAutoCalc"), m_unitBar);
    m_btnImportHistory = button(QStringLiteral("Import from History"), QStringLiteral("btnImportHistory"), m_unitBar);
    unitRow->addWidget(unitCaption);
    unitRow->addWidget(m_cboUnit);
    unitRow->addWidget(m_btnAutoCalc);
    unitRow->addWidget(m_btnImportHistory);
    actions->addWidget(m_unitBar);
    // Hidden for books without units, the bar keeps its room: the row never changes height.
    QSizePolicy keep = m_unitBar->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_unitBar->setSizePolicy(keep);
    actions->addStretch(1);
    column->addLayout(actions);

    m_pgParam = new QTabWidget(page);
    m_pgParam->setObjectName(QStringLiteral("pgParam"));
    // The Data tab's grid is built with true, the six converted grids below with false, and it
    // sits at tab index 0.
    m_data = new ReadingsGrid(true, m_pgParam);
    m_data->setObjectName(QStringLiteral("vl"));
    m_pgParam->addTab(m_data, QStringLiteral("Data"));
    // Tabs 1 to 6 hold the converted grids. Because Data took index 0, tab i holds m_converted[i -
    // 1].
    for (int i = 1; i <= 6; ++i) {
        auto* holder = new QWidget(m_pgParam);
        auto* v = new QVBoxLayout(holder);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(2);
        auto* hint = new QLabel(QStringLiteral("converted data, not editible"), holder);
        hint->setObjectName(QStringLiteral("lblConverted"));
        auto* grid = new ReadingsGrid(false, holder);
        grid->setObjectName(QStringLiteral("vlConverted%1").arg(i));
        v->addWidget(hint);
        v->addWidget(grid, 1);
        m_converted.append(grid);
        // The tab gets no title here and is hidden at once, so only the Data tab shows until unit
        // handling fills and reveals converted tabs.
        m_pgParam->addTab(holder, QString());
        m_pgParam->setTabVisible(i, false);
    }
    // The editable Data grid is the current grid until the tab changes.
    m_current = m_data;
    column->addWidget(m_pgParam, 1);

    connect(prev, &QToolButton::clicked, this, &TfrmMonitor::YearPrevClick);
    connect(next, &QToolButton::clicked, this, &TfrmMonitor::YearNextClick);
    connect(save, &QPushButton::clicked, this, [this] { FullSave(); });
    connect(note, &QPushButton::clicked, this, &TfrmMonitor::NoteClick);
    connect(dose, &QPushButton::clicked, this, &TfrmMonitor::DoseClick);
    connect(m_btnConvert, &QPushButton::clicked, this, &TfrmMonitor::ConvertClick);
    connect(graph, &QPushButton::clicked, this, [this] { ShowPage(GraphPage); });
    connect(m_cboUnit, &QComboBox::activated, this, &TfrmMonitor::unitChosen);
    connect(m_btnAutoCalc, &QPushButton::clicked, this, &TfrmMonitor::AutoCalculateClick);
    connect(m_btnImportHistory, &QPushButton::clicked, this, &TfrmMonitor::ImportHistoryClick);
    // Switching tabs goes through unitPageChanged, including the switch back to Data at index 0.
    connect(m_pgParam, &QTabWidget::currentChanged, this, &TfrmMonitor::unitPageChanged);
    connect(m_recommended, &QLineEdit::editingFinished, this, [this] {
        // The range is written to the parameter's log book only when a parameter is chosen and the
        // window has finished loading, so filling the field during a load writes nothing.
        if (!m_parameter.isEmpty() && m_loaded)
            LogBook(m_dir.BooksDir, m_parameter).setRecommended(m_recommended->text());
        // Moving the cursor to the start shows the beginning of a long range after editing ends.
        m_recommended->setCursorPosition(0);
    });
    // The first key starts the autosave, so a reading still in its editor survives a crash.
    connect(m_data, &ReadingsGrid::keyTyped, this, [this] {
        // Every key marks the page dirty. The timer is started only when idle, so a run of keys
        // does not keep pushing the autosave back.
        m_dirty = true;
        if (!m_autosave->isActive())
            m_autosave->start();
    });
    connect(m_data, &ReadingsGrid::readingEdited, this, &TfrmMonitor::readingEdited);
    connect(m_data, &ReadingsGrid::dayClicked, this, &TfrmMonitor::dayClicked);
    // Converted grids report day clicks like the Data grid but send no edits or key signals.
    for (ReadingsGrid* grid : m_converted)
        connect(grid, &ReadingsGrid::dayClicked, this, &TfrmMonitor::dayClicked);
}

// The menu is parented to the window, which owns it. The caller decides where and when to pop it
// up.
QMenu* TfrmMonitor::buildMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnuMonitor"));
    menu->addAction(QStringLiteral("View Notes"), this, &TfrmMonitor::ViewNotesClick);
    menu->addAction(QStringLiteral("Print Chart"), this, &TfrmMonitor::PrintChartClick);
    // This shares the chart printing path with Print Chart but targets a PDF file.
    menu->addAction(QStringLiteral("Save Chart as PDF…"), this, [this] { printChartTo(platform::PrintTarget::Pdf); });
    menu->addAction(QStringLiteral("Open Data Folder"), this, &TfrmMonitor::OpenDataFolderClick);
    menu->addAction(QStringLiteral("Find Products"), this, &TfrmMonitor::FindProductsClick);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Export to file..."), this, &TfrmMonitor::ExportClick);
    menu->addAction(QStringLiteral("Import from file..."), this, &TfrmMonitor::ImportClick);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Clear Chart"), this, &TfrmMonitor::ClearChartClick);
    menu->addAction(QStringLiteral("Logfile"), this, &TfrmMonitor::LogfileClick);
    return menu;
}

} // namespace conditions

#include "TfrmMonitor.h"

#include "BottomPanel.h"
#include "DosePage.h"
#include "GridCsv.h"
#include "GridPrinter.h"
#include "HelpLinks.h"
#include "HistoryImport.h"
#include "MonitorLayout.h"
#include "NotePage.h"
#include "ReadingsChart.h"
#include "ReadingsGrid.h"
#include "ReferenceChart.h"
#include "Tfrmnote.h"

#include "conditions/core/ChartData.h"
#include "conditions/core/Conversions.h"
#include "conditions/core/FullSave.h"
#include "conditions/core/LogBook.h"
#include "conditions/core/LogBooks.h"
#include "conditions/core/ReadingValue.h"
#include "conditions/core/Units.h"
#include "foundation/Clock.h"
#include "foundation/DateFormat.h"
#include "foundation/FloatFormat.h"
#include "foundation/TLevelLog.h"
#include "foundation/TPluginDir.h"
#include "platform/Dialogs.h"
#include "platform/ProfileFile.h"
#include "platform/Shell.h"
#include "platform/SpecialFolders.h"
#include "platform/TextFile.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QString documentsPrefix()
{
    const QString docs = SpecialFolders::documents();
    return docs.isEmpty() ? QString() : SpecialFolders::withSlash(docs);
}

const QString Caption = QStringLiteral("Chemistry");
constexpr int AutosaveMs = 3000;
constexpr int QuickAddRefused = -999991;
constexpr int LastCompareItem = 100;

QPushButton* button(const QString& text, const QString& name, QWidget* parent, bool primary = false)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    if (primary)
        b->setProperty("primary", true);
    return b;
}

QIcon swatch(const QColor& colour)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(colour.darker(130));
    p.setBrush(colour);
    p.drawRect(1, 1, 9, 9);
    return QIcon(pixmap);
}

QString monitorStyle()
{
    return QStringLiteral(
        "QPushButton { background: #FFFFFF; color: #1F3A4D; border: 1px solid #C9D3DC; border-radius: 5px;"
        " padding: 4px 12px; }"
        "QPushButton:hover { background: #EEF4FB; border-color: #8FB3DA; }"
        "QPushButton:pressed { background: #DCE9F7; }"
        "QPushButton[primary=\"true\"] { background: #2D7FF9; color: #FFFFFF; border-color: #2468CC; }"
        "QPushButton[primary=\"true\"]:hover { background: #2468CC; }"
        "QLabel#lblParam { color: #1F3A4D; font-size: 16pt; font-weight: 600; }"
        "QLabel#lblYear { color: #1F3A4D; font-size: 12pt; font-weight: 600; padding: 0 6px; }"
        "QLabel#lblConverted { color: #8795A1; font-style: italic; }"
        "QLineEdit#recommended1 { border: none; border-bottom: 1px dashed #C9D3DC; background: transparent;"
        " color: #3E7C59; }"
        "QListWidget#cbo { background: #FFFFFF; border: 1px solid #DCE3EA; border-radius: 6px; padding: 4px; }"
        "QListWidget#cbo::item { padding: 5px 6px; border-radius: 4px; }"
        "QListWidget#cbo::item:selected { background: #2D7FF9; color: #FFFFFF; }"
        "QListWidget#lstCompare, QListWidget#lstGlossary, QListWidget#lstArticles { background: #FFFFFF;"
        " border: 1px solid #DCE3EA; border-radius: 6px; }"
        "QPushButton#btnMenu { padding-right: 22px; }"
        "QPushButton::menu-indicator { subcontrol-origin: padding; subcontrol-position: right center; right: 6px; }"
        "QTabWidget::pane { border: none; }"
        "QTabBar::tab { background: #EEF2F6; color: #1F3A4D; padding: 4px 12px; border: 1px solid #D8DEE4;"
        " border-bottom: none; border-top-left-radius: 4px; border-top-right-radius: 4px; margin-right: 2px; }"
        "QTabBar::tab:selected { background: #FFFFFF; font-weight: 600; }");
}
} // namespace

TfrmMonitor::TfrmMonitor(const TPluginDir& dir, TLevelLog* log, QWidget* parent)
    : ViewFrame(QStringLiteral("frmMonitor"), Caption, dir.PluginDir + QStringLiteral("Chemistry.ico"), parent),
      m_dir(dir), m_log(log)
{
    auto* row = new QHBoxLayout();
    row->setSpacing(14);
    auto* left = new QVBoxLayout();
    auto* caption = new QLabel(QStringLiteral("Log books"), this);
    caption->setStyleSheet(QStringLiteral("color: #1F3A4D; font-weight: 600;"));
    left->addWidget(caption);
    m_books = new QListWidget(this);
    m_books->setObjectName(QStringLiteral("cbo"));
    m_books->setFixedWidth(170);
    left->addWidget(m_books, 1);
    row->addLayout(left);

    m_work = new QWidget(this);
    auto* right = new QVBoxLayout(m_work);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(8);
    auto* top = new QHBoxLayout();
    auto* quickAdd = button(QStringLiteral("Quick Add"), QStringLiteral("btnQuickAdd"), m_work, true);
    auto* graph = button(QStringLiteral("Graph"), QStringLiteral("btnTopGraph"), m_work);
    auto* menu = button(QStringLiteral("Menu"), QStringLiteral("btnMenu"), m_work);
    menu->setMenu(buildMenu());
    m_btnHelp = button(QStringLiteral("Help"), QStringLiteral("btnHelp"), m_work);
    top->addWidget(quickAdd);
    top->addWidget(graph);
    top->addWidget(menu);
    top->addStretch(1);
    top->addWidget(m_btnHelp);
    right->addLayout(top);

    m_pgMain = new QStackedWidget(m_work);
    m_pgMain->setObjectName(QStringLiteral("pgMain"));
    auto* dataPage = new QWidget(m_pgMain);
    auto* graphPage = new QWidget(m_pgMain);
    auto* helpPage = new QWidget(m_pgMain);
    buildDataPage(dataPage);
    buildGraphPage(graphPage);
    buildHelpPage(helpPage);
    m_pgMain->addWidget(dataPage);
    m_pgMain->addWidget(graphPage);
    m_pgMain->addWidget(helpPage);
    right->addWidget(m_pgMain, 1);

    m_bottom = new BottomPanel(m_work);
    m_bottom->setFixedHeight(170);
    for (const QString& name : CalculatorPages::names())
        m_bottom->addPage(name, CalculatorPages::create(name, m_bottom, [this](const QString& chart) {
                              ReferenceChart::show(chart, this);
                          }));
    m_dosePage = new DosePage(m_bottom);
    m_bottom->addPage(QStringLiteral("Dose"), m_dosePage);
    m_notePage = new NotePage(m_bottom);
    m_bottom->addPage(QStringLiteral("note"), m_notePage);
    right->addWidget(m_bottom);
    row->addWidget(m_work, 1);
    body()->addLayout(row, 1);

    m_autosave = new QTimer(this);
    m_autosave->setInterval(AutosaveMs);
    m_openSave = new QTimer(this);
    m_openSave->setSingleShot(true);

    connect(m_books, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { SelectLogBook(item->text()); });
    connect(quickAdd, &QPushButton::clicked, this, &TfrmMonitor::QuickAddClick);
    connect(graph, &QPushButton::clicked, this, [this] {
        FullSave();
        ShowPage(GraphPage);
    });
    connect(m_btnHelp, &QPushButton::clicked, this, &TfrmMonitor::HelpClick);
    connect(m_autosave, &QTimer::timeout, this, &TfrmMonitor::autosaveTick);
    connect(m_openSave, &QTimer::timeout, this, [this] { FullSave(); });
    connect(m_bottom, &BottomPanel::pageChanged, this, &TfrmMonitor::bottomPageChanged);
    connect(m_bottom, &BottomPanel::closed, this, [this] {
        saveShownNote();
        bottomPageChanged(QString());
    });
    connect(m_notePage->Save, &QPushButton::clicked, this, &TfrmMonitor::NoteSaveClick);
    connect(m_notePage->Delete, &QPushButton::clicked, this, &TfrmMonitor::NoteDeleteClick);
    connect(m_notePage->ViewAll, &QPushButton::clicked, this, &TfrmMonitor::ViewNotesClick);
    connect(m_notePage, &NotePage::memoLeft, this, &TfrmMonitor::saveShownNote);
    connect(m_dosePage->Save, &QPushButton::clicked, this, &TfrmMonitor::DoseSaveClick);
    connect(m_dosePage->Clear, &QPushButton::clicked, this, &TfrmMonitor::DoseClearClick);
    // Leaving the data grid (for anything but its own editor) saves the table.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (inDataGrid(old) && !inDataGrid(now))
            SaveIfDirty();
    });
    // Set once every child exists, so each is polished with the whole sheet.
    setStyleSheet(styleSheet() + monitorStyle());
}

TfrmMonitor::~TfrmMonitor()
{
    QObject::disconnect(m_focusWatch);
    SaveIfDirty();
}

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
    m_recommended->setMaximumWidth(320);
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
    column->addLayout(head);

    auto* actions = new QHBoxLayout();
    auto* save = button(QStringLiteral("Save"), QStringLiteral("btnSave"), page, true);
    auto* note = button(QStringLiteral("Note"), QStringLiteral("btnNote"), page);
    auto* dose = button(QStringLiteral("Dose"), QStringLiteral("btnDose"), page);
    m_btnConvert = button(QStringLiteral("Convert"), QStringLiteral("btnConvert"), page);
    auto* graph = button(QStringLiteral("Graph"), QStringLiteral("btnGraph"), page);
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
    actions->addStretch(1);
    column->addLayout(actions);

    m_pgParam = new QTabWidget(page);
    m_pgParam->setObjectName(QStringLiteral("pgParam"));
    m_data = new ReadingsGrid(true, m_pgParam);
    m_data->setObjectName(QStringLiteral("vl"));
    m_pgParam->addTab(m_data, QStringLiteral("Data"));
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
        m_pgParam->addTab(holder, QString());
        m_pgParam->setTabVisible(i, false);
    }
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
    connect(m_pgParam, &QTabWidget::currentChanged, this, &TfrmMonitor::unitPageChanged);
    connect(m_recommended, &QLineEdit::editingFinished, this, [this] {
        if (!m_parameter.isEmpty() && m_loaded)
            LogBook(m_dir.BooksDir, m_parameter).setRecommended(m_recommended->text());
    });
    connect(m_data, &ReadingsGrid::keyTyped, this, [this] { m_dirty = true; });
    connect(m_data, &ReadingsGrid::readingEdited, this, &TfrmMonitor::readingEdited);
    connect(m_data, &ReadingsGrid::dayClicked, this, &TfrmMonitor::dayClicked);
    for (ReadingsGrid* grid : m_converted)
        connect(grid, &ReadingsGrid::dayClicked, this, &TfrmMonitor::dayClicked);
}

void TfrmMonitor::buildGraphPage(QWidget* page)
{
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    m_chart = new ReadingsChart(page);
    row->addWidget(m_chart, 1);
    auto* side = new QVBoxLayout();
    auto* compareCaption = new QLabel(QStringLiteral("Compare With:"), page);
    compareCaption->setStyleSheet(QStringLiteral("color: #1F3A4D; font-weight: 600;"));
    side->addWidget(compareCaption);
    m_compare = new QListWidget(page);
    m_compare->setObjectName(QStringLiteral("lstCompare"));
    m_compare->setFixedWidth(200);
    side->addWidget(m_compare, 1);
    auto* line = new QRadioButton(QStringLiteral("Line"), page);
    line->setObjectName(QStringLiteral("rbLine"));
    line->setChecked(true);
    auto* bar = new QRadioButton(QStringLiteral("Bar"), page);
    bar->setObjectName(QStringLiteral("rbBar"));
    auto* style = new QHBoxLayout();
    style->addWidget(line);
    style->addWidget(bar);
    side->addLayout(style);
    auto* zoom = new QHBoxLayout();
    auto* zoomIn = button(QStringLiteral("+"), QStringLiteral("btnZoomIn"), page);
    auto* zoomOut = button(QStringLiteral("\u2212"), QStringLiteral("btnZoomOut"), page);
    auto* reset = button(QStringLiteral("Reset Zoom"), QStringLiteral("btnZoomReset"), page);
    zoom->addWidget(zoomIn);
    zoom->addWidget(zoomOut);
    zoom->addWidget(reset);
    side->addLayout(zoom);
    auto* back = button(QStringLiteral("Back to Data"), QStringLiteral("btnBackToData"), page);
    side->addWidget(back);
    row->addLayout(side);

    connect(m_compare, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { CompareClick(m_compare->row(item)); });
    connect(line, &QRadioButton::toggled, this, [this](bool on) { m_chart->setBarStyle(!on); });
    connect(zoomIn, &QPushButton::clicked, this, [this] { m_chart->zoomBy(115); });
    connect(zoomOut, &QPushButton::clicked, this, [this] { m_chart->zoomBy(85); });
    connect(reset, &QPushButton::clicked, this, [this] { m_chart->resetZoom(); });
    connect(back, &QPushButton::clicked, this, [this] { ShowPage(DataPage); });
}

void TfrmMonitor::buildHelpPage(QWidget* page)
{
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    m_helpTitle = new QLabel(page);
    m_helpTitle->setObjectName(QStringLiteral("lblHelpTitle"));
    m_helpTitle->setStyleSheet(QStringLiteral("color: #1F3A4D; font-size: 15pt; font-weight: 600;"));
    column->addWidget(m_helpTitle);
    m_acceptable = new QLabel(page);
    m_acceptable->setObjectName(QStringLiteral("lblAcceptable"));
    m_acceptable->setStyleSheet(QStringLiteral("color: #3E7C59;"));
    column->addWidget(m_acceptable);
    auto* lists = new QHBoxLayout();
    auto* glossaryColumn = new QVBoxLayout();
    auto* glossaryCaption = new QLabel(QStringLiteral("Online Information"), page);
    glossaryCaption->setStyleSheet(QStringLiteral("font-weight: 600; color: #1F3A4D;"));
    m_glossary = new QListWidget(page);
    m_glossary->setObjectName(QStringLiteral("lstGlossary"));
    glossaryColumn->addWidget(glossaryCaption);
    glossaryColumn->addWidget(m_glossary, 1);
    auto* articlesColumn = new QVBoxLayout();
    auto* articlesCaption = new QLabel(QStringLiteral("Helpful Articles"), page);
    articlesCaption->setStyleSheet(QStringLiteral("font-weight: 600; color: #1F3A4D;"));
    m_articles = new QListWidget(page);
    m_articles->setObjectName(QStringLiteral("lstArticles"));
    articlesColumn->addWidget(articlesCaption);
    articlesColumn->addWidget(m_articles, 1);
    lists->addLayout(glossaryColumn, 1);
    lists->addLayout(articlesColumn, 1);
    column->addLayout(lists, 1);
    connect(m_glossary, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { GlossaryClick(item->text()); });
    connect(m_articles, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ArticleClick(item->data(Qt::UserRole).toString()); });
}

QMenu* TfrmMonitor::buildMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnuMonitor"));
    menu->addAction(QStringLiteral("View Notes"), this, &TfrmMonitor::ViewNotesClick);
    menu->addAction(QStringLiteral("Print Chart"), this, &TfrmMonitor::PrintChartClick);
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

QStringList TfrmMonitor::logBooks() const
{
    QStringList names;
    for (int i = 0; i < m_books->count(); ++i)
        names.append(m_books->item(i)->text());
    return names;
}

void TfrmMonitor::Open(const QString& tank)
{
    setTank(tank);
    m_store = std::make_unique<ReadingsStore>(m_dir, tank);
    m_data->setDrawingEnabled(false);
    m_books->clear();
    const QStringList books = LogBooks::list(m_dir.BooksDir);
    m_books->addItems(books);
    m_current = m_data;
    if (!m_store->valid() || books.isEmpty()) {
        if (m_log)
            m_log->Error(QStringLiteral("Chemistry view not opened for tank ") + tank);
        m_work->hide();
        delete m_empty;
        m_empty = makeEmptyState(m_dir.PluginDir + QStringLiteral("Chemistry.ico"),
                                 books.isEmpty() ? QStringLiteral("No log books yet")
                                                 : QStringLiteral("This tank name cannot hold readings"),
                                 books.isEmpty() ? QStringLiteral("Add a log book on the plug-in's settings page "
                                                                  "to start recording readings.")
                                                 : QStringLiteral("Rename the tank without slashes or dots."));
        body()->addWidget(m_empty, 1);
        return;
    }
    m_store->CreateTankFolder();
    const QDate today = Clock::today();
    m_year = today.isValid() ? today.year() : 2006;
    m_openedYear = m_year;
    showYear();
    for (ReadingsGrid* grid : QList<ReadingsGrid*>{m_data} + m_converted)
        grid->setDrawingEnabled(true);
    m_books->setCurrentRow(0);
    SelectLogBook(books.first());
    fillCompareList();
}

void TfrmMonitor::showYear()
{
    m_lblYear->setText(QString::number(m_year));
}

void TfrmMonitor::confirmLeave()
{
    if (!m_dirty)
        return;
    const QString question = m_parameter + u' ' + QString::number(m_year) + QStringLiteral(": Save Changes?");
    if (Dialogs::instance().question(Caption, question) == Dialogs::Yes)
        FullSave();
    else
        m_dirty = false;
}

void TfrmMonitor::SelectLogBook(const QString& name)
{
    if (!m_store)
        return;
    saveShownNote();
    confirmLeave();
    m_chart->clearComparisons();
    m_parameter = name;
    const QList<QListWidgetItem*> found = m_books->findItems(name, Qt::MatchFixedString);
    if (!found.isEmpty())
        m_books->setCurrentItem(found.first());
    m_lblParam->setText(name);
    m_loaded = false;
    setupUnitBar();
    loadTable();
    const LogBook book(m_dir.BooksDir, name);
    m_recommended->setText(book.recommended());
    m_acceptable->setText(QStringLiteral("Acceptable at ") + book.acceptable() + u' ');
    m_loaded = true;
    m_chart->setBarStyle(false);
    if (auto* line = findChild<QRadioButton*>(QStringLiteral("rbLine")))
        line->setChecked(true);
    m_chart->resetZoom();
    m_bottom->hide();
    bottomPageChanged(QString());
    m_dirty = false;
    m_btnConvert->setVisible(!calculatorPageFor(name).isEmpty());
    LayoutControls();
    if (m_pgMain->currentIndex() == GraphPage)
        fillCompareList();
    if (m_pgMain->currentIndex() == HelpPage)
        refreshHelp();
    ShowPage(DataPage);
}

QString TfrmMonitor::calculatorPageFor(const QString& parameter) const
{
    if (parameter == QStringLiteral("Nitrite"))
        return QStringLiteral("Nitrate");
    return CalculatorPages::names().contains(parameter) ? parameter : QString();
}

void TfrmMonitor::loadTable()
{
    m_data->setYear(m_year);
    m_data->setTable(m_store->LoadReadings(m_parameter, m_year));
    for (ReadingsGrid* grid : m_converted) {
        grid->setYear(m_year);
        grid->setTable(ReadingsTable());
    }
    m_chart->setYear(m_year);
    m_chart->setChartTitle(m_parameter + u' ' + QString::number(m_year));
    m_chart->setPointsPerPage(365);
    m_chart->setReadings(ChartData::fromTable(m_data->table(), m_parameter, m_year).Readings);
}

void TfrmMonitor::setupUnitBar()
{
    const LogBook book(m_dir.BooksDir, m_parameter);
    const QStringList units = book.units();
    const QString current = book.currentUnit();
    const QString lower = m_parameter.toLower();
    m_btnAutoCalc->setVisible(lower == QStringLiteral("co2"));
    m_btnImportHistory->setVisible(lower == QStringLiteral("water change"));
    m_unitBar->setVisible(!units.isEmpty() || lower == QStringLiteral("co2"));
    m_cboUnit->clear();
    m_cboUnit->addItems(units);
    m_cboUnit->setCurrentIndex(units.indexOf(current));
    m_cboUnit->setVisible(!units.isEmpty());
    m_pageUnits = QStringList{current};
    for (const QString& unit : units)
        if (unit != current)
            m_pageUnits.append(unit);
    const QSignalBlocker block(m_pgParam);
    m_pgParam->setCurrentIndex(0);
    for (int k = 1; k < m_pgParam->count(); ++k) {
        const bool shown = k < m_pageUnits.size();
        m_pgParam->setTabText(k, shown ? QStringLiteral(" > ") + m_pageUnits[k] : QString());
        m_pgParam->setTabVisible(k, shown);
    }
    m_pgParam->tabBar()->setVisible(units.size() > 1);
    m_current = m_data;
}

void TfrmMonitor::unitChosen(int index)
{
    if (index < 0 || m_parameter.isEmpty())
        return;
    LogBook(m_dir.BooksDir, m_parameter).setCurrentUnit(m_cboUnit->itemText(index));
    setupUnitBar();
}

void TfrmMonitor::unitPageChanged(int index)
{
    if (index < 0)
        return;
    if (index > 0) {
        for (int k = 1; k < m_pageUnits.size(); ++k) {
            ReadingsTable converted;
            Conversions::ConvertTable(m_data->table(), converted, m_pageUnits[0], m_pageUnits[k]);
            m_converted[k - 1]->setTable(converted);
        }
    }
    m_current = index == 0 ? m_data : m_converted[index - 1];
    m_current->setMark(m_data->mark());
    m_bottom->hide();
    bottomPageChanged(QString());
}

QString TfrmMonitor::ShownUnit() const
{
    const int index = m_pgParam->currentIndex();
    return index >= 0 && index < m_pageUnits.size() ? m_pageUnits[index] : QString();
}

void TfrmMonitor::YearPrevClick()
{
    if (!m_store)
        return;
    saveShownNote();
    confirmLeave();
    --m_year;
    showYear();
    SelectLogBook(m_parameter);
}

void TfrmMonitor::YearNextClick()
{
    if (!m_store)
        return;
    saveShownNote();
    confirmLeave();
    ++m_year;
    showYear();
    SelectLogBook(m_parameter);
}

bool TfrmMonitor::inDataGrid(const QWidget* widget) const
{
    return widget && (widget == m_data || m_data->isAncestorOf(widget));
}

void TfrmMonitor::readingEdited(int, int)
{
    m_dirty = true;
    if (m_store)
        m_store->SaveCurrentUnitFile(m_data->table(), m_parameter, m_year);
    m_autosave->start();
}

void TfrmMonitor::autosaveTick()
{
    m_autosave->stop();
    if (m_dirty && m_store && m_loaded)
        m_store->SaveCurrentUnitFile(m_data->table(), m_parameter, m_year);
    m_autosave->start();
}

bool TfrmMonitor::FullSave()
{
    if (!m_loaded || !m_store || m_saving)
        return false;
    m_saving = true;
    const FullSaveRequest request{tank(), m_parameter, m_year, m_openedYear, &m_data->table()};
    const QList<ChartPoint> compare = m_chart->comparePoints();
    const QString compareTitle = m_chart->compareTitle();
    const bool ownAxis = m_chart->compareOwnAxis();
    const FullSaveResult result = FullSave::run(m_dir, m_log, request, [&](const ChartData& data) {
        ChartData shown = data;
        shown.Compare = compare;
        shown.CompareTitle = compareTitle;
        return ReadingsChart::renderImage(shown, 650, 400, ownAxis);
    });
    m_chart->setPointsPerPage(48);
    m_chart->setReadings(result.Chart.Readings);
    m_dirty = false;
    m_saving = false;
    return result.ok();
}

void TfrmMonitor::SaveIfDirty()
{
    saveShownNote();
    if (m_dirty && m_loaded)
        FullSave();
}

void TfrmMonitor::closeEvent(QCloseEvent* event)
{
    SaveIfDirty();
    ViewFrame::closeEvent(event);
}

void TfrmMonitor::hideEvent(QHideEvent* event)
{
    SaveIfDirty();
    ViewFrame::hideEvent(event);
}

void TfrmMonitor::StartSaveTimer(int intervalMs)
{
    m_openSave->start(intervalMs);
}

void TfrmMonitor::showMessage(const QString& text)
{
    Dialogs::instance().message(Dialogs::Information, Caption, text);
}

void TfrmMonitor::bottomPageChanged(const QString& name)
{
    ReadingsGrid::Mark mark = ReadingsGrid::Mark::None;
    if (name == QStringLiteral("note"))
        mark = ReadingsGrid::Mark::Notes;
    else if (name == QStringLiteral("Dose"))
        mark = ReadingsGrid::Mark::Doses;
    m_data->setMark(mark);
    for (ReadingsGrid* grid : m_converted)
        grid->setMark(mark);
    LayoutControls();
}

void TfrmMonitor::dayClicked(int month, int day)
{
    if (m_bottom->shownPage() == QStringLiteral("note") || m_data->table().flags(month, day).HasNote) {
        saveShownNote();
        NoteClick();
    }
}

void TfrmMonitor::NoteClick()
{
    int month = 0;
    int day = 0;
    if (!m_store || !m_current->selectedDay(&month, &day)) {
        showMessage(QStringLiteral("Select a cell in the table first. This will be the date you are a note entering "
                                   "for"));
        return;
    }
    m_noteMonth = month;
    m_noteDay = day;
    const QString text = m_store->LoadNote(m_parameter, m_year, month, day);
    m_notePage->Memo->setPlainText(text);
    const QDate date(m_year, month, day);
    m_notePage->Caption->setText(date.isValid() ? DateFormat::format(QStringLiteral("mmm dd, yyyy"), date) +
                                                      QStringLiteral(" note:")
                                                : QStringLiteral("Not a valid date for this month"));
    m_bottom->showPage(QStringLiteral("note"));
}

void TfrmMonitor::saveShownNote()
{
    if (!m_store || m_noteMonth == 0 || m_bottom->shownPage() != QStringLiteral("note"))
        return;
    const QString text = m_notePage->Memo->toPlainText();
    if (text.trimmed().isEmpty() || text == QStringLiteral("note"))
        return;
    if (text == m_store->LoadNote(m_parameter, m_year, m_noteMonth, m_noteDay))
        return;
    if (m_store->SaveNote(m_parameter, m_year, m_noteMonth, m_noteDay, text, &m_data->table()) ==
        ReadingsStore::NoteResult::WriteFailed)
        Dialogs::instance().error(QStringLiteral("Could not save the note ") +
                                  m_store->NoteFileName(m_parameter, m_year, m_noteMonth, m_noteDay));
    m_data->refresh();
}

void TfrmMonitor::NoteSaveClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    saveShownNote();
    QApplication::restoreOverrideCursor();
}

void TfrmMonitor::NoteDeleteClick()
{
    if (!m_store || m_noteMonth == 0)
        return;
    m_store->DeleteNote(m_parameter, m_year, m_noteMonth, m_noteDay, &m_data->table());
    m_notePage->Memo->clear();
    m_data->refresh();
    showMessage(QStringLiteral("Note has been Deleted"));
}

void TfrmMonitor::ViewNotesClick()
{
    if (!m_store)
        return;
    saveShownNote();
    const QString unit = ShownUnit();
    Tfrmnote notes(ReadingsStore::NotesTitle(m_parameter, m_year, unit),
                   m_store->AllNotesText(m_parameter, m_year, m_current->table(), unit), this);
    notes.exec();
}

void TfrmMonitor::DoseClick()
{
    int month = 0;
    int day = 0;
    if (!m_store || !m_current->selectedDay(&month, &day)) {
        showMessage(QStringLiteral("Select a cell in the table first. This will be the date you are entering "
                                   "information for"));
        return;
    }
    const QDate date(m_year, month, day);
    if (!date.isValid()) {
        showMessage(QStringLiteral("Not a valid date for this month"));
        return;
    }
    m_doseMonth = month;
    m_doseDay = day;
    m_dosePage->Question->setText(QStringLiteral("What did you dose this day to change '") + m_parameter +
                                  QStringLiteral("'?"));
    m_dosePage->DateLabel->setText(DateFormat::format(QStringLiteral("dddd mmm d "), date));
    const DoseRecord record = m_store->LoadDose(m_parameter, m_year, month, day);
    for (QComboBox* box : {m_dosePage->Substance1, m_dosePage->Substance2}) {
        box->clear();
        box->addItems({record.Substance1, record.Substance2});
    }
    m_dosePage->Substance1->setCurrentText(record.Substance1);
    m_dosePage->Substance2->setCurrentText(record.Substance2);
    m_dosePage->setAmounts(ReadingValue::value(record.Amount1, 0), ReadingValue::value(record.Amount2, 0));
    m_bottom->showPage(QStringLiteral("Dose"));
}

void TfrmMonitor::DoseSaveClick()
{
    if (!m_store || m_doseMonth == 0)
        return;
    const QString s1 = m_dosePage->Substance1->currentText().trimmed();
    const QString s2 = m_dosePage->Substance2->currentText().trimmed();
    const double a1 = m_dosePage->amount1();
    const double a2 = m_dosePage->amount2();
    const QString refusal = ReadingsStore::CheckDose(s1, s2, a1, a2);
    if (!refusal.isEmpty()) {
        showMessage(refusal);
        return;
    }
    switch (m_store->SaveDose(m_parameter, m_year, m_doseMonth, m_doseDay, s1, s2, a1, a2, &m_data->table())) {
    case ReadingsStore::DoseResult::Saved:
        m_data->refresh();
        m_dosePage->DateLabel->setText(
            DateFormat::format(QStringLiteral("dddd mmm d "), QDate(m_year, m_doseMonth, m_doseDay)) +
            QStringLiteral(" data saved "));
        break;
    case ReadingsStore::DoseResult::InvalidDate:
        showMessage(ReadingsStore::InvalidDoseDateMessage());
        break;
    case ReadingsStore::DoseResult::WriteFailed:
        Dialogs::instance().error(QStringLiteral("Could not save the dose file ") +
                                  m_store->DoseFileName(m_parameter, m_year));
        break;
    }
}

void TfrmMonitor::DoseClearClick()
{
    m_dosePage->setAmounts(0, 0);
    if (m_doseMonth == 0)
        return;
    TCellData flags = m_data->table().flags(m_doseMonth, m_doseDay);
    flags.HasDose = false;
    m_data->table().setFlags(m_doseMonth, m_doseDay, flags);
    m_data->refresh();
}

void TfrmMonitor::ConvertClick()
{
    const QString page = calculatorPageFor(m_parameter);
    if (!page.isEmpty())
        m_bottom->showPage(page);
}

void TfrmMonitor::ShowPage(Page page)
{
    if (page == GraphPage) {
        m_chart->setReadings(ChartData::fromTable(m_data->table(), m_parameter, m_year).Readings);
        fillCompareList();
    }
    if (page == HelpPage)
        refreshHelp();
    m_pgMain->setCurrentIndex(page);
    m_btnHelp->setText(page == HelpPage ? QStringLiteral("Data ") : QStringLiteral("Help"));
}

void TfrmMonitor::HelpClick()
{
    if (m_pgMain->currentIndex() == HelpPage) {
        ShowPage(DataPage);
        return;
    }
    ShowPage(HelpPage);
    const QString page = calculatorPageFor(m_parameter);
    if (!page.isEmpty())
        m_bottom->showPage(page);
}

void TfrmMonitor::refreshHelp()
{
    m_helpTitle->setText(m_parameter + QStringLiteral(" Help"));
    m_glossary->clear();
    m_glossary->addItems(HelpLinks::glossaryFor(m_parameter));
    m_articles->clear();
    for (const auto& [title, address] : LogBook(m_dir.BooksDir, m_parameter).articles()) {
        auto* item = new QListWidgetItem(title, m_articles);
        item->setData(Qt::UserRole, address);
        item->setToolTip(address);
    }
}

void TfrmMonitor::GlossaryClick(const QString& line)
{
    const QUrl url = HelpLinks::articleUrl(HelpLinks::encyclopediaBase(m_dir.AppDir), line);
    if (!HelpLinks::open(url) && m_log)
        m_log->Warning(QStringLiteral("Not a web address: ") + url.toString());
}

void TfrmMonitor::ArticleClick(const QString& address)
{
    if (!HelpLinks::open(QUrl(address.trimmed(), QUrl::StrictMode)) && m_log)
        m_log->Warning(QStringLiteral("Not a web address: ") + address);
}

void TfrmMonitor::fillCompareList()
{
    m_compare->clear();
    QStringList items{QStringLiteral("Nothing"), QStringLiteral("Dosed Substance 1"),
                      QStringLiteral("Dosed Substance 2"), QStringLiteral("Last Year ") + m_parameter};
    for (const QString& book : logBooks())
        if (book != m_parameter)
            items.append(book);
    const QList<QColor> colours{QColor(220, 30, 30), QColor(30, 80, 220), QColor(0, 128, 64)};
    for (int i = 0; i < items.size(); ++i)
        new QListWidgetItem(swatch(colours.value(i, QColor(255, 128, 0))), items[i], m_compare);
}

void TfrmMonitor::CompareClick(int index)
{
    m_chart->clearComparisons();
    if (!m_store || index < 1 || index > LastCompareItem || index >= m_compare->count())
        return;
    if (index == 1 || index == 2) {
        const QList<DosePoint> doses = m_store->Doses(m_parameter, m_year);
        const DoseRecord names = m_store->LoadDose(m_parameter, m_year, 1, 1);
        m_chart->setDose(index, ChartData::dosePoints(doses, index),
                         index == 1 ? names.Substance1 : names.Substance2);
    } else if (index == 3) {
        // Last year's readings are laid over this year's days so the two lines meet.
        const ReadingsTable last = ReadingsStore::ReadTable(m_store->ReadingsFileName(m_parameter, m_year - 1));
        QList<ChartPoint> points;
        for (ChartPoint p : ChartData::positivePoints(last, m_year - 1)) {
            p.Date = QDate(m_year, p.Date.month(), p.Date.day());
            if (p.Date.isValid())
                points.append(p);
        }
        m_chart->setCompare(points, QStringLiteral("Last Year ") + m_parameter);
    } else {
        const QString other = m_compare->item(index)->text();
        const ReadingsTable table = ReadingsStore::ReadTable(m_store->ReadingsFileName(other, m_year));
        m_chart->setCompare(ChartData::positivePoints(table, m_year), other, true);
    }
    m_chart->resetZoom();
}

void TfrmMonitor::QuickAddClick()
{
    if (!m_store)
        return;
    QList<TQuickAdd::Row> rows;
    for (const QString& book : logBooks())
        rows.append({book, LogBook(m_dir.BooksDir, book).currentUnit()});
    TQuickAdd dialog(rows, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    ApplyQuickAdd(dialog.date(), dialog.entries());
}

void TfrmMonitor::ApplyQuickAdd(const QDate& date, const QList<TQuickAdd::Entry>& entries)
{
    if (!m_store || !date.isValid())
        return;
    saveShownNote();
    confirmLeave();
    m_year = date.year();
    showYear();
    for (const TQuickAdd::Entry& entry : entries) {
        const std::optional<double> value = FloatFormat::parseTyped(entry.Text);
        if (!value || *value == QuickAddRefused) {
            showMessage(QStringLiteral("Entry for ") + entry.Parameter +
                        QStringLiteral(" is not valid. Needs to be an integer or real number '") + entry.Text +
                        u'\'');
            continue;
        }
        SelectLogBook(entry.Parameter);
        m_data->table().setReading(date.month(), date.day(), ReadingValue::accept(entry.Text));
        m_data->refresh();
        m_dirty = true;
        FullSave();
    }
}

void TfrmMonitor::AutoCalculateClick()
{
    if (!m_store)
        return;
    const QString question = QStringLiteral("Auto Calculate CO2 from pH and KH? All current enteries will be erased. "
                                            "\r\nThe following formula will be used : CO2 (in ppm)= 3*KH*10^(7-ph)?");
    if (Dialogs::instance().question(Caption, question) != Dialogs::Yes)
        return;
    const QString pH = LogBooks::find(m_dir.BooksDir, QStringLiteral("pH"));
    const QString alkalinity = LogBooks::find(m_dir.BooksDir, QStringLiteral("Alkalinity"));
    const ReadingsTable ph = ReadingsStore::ReadTable(
        m_store->ReadingsFileName(pH.isEmpty() ? QStringLiteral("pH") : pH, m_year));
    const ReadingsTable kh = ReadingsStore::ReadTable(m_store->UnitFileName(
        alkalinity.isEmpty() ? QStringLiteral("Alkalinity") : alkalinity, m_year, QStringLiteral("dKH")));
    ReadingsTable co2 = m_data->table();
    Conversions::Co2Table(ph, kh, co2);
    m_data->setTable(co2);
    m_dirty = true;
}

void TfrmMonitor::ImportHistoryClick()
{
    if (!m_store)
        return;
    if (Dialogs::instance().question(Caption, QStringLiteral("Clear chart before importing")) == Dialogs::Yes) {
        m_data->table().clearReadings();
        m_data->refresh();
    }
    const int volume = ProfileFile(m_dir.AquariumsIniFile)
                           .readInteger(QStringLiteral("Tank_") + tank(), QStringLiteral("Change Volume"), 0);
    if (volume == 0) {
        showMessage(QStringLiteral("Tank volume is zero. Set it on the water change screen"));
        return;
    }
    const QStringList lines =
        TextFile::readLines(m_store->TankFolder() + QStringLiteral("water.txt")).value_or(QStringList());
    HistoryImport::addChanges(lines, m_year, volume, m_data->table());
    m_data->refresh();
    m_dirty = true;
}

void TfrmMonitor::ExportClick()
{
    if (!m_store)
        return;
    const QString suggested = documentsPrefix();
    QString file = Dialogs::instance().saveFileName(QStringLiteral("Export to file"),
                                                    suggested + m_parameter + QString::number(m_year) +
                                                        QStringLiteral(".csv"),
                                                    QStringLiteral("CSV (*.csv);;Text (*.txt)"));
    if (file.isEmpty())
        return;
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".csv");
    if (!TextFile::writeLines(file, GridCsv::exportLines(m_current->table())))
        Dialogs::instance().error(QStringLiteral("Could not write ") + file);
}

void TfrmMonitor::ImportClick()
{
    if (!m_store)
        return;
    const QString file = Dialogs::instance().openFileName(
        QStringLiteral("Import from file"), documentsPrefix() + m_parameter + QString::number(m_year) +
                                                QStringLiteral(".csv"),
        QStringLiteral("CSV (*.csv);;Text (*.txt)"));
    if (file.isEmpty())
        return;
    const std::optional<QStringList> lines = TextFile::readLines(file);
    if (!lines) {
        Dialogs::instance().error(QStringLiteral("Could not read ") + file);
        return;
    }
    m_pgParam->setCurrentIndex(0);
    const GridCsv::ImportResult result = GridCsv::importLines(*lines, m_data->table());
    m_data->refresh();
    if (result.RowsImported > 0)
        m_dirty = true;
    if (!result.ok())
        Dialogs::instance().error(GridCsv::shortLineMessage(QFileInfo(file).fileName(), result.ShortLine));
}

void TfrmMonitor::PrintChartClick()
{
    if (!m_store)
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QList<int> widths;
    for (int c = 0; c < m_current->columnCount(); ++c)
        widths.append(m_current->columnWidth(c));
    GridPrinter::printTable(printer, ReadingsStore::NotesTitle(m_parameter, m_year, ShownUnit()), m_current->table(),
                            widths);
    QApplication::restoreOverrideCursor();
}

void TfrmMonitor::ClearChartClick()
{
    if (!m_store)
        return;
    if (Dialogs::instance().question(Caption, QStringLiteral("Are you sure you want to clear the table of all data?")) !=
        Dialogs::Yes)
        return;
    QFile::remove(m_store->ChartPictureName(m_parameter, m_year));
    m_data->table().clearReadings();
    m_data->refresh();
    m_chart->clearReadings();
    m_dirty = true;
}

void TfrmMonitor::OpenDataFolderClick()
{
    if (!m_store)
        return;
    const QString year = m_store->YearFolder(m_year);
    Shell::openPath(QDir(year).exists() ? year : m_store->TankFolder());
}

void TfrmMonitor::FindProductsClick()
{
    HelpLinks::open(HelpLinks::productSearchUrl(HelpLinks::productSearchBase(m_dir.AppDir), m_parameter));
}

void TfrmMonitor::LogfileClick()
{
    Shell::openPath(m_dir.LogDir);
}

void TfrmMonitor::SetLayoutSize(int height, int width)
{
    LayoutHeight = height;
    LayoutWidth = width;
}

void TfrmMonitor::LayoutControls()
{
    // Before the host gives a size, the panel the view fills stands in for it.
    const int width = LayoutWidth > 0 ? LayoutWidth : (parentWidget() ? parentWidget()->width() - 10 : 0);
    const MonitorLayout l = MonitorLayout::compute(LayoutHeight, width);
    m_pgMain->setMaximumHeight(l.MainPageHeight);
    if (l.ColumnWidth > 0) {
        for (ReadingsGrid* grid : QList<ReadingsGrid*>{m_data} + m_converted)
            grid->setColumnWidthAll(l.ColumnWidth);
        m_pgParam->setMaximumWidth(l.UnitPageWidth);
        m_bottom->setMaximumWidth(std::max(l.BottomPanelWidth, 200));
    }
    m_books->setFixedWidth(qBound(130, width / 6, 170));
}

/*
 * The chemistry view of one tank: a list of log books beside a stack of Data, Graph and Help
 * pages, with a bottom panel of calculator, dose and note pages below. Open creates the readings
 * store and either shows an empty state or loads the first book, and loadBook is the path for
 * every change of book or year, with confirmLeave asking about unsaved edits first. readingEdited
 * writes the current unit file after each edit, a three-second autosave writes the unit files, and
 * FullSave writes everything, including the chart picture. The flags m_dirty, m_autosaved and
 * m_saveFailed, together with m_savedTable, record how the screen differs from the last full save,
 * so that answering "No" can put the files back.
 */
#include "conditions/ui/TfrmMonitor.h"

#include "conditions/ui/BottomPanel.h"
#include "conditions/ui/DosePage.h"
#include "conditions/ui/GridPrinter.h"
#include "conditions/ui/MonitorGraphPage.h"
#include "conditions/ui/MonitorHelpPage.h"
#include "conditions/ui/NotePage.h"
#include "conditions/ui/ReadingsChart.h"
#include "conditions/ui/ReadingsGrid.h"
#include "conditions/ui/ReferenceChart.h"
#include "conditions/ui/TfrmGraph.h"
#include "conditions/ui/Tfrmnote.h"

#include "conditions/core/ChartData.h"
#include "conditions/core/Conversions.h"
#include "conditions/core/FullSave.h"
#include "conditions/core/LogBook.h"
#include "conditions/core/LogBooks.h"
#include "conditions/core/MonitorLayout.h"
#include "conditions/core/ReadingValue.h"
#include "conditions/core/Units.h"
#include "foundation/Clock.h"
#include "foundation/DateFormat.h"
#include "foundation/TLevelLog.h"
#include "foundation/TPluginDir.h"
#include "platform/Dialogs.h"
#include "platform/ProfileFile.h"
#include "platform/Shell.h"
#include "platform/StandardFolders.h"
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
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace foundation;
using namespace platform;

namespace conditions {

namespace {
// Title of every dialog this view shows.
const QString Caption = QStringLiteral("Chemistry");
// Period of the autosave timer, which readingEdited restarts after every edit.
constexpr int AutosaveMs = 3000;
constexpr int NarrowView = 900; // below this width the Graph page lends the book list's room to the chart

// Appended to the frame's own sheet. Its rules pick widgets by object name (cbo, lblParam,
// lblYear, recommended1 and others) and by the "primary" property, so renaming a widget loses its
// style.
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
        "QListWidget#lstGlossary::item, QListWidget#lstArticles::item, QListWidget#lstCompare::item"
        " { padding: 3px 6px; }"
        "QListWidget#lstGlossary::item:hover, QListWidget#lstArticles::item:hover { color: #2D7FF9; }"
        "QPushButton#btnMenu { padding-right: 22px; }"
        "QPushButton::menu-indicator { subcontrol-origin: padding; subcontrol-position: right center; right: 6px; }"
        "QTabWidget::pane { border: none; }"
        "QTabBar::tab { background: #EEF2F6; color: #1F3A4D; padding: 4px 12px; border: 1px solid #D8DEE4;"
        " border-bottom: none; border-top-left-radius: 4px; border-top-right-radius: 4px; margin-right: 2px; }"
        "QTabBar::tab:selected { background: #FFFFFF; font-weight: 600; }");
}
} // namespace

// Only builds the view; no tank is loaded until Open. log may be null, and every use checks it
// first.
TfrmMonitor::TfrmMonitor(const TPluginDir& dir, TLevelLog* log, QWidget* parent)
    : ViewFrame(QStringLiteral("frmMonitor"), Caption, dir.PluginDir + QStringLiteral("Chemistry.ico"), parent),
      m_dir(dir), m_log(log)
{
    auto* row = new QHBoxLayout();
    row->setSpacing(14);
    m_bookColumn = new QWidget(this);
    auto* left = new QVBoxLayout(m_bookColumn);
    left->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(QStringLiteral("Log books"), m_bookColumn);
    caption->setStyleSheet(QStringLiteral("color: #1F3A4D; font-weight: 600;"));
    left->addWidget(caption);
    m_books = new QListWidget(m_bookColumn);
    m_books->setObjectName(QStringLiteral("cbo"));
    m_books->setFixedWidth(170);
    left->addWidget(m_books, 1);
    row->addWidget(m_bookColumn);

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
    buildDataPage(dataPage);
    // m_chart is the graph page's own chart, so readings and comparisons set through it show on
    // the Graph page.
    m_graph = new conditions::MonitorGraphPage(m_pgMain);
    m_chart = m_graph->chart();
    m_help = new conditions::MonitorHelpPage(dir, log, m_pgMain);
    m_pgMain->addWidget(dataPage);
    m_pgMain->addWidget(m_graph);
    m_pgMain->addWidget(m_help);
    right->addWidget(m_pgMain, 1);

    m_bottom = new BottomPanel(m_work);
    m_bottom->setFixedHeight(170);
    // Each calculator page gets a callback that opens a reference chart by name over this view.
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

    // A repeating timer. readingEdited restarts its countdown after every edit, and autosaveTick
    // keeps it running. m_openSave is one-shot; StartSaveTimer gives it its interval.
    m_autosave = new QTimer(this);
    m_autosave->setInterval(AutosaveMs);
    m_openSave = new QTimer(this);
    m_openSave->setSingleShot(true);

    // itemClicked fires only for clicks, so the setCurrentRow and setCurrentItem calls made in
    // code never re-enter loadBook.
    connect(m_books, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { selectLogBook(item->text()); });
    connect(quickAdd, &QPushButton::clicked, this, &TfrmMonitor::QuickAddClick);
    // FullSave runs first, so the graph window reads files that hold the latest edits. The
    // GraphInputs fields are given in declaration order: tank, book, year, books, unit,
    // recommended text.
    connect(graph, &QPushButton::clicked, this, [this] {
        FullSave();
        if (m_store)
            conditions::TfrmGraph::Open(
                m_dir, {tank(), m_parameter, m_year, logBooks(), shownUnit(), m_recommended->text()}, this);
    });
    connect(m_btnHelp, &QPushButton::clicked, this, &TfrmMonitor::HelpClick);
    connect(m_graph, &conditions::MonitorGraphPage::backClicked, this, [this] { ShowPage(DataPage); });
    connect(m_autosave, &QTimer::timeout, this, &TfrmMonitor::autosaveTick);
    connect(m_openSave, &QTimer::timeout, this, [this] { FullSave(); });
    connect(m_bottom, &BottomPanel::pageChanged, this, &TfrmMonitor::bottomPageChanged);
    // The shown note is saved before the grid's note marks are cleared.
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
            saveIfDirty();
    });
    // Set once every child exists, so each is polished with the whole sheet.
    setStyleSheet(styleSheet() + monitorStyle());
}

// Disconnects the focus watch first, then saves whatever is still unsaved.
TfrmMonitor::~TfrmMonitor()
{
    QObject::disconnect(m_focusWatch);
    saveIfDirty();
}

// Names in list order, which is the order LogBooks::list returned.
QStringList TfrmMonitor::logBooks() const
{
    QStringList names;
    for (int i = 0; i < m_books->count(); ++i)
        names.append(m_books->item(i)->text());
    return names;
}

// Grid drawing is switched off while the list and store are reset, and switched on again only once
// a book can be loaded. The readings grids for the other unit pages (m_converted) stay as they are
// until then.
void TfrmMonitor::Open(const QString& tank)
{
    setTank(tank);
    m_store = std::make_unique<ReadingsStore>(m_dir, tank);
    m_graph->setBook(m_store.get(), m_parameter, m_year);
    m_data->setDrawingEnabled(false);
    m_books->clear();
    const QStringList books = LogBooks::list(m_dir.BooksDir);
    m_books->addItems(books);
    m_current = m_data;
    // An invalid store or an empty book list drops the store and hides the work area. Any earlier
    // empty-state widget is deleted before the new one is added, so repeated opens do not stack
    // them.
    if (!m_store->valid() || books.isEmpty()) {
        if (m_log)
            m_log->Error(QStringLiteral("Chemistry view not opened for tank ") + tank);
        m_store.reset();
        m_graph->setBook(nullptr, m_parameter, m_year);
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
    m_store->createTankFolder();
    const QDate today = Clock::today();
    // Falls back to 2006 when the clock gives no valid date. m_openedYear keeps the year the view
    // opened on for FullSave.
    m_year = today.isValid() ? today.year() : 2006;
    m_openedYear = m_year;
    showYear();
    for (ReadingsGrid* grid : QList<ReadingsGrid*>{m_data} + m_converted)
        grid->setDrawingEnabled(true);
    m_books->setCurrentRow(0);
    selectLogBook(books.first());
    fillCompareList();
}

void TfrmMonitor::showYear()
{
    m_lblYear->setText(QString::number(m_year));
}

// Returns true at once when nothing is unsaved. "Yes" returns false only when the readings
// themselves failed to save and m_dirty is still set. Any other answer returns true, after writing
// m_savedTable, the table as last loaded or fully saved, back over the files if the autosave had
// already changed them.
bool TfrmMonitor::confirmLeave()
{
    if (!m_dirty)
        return true;
    const QString question = m_parameter + u' ' + QString::number(m_year) + QStringLiteral(": Save Changes?");
    if (Dialogs::instance().question(Caption, question) == Dialogs::Yes)
        return FullSave() || !m_dirty;
    // The autosave already wrote the edits; "No" puts back what was there.
    if (m_autosaved) {
        const SaveResult undone = m_store->saveWithUnitFiles(m_savedTable, m_parameter, m_year);
        if (!undone && m_log)
            m_log->Error(undone.message());
    }
    m_autosaved = false;
    m_dirty = false;
    return true;
}

void TfrmMonitor::selectLogBook(const QString& name)
{
    if (!m_store)
        return;
    loadBook(name, m_year);
}

// Reloads only for a book in the list, and only when the book or the year differs from the one
// shown.
void TfrmMonitor::showBook(const QString& name, int year)
{
    if (m_store && logBooks().contains(name) && (name != m_parameter || year != m_year))
        loadBook(name, year);
}

// The shown note is saved before the question, so answering "Yes" or "No" never loses it.
void TfrmMonitor::loadBook(const QString& name, int year)
{
    saveShownNote();
    if (!confirmLeave()) {
        // The edits stay on screen with the book they belong to.
        const QList<QListWidgetItem*> shown = m_books->findItems(m_parameter, Qt::MatchFixedString);
        if (!shown.isEmpty())
            m_books->setCurrentItem(shown.first());
        return;
    }
    m_notePage->forgetDay();
    m_chart->clearComparisons();
    m_parameter = name;
    m_year = year;
    m_graph->setBook(m_store.get(), m_parameter, m_year);
    showYear();
    const QList<QListWidgetItem*> found = m_books->findItems(name, Qt::MatchFixedString);
    if (!found.isEmpty())
        m_books->setCurrentItem(found.first());
    m_lblParam->setText(name);
    // Kept false while the table is replaced, so FullSave and autosaveTick skip a half-loaded
    // book.
    m_loaded = false;
    setupUnitBar();
    loadTable();
    const LogBook book(m_dir.BooksDir, name);
    showRecommended(book.recommended());
    m_help->setAcceptable(book.acceptable());
    m_loaded = true;
    m_graph->resetView();
    m_bottom->hide();
    bottomPageChanged(QString());
    m_dirty = false;
    m_autosaved = false;
    // The baseline that confirmLeave writes back when the user declines to save.
    m_savedTable = m_data->table();
    m_btnConvert->setVisible(!calculatorPageFor(name).isEmpty());
    layoutControls();
    if (m_pgMain->currentIndex() == GraphPage)
        fillCompareList();
    if (m_pgMain->currentIndex() == HelpPage)
        m_help->refresh(m_parameter);
    // Every load ends on the Data page, whichever page was shown before.
    ShowPage(DataPage);
}

// The minimum width is the text width plus 16, held between 160 and 420, and the maximum is 420.
// Text 300 px wide gets 316 px; text 500 px wide gets 420 px and scrolls, with the cursor at
// position 0 so its start is seen.
void TfrmMonitor::showRecommended(const QString& text)
{
    // Wide enough for the usual range text, and shown from its start when it is longer.
    constexpr int Widest = 420;
    const int wanted = m_recommended->fontMetrics().horizontalAdvance(text) + 16;
    m_recommended->setMinimumWidth(std::min(std::max(wanted, 160), Widest));
    m_recommended->setMaximumWidth(std::max(Widest, 320));
    m_recommended->setText(text);
    m_recommended->setCursorPosition(0);
}

// Nitrite uses the Nitrate calculator page. Any other name gets a page only if one has exactly
// that name; an empty result hides the Convert button.
QString TfrmMonitor::calculatorPageFor(const QString& parameter) const
{
    if (parameter == QStringLiteral("Nitrite"))
        return QStringLiteral("Nitrate");
    return CalculatorPages::names().contains(parameter) ? parameter : QString();
}

// The grids for the other units are emptied here; unitPageChanged fills them when one of their
// pages is opened.
void TfrmMonitor::loadTable()
{
    m_data->setYear(m_year);
    m_data->setTable(m_store->loadReadings(m_parameter, m_year));
    for (ReadingsGrid* grid : m_converted) {
        grid->setYear(m_year);
        grid->setTable(ReadingsTable());
    }
    m_chart->setYear(m_year);
    m_chart->setChartTitle(m_parameter + u' ' + QString::number(m_year));
    m_chart->setPointsPerPage(365);
    m_chart->setReadings(ChartData::fromTable(m_data->table(), m_parameter, m_year).Readings);
}

// m_pageUnits lists the current unit first, then the others in the book's order, and tab k shows
// unit k. Units ppm, mg/l and dKH with mg/l current give the pages mg/l, ppm, dKH. A current unit
// missing from the list leaves the combo box with no selection.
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
    // Keeps the tab widget's signals from firing while its tabs are reset.
    const QSignalBlocker block(m_pgParam);
    m_pgParam->setCurrentIndex(0);
    for (int k = 1; k < m_pgParam->count(); ++k) {
        const bool shown = k < m_pageUnits.size();
        m_pgParam->setTabText(k, shown ? QStringLiteral(" > ") + m_pageUnits[k] : QString());
        m_pgParam->setTabVisible(k, shown);
    }
    // The tab bar keeps its room with one page too, so the grid never moves between log
    // books and a click lands on the day it was aimed at.
    m_pgParam->tabBar()->setVisible(true);
    m_current = m_data;
}

// Choosing the unit already in use does nothing. A refused switch puts the combo box back on the
// old unit. Otherwise the new unit is stored in the log book and the tabs are rebuilt from it.
void TfrmMonitor::unitChosen(int index)
{
    if (index < 0 || m_parameter.isEmpty())
        return;
    LogBook book(m_dir.BooksDir, m_parameter);
    const QString from = book.currentUnit();
    const QString to = m_cboUnit->itemText(index);
    if (to == from)
        return;
    if (!confirmUnitSwitch(from, to)) {
        m_cboUnit->setCurrentIndex(m_cboUnit->findText(from));
        return;
    }
    book.setCurrentUnit(to);
    setupUnitBar();
}

// Asks only when the table on screen or the stored files hold readings for this book.
bool TfrmMonitor::confirmUnitSwitch(const QString& from, const QString& to)
{
    if (!m_data->table().hasReadings() && !ReadingsStore::holdsReadings(m_dir, m_parameter))
        return true;
    const QString question =
        m_parameter + QStringLiteral(" already holds readings in ") + from +
        QStringLiteral(".\n\nThey are not converted: every number stays as it is and is shown as ") + to +
        QStringLiteral(" from now on.\n\nSwitch ") + m_parameter + QStringLiteral(" to ") + to + QStringLiteral("?");
    return Dialogs::instance().question(Caption, question) == Dialogs::Yes;
}

// Each time a page other than the first is opened, every converted grid is rebuilt from the
// current-unit table, so they follow the latest edits. m_current is the grid that NoteClick,
// DoseClick and ViewNotesClick read from, and it takes over the main grid's mark.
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

// Unit of the selected unit tab; empty when no tab is selected or the index has no unit.
QString TfrmMonitor::shownUnit() const
{
    const int index = m_pgParam->currentIndex();
    return index >= 0 && index < m_pageUnits.size() ? m_pageUnits[index] : QString();
}

// Stepping the year goes through loadBook, so unsaved edits are asked about first.
void TfrmMonitor::YearPrevClick()
{
    if (m_store)
        loadBook(m_parameter, m_year - 1);
}

void TfrmMonitor::YearNextClick()
{
    if (m_store)
        loadBook(m_parameter, m_year + 1);
}

// Counts the cell editor and every other child of the main grid; the converted grids do not count.
bool TfrmMonitor::inDataGrid(const QWidget* widget) const
{
    return widget && (widget == m_data || m_data->isAncestorOf(widget));
}

// Clears m_saveFailed, so the next saveIfDirty tries again. Only the current unit's file is
// written at once; the other unit files wait for the autosave tick.
void TfrmMonitor::readingEdited(int, int)
{
    m_dirty = true;
    m_saveFailed = false;
    if (m_store) {
        const SaveResult saved = m_store->saveCurrentUnitFile(m_data->table(), m_parameter, m_year);
        if (!saved && m_log)
            m_log->Error(saved.message());
    }
    m_autosave->start();
}

// Keeps running every three seconds and writes only when there are edits. A write does not clear
// m_dirty: the edits still count as unsaved until a full save, and m_autosaved records that the
// files no longer match m_savedTable.
void TfrmMonitor::autosaveTick()
{
    m_autosave->stop();
    // What is still in the cell editor counts, as at closing; the readings file too, so a
    // crash after the tick finds what was typed. The picture and report pages wait for the
    // full save.
    m_data->takeOpenEditorText();
    if (m_dirty && m_store && m_loaded && !m_saving) {
        const SaveResult saved = m_store->saveWithUnitFiles(m_data->table(), m_parameter, m_year);
        if (saved)
            m_autosaved = true;
        else if (m_log)
            m_log->Error(saved.message());
    }
    m_autosave->start();
}

// Refuses while a book is loading or a save is running; m_saving also keeps autosaveTick out. The
// comparison shown on the graph page is read beforehand and added to the 650 × 400 picture the
// renderer draws.
bool TfrmMonitor::FullSave()
{
    if (!m_loaded || !m_store || m_saving)
        return false;
    m_data->commitOpenEditor();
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
    m_saving = false;
    if (!result.readingsSaved()) {
        // Nothing is forgotten: the edits stay and the next save tries again.
        m_saveFailed = true;
        Dialogs::instance().error(result.Readings.message());
        return false;
    }
    m_saveFailed = false;
    m_dirty = false;
    m_autosaved = false;
    m_savedTable = m_data->table();
    // Can be false even though the readings were saved, when another part of the full save failed;
    // m_dirty is already cleared by then.
    return result.ok();
}

// Returns true when nothing unsaved is left.
bool TfrmMonitor::saveIfDirty()
{
    m_data->commitOpenEditor();
    saveShownNote();
    // Edits that just failed to save are not tried again at every focus change or hide;
    // the next edit, "Save" or closing the window tries again.
    if (m_dirty && m_loaded && !m_saveFailed)
        FullSave();
    return !m_dirty;
}

// Clears m_saveFailed, so closing tries a failed save once more.
void TfrmMonitor::closeEvent(QCloseEvent* event)
{
    m_saveFailed = false;
    saveIfDirty();
    ViewFrame::closeEvent(event);
}

void TfrmMonitor::hideEvent(QHideEvent* event)
{
    saveIfDirty();
    ViewFrame::hideEvent(event);
}

// Runs one FullSave after intervalMs; a new call replaces a pending one.
void TfrmMonitor::StartSaveTimer(int intervalMs)
{
    m_openSave->start(intervalMs);
}

void TfrmMonitor::showMessage(const QString& text)
{
    Dialogs::instance().message(Dialogs::Information, Caption, text);
}

// Any name other than "note" or "Dose", an empty one included, clears the marks. All grids get the
// same mark.
void TfrmMonitor::bottomPageChanged(const QString& name)
{
    ReadingsGrid::Mark mark = ReadingsGrid::Mark::None;
    if (name == QStringLiteral("note"))
        mark = ReadingsGrid::Mark::Notes;
    else if (name == QStringLiteral("Dose"))
        mark = ReadingsGrid::Mark::doses;
    m_data->setMark(mark);
    for (ReadingsGrid* grid : m_converted)
        grid->setMark(mark);
    layoutControls();
}

// The note opened is the one for the day selected in the shown grid, which NoteClick reads. It
// opens when the note page is already shown or the clicked day has a note.
void TfrmMonitor::dayClicked(int month, int day)
{
    if (m_bottom->shownPage() == QStringLiteral("note") || m_data->table().flags(month, day).hasNote) {
        saveShownNote();
        NoteClick();
    }
}

void TfrmMonitor::NoteClick()
{
    if (!m_store)
        return;
    int month = 0;
    int day = 0;
    if (!m_current->selectedDay(&month, &day)) {
        showMessage(QStringLiteral("Select a cell in the table first. This will be the date you are a note entering "
                                   "for"));
        return;
    }
    m_notePage->open(*m_store, m_parameter, m_year, month, day);
    m_bottom->showPage(QStringLiteral("note"));
}

// Does nothing unless the note page is shown. The grid is refreshed after a save so its note marks
// follow.
void TfrmMonitor::saveShownNote()
{
    if (!m_store || m_bottom->shownPage() != QStringLiteral("note"))
        return;
    if (m_notePage->saveToItsDay(*m_store, m_parameter, m_year, m_data->table()))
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
    if (!m_store || !m_notePage->deleteItsNote(*m_store, m_data->table()))
        return;
    m_data->refresh();
    showMessage(QStringLiteral("Note has been Deleted"));
}

// The shown note is saved first, so the list includes it. The text is built from the shown grid's
// table and unit.
void TfrmMonitor::ViewNotesClick()
{
    if (!m_store)
        return;
    saveShownNote();
    const QString unit = shownUnit();
    Tfrmnote notes(ReadingsStore::notesTitle(m_parameter, m_year, unit),
                   m_store->allNotesText(m_parameter, m_year, m_current->table(), unit), this);
    Dialogs::instance().runModal(notes);
}

void TfrmMonitor::DoseClick()
{
    if (!m_store)
        return;
    int month = 0;
    int day = 0;
    if (!m_current->selectedDay(&month, &day)) {
        showMessage(QStringLiteral("Select a cell in the table first. This will be the date you are entering "
                                   "information for"));
        return;
    }
    // A selected cell such as February 30, or February 29 in a year that is not a leap year, gives
    // an invalid QDate.
    const QDate date(m_year, month, day);
    if (!date.isValid()) {
        showMessage(QStringLiteral("Not a valid date for this month"));
        return;
    }
    m_dosePage->open(*m_store, m_parameter, date);
    m_bottom->showPage(QStringLiteral("Dose"));
}

// A failed save with no refusal text shows nothing.
void TfrmMonitor::DoseSaveClick()
{
    if (!m_store)
        return;
    QString refusal;
    if (m_dosePage->save(*m_store, m_parameter, m_year, m_data->table(), &refusal))
        m_data->refresh();
    else if (!refusal.isEmpty())
        showMessage(refusal);
}

void TfrmMonitor::DoseClearClick()
{
    if (m_dosePage->clear(m_data->table()))
        m_data->refresh();
}

void TfrmMonitor::ConvertClick()
{
    const QString page = calculatorPageFor(m_parameter);
    if (!page.isEmpty())
        m_bottom->showPage(page);
}

// The Graph page is given readings built from the grid's table, so unsaved edits show on it. Page
// values are stack indexes, so they must follow the order in which the pages were added. The Help
// button switches its text to "Data " while the Help page is shown.
void TfrmMonitor::ShowPage(Page page)
{
    if (page == GraphPage) {
        m_chart->setReadings(ChartData::fromTable(m_data->table(), m_parameter, m_year).Readings);
        fillCompareList();
    }
    if (page == HelpPage)
        m_help->refresh(m_parameter);
    m_pgMain->setCurrentIndex(page);
    m_btnHelp->setText(page == HelpPage ? QStringLiteral("Data ") : QStringLiteral("Help"));
    layoutControls();
}

void TfrmMonitor::fillCompareList()
{
    m_graph->fillCompareList(logBooks());
}

// Only stored; it takes effect at the next layoutControls.
void TfrmMonitor::setLayoutSize(int height, int width)
{
    LayoutHeight = height;
    LayoutWidth = width;
}

// With no width given, the parent's width minus 10 is used, or 0 with no parent. A ColumnWidth of
// 0 leaves the grid, tab and panel widths as they are.
void TfrmMonitor::layoutControls()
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
    // One sixth of the width, held between 130 and 170: 900 gives 150 and 600 gives 130.
    m_books->setFixedWidth(qBound(130, width / 6, 170));
    // A narrow view gives the chart the width of the log-book list, which the Graph page
    // does not need (choosing a book goes back to the Data page), and a narrower side column.
    const bool narrow = width > 0 && width < NarrowView;
    m_bookColumn->setVisible(!(narrow && m_pgMain->currentIndex() == GraphPage));
    m_graph->setNarrow(narrow);
}

} // namespace conditions

/*
 * Carries out the table-wide actions of the readings window: toggling help, Quick Add across the
 * log books, CO2 auto-calculation, water-change history import, CSV export and import, printing,
 * clearing and opening folders. Most actions return early until a store exists. They then edit the
 * data grid's table through m_data, refresh the grid and set m_dirty, so the edits reach disk only
 * at the next save. Quick Add is the exception: for each entry it loads that entry's book and year
 * through loadBook and saves at once with FullSave. Export and printing use the shown grid
 * m_current and its unit.
 */
#include "conditions/ui/TfrmMonitor.h"

#include "conditions/ui/BottomPanel.h"
#include "conditions/ui/GridPrinter.h"
#include "conditions/ui/ReadingsChart.h"
#include "conditions/ui/ReadingsGrid.h"

#include "conditions/core/Conversions.h"
#include "conditions/core/GridCsv.h"
#include "conditions/core/HelpLinks.h"
#include "conditions/core/HistoryImport.h"
#include "conditions/core/LogBook.h"
#include "conditions/core/LogBooks.h"
#include "conditions/core/ReadingValue.h"
#include "foundation/TLevelLog.h"
#include "foundation/TPluginDir.h"
#include "platform/Dialogs.h"
#include "platform/ProfileFile.h"
#include "platform/Shell.h"
#include "platform/StandardFolders.h"
#include "platform/TextFile.h"
#include "platform/ui/PrintTarget.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

using namespace foundation;
using namespace platform;

namespace conditions {

// The menu, help page, Quick Add and the table-wide actions of the readings window.

namespace {
const QString Caption = QStringLiteral("Chemistry");
// An entry whose number equals this constant is refused with the same message as unreadable text.
constexpr int QuickAddRefused = -999991;

// Returns the documents folder with a trailing slash so a file name can be appended, or an empty
// string when there is none, which leaves a bare file name as the suggestion.
QString documentsPrefix()
{
    const QString docs = StandardFolders::documents();
    return docs.isEmpty() ? QString() : StandardFolders::withSlash(docs);
}
} // namespace

void TfrmMonitor::HelpClick()
{
    // A second click on Help goes back to the data page, so the button toggles.
    if (m_pgMain->currentIndex() == HelpPage) {
        ShowPage(DataPage);
        return;
    }
    ShowPage(HelpPage);
    // The bottom panel changes only when the parameter has a calculator page; otherwise it keeps
    // its page.
    const QString page = calculatorPageFor(m_parameter);
    if (!page.isEmpty())
        m_bottom->showPage(page);
}

void TfrmMonitor::QuickAddClick()
{
    if (!m_store)
        return;
    // One row per log book with its current unit, so the dialog can show each entry's unit.
    QList<TQuickAdd::Row> rows;
    for (const QString& book : logBooks())
        rows.append({book, LogBook(m_dir.BooksDir, book).currentUnit()});
    TQuickAdd dialog(rows, this);
    if (Dialogs::instance().runModal(dialog) != QDialog::Accepted)
        return;
    applyQuickAdd(dialog.date(), dialog.entries());
}

// Each entry is checked, its book is loaded with the date's year, the reading is set and the table
// is saved. Later entries can switch to another book, so the window ends on the last valid entry's
// book.
void TfrmMonitor::applyQuickAdd(const QDate& date, const QList<TQuickAdd::Entry>& entries)
{
    if (!m_store || !date.isValid())
        return;
    for (const TQuickAdd::Entry& entry : entries) {
        const std::optional<double> value = ReadingValue::read(entry.Text);
        if (!value || *value == QuickAddRefused) {
            showMessage(QStringLiteral("Entry for ") + entry.Parameter +
                        QStringLiteral(" is not valid. Needs to be an integer or real number '") + entry.Text + u'\'');
            continue;
        }
        // The year moves only together with the table it belongs to.
        loadBook(entry.Parameter, date.year());
        // loadBook keeps the shown book when its pending edits could not be saved. Stopping here
        // keeps the remaining entries out of the wrong table.
        if (m_parameter != entry.Parameter || m_year != date.year())
            return; // the shown edits could not be saved; they stay
        m_data->table().setReading(date.month(), date.day(), ReadingValue::accept(entry.Text));
        m_data->refresh();
        m_dirty = true;
        // Each entry is saved before the next one loads another book, so none is lost by the
        // switch.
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
    // The pH and Alkalinity books are looked up by name; when one is not found, the plain name is
    // used to build its file name. KH is read from the alkalinity file for unit dKH.
    const QString pH = LogBooks::find(m_dir.BooksDir, QStringLiteral("pH"));
    const QString alkalinity = LogBooks::find(m_dir.BooksDir, QStringLiteral("Alkalinity"));
    const ReadingsTable ph =
        ReadingsStore::readTable(m_store->ReadingsFileName(pH.isEmpty() ? QStringLiteral("pH") : pH, m_year));
    const ReadingsTable kh = ReadingsStore::readTable(m_store->UnitFileName(
        alkalinity.isEmpty() ? QStringLiteral("Alkalinity") : alkalinity, m_year, QStringLiteral("dKH")));
    // Co2Table writes into a copy of the shown data table; the copy then replaces the grid's
    // table, which is left dirty and unsaved.
    ReadingsTable co2 = m_data->table();
    Conversions::Co2Table(ph, kh, co2);
    m_data->setTable(co2);
    m_dirty = true;
}

void TfrmMonitor::ImportHistoryClick()
{
    if (!m_store)
        return;
    // Clearing is optional; when it is declined, the imported changes are added to the existing
    // readings.
    if (Dialogs::instance().question(Caption, QStringLiteral("Clear chart before importing")) == Dialogs::Yes) {
        m_data->table().clearReadings();
        m_data->refresh();
    }
    // A missing key reads as 0 and stops the import, but a clear accepted above has already been
    // applied.
    const int volume = ProfileFile(m_dir.AquariumsIniFile)
                           .readInteger(QStringLiteral("Tank_") + tank(), QStringLiteral("Change Volume"), 0);
    if (volume == 0) {
        showMessage(QStringLiteral("Tank volume is zero. Set it on the water change screen"));
        return;
    }
    // When water.txt cannot be read there are no lines, so nothing is added.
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
    QString file = Dialogs::instance().saveFileName(
        QStringLiteral("Export to file"), suggested + m_parameter + QString::number(m_year) + QStringLiteral(".csv"),
        QStringLiteral("CSV (*.csv);;Text (*.txt)"));
    if (file.isEmpty())
        return;
    // A name typed without an extension gets .csv; any other extension is kept.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".csv");
    // The shown grid is exported in its own unit, so a converted page is written as it is
    // displayed. A failed write shows the save result's message.
    if (const SaveResult saved = TextFile::writeLines(file, GridCsv::exportLines(m_current->table(), shownUnit()));
        !saved)
        Dialogs::instance().error(saved.message());
}

void TfrmMonitor::ImportClick()
{
    if (!m_store)
        return;
    const QString file = Dialogs::instance().openFileName(QStringLiteral("Import from file"),
                                                          documentsPrefix() + m_parameter + QString::number(m_year) +
                                                              QStringLiteral(".csv"),
                                                          QStringLiteral("CSV (*.csv);;Text (*.txt)"));
    if (file.isEmpty())
        return;
    const std::optional<QStringList> lines = TextFile::readLines(file);
    if (!lines) {
        Dialogs::instance().error(QStringLiteral("Could not read ") + file);
        return;
    }
    // Import always fills the data grid in the log book's current unit, so the first unit tab is
    // brought forward.
    m_pgParam->setCurrentIndex(0);
    const LogBook book(m_dir.BooksDir, m_parameter);
    const GridCsv::ImportResult result =
        GridCsv::importLines(*lines, m_data->table(), book.currentUnit(), book.units());
    m_data->refresh();
    // Only imported rows mark the table dirty. A foreign-unit message takes precedence over a
    // short-line message, and either one is shown after the rows already taken in.
    if (result.RowsImported > 0)
        m_dirty = true;
    if (!result.ForeignUnit.isEmpty())
        Dialogs::instance().error(
            GridCsv::foreignUnitMessage(QFileInfo(file).fileName(), result.ForeignUnit, book.currentUnit()));
    else if (!result.ok())
        Dialogs::instance().error(GridCsv::shortLineMessage(QFileInfo(file).fileName(), result.ShortLine));
}

void TfrmMonitor::PrintChartClick()
{
    printChartTo(PrintTarget::Printer);
}

void TfrmMonitor::printChartTo(int kind)
{
    if (!m_store)
        return;
    QPrinter printer(QPrinter::HighResolution);
    // A cancelled choice returns before the wait cursor is set, so there is nothing to restore.
    if (!PrintTarget::choose(printer, PrintTarget::Kind(kind),
                             ReadingsStore::notesTitle(m_parameter, m_year, shownUnit())))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The shown grid's column widths are passed so the printout follows its layout.
    QList<int> widths;
    for (int c = 0; c < m_current->columnCount(); ++c)
        widths.append(m_current->columnWidth(c));
    GridPrinter::printTable(printer, ReadingsStore::notesTitle(m_parameter, m_year, shownUnit()), m_current->table(),
                            widths);
    QApplication::restoreOverrideCursor();
}

void TfrmMonitor::ClearChartClick()
{
    if (!m_store)
        return;
    if (Dialogs::instance().question(
            Caption, QStringLiteral("Are you sure you want to clear the table of all data?")) != Dialogs::Yes)
        return;
    // The saved chart picture is deleted at once, while the cleared readings reach disk only at
    // the next save.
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
    // Opens the year folder when it exists, otherwise the tank folder.
    const QString year = m_store->YearFolder(m_year);
    Shell::openPath(QDir(year).exists() ? year : m_store->TankFolder());
}

void TfrmMonitor::FindProductsClick()
{
    // The search link is built from a base taken from the application folder plus the current
    // parameter.
    HelpLinks::open(HelpLinks::productSearchUrl(HelpLinks::productSearchBase(m_dir.AppDir), m_parameter));
}

void TfrmMonitor::LogfileClick()
{
    Shell::openPath(m_dir.LogDir);
}

} // namespace conditions

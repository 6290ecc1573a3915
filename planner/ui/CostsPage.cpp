/*
 * Shows a project's costs ledger as an editable table beside a notes box. The CostsGrid m_grid
 * holds the ledger. fillTable copies the grid into the table with m_filling set, so that
 * cellChanged and textChanged are ignored while it runs. cellEdited copies each user edit back
 * into the grid and marks it dirty. load saves whatever is pending before it switches projects.
 * The grid is written when focus leaves the table, on Save and through saveAll; the notes are
 * written when focus leaves them and through saveAll. Row 0 holds the headings and cannot be
 * edited.
 */
#include "planner/ui/CostsPage.h"

#include "foundation/Clock.h"
#include "planner/core/PlannerLog.h"
#include "planner/ui/DayPageHost.h"
#include "planner/ui/PlannerStyle.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "platform/ui/TextEdits.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace foundation;
using namespace platform;

namespace dayloom {

namespace {
const QColor MoneyGreen(192, 220, 192);
const QColor OddRows(244, 249, 253);

// Row 0 holds the headings on the money-green band; odd rows are tinted; long texts are
// cut to 37 characters and "...".
class LedgerDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Only the painted text is shortened: the item's data keeps the full value. Qt's own
        // eliding is turned off so it adds no second cut.
        option->text = CostsGrid::shownText(index.data(Qt::DisplayRole).toString());
        option->textElideMode = Qt::ElideNone;
        if (index.row() == 0) {
            option->backgroundBrush = MoneyGreen;
            option->font.setBold(true);
        } else if (index.row() % 2 == 1) {
            option->backgroundBrush = OddRows;
        }
        // Text starts 2 px in from the cell's left edge.
        option->rect.adjust(2, 0, 0, 0);
    }
};
} // namespace

CostsPage::CostsPage(DayPageHost* host, QWidget* parent) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("costsPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    m_heading = PlannerStyle::pageHeading(QStringLiteral("costsHeading"), this);
    layout->addWidget(m_heading);

    auto* bar = new QHBoxLayout;
    auto* record = new QLabel(tr("Record:"), this);
    auto* add = new QToolButton(this);
    add->setObjectName(QStringLiteral("btnAddRecord"));
    add->setText(QStringLiteral("+"));
    add->setToolTip(tr("Add Record"));
    auto* remove = new QToolButton(this);
    remove->setObjectName(QStringLiteral("btnDeleteRecord"));
    remove->setText(QStringLiteral("-"));
    remove->setToolTip(tr("Delete Row"));
    auto* balance = new QPushButton(tr("Balance"), this);
    balance->setObjectName(QStringLiteral("btnBalance"));
    auto* save = new QPushButton(tr("Save"), this);
    save->setObjectName(QStringLiteral("btnSave"));
    auto* exportButton = new QPushButton(tr("export"), this);
    exportButton->setObjectName(QStringLiteral("btnExport"));
    auto* menuButton = new QToolButton(this);
    menuButton->setObjectName(QStringLiteral("btnMenu"));
    menuButton->setText(QStringLiteral("\u2630"));
    menuButton->setToolTip(tr("Menu"));
    m_balance = new QLabel(this);
    m_balance->setObjectName(QStringLiteral("lblBalance"));
    QFont bold = m_balance->font();
    bold.setBold(true);
    m_balance->setFont(bold);
    for (QWidget* w : {static_cast<QWidget*>(record), static_cast<QWidget*>(add), static_cast<QWidget*>(remove),
                       static_cast<QWidget*>(balance), static_cast<QWidget*>(save), static_cast<QWidget*>(exportButton),
                       static_cast<QWidget*>(menuButton)})
        bar->addWidget(w);
    bar->addSpacing(16);
    bar->addWidget(m_balance, 1);
    layout->addLayout(bar);

    auto* split = new QSplitter(Qt::Horizontal, this);
    m_table = new QTableWidget(split);
    m_table->setObjectName(QStringLiteral("money"));
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(22);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setItemDelegate(new LedgerDelegate(m_table));
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter writes the grid when focus leaves it; see eventFilter.
    m_table->installEventFilter(this);
    auto* notesBox = new QWidget(split);
    auto* notesColumn = new QVBoxLayout(notesBox);
    notesColumn->setContentsMargins(6, 0, 0, 0);
    auto* notesLabel = new QLabel(tr("Costs notes"), notesBox);
    notesLabel->setFont(bold);
    m_notes = new QPlainTextEdit(notesBox);
    m_notes->setObjectName(QStringLiteral("BuyItem"));
    m_notes->setPlaceholderText(tr("Things to buy, quotes, receipts to find..."));
    // The notes stay disabled until load gives them a folder.
    m_notes->setEnabled(false);
    m_notes->installEventFilter(this);
    notesColumn->addWidget(notesLabel);
    notesColumn->addWidget(m_notes, 1);
    split->addWidget(m_table);
    split->addWidget(notesBox);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("costsMenu"));
    m_menu->addAction(tr("Insert Record"), this, &CostsPage::insertRecord);
    m_menu->addAction(tr("Add Record"), this, &CostsPage::addRecord);
    m_menu->addAction(tr("Delete Row"), this, &CostsPage::deleteRow);
    m_menu->addSeparator();
    m_menu->addAction(tr("Today's Date"), this, [this] { putDate(0); });
    m_menu->addAction(tr("Yesterday"), this, [this] { putDate(1); });
    m_menu->addAction(tr("Two Days Ago"), this, [this] { putDate(2); });
    m_menu->addAction(tr("Three Days Ago"), this, [this] { putDate(3); });
    m_menu->addSeparator();
    m_menu->addAction(tr("Clear"), this, &CostsPage::clearRow);

    connect(add, &QToolButton::clicked, this, &CostsPage::addRecord);
    connect(remove, &QToolButton::clicked, this, &CostsPage::deleteRow);
    connect(balance, &QPushButton::clicked, this, &CostsPage::updateBalance);
    connect(save, &QPushButton::clicked, this, [this] { saveAll(true); });
    connect(exportButton, &QPushButton::clicked, this, &CostsPage::exportCsv);
    connect(menuButton, &QToolButton::clicked, this,
            [this, menuButton] { m_menu->popup(menuButton->mapToGlobal(QPoint(menuButton->width() + 10, -5))); });
    connect(m_table, &QTableWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_menu->popup(m_table->viewport()->mapToGlobal(at)); });
    connect(m_table, &QTableWidget::cellChanged, this, &CostsPage::cellEdited);
    // Clicking a cell recomputes the balance. Typing does not, since cellEdited only updates the
    // grid.
    connect(m_table, &QTableWidget::cellClicked, this, &CostsPage::updateBalance);
    // Fills made by the code set m_filling, so loading text does not mark the notes dirty.
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_filling)
            m_buyItems.setDirty(true);
    });
    // Starts with no project, so costsFile is empty and nothing can be written until load.
    fillTable(1);
    updateBalance();
}

QString CostsPage::costsFile() const
{
    return m_projectFolder.isEmpty() ? QString() : m_projectFolder + CostsGrid::fileName();
}

void CostsPage::fillTable(int selectRow)
{
    m_filling = true;
    // Dropping to zero rows first discards every old item, so each cell gets a fresh item from the
    // grid.
    m_table->setRowCount(0);
    m_table->setRowCount(m_grid.rowCount());
    m_table->setColumnCount(m_grid.columnCount());
    for (int r = 0; r < m_grid.rowCount(); ++r)
        for (int c = 0; c < m_grid.columnCount(); ++c) {
            auto* item = new QTableWidgetItem(m_grid.cell(r, c));
            // Heading cells are only enabled: they can be neither selected nor edited.
            if (r == 0)
                item->setFlags(Qt::ItemIsEnabled);
            m_table->setItem(r, c, item);
        }
    m_table->setColumnWidth(CostsGrid::Name, 175);
    m_table->setColumnWidth(CostsGrid::Date, 103);
    m_filling = false;
    // Only rows 1 to rowCount-1 get selected. The column stays as it was, or becomes 0 when there
    // is no current column and currentColumn is -1.
    if (selectRow >= 1 && selectRow < m_grid.rowCount())
        m_table->setCurrentCell(selectRow, std::max(0, m_table->currentColumn()));
}

int CostsPage::currentRow() const
{
    return m_table->currentRow();
}

void CostsPage::cellEdited(int row, int column)
{
    if (m_filling)
        return;
    // The grid is updated cell by cell, so saving and the balance always read the latest edit.
    m_grid.setCell(row, column, m_table->item(row, column)->text());
    m_dirty = true;
}

bool CostsPage::load(const QString& entry, const QString& projectFolder, const QString& dataFolder)
{
    // Pending writes for the previous project go out first. If one fails, the page stays on the
    // old project and returns false.
    if (!saveAll())
        return false;
    m_entry = entry;
    m_projectFolder = projectFolder;
    m_heading->setText(entry + QStringLiteral(" Costs"));
    const CostsGrid::Loaded loaded = m_grid.load(costsFile());
    // Cleared even when loading reported a problem, so nothing is written back until the user
    // edits.
    m_dirty = false;
    if (!loaded.problem.isEmpty()) {
        m_host->log().error(loaded.problem);
        m_host->showStatus(loaded.problem);
    }
    fillTable(1);
    updateBalance();

    m_filling = true;
    const NoteList::Loaded notes = m_buyItems.load(dataFolder);
    m_notes->setPlainText(notes.text);
    // When the notes could not be read they become read-only, so the file cannot be typed over.
    m_notes->setReadOnly(!notes.problem.isEmpty());
    m_notes->setEnabled(true);
    m_filling = false;
    if (!notes.problem.isEmpty())
        m_host->showStatus(notes.problem);
    return true;
}

void CostsPage::forget()
{
    // Nothing pending is written here. The folder is cleared first, so a later saveGrid finds no
    // file and returns at once.
    m_projectFolder.clear();
    m_entry.clear();
    m_dirty = false;
    m_grid.reset();
    fillTable(1);
    m_filling = true;
    m_buyItems.load(QString());
    m_notes->clear();
    m_notes->setEnabled(false);
    m_filling = false;
}

bool CostsPage::saveGrid(bool force)
{
    // Without a project this counts as success. force writes an unchanged grid too, as the Save
    // button does.
    if (costsFile().isEmpty() || (!m_dirty && !force))
        return true;
    const SaveResult result = m_grid.save(costsFile());
    if (!result.ok()) {
        m_host->log().error(QStringLiteral("Chart.Save ") + result.Path +
                            (result.Reason.isEmpty() ? QString() : u' ' + result.Reason));
        m_host->showStatus(QStringLiteral("not saved: ") + result.Path);
        return false;
    }
    m_host->log().info(QStringLiteral("Chart.Save ") + costsFile());
    // On failure the dirty flag stays set, so the next focus-out or save tries again.
    m_dirty = false;
    return true;
}

bool CostsPage::saveNotes()
{
    // Unchanged notes count as saved without a write.
    if (!m_buyItems.isDirty())
        return true;
    const SaveResult result = m_buyItems.save(m_notes->toPlainText());
    if (!result.ok()) {
        m_host->log().error(QStringLiteral("memo.save ") + result.Path);
        m_host->showStatus(QStringLiteral("not saved: ") + result.Path);
        return false;
    }
    if (!m_buyItems.path().isEmpty())
        m_host->log().info(QStringLiteral("memo.save ") + m_buyItems.path());
    return true;
}

bool CostsPage::saveAll(bool force)
{
    // The grid result is held in a variable so the notes are still saved when the grid fails; in a
    // single && expression the second save would be skipped.
    const bool grid = saveGrid(force);
    return saveNotes() && grid;
}

void CostsPage::addRecord()
{
    // A new record goes in at row 1, right under the headings, with today's date, and becomes the
    // selected row.
    m_grid.insertRecord(1, Clock::today());
    m_dirty = true;
    fillTable(1);
}

void CostsPage::insertRecord()
{
    // A current row of -1 or 0 becomes 1, so a record never lands above the headings.
    const int row = std::max(1, currentRow());
    m_grid.insertRecord(row, Clock::today());
    m_dirty = true;
    fillTable(row);
}

void CostsPage::deleteRow()
{
    // deleteRow returns the row to select next, or a negative value when nothing was removed.
    const int next = m_grid.deleteRow(currentRow());
    if (next < 0)
        return;
    m_dirty = true;
    fillTable(next);
    updateBalance();
}

void CostsPage::putDate(int daysAgo)
{
    const int row = currentRow();
    if (row < 1)
        return;
    // The date goes in through the table item, so cellChanged carries it into the grid and marks
    // it dirty. For daysAgo 2 on 10 May the date is 8 May.
    m_table->item(row, CostsGrid::Date)->setText(CostsGrid::dateText(Clock::today().addDays(-daysAgo)));
}

void CostsPage::clearRow()
{
    const int row = currentRow();
    if (row < 1)
        return;
    for (int c = 0; c < CostsGrid::Columns; ++c)
        m_table->item(row, c)->setText(QString());
    updateBalance();
}

void CostsPage::updateBalance()
{
    m_balance->setText(m_grid.balance().caption);
}

bool CostsPage::exportCsv()
{
    if (m_projectFolder.isEmpty())
        return false;
    // The export writes the grid in the same way under a separate name, then opens the file with
    // the system's handler for it.
    const QString path = m_projectFolder + CostsGrid::exportName();
    const SaveResult result = m_grid.save(path);
    if (!result.ok()) {
        m_host->log().error(QStringLiteral("Chart.Export ") + result.Path);
        // An export failure is shown in a dialog rather than on the status line.
        Dialogs::instance().error(result.message());
        return false;
    }
    Shell::openPath(path);
    return true;
}

void CostsPage::clearNotes()
{
    // Notes that are read-only or disabled are left as they are.
    if (m_notes->isReadOnly() || !m_notes->isEnabled())
        return;
    if (Dialogs::instance().question(QString(), QStringLiteral("Clear all text?")) == Dialogs::Yes)
        clearUndoably(m_notes);
}

bool CostsPage::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the grid writes it; a cell editor taking the focus is no leaving.
    if (event->type() == QEvent::FocusOut && watched == m_table && !m_table->isAncestorOf(QApplication::focusWidget()))
        saveGrid(false);
    if (event->type() == QEvent::FocusOut && watched == m_notes)
        saveNotes();
    // The event always goes on to its target; the filter never consumes it.
    return QWidget::eventFilter(watched, event);
}

} // namespace dayloom

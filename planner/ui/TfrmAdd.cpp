/*
 * A dialog for editing a to-do item's name, its free-text steps and a small formula grid, which
 * are stored in files under the calendar folder and looked up by item name. The constructor builds
 * the widgets and loads the details for the starting name. Edits to the steps or the grid, and for
 * a new item to the name, restart a one-shot timer whose timeout writes them. m_loadedName is the
 * name the shown content came from, and keepingName picks the name each save uses. Closing,
 * saveNow and the timer all end in saveFor.
 */
#include "planner/ui/TfrmAdd.h"

#include "planner/core/DayCaptions.h"
#include "planner/core/ItemDetails.h"
#include "planner/core/StepGridCalc.h"
#include "planner/core/TodoItem.h"
#include "planner/ui/ItemEdit.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace foundation;
using namespace platform;

namespace dayloom {

namespace {
// Holds the typed text and shows the computed value.
class FormulaItem : public QTableWidgetItem
{
public:
    // The grid builds new cells by cloning its prototype, so cells the user types into are
    // FormulaItems too.
    QTableWidgetItem* clone() const override { return new FormulaItem(*this); }
    QVariant data(int role) const override
    {
        // The display role shows the result worked out from the cell's edit-role text; references
        // to other cells read their raw text through the same grid.
        if (role == Qt::DisplayRole && tableWidget()) {
            const QTableWidget* grid = tableWidget();
            const QString raw = QTableWidgetItem::data(Qt::EditRole).toString();
            return StepGridCalc::display(raw, [grid](int r, int c) {
                const QTableWidgetItem* item = grid->item(r, c);
                return item ? item->data(Qt::EditRole).toString() : QString();
            });
        }
        // Numbers and text that starts with = are right-aligned; other text keeps the default
        // alignment.
        if (role == Qt::TextAlignmentRole) {
            const QString raw = QTableWidgetItem::data(Qt::EditRole).toString().trimmed();
            bool number = false;
            raw.toDouble(&number);
            if (number || raw.startsWith(u'='))
                return int(Qt::AlignRight | Qt::AlignVCenter);
        }
        return QTableWidgetItem::data(role);
    }
};

// A cell's typed text, or an empty string when the cell has no item.
QString raw(const QTableWidget* grid, int r, int c)
{
    const QTableWidgetItem* item = grid->item(r, c);
    return item ? item->data(Qt::EditRole).toString() : QString();
}
} // namespace

TfrmAdd::TfrmAdd(const QString& calendarFolder, const QDate& day, const QString& project, const QString& line,
                 QWidget* parent)
    : QDialog(parent), m_folder(calendarFolder)
{
    setObjectName(QStringLiteral("frmAdd"));
    // A blank line opens a new task: title, heading and name start empty, and typing the name also
    // schedules an autosave.
    const bool isNew = line.trimmed().isEmpty();
    m_isNew = isNew;
    // An existing item's title is the short date plus at most 64 characters of the line in lower
    // case.
    setWindowTitle(isNew ? QStringLiteral("New Task")
                         : DayCaptions::shortDateText(day) + QStringLiteral("     ") + line.left(64).toLower() +
                               QStringLiteral(" - steps"));
    resize(620, 520);
    auto* layout = new QVBoxLayout(this);
    m_heading = new QLabel((isNew ? QStringLiteral("new task") : line).toUpper() + QStringLiteral("..."), this);
    m_heading->setObjectName(QStringLiteral("itemHeading"));
    QFont f = m_heading->font();
    f.setPointSize(f.pointSize() + 3);
    f.setBold(true);
    m_heading->setFont(f);
    m_heading->setWordWrap(true);
    layout->addWidget(m_heading);
    if (!project.isEmpty())
        layout->addWidget(new QLabel(project, this));
    m_name = new QLineEdit(isNew ? QString() : TodoItem::unchecked(line), this);
    m_name->setObjectName(QStringLiteral("itemName"));
    m_name->setPlaceholderText(tr("What needs doing?"));
    layout->addWidget(m_name);

    m_tabs = new QTabWidget(this);
    m_tabs->setTabPosition(QTabWidget::South);
    m_steps = new ItemEdit(this);
    m_steps->setObjectName(QStringLiteral("steps"));
    m_steps->setPlaceholderText(tr("One step per line; click beside a step to check it off"));
    connect(m_steps, &ItemEdit::gutterClicked, this, [this](int l) {
        const QString text = m_steps->lineText(l);
        if (!TodoItem::isBlank(text))
            m_steps->replaceLine(l, TodoItem::toggled(text));
    });
    m_tabs->addTab(m_steps, tr("Details"));
    m_tabs->addTab(buildGridPage(), tr("Track"));
    layout->addWidget(m_tabs, 1);
    auto* buttons = new QDialogButtonBox(this);
    m_done = buttons->addButton(tr("Done"), QDialogButtonBox::AcceptRole);
    m_done->setObjectName(QStringLiteral("done"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // Done stays disabled, with a tooltip, while the name is blank; it is run once at once for the
    // starting name.
    const auto nameNeeded = [this] {
        const bool named = !m_name->text().trimmed().isEmpty();
        m_done->setEnabled(named);
        m_done->setToolTip(named ? QString() : tr("Give the item a name first"));
    };
    connect(m_name, &QLineEdit::textChanged, this, nameNeeded);
    nameNeeded();

    m_autosave.setSingleShot(true);
    m_autosave.setInterval(AutosaveDelayMs);
    connect(&m_autosave, &QTimer::timeout, this, &TfrmAdd::autosave);
    // Every change to the steps restarts the timer, so the write happens AutosaveDelayMs after the
    // last keystroke rather than on each one.
    connect(m_steps, &QPlainTextEdit::textChanged, &m_autosave, qOverload<>(&QTimer::start));
    // Only a new item autosaves while the name is typed; an existing item's rename is handled when
    // editing of the name finishes.
    if (isNew)
        connect(m_name, &QLineEdit::textChanged, &m_autosave, qOverload<>(&QTimer::start));
    // The grid has no modified flag of its own like the steps' document, so a separate flag
    // records edits; loadFor blocks these signals so that loading does not set it.
    connect(m_grid, &QTableWidget::itemChanged, this, [this] {
        m_gridChanged = true;
        m_autosave.start();
    });

    connect(m_name, &QLineEdit::editingFinished, this, [this] {
        // Finishing with the name unchanged, for example by leaving the field, does nothing.
        if (m_name->text() == m_loadedName)
            return;
        if (m_loadedName.trimmed().isEmpty() && hasContent()) {
            // Steps typed before the name was: they belong to the name now.
            m_loadedName = m_name->text();
            m_steps->document()->setModified(true);
            m_autosave.start();
            return;
        }
        // A real rename: the details are written under the old name first, then the new name's
        // details are loaded in their place.
        saveFor(m_loadedName);
        loadFor(m_name->text());
    });
    // Loads the details for the starting name, which is empty for a new item.
    loadFor(m_name->text());
}

QWidget* TfrmAdd::buildGridPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    m_grid = new QTableWidget(ItemDetails::GridRows, ItemDetails::GridColumns, page);
    m_grid->setObjectName(QStringLiteral("stepGrid"));
    // The prototype makes every cell the grid creates on its own a FormulaItem.
    m_grid->setItemPrototype(new FormulaItem);
    QStringList columns;
    for (int c = 0; c < ItemDetails::GridColumns; ++c)
        columns.append(StepGridCalc::cellName(0, c).chopped(1));
    m_grid->setHorizontalHeaderLabels(columns);
    m_grid->horizontalHeader()->setDefaultSectionSize(72);
    // Repaints the whole grid on any change, because a cell's shown value can depend on other
    // cells.
    connect(m_grid, &QTableWidget::itemChanged, m_grid->viewport(), qOverload<>(&QWidget::update));

    auto* bar = new QMenuBar(page);
    QMenu* insert = bar->addMenu(tr("Insert"));
    // With no current cell, currentRow and currentColumn give -1, so inserting happens at row or
    // column 0.
    insert->addAction(tr("Row"), this, [this] { m_grid->insertRow(std::max(0, m_grid->currentRow())); });
    insert->addAction(tr("Column"), this, [this] { m_grid->insertColumn(std::max(0, m_grid->currentColumn())); });
    QMenu* remove = bar->addMenu(tr("Delete"));
    remove->addAction(tr("Row"), this, [this] { m_grid->removeRow(m_grid->currentRow()); });
    remove->addAction(tr("Column"), this, [this] { m_grid->removeColumn(m_grid->currentColumn()); });
    QMenu* clear = bar->addMenu(tr("Clear"));
    clear->addAction(tr("All Cells"), this, [this] { m_grid->clearContents(); });
    // Opens a prompt titled with the current cell's name that starts from its raw text, or from =
    // when the cell is empty; a confirmed text replaces the cell with a new FormulaItem.
    bar->addAction(tr("Formula"), this, [this] {
        const int r = std::max(0, m_grid->currentRow());
        const int c = std::max(0, m_grid->currentColumn());
        QString text = raw(m_grid, r, c);
        if (text.isEmpty())
            text = QStringLiteral("=");
        if (Dialogs::instance().textInput(tr("Formula"), StepGridCalc::cellName(r, c), text)) {
            auto* item = new FormulaItem;
            item->setData(Qt::EditRole, text);
            m_grid->setItem(r, c, item);
        }
    });
    bar->addAction(tr("Cut"), this, [this] {
        if (QTableWidgetItem* item = m_grid->currentItem()) {
            QApplication::clipboard()->setText(item->data(Qt::EditRole).toString());
            // Cut empties the cell's text but keeps its item.
            item->setData(Qt::EditRole, QString());
        }
    });
    bar->addAction(tr("Copy"), this, [this] {
        if (QTableWidgetItem* item = m_grid->currentItem())
            QApplication::clipboard()->setText(item->data(Qt::EditRole).toString());
    });
    bar->addAction(tr("Paste"), this, [this] {
        // Paste always puts a new item at the current cell, or at row or column 0 when none is
        // set, replacing whatever was there.
        auto* item = new FormulaItem;
        item->setData(Qt::EditRole, QApplication::clipboard()->text());
        m_grid->setItem(std::max(0, m_grid->currentRow()), std::max(0, m_grid->currentColumn()), item);
    });
    layout->addWidget(bar);
    layout->addWidget(m_grid);
    return page;
}

QString TfrmAdd::itemName() const
{
    return m_name->text();
}

void TfrmAdd::loadFor(const QString& name)
{
    m_autosave.stop();
    // Set before loading, so later saves and keepingName compare against the name whose details
    // are shown.
    m_loadedName = name;
    const QString stepsPath = ItemDetails::stepsPath(m_folder, name);
    m_steps->setPlainText(ItemDetails::loadSteps(stepsPath));
    const ItemDetails::Grid grid = ItemDetails::loadGrid(ItemDetails::gridPath(m_folder, name));
    // Blocked while filling, so itemChanged neither marks the grid changed nor starts the
    // autosave.
    m_grid->blockSignals(true);
    m_grid->clearContents();
    // Stored rows and columns beyond the grid's current size are dropped, and empty stored cells
    // get no item.
    for (int r = 0; r < grid.size() && r < m_grid->rowCount(); ++r)
        for (int c = 0; c < grid.at(r).size() && c < m_grid->columnCount(); ++c)
            if (!grid.at(r).at(c).isEmpty()) {
                auto* item = new FormulaItem;
                item->setData(Qt::EditRole, grid.at(r).at(c));
                m_grid->setItem(r, c, item);
            }
    m_grid->blockSignals(false);
    // Freshly loaded content counts as unchanged, which keepingName depends on.
    m_steps->document()->setModified(false);
    m_gridChanged = false;
}

namespace {
// The dialog's own wording of a failed save, with what the system said below it.
QString couldNotSave(const SaveResult& saved)
{
    QString text = QStringLiteral("could not save ") + saved.Path;
    if (!saved.Reason.isEmpty())
        text += u'\n' + saved.Reason;
    return text;
}
} // namespace

bool TfrmAdd::saveFor(const QString& name, bool tellUser)
{
    const QString stepsPath = ItemDetails::stepsPath(m_folder, name);
    const QString gridPath = ItemDetails::gridPath(m_folder, name);
    if (stepsPath.isEmpty())
        return true; // nothing to keep details under
    bool ok = true;
    // Steps and grid are written one after the other: a failed steps write still lets the grid be
    // written, and either failure makes the result false.
    if (const SaveResult saved = ItemDetails::saveSteps(stepsPath, m_steps->toPlainText()); !saved) {
        if (tellUser)
            Dialogs::instance().error(couldNotSave(saved));
        ok = false;
    }
    ItemDetails::Grid grid;
    // The grid is saved at the fixed GridRows by GridColumns size: cells outside the table after
    // rows or columns were deleted are saved empty, and inserted rows or columns beyond that size
    // are not saved.
    for (int r = 0; r < ItemDetails::GridRows; ++r) {
        QStringList row;
        for (int c = 0; c < ItemDetails::GridColumns; ++c)
            row.append(r < m_grid->rowCount() && c < m_grid->columnCount() ? raw(m_grid, r, c) : QString());
        grid.append(row);
    }
    if (const SaveResult saved = ItemDetails::saveGrid(gridPath, grid); !saved) {
        if (tellUser)
            Dialogs::instance().error(couldNotSave(saved));
        ok = false;
    }
    return ok;
}

QString TfrmAdd::keepingName() const
{
    // steps typed after renaming belong to the new name
    const bool changed = m_steps->document()->isModified() || m_gridChanged;
    // Loaded "Buy milk" and typed "Buy bread": with no step or grid edit since the load, saves
    // still go to "Buy milk"; after any edit they go to "Buy bread".
    return m_name->text() != m_loadedName && changed ? m_name->text() : m_loadedName;
}

bool TfrmAdd::hasContent() const
{
    // Steps or cells that hold only whitespace count as empty.
    if (!m_steps->toPlainText().trimmed().isEmpty())
        return true;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        for (int c = 0; c < m_grid->columnCount(); ++c)
            if (!raw(m_grid, r, c).trimmed().isEmpty())
                return true;
    return false;
}

void TfrmAdd::autosave()
{
    // A blank name leaves nowhere to write, so nothing is saved.
    if (!keepingName().trimmed().isEmpty())
        saveFor(keepingName(), false);
    // For a new item each write announces the name again, so the page keeps the line.
    if (m_isNew && !m_name->text().trimmed().isEmpty())
        emit itemKept(m_name->text());
}

bool TfrmAdd::saveNow()
{
    // Stops the timer so that a pending autosave does not run after this write.
    m_autosave.stop();
    if (m_isNew && !m_name->text().trimmed().isEmpty())
        emit itemKept(m_name->text());
    const QString name = keepingName();
    // With no name, success means only that there was nothing to lose.
    if (name.trimmed().isEmpty())
        return !hasContent();
    return saveFor(name, false);
}

void TfrmAdd::done(int result)
{
    const QString name = keepingName();
    // Unnamed content needs confirmation before it is dropped; any answer but Yes keeps the dialog
    // open with the focus on the name field.
    if (name.trimmed().isEmpty() && hasContent()) {
        const auto answer = Dialogs::instance().question(
            QString(), tr("This item has no name, so its steps cannot be kept.\nDiscard the steps?"));
        if (answer != Dialogs::Yes) {
            m_name->setFocus();
            return;
        }
    }
    m_autosave.stop();
    m_loadedName = name;
    // This write shows its errors, but the dialog closes even when a write fails.
    saveFor(name);
    QDialog::done(result);
}

} // namespace dayloom

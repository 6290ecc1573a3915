/*
 * Shows and edits a ReadingsTable as a grid: column 0 holds the day labels, columns 1 to 12 the
 * months, and grid row r is day r+1, so the table's row 0 is not shown. The grid keeps its own
 * copy of the table; refresh() writes table into cells, while edits flow back through itemChanged
 * to onItemChanged, which stores the accepted value, rewrites the cell from the table and emits
 * readingEdited. m_updating is raised around every write the grid makes itself so those writes
 * never count as edits. The delegate paints the cells, records each cell editor it creates and
 * reports committed editor text through cellCommitted().
 */
#include "conditions/ui/ReadingsGrid.h"

#include "conditions/core/ReadingValue.h"

#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>

namespace conditions {

namespace {
const QColor White(255, 255, 255);
const QColor EvenMonth(247, 247, 247);
const QColor Marked(204, 231, 255);
const QColor NoSuchDay(232, 235, 239);
const QColor LabelBack(240, 243, 246);
const QColor Selection(45, 127, 249);

// Paints the cells: month shading, marked days, text near the top-left corner.
class ReadingsDelegate : public QStyledItemDelegate
{
public:
    explicit ReadingsDelegate(ReadingsGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int month = index.column();
        const int day = index.row() + 1;
        const QRect r = option.rect;
        painter->save();
        // The label column always has its own grey; with drawing off all month cells stay white.
        QColor back = month == 0 ? LabelBack : White;
        if (month > 0 && m_grid->drawingEnabled())
            back = m_grid->backgroundOf(month, day);
        painter->fillRect(r, back);
        painter->setPen(QColor(226, 230, 235));
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        const bool selected = option.state & QStyle::State_Selected;
        // Selection is a translucent fill plus a 2-pixel border inside the cell, and is not drawn
        // on the label column.
        if (selected && month > 0) {
            painter->fillRect(r.adjusted(0, 0, -1, -1), QColor(45, 127, 249, 40));
            painter->setPen(QPen(Selection, 2));
            painter->drawRect(r.adjusted(1, 1, -2, -2));
        }
        painter->setPen(month == 0 ? QColor(91, 107, 120) : QColor(31, 41, 51));
        QFont font = option.font;
        if (month == 0)
            font.setPointSizeF(font.pointSizeF() * 0.92);
        painter->setFont(font);
        const QString text = index.data(Qt::DisplayRole).toString();
        painter->drawText(r.adjusted(4, 2, -2, -2), Qt::AlignLeft | Qt::AlignVCenter, text.trimmed());
        painter->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The grid needs the open editor and its cell to take or commit its text later (autosave,
        // commitOpenEditor).
        m_grid->setOpenEditor(editor, index);
        return editor;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        QStyledItemDelegate::setModelData(editor, model, index);
        // Runs after the item holds the editor's text, so cellCommitted can compare that text with
        // the table.
        m_grid->cellCommitted(index.column(), index.row() + 1);
    }

private:
    ReadingsGrid* m_grid;
};
} // namespace

ReadingsGrid::ReadingsGrid(bool editable, QWidget* parent)
    : QTableWidget(ReadingsTable::Rows - 1, ReadingsTable::Columns, parent), m_editable(editable)
{
    setItemDelegate(new ReadingsDelegate(this));
    QStringList titles;
    for (int c = 0; c < ReadingsTable::Columns; ++c)
        titles.append(ReadingsTable::columnTitle(c));
    setHorizontalHeaderLabels(titles);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(22);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
    setStyleSheet(QStringLiteral("QTableWidget { background: #FFFFFF; color: #1F3A4D; border: 1px solid #D8DEE4; }"
                                 "QHeaderView::section { background: #EEF2F6; color: #1F3A4D; font-weight: 600;"
                                 " border: none; border-right: 1px solid #DCE3EA; border-bottom: 1px solid #C9D3DC;"
                                 " padding: 3px 4px; }"));
    // Creating items would otherwise reach onItemChanged; the itemChanged connection is also made
    // only after the cells are filled.
    m_updating = true;
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            auto* item = new QTableWidgetItem();
            Qt::ItemFlags flags = Qt::ItemIsEnabled;
            if (column > 0)
                flags |= Qt::ItemIsSelectable | (editable ? Qt::ItemIsEditable : Qt::NoItemFlags);
            item->setFlags(flags);
            setItem(row, column, item);
        }
    }
    m_updating = false;
    // Applies the editable flags of the default year before the first refresh.
    setYear(m_year);
    refresh();
    connect(this, &QTableWidget::itemChanged, this, &ReadingsGrid::onItemChanged);
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) {
        // Clicks on the label column are not reported; rows map to days by adding one.
        if (column > 0)
            emit dayClicked(column, row + 1);
    });
}

void ReadingsGrid::setTable(const ReadingsTable& table)
{
    m_table = table;
    refresh();
}

void ReadingsGrid::refresh()
{
    m_updating = true;
    // Both the day label from table column 0 and each month reading are rewritten for every day
    // row.
    for (int day = 1; day < ReadingsTable::Rows; ++day) {
        item(day - 1, 0)->setText(m_table.cell(0, day));
        for (int month = 1; month < ReadingsTable::Columns; ++month)
            showCell(month, day);
    }
    m_updating = false;
    // Backgrounds depend on the table's flags, so the whole viewport is repainted even where no
    // text changed.
    viewport()->update();
}

void ReadingsGrid::showCell(int month, int day)
{
    item(day - 1, month)->setText(ReadingValue::toDisplay(m_table.reading(month, day)));
}

void ReadingsGrid::setYear(int year)
{
    m_year = year;
    // Days the year does not have (30 February, 31 November) take no reading.
    m_updating = true;
    for (int day = 1; day < ReadingsTable::Rows; ++day)
        for (int month = 1; month < ReadingsTable::Columns; ++month) {
            QTableWidgetItem* cell = item(day - 1, month);
            const bool editable = m_editable && dayExists(month, day);
            // A read-only grid never makes a cell editable, whatever the date.
            cell->setFlags(editable ? cell->flags() | Qt::ItemIsEditable : cell->flags() & ~Qt::ItemIsEditable);
        }
    m_updating = false;
    viewport()->update();
}

void ReadingsGrid::setMark(Mark mark)
{
    m_mark = mark;
    viewport()->update();
}

void ReadingsGrid::setDrawingEnabled(bool enabled)
{
    m_drawing = enabled;
    viewport()->update();
}

void ReadingsGrid::setColumnWidthAll(int width)
{
    horizontalHeader()->setDefaultSectionSize(width);
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, width);
}

bool ReadingsGrid::dayExists(int month, int day) const
{
    return QDate::isValid(m_year, month, day);
}

QColor ReadingsGrid::backgroundOf(int month, int day) const
{
    const TCellData flags = m_table.flags(month, day);
    // Marking wins over the no-such-day grey; otherwise even months (February, April, …) get the
    // light shade.
    if ((m_mark == Mark::Notes && flags.hasNote) || (m_mark == Mark::doses && flags.HasDose))
        return Marked;
    if (!dayExists(month, day))
        return NoSuchDay;
    return month % 2 == 0 ? EvenMonth : White;
}

bool ReadingsGrid::selectedDay(int* month, int* day) const
{
    const QList<QTableWidgetItem*> items = selectedItems();
    // Single selection leaves at most one selected item.
    const QTableWidgetItem* chosen = items.isEmpty() ? nullptr : items.first();
    if (!chosen || chosen->column() < 1)
        return false;
    *month = chosen->column();
    *day = chosen->row() + 1;
    return true;
}

void ReadingsGrid::selectDay(int month, int day)
{
    setCurrentCell(day - 1, month);
}

void ReadingsGrid::commitOpenEditor()
{
    if (!m_editor || state() != QAbstractItemView::EditingState)
        return;
    QWidget* editor = m_editor;
    // Cleared before committing, so the commit path and any later call find no editor to act on;
    // the QPointer also empties itself once the editor is deleted.
    m_editor = nullptr;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void ReadingsGrid::takeOpenEditorText()
{
    // The cell itself is left alone: changing it would rewrite the editor under the user's
    // fingers. The table gets the text; closing the editor settles the cell.
    auto* line = qobject_cast<QLineEdit*>(m_editor.data());
    // Only a line editor that is still open on a known cell gives text; other editors are left
    // alone.
    if (!line || state() != QAbstractItemView::EditingState || !m_editorIndex.isValid())
        return;
    const int month = m_editorIndex.column();
    const int day = m_editorIndex.row() + 1;
    if (month > 0 && dayExists(month, day))
        m_table.setReading(month, day, ReadingValue::accept(line->text()));
}

void ReadingsGrid::cellCommitted(int month, int day)
{
    QTableWidgetItem* cell = item(day - 1, month);
    // Example: the cell shows 5, autosave took 7 from the editor into the table, the user types 5
    // back; the item does not change, so no itemChanged comes, and this comparison of 7 with 5
    // runs onItemChanged instead.
    if (cell && month > 0 && m_table.reading(month, day) != ReadingValue::accept(cell->text()))
        onItemChanged(cell);
}

void ReadingsGrid::setOpenEditor(QWidget* editor, const QModelIndex& index)
{
    m_editor = editor;
    m_editorIndex = index;
    // Keys typed into the editor never reach the grid: they count as typing all the same.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        connect(line, &QLineEdit::textEdited, this, &ReadingsGrid::keyTyped);
}

void ReadingsGrid::typeReading(int month, int day, const QString& text)
{
    // Days the year lacks take no text; setting text then goes through itemChanged like a commit.
    if (dayExists(month, day))
        item(day - 1, month)->setText(text);
}

void ReadingsGrid::keyPressEvent(QKeyEvent* event)
{
    // Any real key without Ctrl counts as typing, even keys that change nothing.
    if (m_editable && event->key() != Qt::Key_unknown && !(event->modifiers() & Qt::ControlModifier))
        emit keyTyped();
    if (m_editable && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) &&
        state() != QAbstractItemView::EditingState) {
        int month = 0;
        int day = 0;
        // Outside an edit, Delete or Backspace empties the selected cell and the key goes no
        // further, so no editor opens for it.
        if (selectedDay(&month, &day)) {
            typeReading(month, day, QString());
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}

void ReadingsGrid::onItemChanged(QTableWidgetItem* changed)
{
    // Writes made by the grid, read-only grids and the label column are no edits.
    if (m_updating || !m_editable || changed->column() < 1)
        return;
    const int month = changed->column();
    const int day = changed->row() + 1;
    if (!dayExists(month, day)) {
        // However the text got there, a day that does not exist keeps what it held.
        m_updating = true;
        showCell(month, day);
        m_updating = false;
        return;
    }
    // The table stores the accepted form of the text and the cell is rewritten from the table, so
    // the cell shows what was kept, not what was typed.
    m_table.setReading(month, day, ReadingValue::accept(changed->text()));
    m_updating = true;
    showCell(month, day);
    m_updating = false;
    emit readingEdited(month, day);
}

} // namespace conditions

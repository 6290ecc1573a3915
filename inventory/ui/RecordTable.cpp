/*
 * A QTableWidget that shows one record per row as text cells and reports only the user's own
 * edits. fill and refreshRow raise m_filling while they write cells, and the itemChanged handler
 * stays silent while it is set. m_editable and m_readOnly decide each cell's flags when setRow
 * writes it, so they take effect at the next fill or refreshRow.
 */
#include "inventory/ui/RecordTable.h"

#include <QHeaderView>

namespace inventory {

namespace {
constexpr int MinimumColumnWidth = 72;
}

RecordTable::RecordTable(const QStringList& captions, QWidget* parent) : QTableWidget(0, int(captions.size()), parent)
{
    setHorizontalHeaderLabels(captions);
    verticalHeader()->setVisible(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    // itemChanged fires for every change to an item, the program's own included, so m_filling is
    // what tells them apart.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling)
            emit cellTyped(item->row(), item->column(), item->text());
    });
}

void RecordTable::setRow(int row, const QStringList& cells)
{
    for (int column = 0; column < columnCount(); ++column) {
        // An item is changed in place: the one being edited may be the one refreshed.
        QTableWidgetItem* found = item(row, column);
        QTableWidgetItem* cell = found ? found : new QTableWidgetItem;
        // cells.value gives an empty string for a column missing from the list, so a short list
        // blanks the remaining cells.
        cell->setText(cells.value(column));
        Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        if (m_editable && !m_readOnly.contains(column))
            flags |= Qt::ItemIsEditable;
        cell->setFlags(flags);
        if (!found)
            setItem(row, column, cell);
    }
}

void RecordTable::fill(const QList<QStringList>& rows)
{
    m_filling = true;
    // Fresh items: nothing of the rows shown before (a colour, a photo) stays.
    setRowCount(0);
    setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row)
        setRow(row, rows[row]);
    m_filling = false;
    resizeColumnsToContents();
    // Empty columns still leave room to type in.
    for (int column = 0; column < columnCount(); ++column)
        setColumnWidth(column, qMax(columnWidth(column), MinimumColumnWidth));
    // The chosen stretch column, not the last one, takes the spare width.
    horizontalHeader()->setStretchLastSection(false);
    if (m_stretch >= 0)
        horizontalHeader()->setSectionResizeMode(m_stretch, QHeaderView::Stretch);
}

void RecordTable::refreshRow(int row, const QStringList& cells)
{
    m_filling = true;
    setRow(row, cells);
    m_filling = false;
}

void RecordTable::setEditable(bool editable)
{
    m_editable = editable;
}

} // namespace inventory

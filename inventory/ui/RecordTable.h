#pragma once

#include <QList>
#include <QSet>
#include <QStringList>
#include <QTableWidget>

namespace inventory {

// A table of records, one row each, whose cells the user types in place. fill lays the
// rows out without signalling; a cell the user changes is reported by cellTyped, and the
// page answers with the row's text as the record now holds it (refreshRow).
class RecordTable : public QTableWidget
{
    Q_OBJECT

public:
    RecordTable(const QStringList& captions, QWidget* parent = nullptr);

    void setReadOnlyColumns(const QSet<int>& columns) { m_readOnly = columns; }
    // The column that takes the width the others leave (the notes).
    void setStretchColumn(int column) { m_stretch = column; }
    void fill(const QList<QStringList>& rows);
    void refreshRow(int row, const QStringList& cells);
    void setEditable(bool editable);

signals:
    void cellTyped(int row, int column, const QString& text);

private:
    void setRow(int row, const QStringList& cells);

    QSet<int> m_readOnly;
    bool m_filling = false;
    bool m_editable = true;
    int m_stretch = -1;
};

} // namespace inventory

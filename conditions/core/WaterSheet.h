#pragma once

#include "conditions/core/WaterLog.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace conditions {

// The statistics sheet of the water change view ("water.csv"): 30 columns and at least
// 100 rows of text cells, addressed (column, row) from 1 as the grid shows them. The
// history fills column 2 to 4 from row 4 and the totals rows 2 and 3 of columns 7 to 12.
class WaterSheet
{
public:
    static constexpr int Columns = 30;
    static constexpr int MinRows = 100;

    WaterSheet();

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);

    // One comma-text line per row with the cells of every column; junk or overlong lines
    // are cut to the sheet's columns, and at most MaxRows rows are read.
    static constexpr int MaxRows = 100000;
    static WaterSheet fromLines(const QStringList& lines);
    QStringList lines() const;
    static WaterSheet load(const QString& fileName); // empty sheet when missing
    foundation::SaveResult save(const QString& fileName) const;

    // Writes the history and the totals over what the sheet holds (what the user typed
    // elsewhere stays). Figures that would divide by zero stay empty.
    void fill(const QList<WaterChange>& changes, const WaterTank& tank);

private:
    void ensureRows(int rows);
    QList<QStringList> m_rows; // [row - 1][column - 1]
};

} // namespace conditions

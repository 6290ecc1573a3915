#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace dayloom {

// Grids stored as text (the costs ledger, the time tracker's year table): one line per row,
// the heading row included, each line the row's cells as comma text with empty cells
// written as nothing.
namespace GridText {
QString rowLine(const QStringList& cells);

struct Rows
{
    QList<QStringList> rows; // every row as wide as the widest one (at least one column)
    int width = 1;
    int cutRows = 0;    // lines left out beyond maxRows
    int cutColumns = 0; // rows whose cells beyond maxColumns were left out
};
// Reads at most maxRows lines of at most maxColumns cells each, so a damaged file cannot
// make the grid enormous. A byte-order mark at the start of the first line is dropped.
Rows readRows(const QStringList& lines, int maxRows, int maxColumns);
} // namespace GridText

} // namespace dayloom

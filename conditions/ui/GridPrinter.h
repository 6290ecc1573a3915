#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QPrinter;

namespace conditions {

class ReadingsTable;

// Prints what the readings window prints: the year table as boxes on one page, and the
// notes text over as many pages as it needs, each under an underlined title. Positions are
// in printer dots of a 600 dpi page; a page too small for the table is scaled down.
namespace GridPrinter {
// column widths are the grid's on-screen widths, column 0 first.
bool printTable(QPrinter& printer, const QString& title, const ReadingsTable& table, const QList<int>& columnWidths,
                bool localeNumbers = true);
// Lines too wide for the page wrap; a full page continues on the next one.
bool printLines(QPrinter& printer, const QString& title, const QStringList& lines);

// The notes lines split into pages: the first page holds the rows from y 320 (below the
// title), the others from y 100, one row each 150 dots, as far as pageHeight allows a row
// of rowHeight dots. Every line lands on exactly one page, in order.
QList<QStringList> paginate(const QStringList& lines, int pageHeight, int rowHeight);
} // namespace GridPrinter

} // namespace conditions

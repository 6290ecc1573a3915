#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QPrinter;
class ReadingsTable;

// Prints on one page what the readings window prints: the year table as boxes, and the
// notes text, each under an underlined title. Positions are in printer dots of a 600 dpi
// page; a page too small for them is scaled down as a whole.
namespace GridPrinter {
// column widths are the grid's on-screen widths, column 0 first.
bool printTable(QPrinter& printer, const QString& title, const ReadingsTable& table, const QList<int>& columnWidths,
                bool localeNumbers = true);
bool printLines(QPrinter& printer, const QString& title, const QStringList& lines);
} // namespace GridPrinter

/*
 * Turns a readings table into comma-joined lines and back. Export writes every row, titles
 * included. Import skips the first line and column 0, normalises each month's field into the
 * table, and stops at the first line too short to fill all columns.
 */
#include "GridCsv.h"

#include "conditions/core/ReadingValue.h"
#include "conditions/core/ReadingsTable.h"
#include "foundation/CommaText.h"

namespace GridCsv {
QStringList exportLines(const ReadingsTable& table)
{
    QStringList lines;
    for (int row = 0; row < ReadingsTable::Rows; ++row) {
        QString line = table.cell(0, row);
        for (int column = 1; column < ReadingsTable::Columns; ++column)
            line += u',' + table.cell(column, row);
        lines.append(line);
    }
    return lines;
}

ImportResult importLines(const QStringList& lines, ReadingsTable& table)
{
    ImportResult result;
    // Lines beyond the table's rows are ignored.
    for (int i = 1; i < lines.size() && i < ReadingsTable::Rows; ++i) {
        const QStringList fields = CommaText::split(lines.at(i));
        if (fields.size() < ReadingsTable::Columns) {
            result.ShortLine = i;
            return result;
        }
        for (int column = 1; column < ReadingsTable::Columns; ++column)
            table.setCell(column, i, ReadingValue::normalise(fields.at(column).trimmed()));
        ++result.RowsImported;
    }
    return result;
}

QString shortLineMessage(const QString& fileName, int line)
{
    return QStringLiteral("Line %1 of %2 has fewer than 13 fields. The import stopped there.")
        .arg(line + 1)
        .arg(fileName);
}
} // namespace GridCsv

#pragma once

#include <QString>
#include <QStringList>

class ReadingsTable;

// Export and import of a year table as comma-separated lines, one per table row (the
// titles first), each holding the day label and the twelve months.
namespace GridCsv {
QStringList exportLines(const ReadingsTable& table);

struct ImportResult
{
    int RowsImported = 0;
    int ShortLine = -1; // index of the line that ended the import, -1 when none did
    bool ok() const { return ShortLine < 0; }
};
// Lines 1.. fill rows 1..31 (fields 1..12 into the months); the first line with fewer
// than 13 fields stops the import, leaving the rows before it imported.
ImportResult importLines(const QStringList& lines, ReadingsTable& table);
// The message for an import that stopped at a short line.
QString shortLineMessage(const QString& fileName, int line);
} // namespace GridCsv

#pragma once

#include <QString>
#include <QStringList>

namespace conditions {

class ReadingsTable;

// Export and import of a year table as comma-separated lines, one per table row (the
// titles first), each holding the day label and the twelve months. The title line names
// the unit of the numbers ("Date (ppm)"), so a file exported from a converted page is
// never read back as the log book's own unit.
namespace GridCsv {
QStringList exportLines(const ReadingsTable& table, const QString& unit);
// The unit a file's title line names; empty when it names none (older files).
QString unitOf(const QStringList& lines);

struct ImportResult
{
    int RowsImported = 0;
    int ShortLine = -1;  // index of the line that ended the import, -1 when none did
    QString ForeignUnit; // the file's unit when it could not be converted: nothing imported
    bool ok() const { return ShortLine < 0 && ForeignUnit.isEmpty(); }
};
// Lines 1.. fill rows 1..31 (fields 1..12 into the months); the first line with fewer
// than 13 fields stops the import, leaving the rows before it imported. Numbers in another
// unit than unit are converted to it when the log book has that unit (units); a file in a
// unit that cannot be converted imports nothing.
ImportResult importLines(const QStringList& lines, ReadingsTable& table, const QString& unit, const QStringList& units);
// The message for an import that stopped at a short line.
QString shortLineMessage(const QString& fileName, int line);
// The message for a file in a unit that cannot be converted.
QString foreignUnitMessage(const QString& fileName, const QString& fileUnit, const QString& unit);
} // namespace GridCsv

} // namespace conditions

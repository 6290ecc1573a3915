/*
 * Writes a year table as comma lines and reads such lines back into a table. The unit that
 * exportLines appends to the title cell decides whether imported numbers must be converted.
 * importLines calls unitOf first, then either imports nothing for a unit it cannot convert or
 * fills rows until it reaches a short line. The two message functions turn its result into text
 * for the user.
 */
#include "conditions/core/GridCsv.h"

#include "conditions/core/Conversions.h"
#include "conditions/core/ReadingValue.h"
#include "conditions/core/ReadingsTable.h"
#include "foundation/CommaText.h"

using namespace foundation;

namespace conditions {

namespace {
// Separates the column title from the unit in the first cell; unitOf looks for the same text.
const QString UnitOpen = QStringLiteral(" (");
} // namespace

namespace GridCsv {
QStringList exportLines(const ReadingsTable& table, const QString& unit)
{
    QStringList lines;
    for (int row = 0; row < ReadingsTable::Rows; ++row) {
        QString line = table.cell(0, row);
        if (row == 0 && !unit.isEmpty())
            line += UnitOpen + unit + u')';
        // Cells are joined as they stand, with no quoting added.
        for (int column = 1; column < ReadingsTable::Columns; ++column)
            line += u',' + table.cell(column, row);
        lines.append(line);
    }
    return lines;
}

QString unitOf(const QStringList& lines)
{
    if (lines.isEmpty())
        return {};
    // The title cell holds a blank, which comma text would split on: take it up to the comma.
    QString title = lines.first().section(u',', 0, 0).trimmed();
    // A quoted first field is unquoted before the match.
    if (title.size() >= 2 && title.startsWith(u'"') && title.endsWith(u'"'))
        title = title.mid(1, title.size() - 2).trimmed();
    const QString head = ReadingsTable::columnTitle(0) + UnitOpen;
    if (!title.startsWith(head, Qt::CaseInsensitive) || !title.endsWith(u')'))
        return {};
    // Example: with a column 0 title of "Date", a first field "Date (ppm)" yields "ppm", while
    // "Date" alone yields an empty unit.
    return title.mid(head.size(), title.size() - head.size() - 1).trimmed();
}

ImportResult importLines(const QStringList& lines, ReadingsTable& table, const QString& unit, const QStringList& units)
{
    ImportResult result;
    const QString fileUnit = unitOf(lines);
    // A file that names the log book's own unit, or no unit, is read without conversion.
    const bool convert = !fileUnit.isEmpty() && fileUnit != unit;
    // With an empty unit the key ends in ">", which no rule has, so any unit the file names is
    // refused. Nothing in table changes on this path.
    if (convert && (!units.contains(fileUnit) || !Conversions::has(Conversions::key(fileUnit, unit)))) {
        result.ForeignUnit = fileUnit;
        return result;
    }
    // Lines past the table's last row are ignored.
    for (int i = 1; i < lines.size() && i < ReadingsTable::Rows; ++i) {
        const QStringList fields = CommaText::split(lines.at(i));
        if (fields.size() < ReadingsTable::Columns) {
            // Rows that were already filled stay in table.
            result.ShortLine = i;
            return result;
        }
        for (int column = 1; column < ReadingsTable::Columns; ++column) {
            const QString text = ReadingValue::normalise(fields.at(column).trimmed());
            const std::optional<double> value = ReadingValue::read(text);
            // Only values that read as numbers are converted; other text is stored normalised but
            // unconverted. Column 0 of the table is never written.
            table.setCell(column, i, convert && value ? Conversions::convertStored(fileUnit, unit, *value) : text);
        }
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

QString foreignUnitMessage(const QString& fileName, const QString& fileUnit, const QString& unit)
{
    if (unit.isEmpty())
        return QStringLiteral("%1 holds readings in %2, but this log book has no unit. Nothing was imported.")
            .arg(fileName, fileUnit);
    return QStringLiteral("%1 holds readings in %2, which cannot be converted to %3. Nothing was imported.")
        .arg(fileName, fileUnit, unit);
}
} // namespace GridCsv

} // namespace conditions

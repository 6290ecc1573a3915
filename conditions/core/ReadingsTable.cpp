/*
 * Implements the 13 x 32 readings grid behind ReadingsTable. Cells and flags are fixed-size arrays
 * indexed (column, row), and every accessor ignores an out-of-range index or answers it with an
 * empty value. The constructor and clearReadings restore the titles and day labels. toLines writes
 * one quoted, TAB-separated line per column, and fillFromLines reads the months back through
 * splitLine, which turns TABs into commas before the comma-text split.
 */
#include "conditions/core/ReadingsTable.h"

#include "foundation/CommaText.h"
#include "foundation/DateFormat.h"

using namespace foundation;

namespace conditions {

namespace {

// Bounds check shared by every accessor: valid columns are 0..12 and valid rows 0..31.
bool inRange(int column, int row)
{
    return column >= 0 && column < ReadingsTable::Columns && row >= 0 && row < ReadingsTable::Rows;
}

// Fields are written in quotes without escaping: a quote or line break inside would
// shift the fields of the whole line, so they are dropped.
QString fieldText(const QString& text)
{
    QString out = text;
    out.remove(u'"');
    // TABs become spaces as well, because TAB separates the fields of a line; for example
    // 7.9<TAB>1 is written as "7.9 1".
    for (QChar& c : out)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return out;
}
} // namespace

ReadingsTable::ReadingsTable()
{
    clearReadings();
}

QString ReadingsTable::columnTitle(int column)
{
    if (column == 0)
        return QStringLiteral("Date");
    // Stored titles are English whatever the locale.
    return column > 0 && column < Columns ? DateFormat::shortMonthName(column, DateFormat::Names::English) : QString();
}

QString ReadingsTable::dayLabel(int day)
{
    return u' ' + QString::number(day);
}

QString ReadingsTable::cell(int column, int row) const
{
    return inRange(column, row) ? m_cells[column][row] : QString();
}

void ReadingsTable::setCell(int column, int row, const QString& text)
{
    if (inRange(column, row))
        m_cells[column][row] = text;
}

TCellData ReadingsTable::flags(int column, int row) const
{
    return inRange(column, row) ? m_flags[column][row] : TCellData{};
}

void ReadingsTable::setFlags(int column, int row, const TCellData& flags)
{
    if (inRange(column, row))
        m_flags[column][row] = flags;
}

void ReadingsTable::clearReadings()
{
    for (int c = 0; c < Columns; ++c) {
        // Row 0 gets its title again here, so clearing also undoes any title changed through
        // setCell.
        m_cells[c][0] = columnTitle(c);
        for (int r = 1; r < Rows; ++r) {
            // Column 0 gets the day labels " 1" .. " 31"; the month columns are emptied.
            m_cells[c][r] = c == 0 ? dayLabel(r) : QString();
            m_flags[c][r] = {};
        }
        m_flags[c][0] = {};
    }
}

bool ReadingsTable::hasReadings() const
{
    // Starts at column 1 and row 1, so titles and day labels never count; a cell holding only
    // spaces is not a reading.
    for (int c = 1; c < Columns; ++c)
        for (int r = 1; r < Rows; ++r)
            if (!m_cells[c][r].trimmed().isEmpty())
                return true;
    return false;
}

QStringList ReadingsTable::toLines() const
{
    QStringList lines;
    lines.reserve(Columns);
    for (int c = 0; c < Columns; ++c) {
        QString line;
        line.reserve(Rows * 8);
        for (int r = 0; r < Rows; ++r) {
            if (r > 0)
                line.append(u'\t');
            // Every field is quoted, even an empty one (written as ""), so each line always
            // carries 32 fields.
            line.append(u'"').append(fieldText(m_cells[c][r])).append(u'"');
        }
        lines.append(line);
    }
    return lines;
}

QStringList ReadingsTable::splitLine(const QString& line)
{
    QString text = line;
    // Since toLines never leaves a TAB inside a field, only the separators are turned into commas.
    text.replace(u'\t', u',');
    return CommaText::split(text);
}

void ReadingsTable::fillFromLines(const QStringList& lines)
{
    for (int c = 1; c < Columns && c < lines.size(); ++c) {
        const QStringList fields = splitLine(lines.at(c));
        for (int r = 1; r < Rows && r < fields.size(); ++r)
            m_cells[c][r] = fields.at(r);
    }
}

bool ReadingsTable::operator==(const ReadingsTable& other) const
{
    // Only the cell text is compared; flags play no part, so a table read back without flags can
    // equal one that was loaded with them.
    return m_cells == other.m_cells;
}

} // namespace conditions

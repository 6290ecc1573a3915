/*
 * Holds one year's time table as a fixed 367 rows of text cells and converts it to and from the
 * lines of its file. fromLines parses each line as comma text, mends what is damaged and builds
 * the table through the private constructor. toLines writes every row back, followed by any lines
 * kept after the last day. All rows share one width, m_width, which starts at 59 and grows through
 * fromLines or setCell, so cell() can check every row against the same bound.
 */
#include "planner/core/TimeYearTable.h"

#include "foundation/CommaText.h"
#include "foundation/DateFormat.h"
#include "foundation/FloatFormat.h"
#include "planner/core/GridText.h"
#include "planner/core/TimeSlots.h"

#include <cmath>

using namespace foundation;

namespace dayloom {
namespace {
const QStringList Headings = {QStringLiteral("Date"), QStringLiteral("Farenheit"), QStringLiteral("Celsius"),
                              QStringLiteral("BarHeight"), QStringLiteral("Time")};

// Stored day names are English, so a locale change never changes a file.
QString storedDay(const QString& pattern, const QDate& day)
{
    return DateFormat::format(pattern, day, DateFormat::Names::English);
}

QStringList freshRow(int year, int row, int width)
{
    QStringList cells(width);
    if (row == 0) {
        for (int c = 0; c < Headings.size(); ++c)
            cells[c] = Headings.at(c);
    } else {
        // Row 1 is named after 1 January and each later row after the next day, computed by adding
        // days; all other cells start empty.
        cells[0] = storedDay(QStringLiteral("mmmm d"), QDate(year, 1, 1).addDays(row - 1));
    }
    return cells;
}

} // namespace

TimeYearTable::TimeYearTable(int year) : m_year(year)
{
    // m_width is already 59 here from its member initializer, so every fresh row has the full
    // width.
    m_rows.reserve(Rows);
    for (int r = 0; r < Rows; ++r)
        m_rows.append(freshRow(year, r, m_width));
}

TimeYearTable::TimeYearTable(int year, QList<QStringList> rows, int width, QStringList extra)
    : m_year(year), m_width(width), m_rows(std::move(rows)), m_extra(std::move(extra))
{
}

QString TimeYearTable::fileName(int year)
{
    return QString::number(year) + QStringLiteral("-time.txt");
}

TimeYearTable TimeYearTable::fromLines(int year, const QStringList& lines, QStringList* problems)
{
    const auto note = [problems](const QString& text) {
        if (problems)
            problems->append(text);
    };
    QList<QStringList> rows;
    rows.reserve(Rows);
    int width = Columns;
    int cut = 0;
    int shortRows = 0;
    // At most 367 lines become rows; any remaining lines are handled as extra lines below.
    for (qsizetype i = 0; i < lines.size() && i < Rows; ++i) {
        QString line = lines.at(i);
        // A second byte-order mark would not survive the next save and read.
        if (i == 0) {
            qsizetype marks = 0;
            while (marks < line.size() && line.at(marks) == QChar(0xFEFF))
                ++marks;
            line.remove(0, marks);
        }
        QStringList cells = CommaText::split(line);
        if (cells.size() > MaxColumns) {
            ++cut;
            cells.resize(MaxColumns);
        }
        if (cells.size() < Columns)
            ++shortRows;
        // The widest row sets the width for all of them. Example: one 70-cell line among 59-cell
        // lines makes every row 70 cells, padded with empty strings.
        width = std::max(width, int(cells.size()));
        rows.append(cells);
    }
    QStringList extra;
    if (lines.size() < Rows)
        note(QStringLiteral("%1 of %2 rows; the missing days start empty").arg(lines.size()).arg(Rows));
    if (lines.size() > Rows) {
        // Extra lines are kept as raw text and never split into cells, so they are written back
        // exactly.
        extra = lines.mid(Rows);
        note(QStringLiteral("%1 lines after the last day kept as they are").arg(lines.size() - Rows));
    }
    if (shortRows > 0)
        note(QStringLiteral("%1 short rows widened").arg(shortRows));
    if (cut > 0)
        note(QStringLiteral("%1 rows cut to %2 cells").arg(cut).arg(MaxColumns));
    // Only the rows the file lacks are made fresh: each row is built once.
    for (int r = 0; r < Rows; ++r) {
        // Rows from the file are padded to the common width. A row past the file's end is built
        // fresh, so an empty file yields a full fresh table with headings.
        if (r < rows.size())
            rows[r].resize(width);
        else
            rows.append(freshRow(year, r, width));
    }
    return TimeYearTable(year, std::move(rows), width, std::move(extra));
}

QStringList TimeYearTable::toLines() const
{
    QStringList lines;
    lines.reserve(Rows + m_extra.size());
    for (const QStringList& row : m_rows)
        lines.append(GridText::rowLine(row));
    lines.append(m_extra);
    return lines;
}

QString TimeYearTable::cell(int row, int column) const
{
    // Columns at or beyond m_width read as empty rather than failing.
    if (row < 0 || row >= Rows || column < 0 || column >= m_width)
        return {};
    return m_rows.at(row).at(column);
}

void TimeYearTable::setCell(int row, int column, const QString& text)
{
    // Columns reach at most 255. A column beyond m_width widens every row, keeping all rows the
    // same width. Example: column 60 in a 59-wide table makes the width 61.
    if (row < 0 || row >= Rows || column < 0 || column >= MaxColumns)
        return;
    if (column >= m_width) {
        m_width = column + 1;
        for (QStringList& cells : m_rows)
            cells.resize(m_width);
    }
    m_rows[row][column] = text;
}

bool TimeYearTable::isMarked(int row, int slot) const
{
    // Slot 1 maps to column 11 and slot 48 to column 58. Only a cell that is exactly "*" counts,
    // so " *" or "x" is unmarked.
    return slot >= 1 && slot <= TimeSlots::Count && cell(row, slot + TimeSlots::FirstColumn - 1) == u'*';
}

void TimeYearTable::setMarked(int row, int slot, bool marked)
{
    if (slot >= 1 && slot <= TimeSlots::Count)
        setCell(row, slot + TimeSlots::FirstColumn - 1, marked ? QStringLiteral("*") : QString());
}

std::optional<double> TimeYearTable::hours(int row) const
{
    const QString text = cell(row, HoursColumn).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<double> value = FloatFormat::parseStored(text);
    // Example: "1.5" gives 1.5, while "25", "-1" or an infinite value give no hours.
    if (!value || !std::isfinite(*value) || *value < 0 || *value > 24)
        return std::nullopt;
    return value;
}

void TimeYearTable::setTotal(const QDate& day, double hours)
{
    const int row = rowOf(day);
    setCell(row, HoursColumn, FloatFormat::format(QStringLiteral("0.0"), hours));
    setCell(row, EditedColumn, storedDay(QStringLiteral("mmm d"), day));
}
} // namespace dayloom

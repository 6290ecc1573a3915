/*
 * Keeps the costs ledger as a list of text rows, each m_width cells wide. reset and load both put
 * the four headings in row 0, and insertRecord and deleteRow leave row 0 where it is. load reads
 * lines through GridText::readRows within MaxRows and MaxColumns, then widens the grid to at least
 * four columns. lines and save turn each row back into one comma-text line through
 * GridText::rowLine. balance sums the Debit and Credit cells of every row below the headings
 * through amount.
 */
#include "planner/core/CostsGrid.h"

#include "foundation/DateFormat.h"
#include "foundation/FloatFormat.h"
#include "planner/core/GridText.h"
#include "platform/TextFile.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

using namespace foundation;
using namespace platform;

namespace dayloom {

namespace {
// FloatFormat formats the value with the pattern "0.00". Callers put "$" or "-$" in front, so a
// negative value never reaches this function.
QString money(double value)
{
    return FloatFormat::format(QStringLiteral("0.00"), value);
}
} // namespace

const QStringList& CostsGrid::headings()
{
    // The list is built on the first call, and the returned reference stays valid for the rest of
    // the program.
    static const QStringList names = {QStringLiteral("Item name"), QStringLiteral("Date"), QStringLiteral("Debit"),
                                      QStringLiteral("Credit")};
    return names;
}

QString CostsGrid::dateText(const QDate& day)
{
    return DateFormat::format(QStringLiteral("mmm d, yyyy"), day, DateFormat::Names::English);
}

QString CostsGrid::shownText(const QString& cell)
{
    // A 40-character text is drawn as its first 37 characters plus "...". Texts of 37 characters
    // or fewer are shown whole.
    return cell.size() > ShownLength ? cell.left(ShownLength) + QStringLiteral("...") : cell;
}

void CostsGrid::reset()
{
    m_width = Columns;
    // FreshRows + 1 rows: one row of headings above 100 empty entries, each Columns cells wide.
    m_rows = QList<QStringList>(FreshRows + 1, QStringList(Columns));
    m_rows[0] = headings();
}

CostsGrid::Loaded CostsGrid::load(const QString& path)
{
    // Resetting first means every return below leaves the fresh grid rather than the previous
    // project's rows, including the return for an unreadable file.
    reset();
    if (!QFileInfo::exists(path))
        return {};
    const std::optional<QStringList> lines = TextFile::readLines(path);
    if (!lines)
        return {false, QStringLiteral("Could not read ") + path};
    const GridText::Rows read = GridText::readRows(*lines, MaxRows, MaxColumns);
    m_rows = read.rows;
    m_width = read.width;
    // readRows gives no rows only when the file has no lines. One empty row then gives the
    // headings a place.
    if (m_rows.isEmpty())
        m_rows.append(QStringList(m_width));
    // The headings are the ledger's own: a file with fewer columns still gets all four.
    if (m_width < Columns) {
        // Files wider than four columns keep their extra columns; only narrower ones are padded.
        m_width = Columns;
        for (QStringList& row : m_rows)
            row.resize(Columns);
    }
    // Only the first four cells of row 0 are overwritten, so headings of extra columns read from
    // the file stay.
    for (int c = 0; c < Columns; ++c)
        m_rows[0][c] = headings().at(c);
    // Cuts still return ok true, because the grid did load. For example, 100005 lines give "5 rows
    // after row 100000 left out".
    QStringList left;
    if (read.cutRows > 0)
        left.append(QStringLiteral("%1 rows after row %2 left out").arg(read.cutRows).arg(MaxRows));
    if (read.cutColumns > 0)
        left.append(QStringLiteral("%1 rows cut to %2 cells").arg(read.cutColumns).arg(MaxColumns));
    if (left.isEmpty())
        return {};
    return {true, path + QStringLiteral(": ") + left.join(QStringLiteral("; "))};
}

QStringList CostsGrid::lines() const
{
    QStringList out;
    out.reserve(m_rows.size());
    for (const QStringList& row : m_rows)
        out.append(GridText::rowLine(row));
    return out;
}

SaveResult CostsGrid::save(const QString& path) const
{
    // Paths built as folder + "\" + name on Windows carried a doubled separator.
    const QString clean = QString(path).replace(QStringLiteral("//"), QStringLiteral("/"));
    return TextFile::writeLines(clean, lines());
}

QString CostsGrid::cell(int row, int column) const
{
    // Out-of-range positions read as an empty string, so callers may ask for any row or column.
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_width)
        return {};
    return m_rows.at(row).at(column);
}

void CostsGrid::setCell(int row, int column, const QString& text)
{
    // Writes to positions outside the grid are dropped without notice.
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_width)
        return;
    // One row is one line in the file: a line break typed or pasted into a cell stays a blank.
    QString cell = text;
    cell.replace(u'\r', u' ').replace(u'\n', u' ');
    m_rows[row][column] = cell;
}

void CostsGrid::insertRecord(int row, const QDate& day)
{
    // Keeps the new entry below the headings and no further down than one past the last row. Row 0
    // or -3 becomes 1, and a row past the end becomes rowCount().
    row = std::clamp(row, 1, rowCount());
    // The entry is m_width cells wide so that it lines up with the extra columns of a wider file.
    QStringList entry(m_width);
    entry[Name] = QStringLiteral("...");
    entry[Date] = dateText(day);
    entry[Debit] = QStringLiteral("$0.00");
    m_rows.insert(row, entry);
}

int CostsGrid::deleteRow(int row)
{
    if (row < 1 || row >= rowCount())
        return -1;
    m_rows.removeAt(row);
    // Deleting row 5 selects row 4; deleting row 1 selects row 1.
    return std::max(1, row - 1);
}

void CostsGrid::clearRow(int row)
{
    // Only the four ledger columns are cleared; extra columns of a wider file keep their text.
    for (int c = 0; c < Columns; ++c)
        setCell(row, c, QString());
}

double CostsGrid::amount(const QString& cell)
{
    // Only "$" is stripped, so " $1,250.00 " becomes "1,250.00" before it is parsed.
    const QString text = QString(cell).remove(u'$').trimmed();
    // Typed by the user: the locale's form ("1,250.00" here, "1.250,00" elsewhere) first.
    const std::optional<double> value = FloatFormat::parseTyped(text);
    // Text that does not parse, infinite or NaN values, and negative amounts all count as 0. A
    // stray "-5" or a typed note therefore never moves the balance.
    if (!value || !std::isfinite(*value) || *value < 0)
        return 0;
    return *value;
}

CostsGrid::Balance CostsGrid::balance() const
{
    Balance b;
    // Starts at row 1 so the headings are never counted.
    for (int r = 1; r < rowCount(); ++r) {
        b.debits += amount(cell(r, Debit));
        b.credits += amount(cell(r, Credit));
    }
    // Credits 20 and debits 11.25 give 8.75, shown as "$8.75". Credits 5 and debits 7.5 give -2.5,
    // which is shown as "-$2.50" by formatting the positive value.
    const double difference = b.credits - b.debits;
    const QString balanceText = difference >= 0 ? u'$' + money(difference) : QStringLiteral("-$") + money(-difference);
    b.caption = QStringLiteral("Credits: $") + money(b.credits) + QStringLiteral(" Debits: $") + money(b.debits) +
                QStringLiteral(" Balance: ") + balanceText;
    return b;
}

} // namespace dayloom

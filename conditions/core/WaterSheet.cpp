/*
 * Holds the statistics sheet as rows of Columns text cells, read from and written to comma-text
 * lines, and fills part of it from a water change history. Cells are addressed from 1. Reads
 * outside the sheet give empty text, and writes grow the sheet up to MaxRows and are dropped
 * beyond it. fill reuses WaterLog's percent, sum and daysBetween, so the sheet agrees with the
 * history view.
 */
#include "conditions/core/WaterSheet.h"

#include "conditions/core/ReportPages.h"

#include "foundation/CommaText.h"
#include "foundation/FloatFormat.h"
#include "platform/TextFile.h"

#include <QFileInfo>

using namespace foundation;
using namespace platform;

namespace conditions {

WaterSheet::WaterSheet()
{
    // A new sheet, and so also the sheet for a missing file, starts with 100 empty rows, so lines
    // writes at least that many.
    ensureRows(MinRows);
}

void WaterSheet::ensureRows(int rows)
{
    while (m_rows.size() < rows)
        m_rows.append(QStringList(Columns));
}

QString WaterSheet::cell(int column, int row) const
{
    if (column < 1 || column > Columns || row < 1 || row > m_rows.size())
        return {};
    return m_rows.at(row - 1).at(column - 1);
}

void WaterSheet::setCell(int column, int row, const QString& text)
{
    // Rows past the current size but within MaxRows are created on demand; any other address is
    // ignored without notice.
    if (column < 1 || column > Columns || row < 1 || row > MaxRows)
        return;
    ensureRows(row);
    m_rows[row - 1][column - 1] = text;
}

WaterSheet WaterSheet::fromLines(const QStringList& lines)
{
    WaterSheet sheet;
    // The sheet already has MinRows rows, so ensureRows only adds rows for longer files. Short
    // lines leave their remaining cells empty, and extra cells are dropped.
    const int rows = static_cast<int>(std::min<qsizetype>(lines.size(), MaxRows));
    sheet.ensureRows(rows);
    for (int row = 0; row < rows; ++row) {
        const QStringList cells = CommaText::split(lines.at(row));
        for (int column = 0; column < Columns && column < cells.size(); ++column)
            sheet.m_rows[row][column] = cells.at(column);
    }
    return sheet;
}

QStringList WaterSheet::lines() const
{
    QStringList out;
    out.reserve(m_rows.size());
    for (const QStringList& row : m_rows)
        out.append(CommaText::join(row));
    return out;
}

WaterSheet WaterSheet::load(const QString& fileName)
{
    if (!QFileInfo::exists(fileName))
        return {};
    return fromLines(TextFile::readLines(fileName).value_or(QStringList()));
}

SaveResult WaterSheet::save(const QString& fileName) const
{
    return TextFile::writeLines(fileName, lines());
}

void WaterSheet::fill(const QList<WaterChange>& changes, const WaterTank& tank)
{
    setCell(2, 2, QStringLiteral("Date"));
    setCell(3, 2, QStringLiteral("% Changed"));
    setCell(4, 2, tank.Unit);
    // At least rows 4 to 103 are cleared, so a history shorter than an earlier one leaves no stale
    // rows. Example: 3 changes fill rows 4 to 6 and clear rows 7 to 103.
    const int lastRow = std::max(103, static_cast<int>(changes.size()) + 3);
    ensureRows(std::min(lastRow, MaxRows));
    for (int row = 4; row <= lastRow; ++row)
        for (int column = 2; column <= 4; ++column)
            setCell(column, row, QString());
    // Changes that would land past MaxRows are not written.
    for (int b = 1; b <= changes.size() && b + 3 <= MaxRows; ++b) {
        const WaterChange& change = changes.at(b - 1);
        setCell(2, b + 3, ReportPages::historyDate(change.Key));
        setCell(3, b + 3, change.Value);
        setCell(4, b + 3,
                FloatFormat::format(QStringLiteral("0"), WaterLog::percent(change) * double(tank.Volume) / 100));
    }
    const int total = WaterLog::sum(changes);
    const int days = WaterLog::daysBetween(changes, 1, static_cast<int>(changes.size()));
    const QStringList titles{QStringLiteral("Tank Volume"), QStringLiteral("Water Changed"),
                             QStringLiteral("Turn over"),   QStringLiteral("Times Changed"),
                             QStringLiteral("Time Span"),   tank.Unit + QStringLiteral("/day")};
    for (int i = 0; i < titles.size(); ++i)
        setCell(7 + i, 2, titles.at(i));
    setCell(7, 3, QString::number(tank.Volume) + u' ' + tank.Unit);
    setCell(8, 3, QString::number(total) + u' ' + tank.Unit);
    // Turn over is the summed percentages divided by the volume, shown to one decimal; with a
    // volume of 0 the cell stays empty.
    setCell(9, 3,
            tank.Volume != 0 ? FloatFormat::format(QStringLiteral("0.0"), double(total) / tank.Volume) : QString());
    // Times Changed is one less than the number of changes and never below 0.
    setCell(10, 3, QString::number(std::max<qsizetype>(changes.size() - 1, 0)));
    setCell(11, 3, QString::number(days) + QStringLiteral(" days"));
    setCell(12, 3, days != 0 ? FloatFormat::format(QStringLiteral("0.00"), double(total) / days) : QString());
}

} // namespace conditions

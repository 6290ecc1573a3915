/*
 * Turns grid rows into comma-text lines and back. rowLine joins the cells one at a time, and
 * readRows splits lines within the limits and pads every row to the widest.
 */
#include "planner/core/GridText.h"

#include "foundation/CommaText.h"

#include <algorithm>

using namespace foundation;

namespace dayloom {

namespace GridText {

QString rowLine(const QStringList& cells)
{
    QStringList parts;
    parts.reserve(cells.size());
    for (const QString& cell : cells)
        parts.append(cell.isEmpty() ? QString() : CommaText::join({cell}));
    return parts.join(u',');
}

Rows readRows(const QStringList& lines, int maxRows, int maxColumns)
{
    Rows out;
    const qsizetype count = std::min<qsizetype>(lines.size(), maxRows);
    // 100005 lines with maxRows 100000 give cutRows 5.
    out.cutRows = int(lines.size() - count);
    out.rows.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        QString line = lines.at(i);
        if (i == 0)
            while (line.startsWith(QChar(0xFEFF)))
                line.remove(0, 1);
        QStringList cells = CommaText::split(line);
        if (cells.size() > maxColumns) {
            ++out.cutColumns;
            cells.resize(maxColumns);
        }
        // width starts at 1, so an empty line list still reports one column.
        out.width = std::max(out.width, int(cells.size()));
        out.rows.append(cells);
    }
    // Short rows are padded with empty cells up to the widest row.
    for (QStringList& row : out.rows)
        row.resize(out.width);
    return out;
}

} // namespace GridText

} // namespace dayloom

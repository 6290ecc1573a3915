/*
 * Draws the header and rows as a grid pixmap of cellWidth by 24 pixel cells, one pixel larger each
 * way so the last grid lines fit; for example 3 columns of 80 and 2 rows give 241 by 73.
 */
#include "platform/TablePicture.h"

#include <QPainter>

namespace platform {

QPixmap tablePicture(const QStringList& header, const QList<QStringList>& rows, int cellWidth)
{
    const QColor blue(204, 231, 255);
    const QColor headBlue(45, 127, 249);
    const int cellHeight = 24;
    QPixmap pixmap(cellWidth * header.size() + 1, cellHeight * (rows.size() + 1) + 1);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    QFont font = p.font();
    font.setPointSize(9);
    // Row -1 is the header, hence the (r + 1) offset; header.size() sets the column count, and a
    // shorter row's missing cells come out blank through value().
    for (int r = -1; r < rows.size(); ++r) {
        const QStringList& cells = r < 0 ? header : rows[r];
        for (int c = 0; c < header.size(); ++c) {
            const QRect box(c * cellWidth, (r + 1) * cellHeight, cellWidth, cellHeight);
            if (r < 0)
                p.fillRect(box, headBlue);
            else if (c == 0)
                p.fillRect(box, blue);
            p.setPen(QColor(200, 208, 216));
            p.drawRect(box);
            font.setBold(r < 0 || c == 0);
            p.setFont(font);
            p.setPen(r < 0 ? Qt::white : QColor(31, 41, 51));
            p.drawText(box, Qt::AlignCenter, cells.value(c));
        }
    }
    return pixmap;
}

} // namespace platform

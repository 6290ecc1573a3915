#include "GridPrinter.h"

#include "conditions/core/ReadingValue.h"
#include "conditions/core/ReadingsTable.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace {
QFont titleFont()
{
    QFont f(QStringLiteral("Times New Roman"), 18, QFont::Bold);
    f.setUnderline(true);
    return f;
}

// Scales the painter so a drawing of width x height dots fits the page.
void fitPage(QPainter& painter, QPrinter& printer, double width, double height)
{
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const double scale = std::min({1.0, page.width() / width, page.height() / height});
    painter.scale(scale, scale);
}
} // namespace

namespace GridPrinter {
bool printTable(QPrinter& printer, const QString& title, const ReadingsTable& table, const QList<int>& columnWidths,
                bool localeNumbers)
{
    printer.setResolution(600);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    QList<int> x;
    int next = 90;
    for (int c = 0; c < ReadingsTable::Columns; ++c) {
        x.append(next);
        next += int(columnWidths.value(c, 55) * 9.7);
    }
    fitPage(painter, printer, std::max(x.last() + 370, next), 450 + 150 * (ReadingsTable::Rows - 1) + 50);
    painter.setFont(titleFont());
    painter.drawText(QPoint(100, 100 + painter.fontMetrics().ascent()), title);
    QFont cellFont(QStringLiteral("Times New Roman"), 12);
    painter.setFont(cellFont);
    const int ascent = painter.fontMetrics().ascent();
    for (int r = 0; r < ReadingsTable::Rows; ++r) {
        for (int c = 0; c < ReadingsTable::Columns; ++c) {
            const QRect box(QPoint(x[c], 300 + 150 * r), QPoint(x[c] + 370, 450 + 150 * r));
            painter.setPen(QPen(Qt::black, 2));
            painter.fillRect(box, Qt::white);
            painter.drawRect(box);
            QString text = table.cell(c, r);
            if (localeNumbers && r > 0 && c > 0)
                text = ReadingValue::toDisplay(text);
            painter.drawText(QPoint(x[c] + 50, 320 + 150 * r + ascent), text.trimmed());
        }
    }
    return painter.end();
}

bool printLines(QPrinter& printer, const QString& title, const QStringList& lines)
{
    printer.setResolution(600);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setFont(titleFont());
    painter.drawText(QPoint(100, 100 + painter.fontMetrics().ascent()), title);
    painter.setFont(QFont(QStringLiteral("Times New Roman"), 13));
    const int ascent = painter.fontMetrics().ascent();
    // One page, as the window always printed it; long notes run off its end.
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(QPoint(150, 320 + 150 * i + ascent), lines.at(i));
    return painter.end();
}
} // namespace GridPrinter

/*
 * Draws the readings table and the notes text onto a printer at 600 dots per inch. printTable lays
 * out the columns from the on-screen widths, scales the page down if the table would not fit, and
 * draws one boxed cell per table entry. printLines wraps each notes line to the printable width
 * and splits the rows into pages with paginate. It then draws them, starting a new printer page
 * for each page after the first.
 */
#include "conditions/ui/GridPrinter.h"

#include "conditions/core/ReadingValue.h"
#include "conditions/core/ReadingsTable.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>

#include <algorithm>

namespace conditions {

namespace {
QFont titleFont()
{
    QFont f(QStringLiteral("Times New Roman"), 18, QFont::Bold);
    f.setUnderline(true);
    return f;
}

// Notes rows start lower on the first page to leave room for the title, and each row advances by
// NotesStep dots.
constexpr int NotesFirstTop = 320;
constexpr int NotesOtherTop = 100;
constexpr int NotesStep = 150;
constexpr int NotesLeft = 150;

// One printed line as the rows it takes at width dots.
QStringList wrapped(const QString& line, const QFont& font, QPaintDevice* device, qreal width)
{
    // A blank line is kept as one row so the gaps between paragraphs are printed.
    if (line.trimmed().isEmpty())
        return {line};
    QTextLayout layout(line, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList rows;
    layout.beginLayout();
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
        row.setLineWidth(width);
        rows.append(line.mid(row.textStart(), row.textLength()));
    }
    layout.endLayout();
    return rows;
}

int rowsFrom(int top, int pageHeight, int rowHeight)
{
    // Counts how many rows of NotesStep fit below top. For a 6000-dot page, top 320 and rows 130
    // high, that is (6000 - 320 - 130) / 150 + 1 = 38. At least one row is always allowed, so
    // every page takes a line.
    return std::max(1, (pageHeight - top - rowHeight) / NotesStep + 1);
}

// Scales the painter so a drawing of width x height dots fits the page.
void fitPage(QPainter& painter, QPrinter& printer, double width, double height)
{
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    // Capped at 1 so a small drawing is never enlarged; a 6000-dot-wide drawing on a 4800-dot page
    // is scaled by 0.8.
    const double scale = std::min({1.0, page.width() / width, page.height() / height});
    painter.scale(scale, scale);
}
} // namespace

namespace GridPrinter {
bool printTable(QPrinter& printer, const QString& title, const ReadingsTable& table, const QList<int>& columnWidths,
                bool localeNumbers)
{
    // Set before begin() so all coordinates below are in 600-dpi dots.
    printer.setResolution(600);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    QList<int> x;
    int next = 90;
    for (int c = 0; c < ReadingsTable::Columns; ++c) {
        x.append(next);
        // Each on-screen pixel becomes 9.7 dots. A column with no width given counts as 55, so it
        // advances 533 dots.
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
            // Only reading cells are converted to the locale's form; the title row and the day
            // column print as stored.
            if (localeNumbers && r > 0 && c > 0)
                text = ReadingValue::toDisplay(text);
            painter.drawText(QPoint(x[c] + 50, 320 + 150 * r + ascent), text.trimmed());
        }
    }
    return painter.end();
}

QList<QStringList> paginate(const QStringList& lines, int pageHeight, int rowHeight)
{
    // Starts with one empty page, so an empty list still yields one page, which printLines prints
    // with the title only.
    QList<QStringList> pages{{}};
    int room = rowsFrom(NotesFirstTop, pageHeight, rowHeight);
    for (const QString& line : lines) {
        if (pages.last().size() == room) {
            pages.append(QStringList());
            room = rowsFrom(NotesOtherTop, pageHeight, rowHeight);
        }
        pages.last().append(line);
    }
    return pages;
}

bool printLines(QPrinter& printer, const QString& title, const QStringList& lines)
{
    printer.setResolution(600);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    painter.setFont(titleFont());
    painter.drawText(QPoint(100, 100 + painter.fontMetrics().ascent()), title);
    const QFont body(QStringLiteral("Times New Roman"), 13);
    painter.setFont(body);
    const QFontMetrics metrics = painter.fontMetrics();
    QStringList rows;
    for (const QString& line : lines)
        rows += wrapped(line, body, &printer, page.width() - NotesLeft - 50);
    const QList<QStringList> pages = paginate(rows, page.height(), metrics.height());
    for (int p = 0; p < pages.size(); ++p) {
        if (p > 0 && !printer.newPage())
            return false;
        const int top = p == 0 ? NotesFirstTop : NotesOtherTop;
        for (int i = 0; i < pages[p].size(); ++i)
            painter.drawText(QPoint(NotesLeft, top + NotesStep * i + metrics.ascent()), pages[p][i]);
    }
    return painter.end();
}
} // namespace GridPrinter

} // namespace conditions

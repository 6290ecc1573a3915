/*
 * Prints plain text lines on index cards or sheets. layoutOf gives each paper's size, line pitch
 * and margins in inches. print turns these into device pixels using the printer's dpi, then fills
 * pages in a loop. Each page gets a title above a top rule, a page number below a bottom rule, and
 * as many body lines as fit between the rules. printTitled asks which paper to use, lets the user
 * choose a printer, prints, and reports the page count.
 */
#include "planner/ui/ListPrinter.h"

#include "platform/Dialogs.h"

#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

using namespace platform;

namespace dayloom {
namespace ListPrinter {

namespace {
struct Layout
{
    // Paper size in inches. linesPerInch sets the vertical pitch of the body lines.
    QSizeF inches;
    double linesPerInch;
    QMarginsF margins; // inches: left, top, right, bottom
};

Layout layoutOf(Paper paper)
{
    // Card is 3 x 5 inches at 5.5 lines per inch. Every other value gets the 8 x 11 sheet at 6
    // lines per inch.
    if (paper == Paper::Card)
        return {{3, 5}, 5.5, {0.2, 0.75, 0.25, 0.5}};
    return {{8, 11}, 6, {0.75, 0.75, 0.25, 1.0}};
}

void drawRule(QPainter& p, int y, int left, int right, int dpi)
{
    // The pen width grows with resolution: 600 dpi gives 600 / 72 = 8 pixels, and anything below
    // 72 dpi still gets 1.
    p.setPen(QPen(Qt::black, std::max(1, dpi / 72)));
    p.drawLine(left, y, right, y);
}
} // namespace

int print(QPrinter& printer, Paper paper, const QString& title, const QStringList& lines)
{
    const Layout layout = layoutOf(paper);
    // ExactMatch keeps the exact inch size instead of snapping to the nearest standard page.
    printer.setPageSize(QPageSize(layout.inches, QPageSize::Inch, QString(), QPageSize::ExactMatch));
    printer.setPageOrientation(QPageLayout::Portrait);
    // Full-page mode measures coordinates from the paper edge, so the margins are applied only
    // through area.
    printer.setFullPage(true);
    QPainter p;
    if (!p.begin(&printer))
        return 0;
    const int dpiX = printer.logicalDpiX();
    const int dpiY = printer.logicalDpiY();
    const QRect page = printer.pageLayout().fullRectPixels(printer.resolution());
    // For a sheet at 600 dpi, the page is 4800 x 6600 pixels and area spans (450, 450) to (4650,
    // 6000).
    const QRect area(
        QPoint(int(dpiX * layout.margins.left()), int(dpiY * layout.margins.top())),
        QPoint(page.width() - int(dpiX * layout.margins.right()), page.height() - int(dpiY * layout.margins.bottom())));
    // Line pitch in pixels: a sheet at 600 dpi gives 100, a card gives 109.
    const int lineHeight = int(dpiY / layout.linesPerInch);
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSize(16);
    QFont footFont(QStringLiteral("Arial"));
    footFont.setPointSize(8);
    QFont body(QStringLiteral("Arial"));
    body.setPointSize(10);

    int pages = 0;
    qsizetype next = 0;
    // do-while prints at least one page, so an empty list still gets a title, rules and "Page 1".
    do {
        if (pages > 0)
            printer.newPage();
        ++pages;
        // The top rule sits 1/18 inch above the text area, which is 33 pixels at 600 dpi.
        const int rule = area.top() - dpiY / 18;
        drawRule(p, rule, area.left(), area.right(), dpiY);
        p.setFont(titleFont);
        // The title box runs from the paper's top edge to just above the rule, with the text
        // sitting on its bottom.
        p.drawText(QRect(area.left(), 0, area.width(), rule - 2), Qt::AlignLeft | Qt::AlignBottom, title);
        drawRule(p, area.bottom(), area.left(), area.right(), dpiY);
        p.setFont(footFont);
        p.drawText(QRect(area.left(), area.bottom() + dpiY / 18, area.width(), dpiY / 3), Qt::AlignRight | Qt::AlignTop,
                   QStringLiteral("Page %1").arg(pages));
        p.setFont(body);
        const int textHeight = QFontMetrics(body, &printer).height();
        // A line is drawn only if its full font height fits above the bottom rule. next carries
        // over, so the following page resumes at the first undrawn line.
        for (int y = area.top(); next < lines.size() && y + textHeight <= area.bottom(); y += lineHeight, ++next) {
            QString line = lines.at(next);
            // Each tab becomes two spaces before drawing.
            line.replace(u'\t', QStringLiteral("  "));
            p.drawText(QRect(area.left(), y, area.width(), lineHeight), Qt::AlignLeft | Qt::AlignTop, line);
        }
    } while (next < lines.size());
    p.end();
    return pages;
}

void printTitled(const QString& title, const QStringList& lines, QWidget* parent)
{
    const Dialogs::Answer answer = Dialogs::instance().question(
        QString(),
        QStringLiteral("You are about to print ") + title + QStringLiteral(". Are your printing on index cards?"),
        true);
    // Any other answer, such as Cancel, ends without printing.
    if (answer != Dialogs::Yes && answer != Dialogs::No)
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (!Dialogs::instance().choosePrinter(printer))
        return;
    // Yes chooses the card, No the sheet.
    const int pages = print(printer, answer == Dialogs::Yes ? Paper::Card : Paper::Sheet, title, lines);
    Dialogs::instance().info(QString::number(pages) + QStringLiteral(" pages printed"));
}

} // namespace ListPrinter
} // namespace dayloom

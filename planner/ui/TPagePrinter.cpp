/*
 * Lays plain text out on a QPrinter's pages and prints it, or only counts the pages it would take.
 * printCard and printSheet pick the target through PrintTarget, and printOn sets the card or sheet
 * size and hands the split lines to PrintString, with drawHeader and drawFooter as the per-page
 * routines. PrintString turns inch margins into device pixels, keeps them inside the printable
 * area, wraps each line to the width and fills pages from the top down. A failure comes back as
 * zero pages with a message that printOn logs and may show; printCard puts the printer back on the
 * sheet size whenever it returns.
 */
#include "planner/ui/TPagePrinter.h"

#include "planner/core/PlannerLog.h"
#include "planner/core/WrappedList.h"
#include "platform/Dialogs.h"
#include "platform/TextFile.h"

#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <climits>
#include <cmath>

using namespace platform;

namespace dayloom {

namespace {
// Error texts that PrintString hands back through its error pointer, always alongside a result of
// 0.
const QString NoFont = QStringLiteral("PrintString: requires a valid aFont parameter!");
const QString NoArea =
    QStringLiteral("PrintString: the supplied margins are too large, there is no area to print left on the page.");

// Inches to device pixels at the given resolution, rounded to the nearest pixel: 0.75 in at 600
// dpi gives 450.
int px(double dpi, double inches)
{
    return int(std::lround(dpi * inches));
}

QFont arial(int points)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(points);
    return f;
}

// Becomes the custom QPageSize's name and appears in the log when the printer refuses that size.
QString paperName(TPagePrinter::Paper paper)
{
    return paper == TPagePrinter::Paper::Card ? QStringLiteral("Index card 3 x 5 in") : QStringLiteral("8 x 11 in");
}

// The line as it fits between the margins, broken like a wrapped list at the widest column
// count whose pieces all fit (found by halving; a large font on a card holds fewer than the
// usual 38). A word wider than the page stays whole.
QStringList fitToWidth(const QString& line, const QFontMetrics& metrics, int width)
{
    // A line that already fits is kept whole, with no search.
    if (metrics.horizontalAdvance(line) <= width)
        return {line};
    const auto fits = [&](const QStringList& pieces) {
        return std::all_of(pieces.begin(), pieces.end(),
                           [&](const QString& piece) { return metrics.horizontalAdvance(piece) <= width; });
    };
    // One column is the fallback when no larger count fits; the search keeps the largest count
    // whose pieces all fit, which assumes fewer columns never make a piece wider. For a
    // 100-character line, low 2 and high 99 give a first try of 50; if those pieces fit, low
    // becomes 51, otherwise high becomes 49.
    QStringList best = WrappedList::wrapLine(line, 1);
    qsizetype low = 2;
    qsizetype high = line.size() - 1;
    while (low <= high) {
        const qsizetype columns = low + (high - low) / 2;
        // A qsizetype column count can be larger than int on a very long line, so it is clamped
        // before the call.
        QStringList pieces = WrappedList::wrapLine(line, int(std::min<qsizetype>(columns, INT_MAX)));
        if (fits(pieces)) {
            best = std::move(pieces);
            low = columns + 1;
        } else {
            high = columns - 1;
        }
    }
    return best;
}

// Leaves the printer on the sheet however the print ends.
struct SheetAgain
{
    QPrinter& printer;
    // Holds only a reference to the printer; as a local in printCard it runs on every return path,
    // cancel and failure included.
    ~SheetAgain() { TPagePrinter::setPaper(printer, TPagePrinter::Paper::Sheet); }
};
} // namespace

// Values follow the field order of Params: lines per inch, then the left, right, top and bottom
// margins in inches. A card gets 5.5 lines per inch and a 0.2 in left margin; a sheet gets 6 lines
// per inch and a 1 in bottom margin.
const TPagePrinter::Params TPagePrinter::CardParams = {5.5, 0.2, 0.25, 0.75, 0.5};
const TPagePrinter::Params TPagePrinter::SheetParams = {6, 0.75, 0.25, 0.75, 1.0};

TPagePrinter::TPagePrinter(QPrinter& printer, PlannerLog& log) : m_printer(printer), m_log(log)
{
    // The printer starts on the sheet, the same size every print is returned to.
    usePaper(Paper::Sheet);
}

QFont TPagePrinter::listFont()
{
    return arial(10);
}

QFont TPagePrinter::dayFont()
{
    return arial(13);
}

bool TPagePrinter::setPaper(QPrinter& printer, Paper paper)
{
    // The card is 3 x 5 in, anything else 8 x 11 in, and both are portrait.
    const QSizeF inches = paper == Paper::Card ? QSizeF(3, 5) : QSizeF(8, 11);
    printer.setPageOrientation(QPageLayout::Portrait);
    // ExactMatch keeps the size as given instead of snapping it to a nearby standard size; the
    // result tells whether the printer accepted it.
    const bool taken = printer.setPageSize(QPageSize(inches, QPageSize::Inch, paperName(paper), QPageSize::ExactMatch));
    // In full-page mode coordinates start at the paper's corner, which PrintString relies on when
    // it subtracts the printer's minimum margins itself.
    printer.setFullPage(true);
    return taken;
}

void TPagePrinter::usePaper(Paper paper)
{
    // A printer that does not take the size keeps its own paper; the print still runs.
    if (!setPaper(m_printer, paper))
        m_log.error(QStringLiteral("the printer does not take the paper size ") + paperName(paper));
}

// The rule lies 1/18 in above the header area's bottom, which is the top margin, and the title's
// box ends 1/10 in above that bottom. The page number is not used.
void TPagePrinter::drawHeader(QPainter& painter, const QRect& area, int) const
{
    const int dpi = m_printer.logicalDpiY();
    const int bottom = area.bottom() + 1;
    // dpi / 72 is one point in pixels (600 dpi gives 8), never less than 1.
    painter.setPen(QPen(Qt::black, std::max(1, int(std::lround(dpi / 72.0)))));
    const int ruleY = bottom - dpi / 18;
    painter.drawLine(area.left(), ruleY, area.right(), ruleY);
    const QFont font = arial(16);
    painter.setFont(font);
    const QFontMetrics metrics(font, &m_printer);
    // At 600 dpi the rule sits 33 px above the bottom and the title ends 60 px above it, so there
    // are 27 px between text and rule.
    const int top = bottom - dpi / 10 - metrics.height();
    painter.drawText(QPoint(area.left(), top + metrics.ascent()), title);
}

void TPagePrinter::drawFooter(QPainter& painter, const QRect& area, int page) const
{
    const int dpi = m_printer.logicalDpiY();
    painter.setPen(QPen(Qt::black, std::max(1, int(std::lround(dpi / 72.0)))));
    painter.drawLine(area.left(), area.top(), area.right(), area.top());
    const QFont font = arial(8);
    painter.setFont(font);
    const QFontMetrics metrics(font, &m_printer);
    painter.drawText(QRect(area.left(), area.top() + dpi / 18, area.width(), metrics.height()),
                     Qt::AlignRight | Qt::AlignTop, QStringLiteral("Page %1").arg(page));
}

int TPagePrinter::PrintString(const QStringList& given, const QFont* font, const PageRoutine& header,
                              const PageRoutine& footer, bool measureOnly, const Params& params, QString* error)
{
    // Stores the reason only when the caller passed an error string, and makes the caller return 0
    // pages.
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return 0;
    };
    if (!font)
        return fail(NoFont);
    const int ppiX = m_printer.logicalDpiX();
    const int ppiY = m_printer.logicalDpiY();
    const QPageLayout layout = m_printer.pageLayout();
    // The whole paper in device pixels; with full-page mode its origin is the paper's corner.
    const QRect physical = layout.fullRectPixels(m_printer.resolution());
    // The unprintable edges the printer reports (none on a PDF).
    const QMarginsF minimum = layout.minimumMargins();
    // The minimum margins are treated as points and resolution / 72 turns them into pixels: 12 at
    // 600 dpi becomes 100 px.
    const double pointsToPx = m_printer.resolution() / 72.0;
    const int offX = int(minimum.left() * pointsToPx);
    const int offY = int(minimum.top() * pointsToPx);
    // pageW and pageH are the width and height between the unprintable edges.
    const int pageW = physical.width() - offX - int(minimum.right() * pointsToPx);
    const int pageH = physical.height() - offY - int(minimum.bottom() * pointsToPx);

    // Each margin is pulled inward to at least the unprintable edge. Left and top take the larger
    // value, right and bottom the smaller one. A card's 0.2 in left margin at 600 dpi is 120 px,
    // so an unprintable edge of 150 px moves the text to 150.
    const int left = std::max(px(ppiX, params.left), offX);
    const int top = std::max(px(ppiY, params.top), offY);
    const int right = std::min(physical.width() - px(ppiX, params.right), pageW + offX);
    const int bottom = std::min(physical.height() - px(ppiY, params.bottom), pageH + offY);
    // Margins that meet or cross leave no room for text.
    if (left >= right || top >= bottom)
        return fail(NoArea);
    // The header runs from the paper's top to the top margin and the footer from the bottom margin
    // to the paper's bottom, both as wide as the text column.
    const QRect headerArea(left, 0, right - left, top);
    const QRect footerArea(left, bottom, right - left, physical.height() - bottom);
    // The line pitch comes from lines per inch, not from the font: a card at 600 dpi gets 600 /
    // 5.5, about 109 px; it is never less than 1.
    const int lineHeight = std::max(1, int(std::lround(ppiY / params.linesPerInch)));
    const QFontMetrics metrics(*font, &m_printer);
    // The font's height, not the pitch, decides whether one more line still fits above the bottom
    // margin.
    const int textHeight = metrics.height();
    QStringList lines;
    for (QString line : given) {
        // Tabs become four spaces before measuring, so the width check sees the same text that is
        // drawn.
        line.replace(u'\t', QStringLiteral("    "));
        lines += fitToWidth(line, metrics, right - left);
    }

    QPainter painter;
    // When only measuring, no painter is begun and nothing reaches the printer, but the layout and
    // the page count come out the same.
    if (!measureOnly && !painter.begin(&m_printer))
        return fail(QStringLiteral("The printer could not start the print job."));
    int page = 1;
    qsizetype next = 0;
    // Each pass is one page: header, lines, footer, then either stop or request a new page. An
    // empty list still gives one page with header and footer.
    for (;;) {
        if (!measureOnly && header)
            header(painter, headerArea, page);
        if (!measureOnly)
            painter.setFont(*font);
        int y = top;
        const qsizetype first = next;
        // At least one line a page, so a tall font on a short card still ends.
        while (next < lines.size() && (y <= bottom - textHeight || next == first)) {
            if (!measureOnly) {
                // The box is one pitch high; TextDontClip still draws glyphs that are taller than
                // the box.
                painter.drawText(QRect(left, y, right - left, lineHeight),
                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, lines.at(next));
            }
            y += lineHeight;
            ++next;
        }
        if (!measureOnly && footer)
            footer(painter, footerArea, page);
        // The page just finished is already counted; a new page is requested only while lines
        // remain.
        if (next >= lines.size())
            break;
        ++page;
        // The open painter is ended before the failure is returned.
        if (!measureOnly && !m_printer.newPage()) {
            painter.end();
            return fail(QStringLiteral("The printer could not start a new page."));
        }
    }
    if (!measureOnly)
        painter.end();
    // The number of pages laid out, at least 1 on this path.
    return page;
}

// Uses the card or sheet parameters to match the paper. A failure is always logged and shown only
// when tellUser is set; otherwise the user is told the page count, together with the file name
// when the print went to a PDF.
int TPagePrinter::printOn(Paper paper, const QString& text, const QFont& font, bool tellUser, bool savedAsPdf)
{
    usePaper(paper);
    QString error;
    const PageRoutine header = [this](QPainter& p, const QRect& a, int n) { drawHeader(p, a, n); };
    const PageRoutine footer = [this](QPainter& p, const QRect& a, int n) { drawFooter(p, a, n); };
    const int pages = PrintString(TextFile::splitLines(text), &font, header, footer, false,
                                  paper == Paper::Card ? CardParams : SheetParams, &error);
    if (pages == 0) {
        m_log.error(QStringLiteral("print ") + title + QStringLiteral(": ") + error);
        if (tellUser)
            Dialogs::instance().error(error);
    } else if (tellUser && savedAsPdf) {
        Dialogs::instance().info(QString::number(pages) + QStringLiteral(" pages saved in ") +
                                 m_printer.outputFileName());
    } else if (tellUser) {
        Dialogs::instance().info(QString::number(pages) + QStringLiteral(" pages printed"));
    }
    return pages;
}

int TPagePrinter::printCard(const QString& aTitle, const QString& text, bool interactive, const QFont& font,
                            Target target)
{
    // Declared before the target restore, so it is destroyed after it: the target goes back to the
    // printer first, then the paper goes back to the sheet.
    SheetAgain restore{m_printer};
    const PrintTarget::Restore backToPrinter(m_printer);
    title = aTitle;
    // A non-interactive card skips the dialog and prints to the printer as it is set, without any
    // messages.
    if (interactive && !PrintTarget::choose(m_printer, target, aTitle))
        return 0;
    return printOn(Paper::Card, text, font, interactive, backToPrinter.savingPdf());
}

int TPagePrinter::printSheet(const QString& aTitle, const QString& text, const QFont& font, Target target)
{
    // No paper restore is needed here because the sheet is already the size every print goes back
    // to.
    const PrintTarget::Restore backToPrinter(m_printer);
    title = aTitle;
    if (!PrintTarget::choose(m_printer, target, aTitle))
        return 0;
    return printOn(Paper::Sheet, text, font, true, backToPrinter.savingPdf());
}

void TPagePrinter::printTitled(const QString& aTitle, const QString& text, Target target)
{
    const Dialogs::Answer answer = Dialogs::instance().question(
        QString(),
        QStringLiteral("You are about to print ") + aTitle + QStringLiteral(". Are your printing on index cards?"),
        true);
    // Any answer other than Yes or No, such as Cancel, prints nothing.
    if (answer == Dialogs::Yes)
        printCard(aTitle, text, true, listFont(), target);
    else if (answer == Dialogs::No)
        printSheet(aTitle, text, listFont(), target);
}

bool TPagePrinter::printerSetup()
{
    const bool chosen = Dialogs::instance().choosePrinter(m_printer);
    // The sheet size is applied again after the dialog whatever it returned, so the printer chosen
    // there is on the sheet.
    usePaper(Paper::Sheet);
    return chosen;
}

} // namespace dayloom

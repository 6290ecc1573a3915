#pragma once

#include "platform/ui/PrintTarget.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QFont;
class QPainter;
class QPrinter;

namespace dayloom {

class PlannerLog;

// Plain lists of text on paper: a title rule at the top of each page, "Page n" at the
// bottom, on a 3 x 5 inch index card or an 8 x 11 inch sheet. The printer is the window's
// for its whole run, so what "Printer Setup" chose holds for every print; it is left on the
// sheet after every print, a failed or cancelled card print included.
class TPagePrinter
{
public:
    enum class Paper
    {
        Card,
        Sheet
    };
    // Inches, and lines per inch.
    struct Params
    {
        double linesPerInch;
        double left;
        double right;
        double top;
        double bottom;
    };
    static const Params CardParams;
    static const Params SheetParams;

    // Draws in a page's header or footer area (device pixels); page counts from 1.
    using PageRoutine = std::function<void(QPainter& painter, const QRect& area, int page)>;

    // Problems (a paper size the printer refuses, a print that failed) go to log.
    TPagePrinter(QPrinter& printer, PlannerLog& log);

    QPrinter& printer() const { return m_printer; }
    // Shared by all prints; each print sets it before it starts.
    QString title;

    // Prints the lines (or only counts the pages) and returns the number of pages; 0 with
    // error set when the job could not run. A line wider than the space between the margins
    // is broken where it fits.
    int PrintString(const QStringList& given, const QFont* font, const PageRoutine& header, const PageRoutine& footer,
                    bool measureOnly, const Params& params, QString* error = nullptr);

    using Target = platform::PrintTarget::Kind;
    // interactive: the printer dialog (or the PDF file chooser) first and the page count
    // after. Returns the pages printed, 0 when cancelled or failed (and then says why when
    // interactive). A PDF is a one-off: the next print goes to the printer again.
    int printCard(const QString& title, const QString& text, bool interactive, const QFont& font,
                  Target target = Target::Printer);
    int printSheet(const QString& title, const QString& text, const QFont& font, Target target = Target::Printer);
    // Asks "You are about to print " + title + ". Are your printing on index cards?":
    // Yes a card, No a sheet, Cancel nothing.
    void printTitled(const QString& title, const QString& text, Target target = Target::Printer);
    // "Printer Setup": the printer dialog, kept for the prints that follow.
    bool printerSetup();

    // False when the printer does not take the size; it keeps its own paper then.
    static bool setPaper(QPrinter& printer, Paper paper);
    static QFont listFont(); // titled lists
    static QFont dayFont();  // day pages and the midnight print

    void drawHeader(QPainter& painter, const QRect& area, int page) const;
    void drawFooter(QPainter& painter, const QRect& area, int page) const;

private:
    void usePaper(Paper paper);
    // savedAsPdf: the user chose a PDF file for this print, and is told where it went.
    int printOn(Paper paper, const QString& text, const QFont& font, bool tellUser, bool savedAsPdf);

    QPrinter& m_printer;
    PlannerLog& m_log;
};

} // namespace dayloom

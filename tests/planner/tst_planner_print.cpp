/*
 * Qt tests of how the planner prints lists and day pages: wrapping at card width, page counts on
 * cards and sheets, refusal of bad input, restoring the paper after a cancel or failure, the
 * index-card question, the PDF fallback with no printer, and the midnight print. Most tests build
 * a TPagePrinter over a high-resolution PDF QPrinter through toPdf; the window tests point the
 * window's own printer at a PDF file. Results are read back from the PDF's page sizes and from
 * what the fixture's dialogs object recorded: messages, questions, printer dialogs and queued
 * answers. Each test starts from a home reset to a fixed morning and ends with the window closed.
 */
#include "planner/core/WrappedList.h"
#include "planner/ui/ItemEdit.h"
#include "planner/ui/TForm1.h"
#include "planner/ui/TMyEdit.h"
#include "planner/ui/TPagePrinter.h"
#include "platform/Dialogs.h"
#include "tests/planner/PlannerWindowFixture.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace dayloom;
using namespace platform;

namespace {
QList<QSizeF> pdfPages(const QString& path)
{
    return TestFiles::pdfPageSizes(path);
}

// Joins stem plus 1 through count with CRLF, so numbered(3, "x") gives "x1\r\nx2\r\nx3"; a count
// of 0 gives an empty string.
QString numbered(int count, const QString& stem)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(stem + QString::number(i));
    return lines.join("\r\n");
}

// PDF page sizes are in points, 72 per inch: 3 x 72 = 216 and 5 x 72 = 360.
const QSizeF CardPoints(216, 360);  // 3 x 5 inches
const QSizeF SheetPoints(576, 792); // 8 x 11 inches
} // namespace

class TestPlannerPrint : public QObject, public PlannerWindowFixture
{
    Q_OBJECT

    QTemporaryDir m_out;
    // Kept as a member so the printer behind the returned TPagePrinter lives through the whole
    // test and paperInches can read it afterwards.
    std::unique_ptr<QPrinter> m_printer;
    QString m_pdf;
    PlannerLog m_log;

    TPagePrinter toPdf()
    {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_pdf = m_out.filePath("print.pdf");
        // The temporary folder outlives single tests, so an older PDF is removed first; the
        // QFile::exists checks then show whether this print wrote anything.
        QFile::remove(m_pdf);
        m_printer->setOutputFileName(m_pdf);
        return TPagePrinter(*m_printer, m_log);
    }
    // Tests use this to check that the paper is back to the 8 x 11 sheet after a card print, a
    // cancel or a failure.
    QSizeF paperInches() const { return m_printer->pageLayout().pageSize().size(QPageSize::Inch); }

private slots:
    void initTestCase() { prepareApplication(); }
    // A fixed clock makes the day titles predictable, including the next-day title reached by
    // midnightCheck.
    void init() { resetHome(QDateTime(QDate(2024, 5, 8), QTime(9, 0))); }
    void cleanup() { closeWindow(); }

    void wrapLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("pieces");
        // clang-format off
        QTest::newRow("short")      << "Feed the fish" << QStringList{"Feed the fish"};
        // The wrap width is 38 columns, so a line of exactly 38 stays whole.
        QTest::newRow("exactly 38") << QString(38, 'x') << QStringList{QString(38, 'x')};
        // "A rather long line that has to break " is 37 characters with its trailing space; adding
        // "on" would make 39, so the break comes before it and the space stays on the first piece.
        QTest::newRow("at a space") << "A rather long line that has to break on a card somewhere"
                                    << QStringList{"A rather long line that has to break ", "on a card somewhere"};
        // "Ring the twenty-four-hour pet-supply-" is 37 characters; "store-" would reach 43, so
        // the break comes after the hyphen, which stays on the first piece.
        QTest::newRow("at a hyphen") << "Ring the twenty-four-hour pet-supply-store-hotline now"
                                     << QStringList{"Ring the twenty-four-hour pet-supply-", "store-hotline now"};
        QTest::newRow("at a tab")   << "May-08-2024 We\tItem with a long tail of words"
                                    << QStringList{"May-08-2024 We\tItem with a long tail ", "of words"};
        // A 45-character word gets a piece of its own, over the width and not cut; the check in
        // wrapLine allows this for pieces with no inner space.
        QTest::newRow("long word")  << "see " + QString(45, 'w') + " end"
                                    << QStringList{"see ", QString(45, 'w') + " ", "end"};
        QTest::newRow("only a long word") << QString(45, 'w') << QStringList{QString(45, 'w')};
        // clang-format on
    }
    void wrapLine()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, pieces);
        const QStringList got = WrappedList::wrapLine(line);
        QCOMPARE(got, pieces);
        // Each piece either fits in Columns or is one word that cannot be broken.
        for (const QString& p : got)
            QVERIFY(p.size() <= WrappedList::Columns || !p.trimmed().contains(u' '));
    }

    void wrapNumbersAndJoins()
    {
        // Numbering puts the item's index and a space before its first piece, and unnumbered items
        // still get the leading space. Pieces are joined with CRLF, and a continuation piece such
        // as "on a card somewhere" gets no prefix.
        QCOMPARE(WrappedList::wrap({"Feed the fish", "Water"}, true), QString("1 Feed the fish\r\n2 Water"));
        QCOMPARE(WrappedList::wrap({"Feed the fish", "Water"}, false), QString(" Feed the fish\r\n Water"));
        QCOMPARE(WrappedList::wrap({"A rather long line that has to break on a card somewhere"}, true),
                 QString("1 A rather long line that has to break \r\non a card somewhere"));
    }

    void cardAndSheetGeometry_data()
    {
        QTest::addColumn<bool>("card");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("pages");
        // a card holds 3.75 printed inches at 5.5 lines per inch, a sheet 9.25 at 6
        QTest::newRow("card, 100 lines") << true << 100 << 5;
        QTest::newRow("card, 20 lines") << true << 20 << 1;
        QTest::newRow("card, 21 lines") << true << 21 << 2;
        QTest::newRow("card, empty") << true << 0 << 1;
        QTest::newRow("sheet, 100 lines") << false << 100 << 2;
        QTest::newRow("sheet, 5000 lines") << false << 5000 << 91;
    }
    void cardAndSheetGeometry()
    {
        QFETCH(bool, card);
        QFETCH(int, lines);
        QFETCH(int, pages);
        TPagePrinter printer = toPdf();
        // Accepts the single printer dialog that printCard or printSheet opens.
        m_dialogs->queuePrinter(true);
        const QString text = lines ? numbered(lines, "May-08-2024 We\tItem ") : QString();
        if (card)
            QCOMPARE(printer.printCard("'Work>Upcoming Items'", text, true, TPagePrinter::listFont()), pages);
        else
            QCOMPARE(printer.printSheet("'Work>Upcoming Items'", text, TPagePrinter::listFont()), pages);
        QCOMPARE(pdfPages(m_pdf), QList<QSizeF>(pages, card ? CardPoints : SheetPoints));
        QCOMPARE(m_dialogs->messages.size(), 1);
        QCOMPARE(m_dialogs->messages[0].text, QString::number(pages) + " pages printed");
        // Even after a card print the printer is left set to the sheet.
        QCOMPARE(paperInches(), QSizeF(8, 11)); // back on the sheet
    }

    void measureOnlyCountsWithoutPrinting()
    {
        TPagePrinter printer = toPdf();
        TPagePrinter::setPaper(*m_printer, TPagePrinter::Paper::Card);
        const QFont font = TPagePrinter::listFont();
        QString error;
        // With this flag true, PrintString returns the page count (100 lines at 20 per card gives
        // 5) and the PDF is never created.
        QCOMPARE(printer.PrintString(numbered(100, "x").split("\r\n"), &font, {}, {}, true, TPagePrinter::CardParams,
                                     &error),
                 5);
        QVERIFY(!QFile::exists(m_pdf));
    }

    // A line wider than the space between the margins is broken where it fits, never cut at
    // the paper's edge: twenty card lines of 38 characters fill one card in the list font and
    // two in the larger day font.
    void linesFitBetweenTheMargins_data()
    {
        QTest::addColumn<bool>("card");
        QTest::addColumn<bool>("dayFont");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("pages");
        // Twenty of these fill exactly one card in the list font; in the wider day font each line
        // breaks, doubling the lines to two cards.
        const QString cardLine = "Water the plants and feed the fish now";                           // 38 characters
        const QString sheetLine = QString("Order salt, filter floss and a new heater ").repeated(2); // 84
        // clang-format off
        QTest::newRow("card, list font")  << true  << false << cardLine  << 1;
        QTest::newRow("card, day font")   << true  << true  << cardLine  << 2;
        QTest::newRow("sheet, list font") << false << false << sheetLine << 1;
        // Each line is 336 characters and breaks into several printed lines, so 50 of them spread
        // over 3 sheets where the 84-character line needs 1.
        QTest::newRow("sheet, long line") << false << false << sheetLine.repeated(4) << 3;
        // clang-format on
    }

    void linesFitBetweenTheMargins()
    {
        QFETCH(bool, card);
        QFETCH(bool, dayFont);
        QFETCH(QString, line);
        QFETCH(int, pages);
        TPagePrinter printer = toPdf();
        TPagePrinter::setPaper(*m_printer, card ? TPagePrinter::Paper::Card : TPagePrinter::Paper::Sheet);
        const QFont font = dayFont ? TPagePrinter::dayFont() : TPagePrinter::listFont();
        // Twenty lines are one card's worth, and fifty stay under a sheet's 55.
        const QStringList lines(card ? 20 : 50, line);
        QCOMPARE(printer.PrintString(lines, &font, {}, {}, true,
                                     card ? TPagePrinter::CardParams : TPagePrinter::SheetParams),
                 pages);
    }

    void printStringRefusesBadInput()
    {
        TPagePrinter printer = toPdf();
        QString error;
        QCOMPARE(printer.PrintString({"a"}, nullptr, {}, {}, false, TPagePrinter::SheetParams, &error), 0);
        QCOMPARE(error, QString("PrintString: requires a valid aFont parameter!"));
        const QFont font = TPagePrinter::listFont();
        // Margins that leave no printable area are refused with 0 and an error text.
        QCOMPARE(printer.PrintString({"a"}, &font, {}, {}, false, {6, 4.5, 4.5, 1, 1}, &error), 0);
        QCOMPARE(
            error,
            QString("PrintString: the supplied margins are too large, there is no area to print left on the page."));
        // Neither refusal opens the output, so no file is written.
        QVERIFY(!QFile::exists(m_pdf));
    }

    void cardPaperComesBackAfterCancelOrFailure()
    {
        TPagePrinter printer = toPdf();
        // A cancelled printer dialog returns 0, shows no message and writes nothing, yet the paper
        // still goes back to the sheet.
        m_dialogs->queuePrinter(false);
        QCOMPARE(printer.printCard("'t'", "one", true, TPagePrinter::listFont()), 0);
        QCOMPARE(paperInches(), QSizeF(8, 11));
        QVERIFY(m_dialogs->messages.isEmpty());
        QVERIFY(!QFile::exists(m_pdf));

        // The dialog is accepted but the output path cannot be written: the print fails with a
        // single error message, and the paper is restored all the same.
        m_printer->setOutputFileName(m_out.filePath("no/such/folder/print.pdf"));
        m_dialogs->queuePrinter(true);
        QCOMPARE(printer.printCard("'t'", "one", true, TPagePrinter::listFont()), 0);
        QCOMPARE(paperInches(), QSizeF(8, 11));
        QCOMPARE(m_dialogs->messages.size(), 1);
        QCOMPARE(m_dialogs->messages[0].kind, Dialogs::Error);
    }

    void titledPrintAsksForThePaper_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("pdfPageCount");
        QTest::addColumn<QSizeF>("paper");
        // Yes prints on a card and No on a sheet. Cancel prints nothing and asks for no printer,
        // so printersAsked matches the page count: 1, 1 or 0.
        QTest::newRow("cards") << int(Dialogs::Yes) << 1 << CardPoints;
        QTest::newRow("sheet") << int(Dialogs::No) << 1 << SheetPoints;
        QTest::newRow("cancel") << int(Dialogs::Cancel) << 0 << QSizeF();
    }
    void titledPrintAsksForThePaper()
    {
        QFETCH(int, answer);
        QFETCH(int, pdfPageCount);
        QFETCH(QSizeF, paper);
        TPagePrinter printer = toPdf();
        m_dialogs->queueAnswer(Dialogs::Answer(answer));
        m_dialogs->queuePrinter(true);
        printer.printTitled("'Work>Past Due Items'", "one\r\ntwo");
        QCOMPARE(m_dialogs->questions,
                 QStringList{"You are about to print 'Work>Past Due Items'. Are your printing on index cards?"});
        QCOMPARE(pdfPages(m_pdf), QList<QSizeF>(pdfPageCount, paper));
        QCOMPARE(m_dialogs->printersAsked, pdfPageCount);
    }

    void dayPagePrintsOnACard()
    {
        TForm1& form = startWindow();
        // The window's own printer is pointed at a PDF, so the normal menu print path runs without
        // a real printer.
        QPrinter& printer = form.pagePrinter().printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = m_out.filePath("day.pdf");
        printer.setOutputFileName(pdf);
        TMyEdit* page = PlannerDays::generalPage(form, QDate(2024, 5, 8));
        QVERIFY(page);
        page->memo1()->setPlainText("Feed the fish\nA rather long line that has to break on a card somewhere");
        // The number prefixes follow the memo's own setting, so the expected text is built from
        // it.
        const bool numbers = page->memo1()->showNumbers();
        const QString first = numbers ? "1 " : " ";
        const QString second = numbers ? "2 " : " ";
        QCOMPARE(page->printText(TMyEdit::PrintWhat::Category),
                 first + "Feed the fish\r\n" + second + "A rather long line that has to break \r\non a card somewhere");
        m_dialogs->queuePrinter(true);
        page->print(TMyEdit::PrintWhat::Category);
        QCOMPARE(pdfPages(pdf), QList<QSizeF>{CardPoints});
        // The day page's print title comes from its date.
        QCOMPARE(form.pagePrinter().title, QString("Wednesday May 8"));
        QCOMPARE(m_dialogs->messages.size(), 1);
        QCOMPARE(m_dialogs->messages[0].text, QString("1 pages printed"));
        QCOMPARE(printer.pageLayout().pageSize().size(QPageSize::Inch), QSizeF(8, 11));
        // A copy to look at (rendered to PNG) when asked for.
        if (const QString keep = qEnvironmentVariable("PLANNER_PRINT_SAMPLE"); !keep.isEmpty())
            QFile::copy(pdf, keep);
    }

    // With no printer installed a print offers a PDF; "Save as PDF…" asks for the file at
    // once. The PDF keeps the card's size and the window's printer prints again afterwards.
    void dayPageGoesToAPdfWithoutAPrinter_data()
    {
        QTest::addColumn<bool>("saveAsPdf");
        QTest::addColumn<int>("answer"); // to "No printer is installed..."
        QTest::addColumn<bool>("written");
        QTest::newRow("print, PDF taken") << false << int(Dialogs::Yes) << true;
        QTest::newRow("print, PDF refused") << false << int(Dialogs::No) << false;
        QTest::newRow("save as PDF") << true << -1 << true;
    }
    void dayPageGoesToAPdfWithoutAPrinter()
    {
        QFETCH(bool, saveAsPdf);
        QFETCH(int, answer);
        QFETCH(bool, written);
        // Only a print to the printer is skipped where a printer exists, since it would reach that
        // printer; Save as PDF never touches it.
        if (!saveAsPdf && PrintTarget::printerInstalled())
            QSKIP("a printer is installed here; nothing is printed on it by a test");
        TForm1& form = startWindow();
        QPrinter& printer = form.pagePrinter().printer();
        // The window's printer starts with no output file; the end of the test checks that it is
        // left that way.
        QVERIFY(printer.outputFileName().isEmpty());
        TMyEdit* page = PlannerDays::generalPage(form, QDate(2024, 5, 8));
        page->memo1()->setPlainText("Feed the fish");
        const QString folder = m_out.filePath(QTest::currentDataTag());
        QVERIFY(QDir().mkpath(folder));
        // An answer of -1 means no question is expected, so nothing is queued.
        if (answer >= 0)
            m_dialogs->queueAnswer(Dialogs::Answer(answer));
        // The file chooser's answer has no suffix; ".pdf" is appended to it.
        m_dialogs->queueFileName(folder + "/Wednesday May 8"); // the suffix is added
        page->print(TMyEdit::PrintWhat::Day, saveAsPdf ? PrintTarget::Pdf : PrintTarget::Printer);
        const QString pdf = folder + "/Wednesday May 8.pdf";
        QCOMPARE(m_dialogs->questions, saveAsPdf ? QStringList() : QStringList{PrintTarget::noPrinterQuestion()});
        QCOMPARE(m_dialogs->printersAsked, 0);
        if (!written) {
            QVERIFY(!QFile::exists(pdf));
            QVERIFY(m_dialogs->messages.isEmpty());
        } else {
            QCOMPARE(pdfPages(pdf), QList<QSizeF>{CardPoints});
            QCOMPARE(m_dialogs->messages.size(), 1);
            QCOMPARE(m_dialogs->messages[0].text, "1 pages saved in " + pdf);
            // The next file chooser starts where this one ended.
            QCOMPARE(QDir(PrintTarget::lastFolder()).canonicalPath(), QDir(folder).canonicalPath());
        }
        // With the output file cleared, the window's printer prints to paper again on the next
        // print.
        QVERIFY(printer.outputFileName().isEmpty());
        QCOMPARE(printer.pageLayout().pageSize().size(QPageSize::Inch), QSizeF(8, 11));
    }

    void midnightPrintAsksNothing()
    {
        TForm1& form = startWindow();
        // With automatic printing on, the day change prints the new day on a card with no dialog
        // and no message.
        form.context().config().autoPrint = true;
        QPrinter& printer = form.pagePrinter().printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = m_out.filePath("midnight.pdf");
        printer.setOutputFileName(pdf);
        // Moving the clock one day forward makes midnightCheck see a new day.
        m_clock->set(m_clock->now().addDays(1));
        form.midnightCheck();
        QCOMPARE(pdfPages(pdf), QList<QSizeF>{CardPoints});
        QCOMPARE(form.pagePrinter().title, QString("Thursday May 9"));
        QCOMPARE(m_dialogs->printersAsked, 0);
        QVERIFY(m_dialogs->messages.isEmpty());
    }
};

QTEST_MAIN(TestPlannerPrint)
#include "tst_planner_print.moc"

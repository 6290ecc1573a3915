/*
 * Drives the converter and printable-forms tool windows through their widgets, found by object
 * name, and checks what they show, convert, print and report. Each test builds its window afresh.
 * Dialogs go through a ScopedScriptedDialogs made in init and dropped in cleanup, so queued
 * answers, recorded messages and printer requests belong to one test only. Widget lookups go
 * through child, which ends the run when a name is absent. Printing tests write into one temporary
 * folder kept for the whole run, and the last test starts the main window on a copied install to
 * reach both windows from its Tools menu.
 */
#include "host/core/PrintableForms.h"
#include "host/ui/MainMenus.h"
#include "host/ui/TForm_Convert.h"
#include "host/ui/TfrmMain.h"
#include "host/ui/TfrmPrintable.h"
#include "platform/Dialogs.h"
#include "platform/ui/PrintTarget.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/Screenshot.h"
#include "tests/support/StagedInstall.h"
#include "tests/support/TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace platform;
using namespace tidewell;

class TestToolWindows : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Recreated for every test by init; tests queue answers on it before clicking and afterwards
    // read the messages, questions and printer requests it holds.
    std::unique_ptr<ScopedScriptedDialogs> m_dialogs;

    template <typename T> static T* child(QWidget& w, const QString& name)
    {
        // findChild searches recursively, so a widget on any page of the window is found by its
        // object name alone.
        T* c = w.findChild<T*>(name);
        // qFatal ends the whole run instead of returning null, so callers dereference the result
        // without checks.
        if (!c)
            qFatal("no child %s", qPrintable(name));
        return c;
    }

    static QString shownPage(QWidget& w)
    {
        // Pages carry their caption as a dynamic property; the caption of whichever page the stack
        // shows is what the tests compare with list entries.
        return child<QStackedWidget>(w, "PageControl")->currentWidget()->property("caption").toString();
    }

    static void choose(QWidget& w, const QString& item)
    {
        auto* list = child<QListWidget>(w, "Department");
        // Selecting an entry of the Department list is what switches the shown page; the text must
        // match the entry exactly.
        list->setCurrentItem(list->findItems(item, Qt::MatchExactly).value(0));
    }

private slots:
    // With SCREENSHOT_DIR set: the window at its own size and at 1400 x 900, to look at.
    static void keepShots(QWidget& window, const QString& name)
    {
        // Nothing is saved or resized unless screenshots are wanted; the resize comes after the
        // first shot so that shot keeps the window's own size.
        if (!Screenshot::wanted())
            return;
        QVERIFY(Screenshot::save(window, name + ".png"));
        window.resize(1400, 900);
        QVERIFY(Screenshot::save(window, name + "-1400.png"));
    }

    // A fresh scripted-dialogs scope per test keeps queued answers and recorded messages from
    // carrying over to the next test.
    void init() { m_dialogs = std::make_unique<ScopedScriptedDialogs>(); }
    void cleanup() { m_dialogs.reset(); }

    void convertOpensOnTemperature()
    {
        TForm_Convert form;
        form.show();
        // QTRY_COMPARE runs the event loop while it retries, so the caption may be set after
        // show() returns.
        QTRY_COMPARE(child<QLabel>(form, "lblParam")->text(), QString("Convert 'Temperature'"));
        QCOMPARE(shownPage(form), QString("Temperature"));
        // Each field starts with its value in its own decimals.
        QCOMPARE(form.field("Celsius")->text(), QString("0"));
        QCOMPARE(form.field("Farenheit")->text(), QString("32"));
        // These starting values agree with the conversions checked below: 0 C is 32 F and 1.0251
        // SG is 35.0 ppt.
        QCOMPARE(form.field("SalinitySG")->text(), QString("1.0251"));
        QCOMPARE(form.field("SalinityPPM")->text(), QString("35.0"));
        QCOMPARE(form.field("Alkalinityppm")->text(), QString("0.00"));
        QCOMPARE(form.field("no3mgl")->text(), QString("0.000"));
        keepShots(form, "convert");
    }

    void convertButtonsWorkBothWays_data()
    {
        // Each row types into one field of a page, clicks the button from that field to another
        // and expects the other field's text in that field's own decimals.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // clang-format off
        QTest::newRow("35 ppt")      << "Salinity"    << "SalinityPPM"    << "SalinitySG"    << "35"     << "1.0251";
        QTest::newRow("1.0251 SG")   << "Salinity"    << "SalinitySG"     << "SalinityPPM"   << "1.0251" << "35.0";
        // -40 is where both scales meet, so the same figure comes back.
        QTest::newRow("-40 C")       << "Temperature" << "Celsius"        << "Farenheit"     << "-40"    << "-40";
        QTest::newRow("212 F")       << "Temperature" << "Farenheit"      << "Celsius"       << "212"    << "100";
        QTest::newRow("7 dKH")       << "Alkalinity"  << "AlalinitydKH"   << "Alkalinityppm" << "7"      << "125.30";
        QTest::newRow("1 mEq/L")     << "Alkalinity"  << "Alkalinitymeql" << "AlkalinitymgL" << "1"      << "50.000";
        QTest::newRow("1 ppm N")     << "Nitrogen"    << "nppm"           << "numl"          << "1"      << "71.429";
        // The comma is read as a decimal point, so 14,551 converts like 14.551.
        QTest::newRow("comma typed") << "Nitrogen"    << "no3mgl"         << "no2mgl"        << "14,551" << "1.000";
        // clang-format on
    }

    void convertButtonsWorkBothWays()
    {
        QFETCH(QString, page);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        TForm_Convert form;
        form.show();
        choose(form, page);
        QCOMPARE(shownPage(form), page);
        form.field(from)->setText(typed);
        // Buttons are named btn<from>_<to>, for example btnSalinityPPM_SalinitySG for the first
        // row.
        QTest::mouseClick(child<QToolButton>(form, "btn" + from + "_" + to), Qt::LeftButton);
        QCOMPARE(form.field(to)->text(), shown);
        // A good conversion shows no message at all.
        QVERIFY(m_dialogs->messages.isEmpty());
    }

    void convertRefusesWordsAndHugeNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // A word and a number beyond the range of a double are the two refusals checked.
        QTest::newRow("letters") << "twelve"
                                 << "\"twelve\" is not a number.";
        QTest::newRow("huge") << "1e999"
                              << "The number is too large to convert.";
    }

    void convertRefusesWordsAndHugeNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TForm_Convert form;
        form.show();
        choose(form, "Alkalinity");
        form.field("AlalinitydKH")->setText(typed);
        QTest::mouseClick(child<QToolButton>(form, "btnAlalinitydKH_Alkalinityppm"), Qt::LeftButton);
        // The target keeps its starting 0.00, so a refused value writes nothing there.
        QCOMPARE(form.field("Alkalinityppm")->text(), QString("0.00"));
        // Exactly one message per refusal, compared with its full text.
        QCOMPARE(m_dialogs->messages.size(), 1);
        QCOMPARE(m_dialogs->messages.first().text, message);
        // What was typed stays for the user to correct.
        QCOMPARE(form.field("AlalinitydKH")->text(), typed);
    }

    void convertFieldShowsItsDecimalsAfterTyping()
    {
        TForm_Convert form;
        form.show();
        choose(form, "Salinity");
        QLineEdit* ppt = form.field("SalinityPPM");
        ppt->setFocus();
        ppt->setText("33,25");
        // editingFinished is emitted by hand to run the reformat; 33,25 is read with its comma and
        // shown with the field's one decimal as 33.3.
        emit ppt->editingFinished();
        QCOMPARE(ppt->text(), QString("33.3"));
        // Text that is not a number is left exactly as typed, neither cleared nor replaced.
        ppt->setText("salt");
        emit ppt->editingFinished();
        QCOMPARE(ppt->text(), QString("salt"));
    }

    void convertPagesAndTexts()
    {
        TForm_Convert form;
        form.show();
        choose(form, "Salinity");
        QCOMPARE(child<QLabel>(form, "lblParam")->text(), QString("Convert 'Salinity'"));
        QWidget* salinity = child<QWidget>(form, "pageSalinity");
        // A null pixmap would mean the chart image was not loaded.
        QVERIFY(!child<QLabel>(*salinity, "imgChart")->pixmap().isNull());
        // The note is compared exactly, trailing space included.
        QCOMPARE(child<QLabel>(*salinity, "lblNote")->text(),
                 QString("Specific Gravity needs to be temperature corrected. Natural seawater has a value of 35 "
                         "ppt (1.0251) "));
        // Only the end of the steps text is pinned, so earlier steps can change without touching
        // this test.
        QVERIFY(child<QLabel>(*salinity, "lblSteps")
                    ->text()
                    .endsWith("\n\n* Chart is based on hydrometers calibrated to  77 Fareheit"));
        choose(form, "Alkalinity");
        QWidget* alkalinity = child<QWidget>(form, "pageAlkalinity");
        QVERIFY(!child<QLabel>(*alkalinity, "imgChart")->pixmap().isNull());
        QVERIFY(child<QLabel>(*alkalinity, "lblSteps")
                    ->text()
                    .endsWith("4. Multiply the starting value by the "
                              "intersecting value"));
        QCOMPARE(shownPage(form), QString("Alkalinity"));
        // A right click on the alkalinity page goes back to the first page.
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5), alkalinity->mapToGlobal(QPoint(5, 5)));
        // The event goes straight to the page widget, no real mouse involved; the caption label
        // follows the page back.
        QApplication::sendEvent(alkalinity, &rightClick);
        QCOMPARE(shownPage(form), QString("Temperature"));
        QCOMPARE(child<QLabel>(form, "lblParam")->text(), QString("Convert 'Temperature'"));
    }

    // An empty field is no value: no result and no message, not a conversion of 0.
    void convertEmptyFieldIsNoValue()
    {
        TForm_Convert form;
        form.show();
        choose(form, "Alkalinity");
        // Spaces alone count as an empty field too.
        form.field("AlalinitydKH")->setText("  ");
        form.field("Alkalinityppm")->setText("53.57");
        QTest::mouseClick(child<QToolButton>(form, "btnAlalinitydKH_Alkalinityppm"), Qt::LeftButton);
        // The result left from before, 53.57, is cleared rather than kept.
        QCOMPARE(form.field("Alkalinityppm")->text(), QString());
        QVERIFY(m_dialogs->messages.isEmpty());
    }

    void formsOpenOnTemperatureWithEveryPicture()
    {
        // STAGE_DIR is the folder the sheet pictures are read from, as picturePath shows below.
        TfrmPrintable form(STAGE_DIR);
        form.show();
        QTRY_COMPARE(child<QLabel>(form, "lblParam")->text(), QString("'Temperature' printable form"));
        QCOMPARE(shownPage(form), QString("Temperature"));
        QStringList items;
        // The order of sheets() is the order of the list; pH, sixth, is index 5 for shownSheet
        // below.
        for (const PrintableForms::Sheet& sheet : PrintableForms::sheets()) {
            items.append(sheet.caption);
            // The shipped picture has the sheet's size.
            QCOMPARE(QImageReader(PrintableForms::picturePath(STAGE_DIR, sheet)).size(), sheet.size);
            // Each page label holds the picture at that same pixel size.
            QCOMPARE(child<QLabel>(form, "page" + sheet.caption)->pixmap().size(), sheet.size);
        }
        QCOMPARE(items,
                 (QStringList{"Temperature", "Salinity", "Salinity2", "Alkalinity", "Nitrogen", "pH", "General"}));
        choose(form, "pH");
        QCOMPARE(child<QLabel>(form, "lblParam")->text(), QString("'pH' printable form"));
        QCOMPARE(shownPage(form), QString("pH"));
        QCOMPARE(form.shownSheet(), 5);
        keepShots(form, "forms");
    }

    void printRectFollowsThePrinterResolution_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QSize>("printed");
        // clang-format off
        QTest::newRow("600 dpi")         << QSize(590, 663) << 600 << 100 << QSize(3540, 3978);
        QTest::newRow("300 dpi")         << QSize(663, 822) << 300 << 100 << QSize(1989, 2466);
        // A scale of 0 is taken as 100 and gives the same result as the first row.
        QTest::newRow("scale 0 is 100")  << QSize(590, 663) << 600 << 0   << QSize(3540, 3978);
        // 0.72 x 653 = 470.16, 0.72 x 813 = 585.36.
        QTest::newRow("72 dpi")          << QSize(653, 813) << 72  << 100 << QSize(470, 585);
        // 2 x (0.25 x 5) = 2.5 and 2 x (0.75 x 5) = 7.5: halves go to the even neighbour.
        QTest::newRow("ties to even")    << QSize(25, 75)   << 200 << 5   << QSize(2, 8);
        // clang-format on
    }

    void printRectFollowsThePrinterResolution()
    {
        QFETCH(QSize, picture);
        QFETCH(int, dpi);
        QFETCH(int, scale);
        QFETCH(QSize, printed);
        // The same resolution is passed for both axes, and each expected rect starts at the
        // origin.
        QCOMPARE(PrintableForms::printRect(picture, dpi, dpi, scale), QRect(QPoint(0, 0), printed));
    }

    void formPrintsToPdfAtItsSize()
    {
        TfrmPrintable form(STAGE_DIR);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(600);
        const QString pdf = m_dir.filePath("temperature.pdf");
        printer.setOutputFileName(pdf);
        // At 600 dpi sheet 0 prints at 3540 x 3978, the first printRect row, so its picture is 590
        // x 663 pixels.
        QCOMPARE(form.printSheet(printer, 0), QRect(0, 0, 3540, 3978));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // The whole picture went in, not a cut-down copy.
        QVERIFY(bytes.contains("/Width 590"));
        QVERIFY(bytes.contains("/Height 663"));
    }

    // The printer is asked for (with none installed: whether a PDF will do); a refusal prints nothing.
    void printAsksForThePrinterAndStopsWhenRefused()
    {
        TfrmPrintable form(STAGE_DIR);
        const bool printer = PrintTarget::printerInstalled();
        // Both a printer refusal and a No are queued, since only one of them is used on a given
        // machine.
        m_dialogs->queuePrinter(false);
        m_dialogs->queueAnswer(Dialogs::No);
        QTest::mouseClick(child<QWidget>(form, "btnPrint"), Qt::LeftButton);
        // With no printer installed the printer dialog is never reached; the no-printer question
        // is asked once instead.
        QCOMPARE(m_dialogs->printersAsked, printer ? 1 : 0);
        QCOMPARE(m_dialogs->questions, printer ? QStringList() : QStringList{PrintTarget::noPrinterQuestion()});
        // Refusing is not an error, so no message follows.
        QVERIFY(m_dialogs->messages.isEmpty());
    }

    void saveAsPdfWritesTheSheetShown()
    {
        TfrmPrintable form(STAGE_DIR);
        const QString pdf = m_dir.filePath("form.pdf");
        m_dialogs->queueFileName(pdf);
        QTest::mouseClick(child<QWidget>(form, "btnSavePdf"), Qt::LeftButton);
        // Saving as PDF goes straight to the file name, never to the printer choice.
        QCOMPARE(m_dialogs->printersAsked, 0);
        QVERIFY(m_dialogs->messages.isEmpty());
        // The expected page is a default QPrinter's full page in points; the saved page must match
        // it within one point each way.
        const QSizeF page = QPrinter().pageLayout().fullRect(QPageLayout::Point).size();
        const QList<QSizeF> pages = TestFiles::pdfPageSizes(pdf);
        QCOMPARE(pages.size(), 1);
        QVERIFY(qAbs(pages.first().width() - page.width()) < 1 && qAbs(pages.first().height() - page.height()) < 1);
    }

    void missingPictureIsSaidNotPrinted()
    {
        // A folder that does not exist, so no picture can be found.
        TfrmPrintable form(m_dir.filePath("nowhere"));
        // The page label shows text in place of the picture.
        QCOMPARE(child<QLabel>(form, "pageTemperature")->text(),
                 QString("The form picture \"Temperature.png\" is missing."));
        QTest::mouseClick(child<QWidget>(form, "btnPrint"), Qt::LeftButton);
        // Printing stops at the message, before any printer is asked for.
        QCOMPARE(m_dialogs->printersAsked, 0);
        QCOMPARE(m_dialogs->messages.size(), 1);
        QCOMPARE(m_dialogs->messages.first().text, QString("The form picture \"Temperature.png\" is missing."));
    }

    void toolsMenuOpensBothWindows()
    {
        // The main window is built on its own copy of the staged install, with an empty tanks
        // entry written first.
        const QString install = StagedInstall::copyForHost(m_dir.path());
        PrivateHome::writeHostTanks("");
        TfrmMain w(install, {});
        QStringList opened;
        // Each scripted modal records the dialog's title and closes it as Rejected at once, so
        // triggering the actions does not block.
        const auto record = [&opened](QDialog& d) {
            opened.append(d.windowTitle());
            return int(QDialog::Rejected);
        };
        m_dialogs->queueModal(record);
        m_dialogs->queueModal(record);
        QVERIFY(w.menus()->ToolsConvert->isEnabled());
        w.menus()->ToolsConvert->trigger();
        w.menus()->ToolsForms->trigger();
        // The order shows each action opened its own window, Convert first.
        QCOMPARE(opened, (QStringList{"Convert", "Printable Forms"}));
    }
};

QTEST_MAIN(TestToolWindows)

#include "tst_toolwindows.moc"

/*
 * Drives the readings window through MonitorFixture to check the pages around the grid: converted
 * unit pages and unit changes, the calculators, the graph with its comparison list, axis ticks and
 * zoom, the help page and article links, Auto Calculate, the water change import, printing to PDF,
 * the saved chart picture and a set of screenshots. Each test gets a new fixture with fresh data
 * from init and loses it in cleanup, so tests share nothing but the files they write. Files are
 * seeded through ReadingsStore or LogBooks before f->open, so the window loads them on opening.
 * Dialogs are answered ahead of time through ScopedScriptedDialogs, and results are read back from
 * widgets, the chart and the files.
 */
#include "tests/conditions_ui/MonitorFixture.h"

#include "conditions/core/LogBooks.h"
#include "conditions/core/ReadingsStore.h"
#include "conditions/ui/BottomPanel.h"
#include "conditions/ui/GridPrinter.h"
#include "conditions/ui/MonitorGraphPage.h"
#include "conditions/ui/MonitorHelpPage.h"
#include "conditions/ui/ReadingsChart.h"
#include "conditions/ui/ReadingsGrid.h"
#include "conditions/ui/ReferenceChart.h"
#include "conditions/ui/TfrmMonitor.h"
#include "platform/Dialogs.h"
#include "platform/ProfileFile.h"
#include "platform/TextFile.h"
#include "tests/support/ModalScript.h"
#include "tests/support/Screenshot.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QComboBox>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QValueAxis>
#include <cmath>

using namespace conditions;
using namespace foundation;
using namespace platform;

// The readings window's other pages: units, graph and comparison, help, calculators,
// Auto Calculate, the history import, printing, and the screenshots.
class TestMonitorPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<MonitorFixture> f;

    // Builds a new ReadingsStore over the fixture's data folder for the Reef tank on every call;
    // it dereferences f, so it is only usable between init and cleanup.
    ReadingsStore store() const { return ReadingsStore(*f->dir, "Reef"); }
    // Looks the button up by object name in the fixture's window and sends it a left click, as a
    // user would.
    void click(const QString& name) { QTest::mouseClick(f->find<QPushButton>(name), Qt::LeftButton); }
    // Starts from an empty table, so the saved file for that book and year holds only the given
    // (month, day, text) cells. A failed QVERIFY here returns from this helper only, and the
    // calling test goes on.
    void saveTable(const QString& book, int year, const QList<std::tuple<int, int, QString>>& cells)
    {
        ReadingsTable t;
        for (const auto& [m, d, text] : cells)
            t.setReading(m, d, text);
        QVERIFY(store().saveWithUnitFiles(t, book, year));
    }
    // Accepts Created and Exists alike, so a test can ask for a book whether or not the fresh data
    // already has it.
    void ensureBook(const QString& name)
    {
        const LogBooks::CreateResult r = LogBooks::create(f->dir->BooksDir, name);
        QVERIFY(r == LogBooks::CreateResult::Created || r == LogBooks::CreateResult::Exists);
    }

private slots:
    // Runs before every test function and every data row, so each starts on a new fixture and
    // fresh data.
    void init()
    {
        f = std::make_unique<MonitorFixture>();
        f->freshData();
    }
    // Destroys the fixture, and with it the window, after each test or row.
    void cleanup() { f.reset(); }

    void unitPagesShowConvertedReadings()
    {
        f->open("Reef");
        // Types 8 into 14 March of the Alkalinity book, the one shown on opening.
        f->type(3, 14, "8");
        // Tab 0 is the editable data; the converted pages follow, each titled " > " and a unit.
        // For this book tab 4 is visible and tab 5 hidden.
        auto* pages = f->find<QTabWidget>("pgParam");
        QCOMPARE(pages->tabText(0), QString("Data"));
        QCOMPARE(pages->tabText(1), QString(" > dGH"));
        QCOMPARE(pages->tabText(2), QString(" > ppm"));
        QVERIFY(pages->isTabVisible(4));
        QVERIFY(!pages->isTabVisible(5));
        // Selecting a converted page makes currentGrid that page's grid, so the same day reads
        // 143.2 there, and shownUnit follows the page.
        pages->setCurrentIndex(2);
        QCOMPARE(f->window->currentGrid()->table().reading(3, 14), QString("143.2"));
        QCOMPARE(f->window->shownUnit(), QString("ppm"));
        pages->setCurrentIndex(3);
        QCOMPARE(f->window->currentGrid()->table().reading(3, 14), QString("2.88"));
        // Converted pages only show values; edits go through the data page.
        QVERIFY(!f->window->currentGrid()->isEditableGrid());
        // Choosing another unit, once the question about the readings is answered "Yes",
        // changes the book's stored unit and the pages.
        ScopedScriptedDialogs dialogs;
        dialogs.queueAnswer(Dialogs::Yes);
        auto* units = f->find<QComboBox>("cboUnit");
        units->setCurrentIndex(units->findText("ppm"));
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the
        // signal is raised by hand to run the window's unit change.
        emit units->activated(units->currentIndex());
        QCOMPARE(dialogs.questions.size(), 1);
        // The Yes answer lets the change through: the book's ini file now names ppm, and the
        // converted pages are rebuilt, so tab 2 now shows dGH where it showed ppm before.
        QCOMPARE(ProfileFile(f->dir->BooksDir + "Alkalinity.ini").readString("info", "units"), QString("ppm"));
        QCOMPARE(pages->tabText(2), QString(" > dGH"));
    }

    void convertOpensTheMatchingCalculator_data()
    {
        // Each row names the book to open and the calculator page the Convert button must show;
        // for Nitrite the Nitrate page is expected.
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("page");
        QTest::newRow("Salinity") << "Salinity"
                                  << "Salinity";
        QTest::newRow("Nitrite uses Nitrate") << "Nitrite"
                                              << "Nitrate";
    }
    void convertOpensTheMatchingCalculator()
    {
        QFETCH(QString, book);
        QFETCH(QString, page);
        // Made for both rows so the Nitrite row can choose it; for the Salinity row it is merely
        // present.
        ensureBook("Nitrite");
        f->open("Reef");
        f->chooseBook(book);
        // isHidden reads the button's own hidden flag, so the check holds whether or not the
        // window is on screen.
        QVERIFY(!f->find<QPushButton>("btnConvert")->isHidden());
        click("btnConvert");
        QCOMPARE(f->find<BottomPanel>("pgBottom")->shownPage(), page);
    }

    void calculatorsConvertBothWays()
    {
        f->open("Reef");
        f->chooseBook("Salinity");
        click("btnConvert");
        // The page opens with 1.0251 in field 0. back0 converts field 1 into field 0 and fwd0
        // field 0 into field 1, so 35 gives 1.0251 and 1.025 gives 34.9.
        auto* sg = f->find<QLineEdit>("calcSalinity_0");
        auto* ppt = f->find<QLineEdit>("calcSalinity_1");
        QCOMPARE(sg->text(), QString("1.0251"));
        ppt->setText("35");
        QTest::mouseClick(f->find<QToolButton>("calcSalinity_back0"), Qt::LeftButton);
        QCOMPARE(sg->text(), QString("1.0251"));
        sg->setText("1.025");
        QTest::mouseClick(f->find<QToolButton>("calcSalinity_fwd0"), Qt::LeftButton);
        QCOMPARE(ppt->text(), QString("34.9"));
    }

    void graphPageAndComparisons()
    {
        const int y = MonitorFixture::Year;
        // Last year's Alkalinity has a zero on 29 February between two real readings, and this
        // year's Calcium has a negative reading; the comparisons below must drop both.
        saveTable("Alkalinity", y - 1, {{1, 5, "7"}, {2, 29, "0"}, {3, 1, "6.5"}});
        saveTable("Calcium", y, {{1, 5, "420"}, {1, 6, "-3"}});
        f->open("Reef");
        // One reading this year on 5 January, with a dose of 4 Buffer on the same day, feeds the
        // chart and the Dosed Substance entries.
        f->type(1, 5, "8");
        f->grid()->selectDay(1, 5);
        click("btnDose");
        f->find<QComboBox>("cboSubstance1")->setCurrentText("Buffer");
        f->find<QLineEdit>("edtAmount1")->setText("4");
        click("btnDoseSave");
        click("btnGraph");
        auto* list = f->find<QListWidget>("lstCompare");
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items.append(list->item(i)->text());
        // The list opens with four fixed entries, leaves out the book being shown, and lists other
        // books, such as Calcium, after them.
        QCOMPARE(items.mid(0, 4),
                 (QStringList{"Nothing", "Dosed Substance 1", "Dosed Substance 2", "Last Year Alkalinity"}));
        QVERIFY(!items.contains("Alkalinity"));
        const int calcium = items.indexOf("Calcium");
        QVERIFY(calcium > 3);
        ReadingsChart* chart = f->window->Chart();
        QCOMPARE(chart->chartTitle(), QString("Alkalinity %1").arg(y));
        QCOMPARE(chart->readings().size(), 1);

        // Row 3 compares last year's Alkalinity: of its three readings the zero is dropped, and
        // the first point lands on 5 January of this year, so last year is drawn over this year's
        // dates.
        f->window->Graph()->CompareClick(3);
        QCOMPARE(chart->comparePoints().size(), 2); // zero is not compared
        QCOMPARE(chart->comparePoints().first().Date, QDate(y, 1, 5));
        // Calcium's -3 is dropped as well, leaving only the 420 of 5 January.
        f->window->Graph()->CompareClick(calcium);
        QCOMPARE(chart->comparePoints().size(), 1);
        QCOMPARE(chart->compareTitle(), QString("Calcium"));
        // Dosed Substance 1 adds no comparison points, yet a second series becomes visible beside
        // the readings; "Nothing" takes it away again.
        f->window->Graph()->CompareClick(1);
        QCOMPARE(chart->comparePoints().size(), 0);
        QCOMPARE(chart->visibleSeriesCount(), 2);
        f->window->Graph()->CompareClick(0);
        QCOMPARE(chart->visibleSeriesCount(), 1);
        f->window->Graph()->CompareClick(calcium);
        // A row past the end of the list (101) leaves only the readings visible, as "Nothing"
        // does.
        f->window->Graph()->CompareClick(101);
        QCOMPARE(chart->visibleSeriesCount(), 1);
    }

    void graphPointsSitOnTheirDates_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("name");
        // The page the host gives a plug-in view in its first window, and a large screen.
        QTest::newRow("default") << QSize(620, 500) << "conditions-graph-default.png";
        QTest::newRow("1400x900") << QSize(1390, 860) << "conditions-graph-1400x900.png";
    }
    void graphPointsSitOnTheirDates()
    {
        QFETCH(QSize, size);
        QFETCH(QString, name);
        const int y = MonitorFixture::Year;
        // Readings on four dates far apart. The panel is resized before opening so the chart lays
        // itself out at that size, and processEvents lets the layout settle before it is measured.
        saveTable("Alkalinity", y, {{1, 5, "8.1"}, {3, 14, "8.4"}, {7, 2, "7.9"}, {11, 30, "8.0"}});
        f->panel.resize(size);
        f->open("Reef");
        click("btnGraph");
        QApplication::processEvents();
        ReadingsChart* chart = f->window->Chart();
        // The horizontal axis is a category axis whose categories end at day numbers;
        // ChartTicks::dateAt turns such a number back into a date.
        auto* axis = qobject_cast<QCategoryAxis*>(chart->chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(axis);
        const QStringList labels = axis->categoriesLabels();
        QVERIFY(labels.size() >= 4);
        for (const QString& label : labels) {
            // A tick stands on the start of a date and names it in full.
            const double x = axis->endValue(label);
            QCOMPARE(x, std::floor(x));
            QCOMPARE(ChartTicks::label(chart->ticks().step, ChartTicks::dateAt(x)), label);
            QVERIFY2(label.size() >= 3, qPrintable(label));
        }
        // Every reading sits on its own date.
        auto* line = qobject_cast<QLineSeries*>(chart->chart()->series().value(1));
        // Series 1 carries the readings line; all four points sit on whole day numbers, and the
        // second of them is 14 March.
        QVERIFY(line);
        QCOMPARE(line->count(), 4);
        for (const QPointF& p : line->points())
            QCOMPARE(p.x(), std::floor(p.x()));
        QCOMPARE(ChartTicks::dateAt(line->at(1).x()), QDate(y, 3, 14));
        // Room for the labels: the plot is at least half the page wide and the labels fit.
        const QRectF plot = chart->chart()->plotArea();
        QVERIFY2(plot.width() >= size.width() / 2, qPrintable(QString::number(plot.width())));
        const QFontMetricsF metrics(axis->labelsFont());
        qreal widest = 0;
        for (const QString& label : labels)
            widest = std::max(widest, metrics.horizontalAdvance(label));
        // Laid side by side with LabelGap after each, the labels must need no more than the plot
        // width.
        QVERIFY(labels.size() * (widest + ChartTicks::LabelGap) <= plot.width());
        QVERIFY(Screenshot::save(f->panel, name));

        // A save shows the span of the readings (a day each side): with a week of them the
        // ticks step by days, as many as fit.
        ReadingsTable week;
        // Seven readings, 10 to 16 March, replace the grid. After FullSave the ticks start on 9
        // March, a day before the first reading, run to 16 March or later, and step evenly by one
        // or two days.
        for (int d = 10; d < 17; ++d)
            week.setReading(3, d, "8");
        f->grid()->setTable(week);
        QVERIFY(f->window->FullSave());
        QApplication::processEvents();
        const ChartTicks::Ticks& ticks = chart->ticks();
        QVERIFY(ticks.step == ChartTicks::Step::Day || ticks.step == ChartTicks::Step::TwoDays);
        QCOMPARE(ticks.dates.first(), QDate(y, 3, 9));
        QVERIFY(ticks.dates.last() >= QDate(y, 3, 16));
        const int step = ticks.step == ChartTicks::Step::Day ? 1 : 2;
        for (int i = 1; i < ticks.dates.size(); ++i)
            QCOMPARE(ticks.dates[i - 1].daysTo(ticks.dates[i]), step);
    }

    // A month of pH between 8.0 and 8.3, in March.
    void chartFitsTheReadingsShown()
    {
        const int y = MonitorFixture::Year;
        QList<std::tuple<int, int, QString>> cells;
        for (int d = 1; d <= 31; ++d)
            cells.append({3, d, QString::number(8.15 + 0.15 * std::sin(d / 4.0), 'f', 2)});
        saveTable("pH", y, cells);
        f->open("Reef");
        f->chooseBook("pH");
        click("btnGraph");
        QApplication::processEvents();
        ReadingsChart* chart = f->window->Chart();
        auto* line = qobject_cast<QLineSeries*>(chart->chart()->series().value(1));
        QVERIFY(line);
        // The value axis is the line's second attached axis. QCategoryAxis derives from
        // QValueAxis, so the horizontal axis casts to QValueAxis whichever of the two it is.
        auto* values = qobject_cast<QValueAxis*>(line->attachedAxes().value(1));
        auto* days = qobject_cast<QValueAxis*>(chart->chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(values && days);
        // Points outside the shown day range are skipped, since a zoom hides them. A failing
        // QVERIFY here returns from the lambda alone, and the test goes on.
        auto readingsFit = [&] {
            for (const QPointF& p : line->points())
                if (p.x() >= days->min() && p.x() <= days->max())
                    QVERIFY2(p.y() >= values->min() && p.y() <= values->max(), qPrintable(QString::number(p.y())));
            // The readings fill the plot: their spread is at least half the scale.
            QVERIFY2(values->max() - values->min() <= 0.6,
                     qPrintable(QString("%1 .. %2").arg(values->min()).arg(values->max())));
        };
        readingsFit();
        QVERIFY(Screenshot::save(f->panel, "conditions-monitor-ph-month.png"));
        // A grab of the unzoomed chart, compared pixel for pixel after Reset Zoom.
        const QImage before = chart->grab().toImage();

        // "+" narrows the days around the newest reading, which stays in view.
        const double newest = line->points().last().x();
        double width = days->max() - days->min();
        // Six zoom steps: each must make the day range strictly narrower than the one before, keep
        // the last point in view and keep the value axis fitted to what is shown.
        for (int i = 0; i < 6; ++i) {
            click("btnZoomIn");
            QVERIFY(days->max() - days->min() < width);
            width = days->max() - days->min();
            QVERIFY2(newest >= days->min() && newest <= days->max(),
                     qPrintable(QString("%1 not in %2 .. %3").arg(newest).arg(days->min()).arg(days->max())));
            readingsFit();
        }
        QVERIFY(Screenshot::save(f->panel, "conditions-monitor-ph-zoomed.png"));
        // "Reset Zoom" draws the chart exactly as before the zoom: nothing of it is left.
        click("btnZoomReset");
        QApplication::processEvents();
        QCOMPARE(chart->grab().toImage(), before);
    }

    void recommendedRangeShowsItsStart()
    {
        f->open("Reef");
        f->chooseBook("pH");
        auto* field = f->find<QLineEdit>("recommended1");
        const QString text = field->text();
        // The pH book's recommended range starts with 8.1 - 8.4. After events are processed the
        // cursor sits at 0, so the start of the text is what shows.
        QVERIFY(text.startsWith("8.1 - 8.4"));
        QApplication::processEvents();
        QCOMPARE(field->cursorPosition(), 0);
        // Wide enough for the whole text.
        QVERIFY2(
            field->width() > field->fontMetrics().horizontalAdvance(text),
            qPrintable(QString("%1 for %2").arg(field->width()).arg(field->fontMetrics().horizontalAdvance(text))));
    }

    void helpPageListsGlossaryAndArticles()
    {
        // An article is added to Calcium.ini under the tank's section, with its title as key and
        // its address as value; the help page lists it last, with the address kept in UserRole.
        QVERIFY(ProfileFile(f->dir->BooksDir + "Calcium.ini")
                    .writeString("Reef", "Calcium basics", "https://example.org/calcium"));
        f->open("Reef");
        f->chooseBook("Calcium");
        click("btnHelp");
        QCOMPARE(f->find<QLabel>("lblHelpTitle")->text(), QString("Calcium Help"));
        QCOMPARE(f->find<QLabel>("lblAcceptable")->text(), QString("Acceptable at 380 - 480 ppm "));
        auto* glossary = f->find<QListWidget>("lstGlossary");
        QVERIFY(!glossary->findItems("Calcium", Qt::MatchStartsWith | Qt::MatchContains).isEmpty());
        auto* articles = f->find<QListWidget>("lstArticles");
        QVERIFY(articles->count() >= 1);
        QCOMPARE(articles->item(articles->count() - 1)->text(), QString("Calcium basics"));
        QCOMPARE(articles->item(articles->count() - 1)->data(Qt::UserRole).toString(),
                 QString("https://example.org/calcium"));
        // While help is shown the Help button reads "Data ", and a second click brings back
        // "Help".
        QCOMPARE(f->find<QPushButton>("btnHelp")->text(), QString("Data "));
        click("btnHelp");
        QCOMPARE(f->find<QPushButton>("btnHelp")->text(), QString("Help"));
    }

    // No browser can be started here: a valid address says so in a message and is not
    // logged as a bad one; a bad address is logged and opens nothing.
    void articleLinksThatCannotOpen()
    {
        ScopedScriptedDialogs dialogs;
        f->open("Reef");
        f->window->Help()->ArticleClick("https://example.org/calcium");
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages.first().text.startsWith("Could not open https://example.org/calcium"));
        QVERIFY(!MonitorFixture::fileText(f->log->CurrentFile()).contains("Not a web address"));
        f->window->Help()->ArticleClick("not an address");
        // The message count stays at 1: the bad address goes to the log only.
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(MonitorFixture::fileText(f->log->CurrentFile()).contains("Not a web address: not an address"));
    }

    void autoCalculateCo2()
    {
        ScopedScriptedDialogs dialogs;
        dialogs.queueAnswer(Dialogs::Yes);
        const int y = MonitorFixture::Year;
        ensureBook("CO2");
        // pH on 1 to 3 January and alkalinity on 1 and 2 January: only days with both get a CO2
        // value, here 12 and 1, and 3 January stays empty.
        saveTable("pH", y, {{1, 1, "7"}, {1, 2, "8"}, {1, 3, "8"}});
        saveTable("Alkalinity", y, {{1, 1, "4"}, {1, 2, "4"}});
        f->open("Reef");
        f->chooseBook("CO2");
        // The CO2 book shows Auto Calculate and hides the history import.
        QVERIFY(!f->find<QPushButton>("btnAutoCalc")->isHidden());
        QVERIFY(f->find<QPushButton>("btnImportHistory")->isHidden());
        // The 99 typed on 1 June is cleared by the calculation, so it rewrites the whole table
        // rather than only filling gaps.
        f->type(6, 1, "99");
        click("btnAutoCalc");
        QCOMPARE(dialogs.questions.size(), 1);
        QVERIFY(dialogs.questions[0].startsWith("Auto Calculate CO2 from pH and KH?"));
        const ReadingsTable& t = f->grid()->table();
        QCOMPARE(t.reading(1, 1), QString("12"));
        QCOMPARE(t.reading(1, 2), QString("1"));
        QCOMPARE(t.reading(1, 3), QString());
        QCOMPARE(t.reading(6, 1), QString());
        // Only the grid changes; the window is left dirty for a later save.
        QVERIFY(f->window->dirty());
    }

    void importFromHistory()
    {
        ScopedScriptedDialogs dialogs;
        const int y = MonitorFixture::Year;
        ensureBook("Water Change");
        f->open("Reef");
        f->chooseBook("Water Change");
        QVERIFY(!f->find<QPushButton>("btnImportHistory")->isHidden());
        dialogs.queueAnswer(Dialogs::Yes);
        click("btnImportHistory");
        // With the tank's change volume unset, the import stops with this message.
        QCOMPARE(dialogs.messages.last().text, QString("Tank volume is zero. Set it on the water change screen"));
        // A volume of 40 and a water change log with 25% this year on 2 April and 50% last year on
        // 3 April. Answering No, the import writes 10 (25% of 40) on 2 April and leaves 3 April
        // empty.
        QVERIFY(ProfileFile(f->dir->AquariumsIniFile).writeInteger("Tank_Reef", "Change Volume", 40));
        QVERIFY(TextFile::writeLines(store().TankFolder() + "water.txt",
                                     {QString("%1/04/02=25%").arg(y), QString("%1/04/03=50%").arg(y - 1)}));
        dialogs.queueAnswer(Dialogs::No);
        click("btnImportHistory");
        QCOMPARE(f->grid()->table().reading(4, 2), QString("10"));
        QCOMPARE(f->grid()->table().reading(4, 3), QString());
    }

    void printsTheTableAndNotesToPdf()
    {
        ReadingsTable t;
        t.setReading(3, 14, "8.2");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString table = QDir::tempPath() + "/table.pdf";
        printer.setOutputFileName(table);
        // Thirteen column widths of 55 each. Both outputs must be PDF files, the table one over
        // 1000 bytes.
        QVERIFY(GridPrinter::printTable(printer, "2025 Alkalinity (dKH)", t, QList<int>(13, 55)));
        QVERIFY(MonitorFixture::fileText(table).startsWith("%PDF"));
        QVERIFY(QFileInfo(table).size() > 1000);
        const QString notes = QDir::tempPath() + "/notes.pdf";
        printer.setOutputFileName(notes);
        QVERIFY(GridPrinter::printLines(printer, "2025 Alkalinity (dKH)", {"[Mar 14, 2025]", "Corals open"}));
        QVERIFY(MonitorFixture::fileText(notes).startsWith("%PDF"));
    }

    void chartPictureIsAProgressiveJpeg()
    {
        f->open("Reef");
        f->type(3, 14, "8.2");
        f->type(4, 1, "9");
        QVERIFY(f->window->FullSave());
        // After FullSave the chart picture for this book and year must read as JPEG and be 650
        // pixels wide.
        const QString picture = store().ChartPictureName("Alkalinity", MonitorFixture::Year);
        QImageReader reader(picture);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.size().width(), 650);
    }

    void screenshots()
    {
        // Half a year of readings every three days, and the calcium of the same days.
        ReadingsTable alk;
        ReadingsTable cal;
        // Sixty readings three days apart from 2 January reach 28 June. Alkalinity drifts down
        // around a sine (8.4 for i = 0), and calcium swings about 430 (455 for i = 0).
        for (int i = 0; i < 60; ++i) {
            const QDate d = QDate(MonitorFixture::Year, 1, 2).addDays(3 * i);
            alk.setReading(d.month(), d.day(), QString::number(8.4 + 0.6 * std::sin(i / 4.0) - 0.01 * i, 'f', 1));
            cal.setReading(d.month(), d.day(), QString::number(int(430 + 25 * std::cos(i / 5.0))));
        }
        QVERIFY(store().saveWithUnitFiles(alk, "Alkalinity", MonitorFixture::Year));
        QVERIFY(store().saveWithUnitFiles(cal, "Calcium", MonitorFixture::Year));
        // One note is stored directly for 8 January and another is entered through the note page
        // for 11 January.
        QVERIFY(store().SaveNote("Alkalinity", MonitorFixture::Year, 1, 8, "Cleaned the skimmer") ==
                ReadingsStore::NoteResult::Saved);
        f->open("Reef");
        f->grid()->selectDay(1, 11);
        click("btnNote");
        f->find<QPlainTextEdit>("memoNote")->setPlainText("Added a new coral frag; alkalinity dipped after it.");
        click("btnNoteSave");
        f->grid()->scrollToTop();
        QVERIFY(Screenshot::save(f->panel, "conditions-monitor-data.png"));

        QTest::mouseClick(f->find<QToolButton>("btnBottomClose"), Qt::LeftButton);
        click("btnGraph");
        auto* list = f->find<QListWidget>("lstCompare");
        // Calcium's row is looked up by its exact text, since its position depends on which books
        // are listed.
        f->window->Graph()->CompareClick(list->row(list->findItems("Calcium", Qt::MatchExactly).first()));
        QVERIFY(Screenshot::save(f->panel, "conditions-monitor-graph.png"));
        click("btnHelp");
        QVERIFY(Screenshot::save(f->panel, "conditions-monitor-help.png"));
        // Each reference chart is saved under its name lower-cased with spaces removed; "Salinity
        // Chart" gives conditions-salinitychart.png.
        for (const QString& name : {QString("Salinity Chart"), QString("Alkalinity Chart")}) {
            ReferenceChart chart(name, f->window);
            QVERIFY(Screenshot::save(chart, "conditions-" + QString(name).remove(' ').toLower() + ".png"));
        }
        ScopedScriptedDialogs dialogs;
        // The handler runs on the next dialog shown, saves it and closes it, so the Quick Add
        // click returns; modalsShown confirms exactly one was shown.
        ModalScript::onNext<QDialog>(dialogs, [](QDialog& modal) {
            QVERIFY(Screenshot::save(modal, "conditions-quick-add.png"));
            modal.close();
        });
        click("btnQuickAdd");
        QCOMPARE(dialogs.modalsShown, 1);
        QVERIFY(f->window->FullSave());
        const QString picture = store().ChartPictureName("Alkalinity", MonitorFixture::Year);
        QVERIFY(QFile::exists(picture));
        if (Screenshot::wanted())
            QFile::copy(picture, Screenshot::folder() + "/conditions-chart-picture.jpg");
    }
};

// Creates the application and runs every private slot as a test.
QTEST_MAIN(TestMonitorPages)

#include "tst_monitor_pages.moc"

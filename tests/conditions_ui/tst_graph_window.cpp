/*
 * Checks the readings graph, TfrmGraph, for tank Reef in Year, both on its own and when opened
 * from the monitor window's top bar. Each test gets a new MonitorFixture with fresh data and a
 * fixed set of readings files written by init. Their values follow a formula, so the expected
 * points, labels and ranges can be worked out by hand. Prepare loads the main series and
 * selectCompare swaps in a comparison; the tests use 7 for the line, 0 for bars, 2 and 3 for
 * compared series, and 4 and 5 for the high and low limits.
 */
#include "tests/conditions_ui/MonitorFixture.h"

#include "conditions/core/LogBook.h"
#include "conditions/core/ReadingsStore.h"
#include "conditions/ui/TfrmGraph.h"
#include "conditions/ui/TfrmMonitor.h"
#include "platform/Dialogs.h"
#include "platform/ProfileFile.h"
#include "platform/TextFile.h"
#include "platform/ui/PrintTarget.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ModalScript.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TestFiles.h"

#include <QApplication>
#include <QChartView>
#include <QDir>
#include <QImageReader>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QValueAxis>

#include <algorithm>
#include <optional>

using namespace conditions;
using namespace foundation;
using namespace platform;

using namespace conditions;

namespace {
constexpr int Year = MonitorFixture::Year;

// A readings file with a value on the first days of each month: month m, day d holds
// base + m / 10 + d / 100.
QStringList readings(double base, int days)
{
    // A header line, Date, then one line per month that starts with the month's number.
    QStringList lines{QStringLiteral("Date")};
    for (int m = 1; m <= 12; ++m) {
        QStringList fields{QString::number(m)};
        for (int d = 1; d <= days; ++d)
            fields.append(QString::number(base + m / 10.0 + d / 100.0));
        lines.append(fields.join(u','));
    }
    return lines;
}
} // namespace

// The vertical range a series is drawn against, as the chart shows it now.
std::pair<double, double> shownRange(const TfrmGraph& graph, int series)
{
    QAbstractSeries* s = graph.chartView()->chart()->series().at(series);
    for (QAbstractAxis* axis : s->attachedAxes())
        if (auto* values = qobject_cast<QValueAxis*>(axis); values && axis->orientation() == Qt::Vertical)
            return {values->min(), values->max()};
    // A series with no vertical value axis gives {0, 0}, and any point not at 0 falls outside that
    // range.
    return {0, 0};
}

class TestGraphWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<MonitorFixture> f;

    void write(const QString& file, const QStringList& lines)
    {
        // freshData removed the data folders, so each file's folder is made first.
        QDir().mkpath(QFileInfo(file).path());
        QVERIFY(TextFile::writeLines(file, lines));
    }
    ReadingsStore store() const { return ReadingsStore(*f->dir, QStringLiteral("Reef")); }
    GraphInputs inputs(const QString& book, const QString& unit) const
    {
        // The book list feeds the comparison choices, and 8.1 - 8.4 is the safe-range text the
        // note begins with.
        return {QStringLiteral("Reef"), book, Year, {"Alkalinity", "pH", "Nitrate"}, unit, QStringLiteral("8.1 - 8.4")};
    }

private slots:
    void init()
    {
        // A new fixture per test, so no file written by one test reaches the next.
        f = std::make_unique<MonitorFixture>();
        f->freshData();
        // pH for this year: 12 months × 3 days gives 36 points, from 8.11 to 9.23.
        write(store().ReadingsFileName(QStringLiteral("pH"), Year), readings(8, 3));
        // pH for last year, two days a month: 24 points, the first 7.11.
        write(store().ReadingsFileName(QStringLiteral("pH"), Year - 1), readings(7, 2));
        write(store().ReadingsFileName(QStringLiteral("Nitrate"), Year), readings(10, 1));
        write(store().ReadingsFileName(QStringLiteral("Alkalinity"), Year), readings(2, 2));
        // Alkalinity's readings in mEq/L start at 3.11, against 2.11 in its plain readings file.
        write(store().UnitFileName(QStringLiteral("Alkalinity"), Year, QStringLiteral("mEq/L")), readings(3, 2));
    }
    void cleanup() { f.reset(); }

    void prepareWithoutUnit()
    {
        TfrmGraph graph(*f->dir, inputs(QStringLiteral("pH"), QString()), nullptr);
        graph.Prepare();
        QVERIFY(graph.ready());
        // With no unit, the label keeps a trailing blank.
        QCOMPARE(graph.parameterLabel(), QStringLiteral("2025 pH "));
        QCOMPARE(graph.chartTitle(), QStringLiteral("2025 pH "));
        // The comparison choices list the other books but not the one graphed: index 5 is
        // Alkalinity and index 6 is Nitrate.
        QCOMPARE(graph.compareItems(), (QStringList{"Nothing", "Safe Values", "Dosed Substance 1", "Dosed Substance 2",
                                                    "Last Year pH", "Alkalinity", "Nitrate"}));
        QCOMPARE(graph.points(7).size(), 36);
        QVERIFY(graph.seriesVisible(7));
        QVERIFY(!graph.seriesVisible(0));
        QVERIFY(!graph.limitsShown());
        QCOMPARE(graph.points(7).first(), (GraphPoint{QDate(Year, 1, 1), 8.11}));
        QVERIFY(graph.note().startsWith(QStringLiteral("8.1 - 8.4      Your Average: ")));
        // Lowest is month 1, day 1: 8 + 0.1 + 0.01 = 8.11. Highest is month 12, day 3: 8 + 1.2 +
        // 0.03 = 9.23.
        QVERIFY(graph.note().contains(QStringLiteral("   Lowest: 8.11    Highest: 9.23 ")));
    }

    void mainSeriesFromTheShownUnit()
    {
        TfrmGraph graph(*f->dir, inputs(QStringLiteral("Alkalinity"), QStringLiteral("mEq/L")), nullptr);
        graph.Prepare();
        QCOMPARE(graph.parameterLabel(), QStringLiteral("2025 Alkalinity (mEq/L)"));
        QCOMPARE(graph.points(7).first().Value, 3.11); // the unit file, not the readings file
        graph.selectCompare(6);                        // Nitrate: always its readings file
        QCOMPARE(graph.points(2).first().Value, 10.11);
        QVERIFY(graph.seriesVisible(2));
        // A comparison adds " vs " and its name to the title.
        QCOMPARE(graph.chartTitle(), QStringLiteral("2025 Alkalinity (mEq/L) vs Nitrate"));
    }

    void comparisons()
    {
        TfrmGraph graph(*f->dir, inputs(QStringLiteral("pH"), QString()), nullptr);
        graph.Prepare();
        graph.selectCompare(GraphData::LastYear);
        // 24 points, from readings(7, 2).
        QCOMPARE(graph.points(3).size(), 24);
        QCOMPARE(graph.points(3).first(), (GraphPoint{QDate(Year, 1, 1), 7.11})); // drawn over this year's days
        QVERIFY(graph.seriesVisible(3));

        // SaveDose's numbers are month, day, first dose and second dose, as the points below show:
        // Dose1 is 5 on month 3, day 4, and Dose2 is 2.5 on month 5, day 6.
        QVERIFY(store().SaveDose(QStringLiteral("pH"), Year, 3, 4, QStringLiteral("Buffer"), QStringLiteral("Kalk"), 5,
                                 0) == ReadingsStore::DoseResult::Saved);
        QVERIFY(store().SaveDose(QStringLiteral("pH"), Year, 5, 6, QStringLiteral("Buffer"), QStringLiteral("Kalk"), 0,
                                 2.5) == ReadingsStore::DoseResult::Saved);
        graph.selectCompare(GraphData::Dose1);
        // A zero dose gives no point, so month 5, day 6 appears only in the second series.
        QCOMPARE(graph.points(2), (QList<GraphPoint>{{QDate(Year, 3, 4), 5}}));
        QVERIFY(graph.seriesVisible(2));
        // Series 3 serves both Last Year and Dose2, so choosing Dose1 hides it.
        QVERIFY(!graph.seriesVisible(3));
        graph.selectCompare(GraphData::Dose2);
        QCOMPARE(graph.points(3), (QList<GraphPoint>{{QDate(Year, 5, 6), 2.5}}));
        QVERIFY(graph.seriesVisible(3));

        // Bars, then another comparison: the line again.
        graph.BarGraphClick();
        // Bars replace the line: series 0 shows and series 7 hides.
        QVERIFY(graph.seriesVisible(0));
        QVERIFY(!graph.seriesVisible(7));
        graph.selectCompare(GraphData::Nothing);
        QVERIFY(!graph.seriesVisible(0));
        QVERIFY(graph.seriesVisible(7));
    }

    // What is drawn, not only the points: the compared series and the readings both lie
    // within the scale they are drawn against.
    void comparedSeriesAreDrawnOnTheScale_data()
    {
        QTest::addColumn<int>("compare");
        QTest::addColumn<int>("series");
        // Each row gives the comparison and the series index it is drawn in; 6 is Nitrate.
        QTest::newRow("dosed substance 1") << int(GraphData::Dose1) << 2;
        QTest::newRow("dosed substance 2") << int(GraphData::Dose2) << 3;
        QTest::newRow("last year") << int(GraphData::LastYear) << 3;
        QTest::newRow("another log book") << 6 << 2;
    }
    void comparedSeriesAreDrawnOnTheScale()
    {
        QFETCH(int, compare);
        QFETCH(int, series);
        // Doses of 25 and 0.5 lie outside pH's 8.11 to 9.23, so a scale fitted only to pH would
        // miss them.
        QVERIFY(store().SaveDose(QStringLiteral("pH"), Year, 3, 4, QStringLiteral("Buffer"), QStringLiteral("Kalk"), 25,
                                 0) == ReadingsStore::DoseResult::Saved);
        QVERIFY(store().SaveDose(QStringLiteral("pH"), Year, 5, 6, QStringLiteral("Buffer"), QStringLiteral("Kalk"), 0,
                                 0.5) == ReadingsStore::DoseResult::Saved);
        TfrmGraph graph(*f->dir, inputs(QStringLiteral("pH"), QString()), nullptr);
        graph.resize(1000, 640);
        graph.show();
        // Shown and exposed before Prepare, so the ranges read are those of a chart on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&graph));
        graph.Prepare();
        graph.selectCompare(compare);
        QVERIFY(graph.seriesVisible(series));
        QVERIFY(!graph.points(series).isEmpty());
        // Both the compared series and the main line, series 7, must lie within their own vertical
        // axis.
        for (int s : {series, 7}) {
            const auto [bottom, top] = shownRange(graph, s);
            for (const GraphPoint& p : graph.points(s))
                QVERIFY2(
                    p.Value >= bottom && p.Value <= top,
                    qPrintable(
                        QStringLiteral("series %1: %2 outside %3 .. %4").arg(s).arg(p.Value).arg(bottom).arg(top)));
        }
        if (compare == GraphData::Dose1)
            QVERIFY(Screenshot::save(graph, QStringLiteral("graph_dose_compare.png")));
    }

    void safeValues()
    {
        TfrmGraph graph(*f->dir, inputs(QStringLiteral("pH"), QString()), nullptr);
        graph.ReadLimits();
        graph.Prepare();
        graph.setLimits(8.0, 8.4); // high 8.0, low 8.4
        graph.selectCompare(GraphData::SafeValues);
        QVERIFY(graph.limitsShown());
        // One point per day of Year, which has 365 days.
        QCOMPARE(graph.points(4).size(), 365);
        QCOMPARE(graph.points(4).first().Value, 8.0);
        // The limits are kept in the order given, not swapped: the high series draws 8.0 and the
        // low one 8.4.
        QCOMPARE(graph.points(5).last(), (GraphPoint{QDate(Year, 12, 31), 8.4}));
        graph.resize(1000, 640);
        graph.show();
        QVERIFY(QTest::qWaitForWindowExposed(&graph));
        QVERIFY(Screenshot::save(graph, QStringLiteral("graph_safe_values.png")));
        graph.resize(1400, 900);
        QVERIFY(Screenshot::save(graph, QStringLiteral("graph_safe_values_1400.png")));
        graph.selectCompare(5); // Alkalinity
        // Any other comparison hides the limits.
        QVERIFY(!graph.limitsShown());
        QVERIFY(Screenshot::save(graph, QStringLiteral("graph_compare_book.png")));

        // Closing writes both limits back, as typed.
        QVERIFY(graph.WriteLimits());
        // A fresh LogBook reads the file that WriteLimits wrote.
        const LogBook book(f->dir->BooksDir, QStringLiteral("pH"));
        QCOMPARE(book.high(), 8.0);
        QCOMPARE(book.low(), 8.4);
    }

    // Typed limits are read as the grid reads a reading, whatever the locale.
    void typedLimitsReadLikeReadings_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        // Each row types the same text into both limits. A comma is a decimal sign, so 1,025 is
        // 1.025, not 1025.
        QTest::newRow("decimal comma") << "0,025" << 0.025;
        QTest::newRow("decimal point") << "0.025" << 0.025;
        QTest::newRow("gravity with a point") << "1.025" << 1.025;
        QTest::newRow("gravity with a comma") << "1,025" << 1.025;
        QTest::newRow("negative") << "-2,5" << -2.5;
    }
    void typedLimitsReadLikeReadings()
    {
        QFETCH(QString, typed);
        QFETCH(double, value);
        TfrmGraph graph(*f->dir, inputs(QStringLiteral("pH"), QString()), nullptr);
        graph.Prepare();
        graph.selectCompare(GraphData::SafeValues);
        for (const char* name : {"graph_high", "graph_low"}) {
            auto* field = graph.findChild<QLineEdit*>(QLatin1String(name));
            field->clear();
            QTest::keyClicks(field, typed);
            QCOMPARE(field->text(), typed);
            // Return commits each field before the next one is filled.
            QTest::keyClick(field, Qt::Key_Return);
        }
        QCOMPARE(graph.high(), value);
        QCOMPARE(graph.low(), value);
        // The low limit's series follows the typed value at once.
        QCOMPARE(graph.points(5).first().Value, value);
        QVERIFY(graph.WriteLimits());
        QCOMPARE(LogBook(f->dir->BooksDir, QStringLiteral("pH")).high(), value);
    }

    void savePicture()
    {
        TfrmGraph graph(*f->dir, inputs(QStringLiteral("pH"), QString()), nullptr);
        graph.Prepare();
        graph.resize(900, 600);
        graph.show();
        QVERIFY(QTest::qWaitForWindowExposed(&graph));
        ScopedScriptedDialogs answers;
        const QString file = QDir::tempPath() + QStringLiteral("/pH2025");
        answers.queueFileName(file);
        // The name is given without an extension; the picture is saved as that name plus .jpg, in
        // JPEG format.
        graph.SaveClick();
        QImageReader reader(file + QStringLiteral(".jpg"));
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        // The picture is taken at the chart view's size.
        QCOMPARE(reader.size(), graph.chartView()->size());
        QFile::remove(file + QStringLiteral(".jpg"));
    }

    // With no printer the graph is offered as a PDF, on a landscape page like the print.
    void printWithoutPrinterOffersAPdf()
    {
        // Skipped where a printer exists, so no test prints on real paper.
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("a printer is installed here; nothing is printed on it by a test");
        TfrmGraph graph(*f->dir, inputs(QStringLiteral("pH"), QString()), nullptr);
        graph.Prepare();
        ScopedScriptedDialogs answers;
        // Declining the no-printer question prints nothing and shows no message.
        answers.queueAnswer(Dialogs::No);
        graph.PrintClick();
        QCOMPARE(answers.questions, QStringList{PrintTarget::noPrinterQuestion()});
        QVERIFY(answers.messages.isEmpty());

        const QString pdf = QDir::temp().filePath(QStringLiteral("graph.pdf"));
        // Accepting, then naming a file, writes the PDF there.
        answers.queueAnswer(Dialogs::Yes);
        answers.queueFileName(pdf);
        graph.PrintClick();
        QVERIFY(answers.messages.isEmpty());
        const QList<QSizeF> pages = TestFiles::pdfPageSizes(pdf);
        QCOMPARE(pages.size(), 1);
        // Wider than high, so the page is landscape.
        QVERIFY(pages.first().width() > pages.first().height());
        QFile::remove(pdf);
    }

    void topBarOpensTheWindow()
    {
        f->open(QStringLiteral("Reef"));
        f->chooseBook(QStringLiteral("pH"));
        QVERIFY(LogBook(f->dir->BooksDir, QStringLiteral("pH")).setLimits(8.6, 7.9));
        QString seen;
        ScopedScriptedDialogs dialogs;
        // Runs when the next TfrmGraph appears: it records the title and the limits the window
        // read, changes the limits, then rejects the window.
        ModalScript::onNext<TfrmGraph>(dialogs, [&seen](TfrmGraph& graph) {
            seen = graph.windowTitle() + u'|' + QString::number(graph.high()) + u'|' + QString::number(graph.low());
            graph.setLimits(8.5, 7.8);
            graph.reject();
        });
        f->find<QPushButton>(QStringLiteral("btnTopGraph"))->click();
        // The window read 8.6 and 7.9 from the book, as they were set before it opened.
        QCOMPARE(seen, QStringLiteral("Graph|8.6|7.9"));
        const LogBook book(f->dir->BooksDir, QStringLiteral("pH"));
        // Limits changed in the window reach the book even though the window was rejected.
        QCOMPARE(book.high(), 8.5);
        QCOMPARE(book.low(), 7.8);
    }

    // Limits typed into the window that the disk does not take: the message names the log
    // book's file, which keeps the limits it had.
    void limitsThatCannotBeWrittenAreReported()
    {
        f->open(QStringLiteral("Reef"));
        f->chooseBook(QStringLiteral("pH"));
        const LogBook book(f->dir->BooksDir, QStringLiteral("pH"));
        QVERIFY(LogBook(f->dir->BooksDir, QStringLiteral("pH")).setLimits(8.6, 7.9));
        ScopedScriptedDialogs dialogs;
        std::optional<FileSizeLimit> full;
        ModalScript::onNext<TfrmGraph>(dialogs, [&full](TfrmGraph& graph) {
            graph.setLimits(8.5, 7.8);
            full.emplace(8); // from here to the window's end: the limits are written as it closes
            graph.reject();
        });
        f->find<QPushButton>(QStringLiteral("btnTopGraph"))->click();
        // Confirms the size limit was actually in force while the window closed.
        QVERIFY(full && full->active());
        // The limit is lifted before the book is read back.
        full.reset();
        // The failed write leaves the book's earlier limits in place.
        QCOMPARE(book.high(), 8.6);
        QCOMPARE(book.low(), 7.9);
        const QString expected = QStringLiteral("Could not save: ") + book.fileName();
        // The message may sit among others; any one with exactly this text passes.
        QVERIFY(std::any_of(dialogs.messages.cbegin(), dialogs.messages.cend(),
                            [&expected](const ScriptedDialogs::Shown& shown) { return shown.text == expected; }));
    }
};

QTEST_MAIN(TestGraphWindow)

#include "tst_graph_window.moc"

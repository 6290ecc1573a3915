/*
 * Checks rules the readings window relies on without opening it. These are the layout sizes
 * computed from the window size, glossary lookup and help addresses, and CSV export and import of
 * a readings table, including unit handling and damaged lines. The last check adds a water change
 * history into a year's table. Each check calls functions on plain values and tables, so new rows
 * need no widget set-up.
 */
#include "conditions/core/GridCsv.h"
#include "conditions/core/HelpLinks.h"
#include "conditions/core/HistoryImport.h"
#include "conditions/core/MonitorLayout.h"
#include "conditions/core/ReadingsTable.h"

#include <QTest>

using namespace conditions;

// The readings window's rules that need no window: layout sizes, help addresses, CSV
// lines and the water change history.
class TestMonitorRules : public QObject
{
    Q_OBJECT

private slots:
    void layoutRule_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("mainHeight");
        QTest::addColumn<int>("columnWidth");
        // Worked for the designed size: 650 high gives a main page 635 high, and 900 wide gives
        // 52-pixel columns, so the unit page is 14 × 52 + 10 = 738 wide, the bottom panel 722 and
        // the centre 890.
        QTest::newRow("designed") << 650 << 900 << 635 << 52;
        // The main page height depends on the window height in steps: 500 gives 462, 501 gives
        // 486, 1000 is capped at 715, and 1200 gives 462.
        QTest::newRow("short") << 500 << 900 << 462 << 52;
        QTest::newRow("just taller") << 501 << 900 << 486 << 52;
        QTest::newRow("very tall") << 1200 << 900 << 462 << 52;
        QTest::newRow("capped") << 1000 << 900 << 715 << 52;
        // The column width grows with the window width up to 55: 918 gives 54, and 935 gives 55.
        QTest::newRow("wide columns capped") << 650 << 935 << 635 << 55;
        QTest::newRow("54 kept") << 650 << 918 << 635 << 54;
    }
    void layoutRule()
    {
        QFETCH(int, height);
        QFETCH(int, width);
        QFETCH(int, mainHeight);
        QFETCH(int, columnWidth);
        const MonitorLayout l = MonitorLayout::compute(height, width);
        QCOMPARE(l.MainPageHeight, mainHeight);
        QCOMPARE(l.ColumnWidth, columnWidth);
        // The other widths follow from the column width and the window width, so these three
        // checks hold for every row.
        QCOMPARE(l.UnitPageWidth, 14 * columnWidth + 10);
        QCOMPARE(l.BottomPanelWidth, l.UnitPageWidth - 16);
        QCOMPARE(l.CentreWidth, width - 10);
    }

    void glossaryNamesTheParameter_data()
    {
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QString>("entry");
        QTest::newRow("Nitrate") << "Nitrate"
                                 << "NO3 = Nitrate";
        // Calcium is found inside another entry, where the name is followed by a blank.
        QTest::newRow("followed by a blank") << "Calcium"
                                             << "Kalkwasser = Calcium hydroxide";
        QTest::newRow("CO2") << "CO2"
                             << "CO2 = Carbon dioxide";
        // An unknown parameter still yields a list holding its own name.
        QTest::newRow("unknown") << "Zorbium"
                                 << "Zorbium";
    }
    void glossaryNamesTheParameter()
    {
        QFETCH(QString, parameter);
        QFETCH(QString, entry);
        // The glossary must keep at least 150 entries; glossaryFor may return several, and each
        // row only needs its entry to be among them.
        QVERIFY(HelpLinks::glossary().size() >= 150);
        const QStringList found = HelpLinks::glossaryFor(parameter);
        QVERIFY2(found.contains(entry), qPrintable(found.join(" | ")));
    }

    void addresses_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("opens");
        // articleUrl takes the words after "= " as the article name and joins them with
        // underscores; a base ending in a slash does not produce a doubled slash.
        QTest::newRow("article") << HelpLinks::articleUrl("https://en.wikipedia.org/", "KH = Carbonate hardness")
                                 << "https://en.wikipedia.org/wiki/Carbonate_hardness" << true;
        // Without "=", the whole text is the name, and "&" is percent-encoded so it cannot start a
        // new query field.
        QTest::newRow("article without =") << HelpLinks::articleUrl("https://en.wikipedia.org", "Zorbium & Co")
                                           << "https://en.wikipedia.org/wiki/Zorbium_%26_Co" << true;
        // The search term is prefixed with "aquarium", spaces become "+", and "&" and "=" in the
        // term are encoded, so the fixed query fields after it stay intact.
        QTest::newRow("product search")
            << HelpLinks::productSearchUrl("https://shop.example", "Salt Mix&x=1")
            << "https://shop.example/products?btnG=Search+Products&q=aquarium+Salt+Mix%26x%3D1&sa=N&lnk=next&start=20"
            << true;
        // The following rows are not web addresses: isWebAddress refuses the file, javascript and
        // ftp schemes and http without a host, and open returns false for them.
        QTest::newRow("file") << QUrl("file:///etc/passwd") << "file:///etc/passwd" << false;
        QTest::newRow("script") << QUrl("javascript:alert(1)") << "javascript:alert(1)" << false;
        QTest::newRow("ftp") << QUrl("ftp://example.org/x") << "ftp://example.org/x" << false;
        QTest::newRow("no host") << QUrl("http:///x") << "http:///x" << false;
    }
    void addresses()
    {
        QFETCH(QUrl, url);
        QFETCH(QString, expected);
        QFETCH(bool, opens);
        // Comparing the fully encoded text checks exactly how each address would be sent.
        QCOMPARE(url.toString(QUrl::FullyEncoded), expected);
        QCOMPARE(HelpLinks::isWebAddress(url), opens);
        if (!opens)
            QVERIFY(!HelpLinks::open(url));
    }

    void csvRoundTrip()
    {
        ReadingsTable t;
        t.setReading(1, 1, "8.5");
        t.setReading(12, 31, "9");
        // Export writes a title line with the unit in brackets and the month names, then one line
        // per day, 31 in all, which makes 32 lines.
        const QStringList lines = GridCsv::exportLines(t, "dKH");
        QCOMPARE(lines.size(), 32);
        QCOMPARE(lines[0], QString("Date (dKH),Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec"));
        ReadingsTable back;
        // Importing with the file's own unit, which is among the book's units, leaves the values
        // unchanged, so the table read back equals the original and all 31 day lines count.
        const GridCsv::ImportResult r = GridCsv::importLines(lines, back, "dKH", {"dKH", "ppm"});
        QVERIFY(r.ok());
        QCOMPARE(r.RowsImported, 31);
        QVERIFY(back == t);
    }

    void csvUnits_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("fileUnit");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QStringList>("units");
        QTest::addColumn<QString>("imported"); // Jan 1 after the import of "146.8"
        QTest::addColumn<QString>("foreign");
        const QStringList alkalinity{"dKH", "dGH", "ppm", "mEq/L", "mg/L"};
        QTest::newRow("same unit") << "Date (ppm)"
                                   << "ppm"
                                   << "ppm" << alkalinity << "146.8"
                                   << "";
        // 146.8 ppm divided by 17.9 ppm per dKH is about 8.20, stored as 8.2.
        QTest::newRow("converted") << "Date (ppm)"
                                   << "ppm"
                                   << "dKH" << alkalinity << "8.2"
                                   << "";
        // A title with no unit in brackets is taken to be in the book's unit, so the value is kept
        // as it is.
        QTest::newRow("older file without a unit") << "Date"
                                                   << ""
                                                   << "dKH" << alkalinity << "146.8"
                                                   << "";
        // A unit that is not one of the book's units rejects the whole file: nothing is imported,
        // ok() is false and ForeignUnit names the unit.
        QTest::newRow("not a unit of the book") << "Date (lbs)"
                                                << "lbs"
                                                << "dKH" << alkalinity << ""
                                                << "lbs";
        // A book with no units rejects any file that names a unit.
        QTest::newRow("book without units") << "Date (ppm)"
                                            << "ppm"
                                            << "" << QStringList() << ""
                                            << "ppm";
    }
    void csvUnits()
    {
        QFETCH(QString, title);
        QFETCH(QString, fileUnit);
        QFETCH(QString, unit);
        QFETCH(QStringList, units);
        QFETCH(QString, imported);
        QFETCH(QString, foreign);
        ReadingsTable t;
        t.setReading(1, 1, "146.8");
        QStringList lines = GridCsv::exportLines(t, QString());
        // Replaces the leading "Date" of the exported title with the row's title, so a single
        // exported table serves every row.
        lines[0].replace(0, 4, title);
        QCOMPARE(GridCsv::unitOf(lines), fileUnit);
        ReadingsTable back;
        const GridCsv::ImportResult r = GridCsv::importLines(lines, back, unit, units);
        QCOMPARE(r.ForeignUnit, foreign);
        QCOMPARE(r.ok(), foreign.isEmpty());
        QCOMPARE(back.reading(1, 1), imported);
        QCOMPARE(r.RowsImported, foreign.isEmpty() ? 31 : 0);
    }

    void csvShortLineStops()
    {
        ReadingsTable t;
        QStringList lines = GridCsv::exportLines(t, "dKH");
        lines[1] = " 1,1,2,3,4,5,6,7,8,9,10,11,12";
        lines[2] = " 2,1,2";
        lines[3] = " 3,7,,,,,,,,,,,";
        const GridCsv::ImportResult r = GridCsv::importLines(lines, t, "dKH", {"dKH"});
        QCOMPARE(r.ShortLine, 2);
        QCOMPARE(r.RowsImported, 1);
        QCOMPARE(t.reading(12, 1), QString("12"));
        QCOMPARE(t.reading(1, 3), QString());
    }

    // NUL bytes from a damaged CSV file separate fields like blanks.
    void csvNulBytes()
    {
        ReadingsTable t;
        QStringList lines = GridCsv::exportLines(t, "dKH");
        lines[1] = " 1,8.5,2,3,4,5,6,7,8,9,10,11,12";
        // Two NUL characters follow February's value, which still reads as "2", and December still
        // reads 12, so the NULs do not shift the months.
        lines[1].replace(",2,", QStringLiteral(",2") + QChar(0) + QChar(0) + ",");
        // A line made of a single NUL counts as a short line and ends the import.
        lines[2] = QString(QChar(0));
        const GridCsv::ImportResult r = GridCsv::importLines(lines, t, "dKH", {"dKH"});
        QCOMPARE(r.ShortLine, 2);
        QCOMPARE(r.RowsImported, 1);
        QCOMPARE(t.reading(1, 1), QString("8.5"));
        QCOMPARE(t.reading(2, 1), QString("2"));
        QCOMPARE(t.reading(12, 1), QString("12"));
    }

    void historyImport()
    {
        ReadingsTable t;
        t.setReading(3, 5, "10");
        // Only real 2025 dates are added: the 2024 date, the unreadable line and 30 February are
        // skipped, leaving the three changes the call returns.
        const QStringList lines{"2025/03/05=25%", "2025/03/05=10%", "2024/03/06=50%",
                                "garbage",        "2025/02/30=50%", "2025/04/01=33.3%"};
        QCOMPARE(HistoryImport::addChanges(lines, 2025, 50, t), 3);
        // Each percentage is taken of the volume 50 and the fraction is dropped: 25% adds 12 (from
        // 12.5), 10% adds 5, and 33.3% on 1 April gives 16 (from 16.65); changes on the same day
        // add to the reading already there.
        QCOMPARE(t.reading(3, 5), QString("27")); // 10 + 12 + 5
        QCOMPARE(t.reading(3, 6), QString());     // another year
        QCOMPARE(t.reading(4, 1), QString("16"));
    }
};

QTEST_GUILESS_MAIN(TestMonitorRules)

#include "tst_monitor_rules.moc"

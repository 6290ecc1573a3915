#include "planner/core/DayCaptions.h"
#include "planner/core/DayFile.h"
#include "planner/core/ItemDetails.h"
#include "planner/core/StartDate.h"
#include "planner/core/StepGridCalc.h"
#include "planner/core/TodoItem.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace dayloom;

class TestPlannerItems : public QObject
{
    Q_OBJECT

private slots:
    // Toggling strips every leading slash pair from a checked line ("////x" becomes "x") and
    // prepends "//" to an open one, so slashes later in the line, as in a link, never count; blank
    // lines and a lone leading slash come back unchanged.
    void toggle_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("check") << "Call Bob" << "//Call Bob";
        QTest::newRow("uncheck") << "//Call Bob" << "Call Bob";
        QTest::newRow("four slashes all go") << "////Call Bob" << "Call Bob";
        QTest::newRow("slashes inside show unchecked") << "see a//b" << "//see a//b";
        QTest::newRow("blank ignored") << "   " << "   ";
        QTest::newRow("single slash counts as checked") << "/odd" << "/odd";
        QTest::newRow("check a linked item") << "Buy https://example.org" << "//Buy https://example.org";
        QTest::newRow("uncheck keeps the link") << "//Buy https://example.org" << "Buy https://example.org";
        // clang-format on
    }
    void toggle()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QCOMPARE(TodoItem::toggled(line), expected);
    }

    // isCheckedOnPage looks only at a leading "//", while isDone accepts a "//" anywhere except
    // the one after a link's scheme. So "a//b" is done without showing checked, and a trailing "
    // //" marks a linked item done.
    void doneDiffersByReader()
    {
        QVERIFY(!TodoItem::isCheckedOnPage("Read a//b"));
        QVERIFY(TodoItem::isDone("Read a//b"));
        QVERIFY(TodoItem::isCheckedOnPage("//x"));
        QVERIFY(!TodoItem::isDone("Order from https://shop.example.org"));
        QVERIFY(TodoItem::isDone("Order from https://shop.example.org //"));
    }

    // Open lines come first, ordered without regard to case (Alpha, beta, gamma), then done lines
    // ordered by their text after the slashes (Apple before zeta); empty and whitespace-only
    // entries are dropped.
    void sortPutsOpenFirstAndDropsBlanks()
    {
        const QStringList in = {"//zeta", "beta", "", "Alpha", "   ", "//Apple", "gamma"};
        QCOMPARE(TodoItem::sorted(in), QStringList({"Alpha", "beta", "gamma", "//Apple", "//zeta"}));
    }

    void checkAllSkipsHeadersAndDone()
    {
        // checkedAll leaves blanks, bracketed headers and lines already done ("b//c" counts as
        // done) untouched; uncheckedAll removes every "//", not just a leading one, turning "b//c"
        // into "bc".
        const QStringList in = {"a", "", "[Work]", "b//c", "//d"};
        QCOMPARE(TodoItem::checkedAll(in), QStringList({"//a", "", "[Work]", "b//c", "//d"}));
        QCOMPARE(TodoItem::uncheckedAll(TodoItem::checkedAll(in)), QStringList({"a", "", "[Work]", "bc", "d"}));
    }

    // start is a fraction of a day, so 13:20 is 800/1440. Counts follow slotCount minus existing
    // lines, floored at zero: 24-0 = 24, 48-40 = 8, 24-30 gives 0. The first stamp is the first
    // slot at or after start (13:20 gives 2:00p, 9:00 gives 9:00a), stamps wrap past midnight, and
    // slotCount 0 yields nothing.
    void timeLines_data()
    {
        // clang-format off
        QTest::addColumn<int>("slotCount");
        QTest::addColumn<double>("start");
        QTest::addColumn<int>("existing");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("hours from 13:20") << 24 << (13 * 60 + 20) / 1440.0 << 0 << 24 << " 2:00p|" << " 1:00p|";
        QTest::newRow("hours on a long list") << 24 << 0.5 << 30 << 0 << "" << "";
        QTest::newRow("half hours from 9:00") << 48 << 9 / 24.0 << 40 << 8 << " 9:00a|" << "12:30p|";
        QTest::newRow("quarters from midnight") << 96 << 0.0 << 0 << 96 << "12:00a|" << "11:45p|";
        QTest::newRow("off") << 0 << 0.3 << 0 << 0 << "" << "";
        // clang-format on
    }
    void timeLines()
    {
        QFETCH(int, slotCount);
        QFETCH(double, start);
        QFETCH(int, existing);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        const QStringList lines = TodoItem::timeLines(slotCount, start, existing);
        QCOMPARE(lines.size(), count);
        // first() on an empty list is undefined, so the ends are only compared when lines are
        // expected.
        if (count > 0) {
            QCOMPARE(lines.first(), first);
            QCOMPARE(lines.last(), last);
        }
    }

    // The base name loses the check mark, spaces, colons and the characters < > | and backslash;
    // an item that is only a check mark plus a space or two dots gets no steps path.
    void detailsName()
    {
        QCOMPARE(TodoItem::detailsBaseName("//Call Bob:5pm"), QString("CallBob5pm"));
        QCOMPARE(TodoItem::detailsBaseName("a<b>|c\\d"), QString("abcd"));
        QCOMPARE(ItemDetails::stepsPath("/c/", "// "), QString());
        QCOMPARE(ItemDetails::stepsPath("/c/", "//.."), QString());
    }

    // Only http and https with a host, and mailto, are openable; surrounding spaces are tolerated.
    void links_data()
    {
        // clang-format off
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://example.org/a?b=c" << true;
        QTest::newRow("http") << " http://example.org " << true;
        QTest::newRow("mailto") << "mailto:bob@example.org" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("bare path") << "/usr/bin/xterm" << false;
        QTest::newRow("custom scheme") << "ssh://host" << false;
        QTest::newRow("http without host") << "http:///x" << false;
        // clang-format on
    }
    void links()
    {
        QFETCH(QString, address);
        QFETCH(bool, opens);
        QCOMPARE(TodoItem::isOpenableLink(address), opens);
    }

    // Month abbreviations stay English and the day is zero-padded even under a German default
    // locale; the saved locale is restored so later tests are unaffected.
    void dayFileNameIsEnglishWhateverTheLocale()
    {
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(DayFile::fileName(QDate(2011, 9, 13)), QString("Sep-13-2011.txt"));
        QCOMPARE(DayFile::fileName(QDate(2024, 3, 5)), QString("Mar-05-2024.txt"));
        QLocale::setDefault(saved);
    }

    // CRLF, LF and a lone CR each end a line, and a final break adds no empty line; as the
    // windows-1252 row expects, bytes that are not UTF-8 are read in that code page.
    void readsEveryLineEnd_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("lf") << QByteArray("a\nb") << QStringList{"a", "b"};
        QTest::newRow("lone cr") << QByteArray("a\rb\r\nc") << QStringList{"a", "b", "c"};
        QTest::newRow("windows-1252") << QByteArray("caf\xe9 \x80\r\n") << QStringList{QString::fromUtf8("café €")};
        // clang-format on
    }
    void readsEveryLineEnd()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        const QString path = dir.filePath("Jan-01-2020.txt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        QCOMPARE(DayFile::readOrEmpty(path), lines);
    }

    // Every line ends with CRLF, the last included, and an empty list writes a zero-byte file.
    void writesCrLf()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("x.txt");
        QVERIFY(DayFile::write(path, {"a", "//b"}));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("a\r\n//b\r\n"));
        QVERIFY(DayFile::write(path, {}));
        QCOMPARE(QFileInfo(path).size(), 0);
    }

    // Below width 125 short names are used with day font 25 and caption font 9 or 10; from 125
    // long names start and both sizes grow with width (20/8 at 125, 26/9 at 300); at 2001 both are
    // 0.
    void captions_data()
    {
        // clang-format off
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("longNames");
        QTest::addColumn<int>("dayFont");
        QTest::addColumn<int>("captionFont");
        QTest::newRow("99") << 99 << false << 25 << 9;
        QTest::newRow("124") << 124 << false << 25 << 10;
        QTest::newRow("125") << 125 << true << 20 << 8;
        QTest::newRow("160") << 160 << true << 22 << 8;
        QTest::newRow("300") << 300 << true << 26 << 9;
        QTest::newRow("2001") << 2001 << true << 0 << 0;
        // clang-format on
    }
    void captions()
    {
        QFETCH(int, width);
        QFETCH(bool, longNames);
        QFETCH(int, dayFont);
        QFETCH(int, captionFont);
        const DayCaptions c = DayCaptions::forWidth(width);
        QCOMPARE(c.longNames, longNames);
        QCOMPARE(c.dayFontSize, dayFont);
        QCOMPARE(c.captionFontSize, captionFont);
    }

    // Today is passed in, so results do not depend on the real clock; no argument, a non-number, a
    // negative number or 99999999 all give that date.
    void startDate_data()
    {
        // clang-format off
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QDate>("expected");
        const QDate today(2030, 6, 1);
        QTest::newRow("none") << QStringList() << today;
        QTest::newRow("40000") << QStringList{"40000"} << QDate(2009, 7, 6);
        QTest::newRow("abc") << QStringList{"abc"} << today;
        QTest::newRow("negative") << QStringList{"-5"} << today;
        QTest::newRow("huge") << QStringList{"99999999"} << today;
        // clang-format on
    }
    void startDate()
    {
        QFETCH(QStringList, args);
        QFETCH(QDate, expected);
        QCOMPARE(StartDate::fromArguments(args, QDate(2030, 6, 1)), expected);
    }

    void stepsAndGridFiles()
    {
        QTemporaryDir dir;
        const QString cal = dir.path() + "/";
        // The steps file is named by detailsBaseName, so "//Buy paint" and "Buy paint" share
        // Buypaint.txt, which hasSteps finds; saving whitespace-only text deletes the file.
        const QString steps = ItemDetails::stepsPath(cal, "//Buy paint");
        QCOMPARE(steps, cal + "Buypaint.txt");
        QVERIFY(ItemDetails::saveSteps(steps, "//sand\nprime"));
        QVERIFY(ItemDetails::hasSteps(cal, "Buy paint"));
        QVERIFY(ItemDetails::saveSteps(steps, "  \n"));
        QVERIFY(!QFile::exists(steps));

        // loadGrid returns GridRows rows even with no file. A cell holding a comma and quotes
        // survives the round trip, untouched cells read back empty, and saving a blank grid
        // removes the file.
        const QString grid = ItemDetails::gridPath(cal, "Buy paint");
        ItemDetails::Grid g = ItemDetails::loadGrid(grid);
        QCOMPARE(g.size(), ItemDetails::GridRows);
        g[0][0] = "Cans";
        g[0][1] = "2";
        g[2][3] = "a, \"b\"";
        QVERIFY(ItemDetails::saveGrid(grid, g));
        const ItemDetails::Grid back = ItemDetails::loadGrid(grid);
        QCOMPARE(back[0][0], QString("Cans"));
        QCOMPARE(back[2][3], QString("a, \"b\""));
        QCOMPARE(back[2][2], QString());
        QVERIFY(ItemDetails::saveGrid(grid, ItemDetails::loadGrid(QString())));
        QVERIFY(!QFile::exists(grid));
    }

    // NUL bytes in a step grid file are blanks between cells, never an endless row.
    void gridFileWithNulBytes()
    {
        QTemporaryDir dir;
        const QString grid = ItemDetails::gridPath(dir.path() + "/", "Buy paint");
        QFile f(grid);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // sizeof minus one leaves out the literal's closing NUL. Outside quotes a NUL is skipped
        // ("Cans\0,2" gives Cans and 2); inside quotes it stays in the cell, and every row is
        // padded to GridColumns.
        const char bytes[] = "Cans\0,2\r\n\0\r\n\"a\0b\",\0x\0\0\r\n";
        f.write(bytes, sizeof bytes - 1);
        f.close();
        const ItemDetails::Grid g = ItemDetails::loadGrid(grid);
        QCOMPARE(g.size(), ItemDetails::GridRows);
        QCOMPARE(g[0].mid(0, 3), QStringList({"Cans", "2", ""}));
        QCOMPARE(g[1][0], QString());
        QCOMPARE(g[2][0], QStringView(u"a\0b", 3).toString());
        QCOMPARE(g[2][1], QString("x"));
        for (const QStringList& row : g)
            QCOMPARE(row.size(), ItemDetails::GridColumns);
    }

    // Values show with two decimals, text as typed. =A1*2+B1/4 is 3*2+8/4 = 8; =2+3*2^2 is 2+3*4 =
    // 14, so ^ binds tighter than *; SUM(A1:B2) is 3+8+6-2 = 15; avg(A1:A2) is (3+6)/2 = 4.5, with
    // function names matched without case.
    void formulas_data()
    {
        // clang-format off
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("shown");
        QTest::newRow("number") << "3" << "3.00";
        QTest::newRow("text") << "paint" << "paint";
        QTest::newRow("arithmetic") << "=A1*2+B1/4" << "8.00";
        QTest::newRow("precedence and power") << "=2+3*2^2" << "14.00";
        QTest::newRow("sum range") << "=SUM(A1:B2)" << "15.00";
        QTest::newRow("avg") << "=avg(A1:A2)" << "4.50";
        QTest::newRow("max") << "=MAX(A1:B2)" << "8.00";
        QTest::newRow("cycle") << "=C1" << "#ERR";
        QTest::newRow("division by zero") << "=A1/0" << "#ERR";
        QTest::newRow("garbage") << "=3+" << "#ERR";
        // A grid file may hold anything: evaluation stays bounded.
        QTest::newRow("nested parentheses") << "=-((((-(1+1)))))" << "2.00";
        // These three rows each nest 100000 levels and must give #ERR, while the five-level row
        // above still gives 2.
        QTest::newRow("parentheses too deep") << "=" + QString("(").repeated(100000) + "1" + QString(")").repeated(100000)
                                              << "#ERR";
        QTest::newRow("powers too deep") << "=2" + QString("^1").repeated(100000) << "#ERR";
        QTest::newRow("signs too deep") << "=" + QString("-").repeated(100000) + "1" << "#ERR";
        QTest::newRow("two billion rows") << "=SUM(A1:B2000000000)" << "#ERR";
        // clang-format on
    }
    void formulas()
    {
        QFETCH(QString, raw);
        QFETCH(QString, shown);
        // A1=3 B1=8 A2=6 B2=-2 C1 refers to itself
        const auto cells = [](int r, int c) -> QString {
            // Cells are zero-based and empty outside this 2x3 block; C1 holds =C1, which makes the
            // cycle row.
            static const QString grid[2][3] = {{"3", "8", "=C1"}, {"6", "-2", ""}};
            return r < 2 && c < 3 ? grid[r][c] : QString();
        };
        QCOMPARE(StepGridCalc::display(raw, cells), shown);
    }

    // Columns are bijective base-26 letters and rows are one-based: column 29 is AD, row 99 is
    // 100. ALL is 1*676+12*26+12 = 1000, so column 999, the last accepted; ALM would be 1000 and
    // is refused, as are row 0, names without letters and overlong letter runs.
    void cellNames()
    {
        QCOMPARE(StepGridCalc::cellName(0, 0), QString("A1"));
        QCOMPARE(StepGridCalc::cellName(99, 29), QString("AD100"));
        const auto ref = StepGridCalc::parseCellName("ad100");
        QVERIFY(ref);
        QCOMPARE(ref->row, 99);
        QCOMPARE(ref->column, 29);
        QVERIFY(!StepGridCalc::parseCellName("A0"));
        QVERIFY(!StepGridCalc::parseCellName("12"));
        QCOMPARE(StepGridCalc::parseCellName("ALL1")->column, 999);
        QVERIFY(!StepGridCalc::parseCellName("ALM1"));
        QVERIFY(!StepGridCalc::parseCellName("ZZZZZZZZZZZZZZZZ1"));
    }
};

QTEST_GUILESS_MAIN(TestPlannerItems)

#include "tst_planner_items.moc"

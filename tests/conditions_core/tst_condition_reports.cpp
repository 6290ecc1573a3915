/*
 * Tests the report side of the conditions core, each test on a fresh CoreFixture. FullSave writes
 * the readings, unit files, chart picture and pages for one tank, book and year. ReportPages
 * rebuilds the chemistry, calculation and water change pages and the tank menus from what is on
 * disk. Each test sets the tank list and books it needs, saves or rebuilds, then checks files and
 * page fragments. That covers escaping of user text, year links, and pages that were edited,
 * removed or cannot be written.
 */
#include "tests/conditions_core/CoreFixture.h"

#include "conditions/core/ChartImage.h"
#include "conditions/core/FullSave.h"
#include "conditions/core/ReadingsStore.h"
#include "conditions/core/ReportPages.h"
#include "foundation/TLevelLog.h"
#include "platform/ProfileFile.h"
#include "platform/TextFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTest>

using namespace conditions;
using namespace foundation;
using namespace platform;

namespace {
QString textOf(const QString& path)
{
    // A missing or unreadable file reads as an empty string, so the contains checks fail instead
    // of the test stopping.
    return TextFile::read(path).value_or(QString());
}

FullSaveResult save(const CoreFixture& fx, const QString& tank, const QString& book, int year,
                    const ReadingsTable& table, const TLevelLog* log = nullptr)
{
    // The table is passed by address and chart rendering as a lambda; the log is optional and null
    // by default.
    return FullSave::run(*fx.dir, log, {tank, book, year, 2009, &table},
                         [](const ChartData& d) { return ChartImage::render(d); });
}
} // namespace

class TestConditionReports : public QObject
{
    Q_OBJECT

private slots:
    void tankMenu_data();
    void tankMenu();
    void fullSaveWritesEverything();
    void yearLinksFollowExistingPages();
    void userTextIsEscaped();
    void rebuildFollowsChanges();
    void pictureThatCannotBeWritten();
    void calculationPages();
    void waterChangePages();
    void historyDate_data();
    void historyDate();
    void noTanks();
};

void TestConditionReports::tankMenu_data()
{
    // clang-format off
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("lastSeparator");
    QTest::addColumn<QString>("menu");
    QTest::newRow("chemistry") << "-chemistry.html" << false
        << "<div class=menu_tank > <b>Tank: &nbsp;<a href=\"A-chemistry.html\" >A</a>&nbsp;|&nbsp;"
           "<a href=\"B-chemistry.html\" >B</a></div>";
    // lastSeparator true adds one more separator after the last tank.
    QTest::newRow("water change") << "-waterchange.html" << true
        << "<div class=menu_tank > <b>Tank: &nbsp;<a href=\"A-waterchange.html\" >A</a>&nbsp;|&nbsp;"
           "<a href=\"B-waterchange.html\" >B</a>&nbsp;|&nbsp;</div>";
    // clang-format on
}

void TestConditionReports::tankMenu()
{
    QFETCH(QString, suffix);
    QFETCH(bool, lastSeparator);
    QFETCH(QString, menu);
    CoreFixture fx;
    // The tank list is given out of order; tanks() must return it sorted as A, All, B.
    fx.tanks(QStringLiteral("B,All,A"));
    const QStringList tanks = ReportPages(*fx.dir).tanks();
    QCOMPARE(tanks, (QStringList{QStringLiteral("A"), QStringLiteral("All"), QStringLiteral("B")}));
    // TankMenu leaves All out: only A and B are linked, each pointing to its name plus the suffix.
    QCOMPARE(ReportPages::TankMenu(tanks, suffix, lastSeparator), menu);
}

void TestConditionReports::fullSaveWritesEverything()
{
    CoreFixture fx;
    fx.tanks(QStringLiteral("Reef,All,Lagoon"));
    // Alkalinity gets an info section with units; pH is an empty book.
    fx.book(QStringLiteral("Alkalinity"), QStringLiteral("[info]\r\nunits=mEq/L\r\n"));
    fx.book(QStringLiteral("pH"));
    ReadingsTable t;
    t.setReading(1, 1, QStringLiteral("3"));
    t.setReading(1, 2, QStringLiteral("0"));
    t.setReading(1, 3, QStringLiteral("-2"));
    // setReading takes month, day and text; (2, 30) names a day February does not have.
    t.setReading(2, 30, QStringLiteral("4"));
    const FullSaveResult r = save(fx, QStringLiteral("Reef"), QStringLiteral("Alkalinity"), 2009, t);
    QVERIFY2(r.ok(), qPrintable(r.Errors.join(u'\n')));
    QCOMPARE(r.Chart.Readings.size(), 2); // 0 plotted; -2 and 30 February not

    const QString year = fx.dir->DataDir + QStringLiteral("Reef2009/");
    // Readings go to DataDir + tank + year, and the table read back must equal the one saved.
    QCOMPARE(ReadingsStore::readTable(year + QStringLiteral("Alkalinity-Daily.txt")), t);
    // One file per listed unit is written next to the daily readings.
    for (const char* unit : {"dKH", "dGH", "ppm", "mEqperL", "mgperL"})
        QVERIFY(QFileInfo::exists(year + QStringLiteral("Alkalinity_") + QLatin1String(unit) + QStringLiteral(".txt")));

    const QString picture = fx.dir->ReportImageDir + QStringLiteral("Reef-Alkalinity-2009.jpg");
    // The chart is checked by its format, its 650-pixel width and its frame markers.
    QImageReader reader(picture);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    QCOMPARE(reader.size().width(), 650);
    QFile jpeg(picture);
    QVERIFY(jpeg.open(QIODevice::ReadOnly));
    const QByteArray bytes = jpeg.readAll();
    QVERIFY(bytes.contains(QByteArray("\xFF\xC2", 2)));  // progressive frame
    QVERIFY(!bytes.contains(QByteArray("\xFF\xC0", 2))); // no baseline frame

    const QString page = textOf(fx.dir->ReportDir + QStringLiteral("Reef-Alkalinity-2009.html"));
    QVERIFY(page.startsWith(QStringLiteral("<html><head>\r\n")));
    QVERIFY(page.contains(QStringLiteral("<title>Reef Alkalinity</title>")));
    QVERIFY(page.contains(QStringLiteral("<img src=\"images/Reef-Alkalinity-2009.jpg\" /> ")));
    QVERIFY(page.contains(QStringLiteral("<caption>Alkalinity Data 2009</caption>")));
    QVERIFY(page.contains(QStringLiteral("<tr><td class=\"edtdheading\" style=\"font-size: 9px;\">Date</td>"
                                         "<td class=\"edtdheading\" style=\"font-size: 9px;\">Jan</td>")));
    QVERIFY(page.contains(QStringLiteral("<tr><td class=\"etd\" style=\"font-size: 9px;\">1</td>"
                                         "<td class=\"etd\" style=\"font-size: 9px;\">3</td>")));
    QVERIFY(page.contains(QStringLiteral("<div class=menu_side ><a href=\"Reef-Alkalinity-2009.html\" >Alkalinity</a>"
                                         "<br></div>")));
    QVERIFY(page.contains(QStringLiteral("class=\"madeby\"")));
    // The footer comes after the closing tags, so the page ends with it once EndPage has run.
    QVERIFY(page.endsWith(QStringLiteral("</body></html>\r\n<br clear=all><div class=\"app\"><a class=\"madeby\" "
                                         "href=\"#\">made with Tidewell</a></div>\r\n")));
    // The entry page of the current year is the first log book's page, footer aside.
    const QString entry = textOf(fx.dir->ReportDir + QStringLiteral("Reef-chemistry.html"));
    // The entry page carries the same lines without the footer, so the year page starts with its
    // text.
    QVERIFY(page.startsWith(entry));
    QVERIFY(entry.endsWith(QStringLiteral("</body></html>\r\n")));
    // No picture, no page; other tanks get the placeholder; "All" gets nothing.
    QVERIFY(!QFileInfo::exists(fx.dir->ReportDir + QStringLiteral("Reef-pH-2009.html")));
    QVERIFY(!QFileInfo::exists(fx.dir->ReportDir + QStringLiteral("Reef-Alkalinity-2010.html")));
    QVERIFY(!QFileInfo::exists(fx.dir->ReportDir + QStringLiteral("All-chemistry.html")));
    const QString placeholder = textOf(fx.dir->ReportDir + QStringLiteral("Lagoon-chemistry.html"));
    // Lagoon has no data: its page is the placeholder ending in <hr>, yet its tank menu still
    // links both tanks.
    QVERIFY(placeholder.contains(QStringLiteral("Chemistry > Lagoon</div>")));
    QVERIFY(placeholder.endsWith(QStringLiteral("<hr>\r\n")));
    QVERIFY(placeholder.contains(QStringLiteral("<a href=\"Lagoon-chemistry.html\" >Lagoon</a>&nbsp;|&nbsp;"
                                                "<a href=\"Reef-chemistry.html\" >Reef</a></div>")));
}

void TestConditionReports::yearLinksFollowExistingPages()
{
    CoreFixture fx;
    fx.tanks(QStringLiteral("Reef"));
    fx.book(QStringLiteral("pH"));
    ReadingsTable t;
    t.setReading(1, 1, QStringLiteral("8.1"));
    QVERIFY(save(fx, QStringLiteral("Reef"), QStringLiteral("pH"), 2009, t).ok());
    // With only 2009 saved, the 2009 page has no link to 2008.
    QVERIFY(!textOf(fx.dir->ReportDir + QStringLiteral("Reef-pH-2009.html")).contains(QStringLiteral("2008")));
    // Saving 2008 writes its own page and rebuilds 2009 with a link back.
    QVERIFY(save(fx, QStringLiteral("Reef"), QStringLiteral("pH"), 2008, t).ok());
    // Years run 2008, 2009, 2007: the 2008 page was built before the 2009 page had a link back.
    const QString p2008 = textOf(fx.dir->ReportDir + QStringLiteral("Reef-pH-2008.html"));
    QVERIFY(p2008.contains(QStringLiteral("<a align=right href=\"Reef-pH-2009.html\" >2009&nbsp;&gt&gt</a>")));
    const QString p2009 = textOf(fx.dir->ReportDir + QStringLiteral("Reef-pH-2009.html"));
    QVERIFY(p2009.contains(QStringLiteral("<a align=left href=\"Reef-pH-2008.html\" >&lt;&lt&nbsp;2008</a>")));
}

void TestConditionReports::userTextIsEscaped()
{
    CoreFixture fx;
    const QString tank = QStringLiteral("Fish & <Chips>");
    // The quoted entry keeps the name with & < > as one tank next to Reef.
    fx.tanks(QStringLiteral("\"Fish & <Chips>\",Reef"));
    fx.book(QStringLiteral("pH"));
    ReadingsTable t;
    t.setReading(1, 1, QStringLiteral("8.1"));
    // A reading of "<b>" must show as &lt;b&gt; in its cell.
    t.setReading(1, 2, QStringLiteral("<b>"));
    QVERIFY(save(fx, tank, QStringLiteral("pH"), 2009, t).ok());
    const QString page = textOf(fx.dir->ReportDir + tank + QStringLiteral("-pH-2009.html"));
    QVERIFY(!page.isEmpty());
    // No raw <Chips> anywhere: the title, the menu link text and the href are all escaped.
    QVERIFY(!page.contains(QStringLiteral("<Chips>")));
    QVERIFY(page.contains(QStringLiteral(">&lt;b&gt;<")));
    QVERIFY(page.contains(QStringLiteral("<title>Fish &amp; &lt;Chips&gt; pH</title>")));
    QVERIFY(page.contains(
        QStringLiteral("<a href=\"Fish &amp; &lt;Chips&gt;-chemistry.html\" >Fish &amp; &lt;Chips&gt;</a>")));
    QVERIFY(page.contains(QStringLiteral("<a href=\"Reef-chemistry.html\" >Reef</a></div>")));
}

void TestConditionReports::rebuildFollowsChanges()
{
    CoreFixture fx;
    fx.tanks(QStringLiteral("Reef"));
    fx.book(QStringLiteral("pH"));
    ReadingsTable t;
    t.setReading(4, 9, QStringLiteral("8.1"));
    QVERIFY(save(fx, QStringLiteral("Reef"), QStringLiteral("pH"), 2009, t).ok());
    const QString page = fx.dir->ReportDir + QStringLiteral("Reef-pH-2009.html");
    QVERIFY(textOf(page).contains(QStringLiteral(">8.1</td>")));
    // Same size, other value: the page follows.
    t.setReading(4, 9, QStringLiteral("8.3"));
    // Only the daily readings file changes here; Chemistry must rebuild the 2009 page from it.
    QVERIFY(ReadingsStore::SaveTable(t, fx.dir->DataDir + QStringLiteral("Reef2009/pH-Daily.txt")));
    ReportPages pages(*fx.dir);
    QVERIFY(pages.Chemistry(2009, 2009));
    QVERIFY(textOf(page).contains(QStringLiteral(">8.3</td>")));
    // Pages removed by someone else come back.
    QVERIFY(QFile::remove(page));
    QVERIFY(QFile::remove(fx.dir->ReportDir + QStringLiteral("Reef-chemistry.html")));
    QVERIFY(pages.Chemistry(2009, 2009));
    QVERIFY(textOf(page).contains(QStringLiteral(">8.3</td>")));
    QVERIFY(QFileInfo::exists(fx.dir->ReportDir + QStringLiteral("Reef-chemistry.html")));
    // A page edited by hand is rewritten.
    QVERIFY(TextFile::write(page, QStringLiteral("edited")));
    QVERIFY(pages.Chemistry(2009, 2009));
    QVERIFY(textOf(page).contains(QStringLiteral(">8.3</td>")));
}

void TestConditionReports::pictureThatCannotBeWritten()
{
    CoreFixture fx;
    fx.tanks(QStringLiteral("Reef"));
    fx.book(QStringLiteral("Temperature"));
    // A log under the temp folder catches the error line.
    const TLevelLog log(fx.temp.filePath(QStringLiteral("logs")), QStringLiteral("Conditions"));
    const QString picture = fx.dir->ReportImageDir + QStringLiteral("Reef-Temperature-2009.jpg");
    QVERIFY(QDir().mkpath(picture)); // a folder where the picture should go
    ReadingsTable t;
    t.setReading(7, 4, QStringLiteral("26"));
    const FullSaveResult r = save(fx, QStringLiteral("Reef"), QStringLiteral("Temperature"), 2009, t, &log);
    QVERIFY(!r.PictureWritten);
    // A failed picture does not stop the readings and unit files from being written.
    QVERIFY(r.ReadingsWritten && r.UnitFilesWritten);
    // The first error names the picture's full path.
    QCOMPARE(r.Errors.first(), QStringLiteral("Could not save graph image ") + picture);
    QVERIFY(textOf(log.CurrentFile()).contains(QStringLiteral("Could not save graph image ")));
    // The temperature unit file carries the degree sign in its name.
    QVERIFY(QFileInfo::exists(fx.dir->DataDir + QStringLiteral("Reef2009/Temperature_°F.txt")));
}

void TestConditionReports::calculationPages()
{
    CoreFixture fx;
    fx.tanks(QStringLiteral("Reef,Bare"));
    // Only Reef gets a Tank_ section in the aquariums ini; Bare gets none.
    ProfileFile ini(fx.dir->AquariumsIniFile);
    ini.beginUpdate();
    ini.writeString(QStringLiteral("Tank_Reef"), QStringLiteral("Kind"), QStringLiteral("Reef <mixed>"));
    // A value and its _units key are joined on the page, for example 150 and Watts give "150
    // Watts", and the label loses "Min. ".
    ini.writeString(QStringLiteral("Tank_Reef"), QStringLiteral("Min. Heater Size"), QStringLiteral("150"));
    ini.writeString(QStringLiteral("Tank_Reef"), QStringLiteral("Min. Heater Size_units"), QStringLiteral("Watts"));
    ini.writeString(QStringLiteral("Tank_Reef"), QStringLiteral("Water Volume"), QStringLiteral("59"));
    ini.writeString(QStringLiteral("Tank_Reef"), QStringLiteral("Water Volume_units"), QStringLiteral("litres"));
    QVERIFY(ini.endUpdate());
    QDir().mkpath(fx.dir->NotesDir);
    // The notes text has to reach the page escaped, inside a paragraph.
    QVERIFY(TextFile::write(fx.dir->NotesDir + QStringLiteral("Reef.txt"), QStringLiteral("Corals & <fish>")));
    QDir().mkpath(fx.dir->ReportImageDir);
    // Only a wiring picture exists, so the page shows the wiring diagram and no plumbing one.
    QVERIFY(TextFile::write(fx.dir->ReportImageDir + QStringLiteral("Reef-Wiring.gif"), QStringLiteral("x")));
    ReportPages pages(*fx.dir);
    QVERIFY(pages.Calculations());
    const QString page = textOf(fx.dir->ReportDir + QStringLiteral("Reef-calculations.html"));
    QVERIFY(page.contains(QStringLiteral("<img src=\"theme/Calculations.gif\"/>")));
    QVERIFY(page.contains(QStringLiteral("<p>Corals &amp; &lt;fish&gt;</p>")));
    QVERIFY(page.contains(QStringLiteral("<tr><td><img src=\"theme/-.gif\" ></td></td>")));
    // The Kind value is escaped like the notes.
    QVERIFY(page.contains(QStringLiteral("<tr><td><b>Kind:<b></td><td>Reef &lt;mixed&gt;</td></tr>")));
    QVERIFY(page.contains(QStringLiteral("<tr><td><b>Heater Size:<b></td><td>150 Watts</td></tr>")));
    QVERIFY(page.contains(QStringLiteral("<tr><td><b>Water Volume:<b></td><td>59 litres</td></tr>")));
    QVERIFY(page.contains(QStringLiteral("<tr><td><b>Substrate:<b></td><td>  deep </td></tr>")));
    QVERIFY(page.contains(
        QStringLiteral("<br clear=all><h3>Wiring Diagram </h3><img src=\"images/Reef-Wiring.gif\" border=0 >")));
    QVERIFY(!page.contains(QStringLiteral("Plumbing Diagram")));
    QVERIFY(
        page.contains(QStringLiteral("&nbsp;|&nbsp;<a href=\"Reef-calculations.html\" >Reef</a>&nbsp;|&nbsp;</div>")));
    // "Bare" is first but has no section: no page, and calculations.html only for index 0.
    QVERIFY(!QFileInfo::exists(fx.dir->ReportDir + QStringLiteral("Bare-calculations.html")));
    QVERIFY(!QFileInfo::exists(fx.dir->ReportDir + QStringLiteral("calculations.html")));
    // With Reef as the only and first tank, calculations.html must now be an exact copy of Reef's
    // page.
    fx.tanks(QStringLiteral("Reef"));
    QVERIFY(pages.Calculations());
    QCOMPARE(textOf(fx.dir->ReportDir + QStringLiteral("calculations.html")),
             textOf(fx.dir->ReportDir + QStringLiteral("Reef-calculations.html")));
}

void TestConditionReports::waterChangePages()
{
    CoreFixture fx;
    fx.tanks(QStringLiteral("Reef,All"));
    QDir().mkpath(fx.dir->DataDir + QStringLiteral("Reef"));
    // Lines read date=percent; the garbage line must be skipped and the percent text escaped in
    // the table.
    QVERIFY(TextFile::writeLines(
        fx.dir->DataDir + QStringLiteral("Reef/water.txt"),
        {QStringLiteral("2009/03/05=25%"), QStringLiteral("garbage"), QStringLiteral("2009/11/20=10%<")}));
    QDir().mkpath(fx.dir->ReportImageDir);
    // A picture file named tank + "_watergraph.jpg" is linked from the page.
    QVERIFY(TextFile::write(fx.dir->ReportImageDir + QStringLiteral("Reef_watergraph.jpg"), QStringLiteral("x")));
    QVERIFY(ReportPages(*fx.dir).WaterChange());
    const QString page = textOf(fx.dir->ReportDir + QStringLiteral("Reef-waterchange.html"));
    QVERIFY(page.contains(
        QStringLiteral("<tr><td>Mar 5, 2009</td><td>25%</td></tr><tr><td>Nov 20, 2009</td><td>10%&lt;</td></tr>\r\n")));
    QVERIFY(page.contains(QStringLiteral("<img src=\"images/Reef_watergraph.jpg\" /></td> ")));
    QVERIFY(page.contains(QStringLiteral("<h3>Reef</h3><br>")));
    const QString all = textOf(fx.dir->ReportDir + QStringLiteral("All-waterchange.html"));
    // All gets a page whose table has a heading but no rows.
    QVERIFY(all.contains(QStringLiteral("<th>%&nbsp;changed</th>\r\n\r\n</table></td>")));
}

void TestConditionReports::historyDate_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // A leading yyyy/mm/dd becomes "Mon d, yyyy" and trailing text is dropped; any other text
    // comes back unchanged.
    QTest::newRow("leading zeros") << "2009/03/05" << "Mar 5, 2009";
    QTest::newRow("december") << "2010/12/31 trailing" << "Dec 31, 2010";
    QTest::newRow("not a date") << "yesterday" << "yesterday";
    // clang-format on
}

void TestConditionReports::historyDate()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(ReportPages::historyDate(text), shown);
}

void TestConditionReports::noTanks()
{
    CoreFixture fx;
    ReportPages pages(*fx.dir);
    // No tank list at all: Calculations fails, sets lastError and writes no page.
    QVERIFY(!pages.Calculations());
    QCOMPARE(pages.lastError(), QStringLiteral("No Aquariums found. Add an aquarium first "));
    QVERIFY(QDir(fx.dir->ReportDir).entryList(QDir::Files).isEmpty());
}

// QTEST_MAIN sets up an application object before the tests run, unlike the GUI-less main of the
// ticks test.
QTEST_MAIN(TestConditionReports)

#include "tst_condition_reports.moc"

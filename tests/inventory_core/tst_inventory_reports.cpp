/*
 * Checks the HTML report writer against an inventory store kept in a temporary folder.
 * initTestCase saves two tanks once, and each test then builds an InventoryReports over that same
 * store and reports folder. A test either writes whole sites with writeAll and reads the files
 * back, or renders one page as a list of lines and joins them to search the markup. The second
 * constructor argument holds the price per kWh (or none) and the currency sign. Several tests call
 * writeAll, so they overwrite the same report files.
 */
#include "inventory/core/InventoryReports.h"
#include "inventory/core/InventoryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace inventory;

namespace {
// Returns an empty string when the file cannot be opened, so a missing page fails the contains()
// checks that follow.
QString read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Duty stays empty unless given. The heater below has 0 hours and a 30 % duty, and the expected
// figures cost it over the whole day at that share: 200 W × 24 h × 0.30 = 1.44 kWh.
Equipment piece(const QString& name, EquipmentKind kind, double watts, double hours, std::optional<double> duty = {})
{
    Equipment e;
    e.name = name;
    e.kind = kind;
    e.watts = watts;
    e.hoursPerDay = hours;
    e.dutyPercent = duty;
    return e;
}

// A default QDate is null, which keeps the animal current; a valid date moves it under the History
// heading of its category page.
Livestock animal(Category category, const QString& name, int count, QDate lost = {})
{
    Livestock l;
    l.category = category;
    l.commonName = name;
    l.count = count;
    l.lost = lost;
    return l;
}
} // namespace

class TestInventoryReports : public QObject
{
    Q_OBJECT

    QTemporaryDir root;
    // Both folder paths end with a slash because file names are appended to them directly.
    QString data() const { return root.path() + "/inventory_data/"; }
    QString reports() const { return root.path() + "/inventory_report/"; }

    // Reef gets one lost fish, a coral name holding HTML markup and three powered pieces: 1.44 +
    // 0.90 + 0.60 = 2.94 kWh a day. The filter in "Planted #2" uses 0.24 kWh, and the '#' in that
    // name has to be percent-encoded in links.
    void writeTanks()
    {
        const InventoryStore store(data());
        TankInventory reef;
        reef.livestock = {animal(Category::Fish, "Clownfish", 2),
                          animal(Category::Fish, "Blue tang", 1, QDate(2026, 10, 3)),
                          animal(Category::Corals, "<b>Zoa</b> & co", 12)};
        reef.equipment = {piece("Heater", EquipmentKind::Heater, 200, 0, 30),
                          piece("Light", EquipmentKind::Light, 90, 10), piece("Pump", EquipmentKind::Pump, 25, 24)};
        QVERIFY(store.save("Reef", reef).ok());
        TankInventory planted;
        planted.livestock = {animal(Category::Plants, "Java fern", 3), animal(Category::Fish, "Tetra", 10)};
        planted.equipment = {piece("Filter", EquipmentKind::Pump, 10, 24)};
        QVERIFY(store.save("Planted #2", planted).ok());
    }

private slots:
    // Runs once before all tests, so every test reads the same two saved tanks.
    void initTestCase() { writeTanks(); }

    // Every page the host's menu links is written, for tanks with and without records.
    void writesEveryLinkedPage()
    {
        const InventoryStore store(data());
        InventoryReports pages(reports(), store, {0.30, "$"});
        // "Empty tank" was never saved, yet its pages must still be written; the last check shows
        // that reading it created no folder.
        QVERIFY(pages.writeAll({"Planted #2", "Reef", "Empty tank"}));
        for (const QString tank : {"Planted #2", "Reef", "Empty tank"}) {
            QStringList files{tank + ".html", tank + "-electricity.html"};
            for (const char* c : {"Fish", "Corals", "Invertebrates", "Plants"})
                files << tank + "-" + c + ".html";
            for (const QString& f : files)
                QVERIFY2(QFileInfo::exists(reports() + f), qPrintable(f));
        }
        QVERIFY(QFileInfo::exists(reports() + "Inventory.html"));
        QVERIFY(QFileInfo::exists(reports() + "Electricity.html"));
        // Reading the tanks wrote nothing into the data folder.
        QCOMPARE(QDir(data()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"Planted #2", "Reef"}));
    }

    void electricityPageHasTheHandFigures()
    {
        const InventoryStore store(data());
        InventoryReports pages(reports(), store, {0.30, "$"});
        // The Reef day is 2.94 kWh × $0.30 = $0.882, shown as $0.88. The year row is 2.94 × 365 =
        // 1,073.10 kWh and $321.93, with a thousands separator.
        const QString page = pages.electricityPage("Reef", store.load("Reef").inventory).join("\n");
        QVERIFY(page.contains("30 % duty"));
        QVERIFY(page.contains("<td class=\"num\">2.94</td><td class=\"num\">$0.88</td>"));
        QVERIFY(page.contains("<td class=\"num\">1,073.10</td><td class=\"num\">$321.93</td>")); // a year
        QVERIFY(page.contains("$0.30 per kWh"));
        QVERIFY(page.contains("theme/inventory.css"));
    }

    void withoutAPriceCostsAreADash()
    {
        const InventoryStore store(data());
        // With no price, every cost cell holds a dash and no zero cost is printed.
        InventoryReports pages(reports(), store, {std::nullopt, "$"});
        const QString page = pages.electricityPage("Reef", store.load("Reef").inventory).join("\n");
        QVERIFY(page.contains("<td class=\"num\">2.94</td><td class=\"num\">—</td>"));
        QVERIFY(!page.contains("$0.00"));
        QVERIFY(page.contains("No price per kWh"));
    }

    void categoryPageKeepsTheLostAsHistory()
    {
        const InventoryStore store(data());
        InventoryReports pages(reports(), store, {0.30, "$"});
        const QString page = pages.categoryPage("Reef", Category::Fish, store.load("Reef").inventory).join("\n");
        // The order of indexOf positions proves that current fish come before the History heading
        // and lost ones after it. The loss date is printed in short English month form.
        const qsizetype history = page.indexOf("<h3>History</h3>");
        QVERIFY(history > 0);
        QVERIFY(page.indexOf("Clownfish") < history);
        QVERIFY(page.indexOf("Blue tang") > history);
        QVERIFY(page.contains("Oct 3, 2026"));
        // The coral name must come out HTML-escaped, so its tags show as text instead of acting as
        // markup.
        const QString corals = pages.categoryPage("Reef", Category::Corals, store.load("Reef").inventory).join("\n");
        QVERIFY(corals.contains("&lt;b&gt;Zoa&lt;/b&gt; &amp; co"));
        QVERIFY(!corals.contains("<b>Zoa"));
    }

    // A photo goes with the pages into their images folder; one whose file is gone is left out.
    void photosGoWithThePages()
    {
        QTemporaryDir dir;
        const InventoryStore store(dir.path() + "/inventory_data");
        TankInventory inventory;
        Livestock shown = animal(Category::Fish, "Clownfish", 2);
        shown.photo = "photo-1.jpg";
        Livestock gone = animal(Category::Fish, "Tang", 1);
        gone.photo = "photo-2.jpg";
        inventory.livestock = {shown, gone};
        QVERIFY(store.save("Reef #1", inventory).ok());
        // Only photo-1.jpg is created in the tank folder; photo-2.jpg stays missing on disk.
        QFile photo(store.tankFolder("Reef #1") + "photo-1.jpg");
        QVERIFY(photo.open(QIODevice::WriteOnly));
        photo.write("a picture");
        photo.close();
        const QString out = dir.path() + "/inventory_report/";
        QVERIFY(InventoryReports(out, store, {0.3, "$"}).writeAll({"Reef #1"}));
        // A copied photo takes the tank name as a prefix, and only the photo whose file exists is
        // copied.
        QCOMPARE(QDir(out + "images").entryList(QDir::Files), QStringList{"Reef #1-photo-1.jpg"});
        const QString page = read(out + "Reef #1-Fish.html");
        // The '#' of the tank name is written as %23 in the src, because a bare '#' would start a
        // URL fragment.
        QVERIFY(page.contains("src=\"images/Reef %231-photo-1.jpg\""));
        QVERIFY(!page.contains("photo-2"));
    }

    void siteWidePagesAddUp()
    {
        const InventoryStore store(data());
        InventoryReports pages(reports(), store, {0.30, "$"});
        // Only the two saved tanks are passed, so the site-wide totals come from them alone.
        QVERIFY(pages.writeAll({"Planted #2", "Reef"}));
        const QString inventory = read(reports() + "Inventory.html");
        // Fish: 2 clownfish (the lost tang left out) + 10 tetras; 12 corals; 3 plants; 4 pieces.
        QVERIFY2(inventory.contains("<td>Total</td><td class=\"num\">12</td><td class=\"num\">12</td>"
                                    "<td class=\"num\">0</td><td class=\"num\">3</td><td class=\"num\">4</td>"),
                 qPrintable(inventory));
        // The site page links each tank page with its name percent-encoded.
        QVERIFY(inventory.contains("href=\"Planted %232.html\""));
        const QString power = read(reports() + "Electricity.html");
        // 2.94 + 0.24 kWh a day.
        QVERIFY2(power.contains("<td>Total</td><td class=\"num\">3.18</td>"), qPrintable(power));
        QVERIFY(power.contains("href=\"Planted %232-electricity.html\""));
    }
};

QTEST_GUILESS_MAIN(TestInventoryReports)
#include "tst_inventory_reports.moc"

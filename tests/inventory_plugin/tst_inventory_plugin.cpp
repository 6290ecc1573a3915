/*
 * Loads the built inventory library with PluginLoader and calls it the way the host does.
 * PluginLoader owns both the component pointer and the host panel. The calls go through its
 * interfaces in order: Initialize and Activate, then Track Show/Resize/Hide, WebPageRefresh,
 * SetDataRoot and finally Log Write. The test functions run in declaration order and build on each
 * other's data: equipment typed in one test is edited in the next, corals added later appear in
 * the refreshed reports, and the row counts after the data-root switch depend on all of it.
 * Results are checked in inventory.txt, in the report pages under the HOME user-data folder and in
 * the day's log file, and some states are saved as screenshots.
 */
#include "platform/com/ComRuntime.h"
#include "platform/com/WideString.h"
#include "plugin_contract/Finplug.h"
#include "tests/support/PluginLoader.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/Screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

using namespace platform;
using namespace Finplug;

namespace {
// Returns an empty string when the file cannot be opened, so the checks that follow fail rather
// than crash.
QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Every user-data path in these tests is built from this folder, which ends with a slash.
QString userData()
{
    return QDir::homePath() + "/.local/share/Quillfen/Tidewell/user_data/";
}
} // namespace

// The real inventory library, created through the component layer and called in the order
// the host uses.
class TestInventoryPlugin : public QObject
{
    Q_OBJECT

    PluginLoader plugin;
    // These references bind to members of plugin, which is declared first and so is constructed
    // before them. Moving them above plugin would bind them to an unconstructed object.
    Com::ComPtr<IFinplug>& core = plugin.core;
    QWidget& panel = plugin.panel;

    // The file name is built from today's date: "Inventory-", the short English month name, the
    // unpadded day and the year, then ".txt". A write on an earlier day would land in a different
    // file.
    static QString logText()
    {
        const QDate d = QDate::currentDate();
        return readText(QDir::homePath() + "/.local/share/Quillfen/Tidewell/Logs/Inventory-" +
                        QLocale(QLocale::English).monthName(d.month(), QLocale::ShortFormat) +
                        QString("-%1-%2.txt").arg(d.day()).arg(d.year()));
    }
    WindowHandle handle() const { return plugin.handle(); }

    // Returns nullptr when Show fails. Any node other than Livestock is looked up as frmEquipment.
    QWidget* show(const QString& tank, const QString& node)
    {
        const auto track = core.as<IFinplugTrack>();
        if (track->Show(handle(), Com::wide(tank), Com::wide(node)) != Com::Ok)
            return nullptr;
        return panel.findChild<QWidget*>(node == "Livestock" ? "frmLivestock" : "frmEquipment");
    }

    // Adds a piece of equipment through the page and types its cells, as a user does.
    static void addEquipment(QWidget* page, const QStringList& cells)
    {
        // Add appends a row, so the cells are typed into the last row one at a time. A null
        // QString leaves its column as the page filled it, as with the heater's hours.
        page->findChild<QPushButton*>("btnAdd")->click();
        auto* grid = page->findChild<QTableWidget*>("gridEquipment");
        const int row = grid->rowCount() - 1;
        for (int column = 0; column < cells.size(); ++column)
            if (!cells[column].isNull())
                grid->item(row, column)->setText(cells[column]);
    }

private slots:
    void initTestCase()
    {
        // If loading fails, initTestCase fails and no other test runs.
        QVERIFY(plugin.load(QSize(600, 520), false, "Plugins/Inventory/Inventory.so", InventoryClass));
        // The loader has moved the data folder under HOME: the host's tanks and the price go there.
        PrivateHome::writeTanks(userData() + "config/application.ini", "All,Reef,\"Planted #2\"");
        QDir().mkpath(userData() + "conditions_config");
        QFile price(userData() + "conditions_config/config.ini");
        QVERIFY(price.open(QIODevice::WriteOnly));
        // The conditions settings give a price of 0.30 per kWh in "$", which the equipment costs
        // below follow.
        price.write("[Conditions]\r\nKwHPrice=0.30\r\nCurrency=$\r\n");
        price.close();
    }

    void offersItsInterfaces()
    {
        QVERIFY(core.as<IFinplugWebpage>());
        QVERIFY(core.as<IFinplugTrack>());
        QVERIFY(core.as<IFinplugLog>());
        QVERIFY(!core.as<IFinplugConfigure>());
        QVERIFY(!core.as<IFinplugMonitor>());
        // COM identity: asking any interface for IUnknown must yield the same object pointer.
        QCOMPARE(core.as<IFinplugTrack>().as<Com::IUnknown>().get(), core.as<Com::IUnknown>().get());
    }

    void initializeWritesItsStartLines()
    {
        // Initialize receives the stage folder, and Activate follows it.
        QCOMPARE(core->Initialize(Com::wide(PluginLoader::stage()), nullptr), Com::Ok);
        QCOMPARE(core->Activate(0), Com::Ok);
        const QString log = logText();
        // Each search starts where the previous line was found, so the lines must appear in this
        // order.
        qsizetype from = 0;
        for (const QString line :
             {"Inventory.dir.mount: ", "dir.report=", "dir.data=", "Inventory.Initialized", "Inventory Activated"}) {
            const qsizetype at = log.indexOf(line, from);
            QVERIFY2(at >= 0, qPrintable(line + " missing or out of order in\n" + log));
            from = at;
        }
        // Initialize must create the data folder with its readme and the report theme.
        QVERIFY(QFileInfo::exists(userData() + "inventory_data/readme.txt"));
        QVERIFY(QFileInfo::exists(userData() + "inventory_report/theme/inventory.css"));
    }

    void trackShow_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("form");
        QTest::newRow("Livestock") << "Livestock"
                                   << "frmLivestock";
        QTest::newRow("Equipment") << "Equipment"
                                   << "frmEquipment";
        // An unknown node still gets Ok from Show but docks nothing.
        QTest::newRow("unknown") << "Chemistry"
                                 << "";
    }

    void trackShow()
    {
        QFETCH(QString, node);
        QFETCH(QString, form);
        const auto track = core.as<IFinplugTrack>();
        // Hiding first clears any form left by an earlier row.
        QCOMPARE(track->Hide(), Com::Ok);
        QCOMPARE(track->Show(handle(), u"Reef", Com::wide(node)), Com::Ok);
        const QList<QWidget*> children = panel.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        if (form.isEmpty()) {
            QVERIFY(children.isEmpty());
            return;
        }
        QCOMPARE(children.size(), 1);
        QCOMPARE(children.first()->objectName(), form);
        // The docked form must fill the whole panel.
        QCOMPARE(children.first()->geometry(), panel.rect());
        QCOMPARE(track->Resize(590, 510), Com::Ok);
        QCOMPARE(children.first()->size(), QSize(590, 510));
        QCOMPARE(track->Hide(), Com::Ok);
        QVERIFY(panel.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
    }

    // Typed in the page, saved at once; the figures follow the conditions settings' price.
    void equipmentTypedAndCosted()
    {
        QWidget* page = show("Reef", "Equipment");
        QVERIFY(page);
        // The heater's hours are left blank and its duty is 30, giving 200 × 24 × 0.30 = 1.44 kWh.
        // With the light at 0.90 and the pump at 0.60, the total is 2.94 kWh, and 2.94 × $0.30 =
        // $0.882, shown as $0.88.
        addEquipment(page, {"Heater 200", "Heater", "200", QString(), "30"});
        addEquipment(page, {"LED bar", "Light", "90", "10"});
        addEquipment(page, {"Return pump", "Pump", "25", "24"});
        const QString file = readText(userData() + "inventory_data/Reef/inventory.txt");
        QVERIFY2(file.contains("equipment\tkind=heater\tname=Heater 200\twatts=200\thours=0\tduty=30"),
                 qPrintable(file));
        QVERIFY(file.contains("kind=pump\tname=Return pump\twatts=25\thours=24"));
        const QString summary = page->findChild<QLabel*>("lblPower")->text();
        QVERIFY2(summary.contains("2.94 kWh a day") && summary.contains("$0.88 a day"), qPrintable(summary));
        auto* grid = page->findChild<QTableWidget*>("gridEquipment");
        // Columns 8 and 9 of the heater row hold its daily kWh and cost: 1.44 kWh and 1.44 × 0.30
        // = 0.432, shown as $0.43.
        QCOMPARE(grid->item(0, 8)->text(), "1.44");
        QCOMPARE(grid->item(0, 9)->text(), "$0.43");
        // The reports follow the records at once, for the Reports menu.
        QVERIFY(readText(userData() + "inventory_report/Reef-electricity.html")
                    .contains("<td class=\"num\">2.94</td><td class=\"num\">$0.88</td>"));
    }

    void badValuesAreRefusedWithAMessage_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Column 2 is watts and column 3 is hours per day. 30 hours is more than a day, and 1e308
        // is a valid double that must still be refused.
        QTest::newRow("letters") << 2 << "lots"
                                 << "Watts must be a number";
        QTest::newRow("negative") << 2 << "-200"
                                  << "Watts must be a number from 0";
        QTest::newRow("hours") << 3 << "30"
                               << "Hours per day must be";
        QTest::newRow("huge") << 2 << "1e308"
                              << "Watts must";
    }

    void badValuesAreRefusedWithAMessage()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // Row 1 is the LED bar added by the previous test.
        QWidget* page = show("Reef", "Equipment");
        const QString before = readText(userData() + "inventory_data/Reef/inventory.txt");
        auto* grid = page->findChild<QTableWidget*>("gridEquipment");
        const QString cell = grid->item(1, column)->text();
        grid->item(1, column)->setText(typed);
        auto* status = page->findChild<QLabel*>("lblStatus");
        QVERIFY2(status->text().contains(message), qPrintable(status->text()));
        QVERIFY(!status->isHidden());
        // The refused value is replaced by the old cell text, and the file is left unchanged.
        QCOMPARE(grid->item(1, column)->text(), cell);
        QCOMPARE(readText(userData() + "inventory_data/Reef/inventory.txt"), before);
    }

    void livestockKeptAndLost()
    {
        QWidget* page = show("Reef", "Livestock");
        QVERIFY(page);
        auto* grid = page->findChild<QTableWidget*>("gridLivestock");
        page->findChild<QTabBar*>("tabCategories")->setCurrentIndex(1); // Corals
        // The new coral lands in row 0 because Reef has no corals yet.
        page->findChild<QPushButton*>("btnAdd")->click();
        grid->item(0, 0)->setText("Green star polyp");
        // Column 2 is the count. The hammer coral's count is never typed, yet the file below
        // records it as 1.
        grid->item(0, 2)->setText("3");
        page->findChild<QPushButton*>("btnAdd")->click();
        grid->item(1, 0)->setText("Hammer coral");
        // btnLost acts on the current row, so the hammer coral is selected first. It then leaves
        // the grid but stays in the file with today's date as its loss date.
        grid->setCurrentCell(1, 0);
        page->findChild<QPushButton*>("btnLost")->click();
        QCOMPARE(grid->rowCount(), 1);
        const QString file = readText(userData() + "inventory_data/Reef/inventory.txt");
        QVERIFY(file.contains("category=Corals\tname=Hammer coral\tcount=1\tadded="));
        QVERIFY(file.contains("\tlost=" + QDate::currentDate().toString("yyyy-MM-dd")));
        QVERIFY(Screenshot::save(panel, "inventory-livestock-600x520.png"));
    }

    void reportsWrittenAtRefresh()
    {
        const QString reports = userData() + "inventory_report/";
        // Removing every page first means the checks below pass only if WebPageRefresh writes the
        // pages.
        for (const QString& page : QDir(reports).entryList({"*.html"}))
            QVERIFY(QFile::remove(reports + page));
        QCOMPARE(core.as<IFinplugWebpage>()->WebPageRefresh(), Com::Ok);
        for (const QString tank : {"Reef", "Planted #2"})
            for (const QString suffix :
                 {".html", "-Fish.html", "-Corals.html", "-Invertebrates.html", "-Plants.html", "-electricity.html"})
                QVERIFY2(QFileInfo::exists(reports + tank + suffix), qPrintable(tank + suffix));
        // "All" from the host's tank list gets no page.
        QVERIFY(!QFileInfo::exists(reports + "All.html"));
        const QString power = readText(reports + "Electricity.html");
        // The total is Reef's 2.94 kWh, since "Planted #2" has no equipment in this data folder.
        QVERIFY(power.contains("<td>Total</td><td class=\"num\">2.94</td>"));
        QVERIFY(readText(reports + "Reef-Corals.html").contains("Green star polyp"));
    }

    void dataRootFollowsTheTankFile()
    {
        QTemporaryDir tankFile;
        // The new root gets inventory_data and the report theme as soon as it is set.
        QCOMPARE(core->SetDataRoot(Com::wide(tankFile.path() + "/")), Com::Ok);
        QVERIFY(QFileInfo(tankFile.path() + "/user_data/inventory_data").isDir());
        QVERIFY(QFileInfo::exists(tankFile.path() + "/user_data/inventory_report/theme/inventory.css"));
        QWidget* page = show("Reef", "Equipment");
        // The new root holds no Reef records, so the grid starts empty and the skimmer is saved
        // under the new root.
        QCOMPARE(page->findChild<QTableWidget*>("gridEquipment")->rowCount(), 0);
        addEquipment(page, {"Skimmer", "Skimmer", "15", "24"});
        QVERIFY(readText(tankFile.path() + "/user_data/inventory_data/Reef/inventory.txt").contains("name=Skimmer"));
        QCOMPARE(core->SetDataRoot(u""), Com::Ok);
        page = show("Reef", "Equipment");
        // Back on the default root, the grid shows the three pieces from equipmentTypedAndCosted
        // and not the skimmer.
        QCOMPARE(page->findChild<QTableWidget*>("gridEquipment")->rowCount(), 3);
    }

    // The pages at two sizes, and the electricity reports as the report view shows them.
    void pagesAndReportsShown()
    {
        panel.resize(600, 520);
        QVERIFY(show("Reef", "Equipment"));
        QVERIFY(Screenshot::save(panel, "inventory-equipment-600x520.png"));
        panel.resize(1180, 820);
        QVERIFY(Screenshot::save(panel, "inventory-equipment-1180x820.png"));
        QWidget* livestock = show("Reef", "Livestock");
        QVERIFY(livestock);
        livestock->findChild<QTabBar*>("tabCategories")->setCurrentIndex(1);
        // Showing lost animals brings the hammer coral back into the grid, giving 2 rows.
        livestock->findChild<QCheckBox*>("chkShowLost")->setChecked(true);
        QCOMPARE(livestock->findChild<QTableWidget*>("gridLivestock")->rowCount(), 2);
        QVERIFY(Screenshot::save(panel, "inventory-livestock-1180x820.png"));
        // The page is hidden before the web view opens the reports.
        core.as<IFinplugTrack>()->Hide();
        QWebEngineView view;
        view.resize(1000, 700);
        view.load(QUrl::fromLocalFile(userData() + "inventory_report/Reef-electricity.html"));
        view.show();
        // QTRY_COMPARE polls because loading is asynchronous; the title comes from the loaded
        // page.
        QTRY_COMPARE(view.title(), "Reef - Electricity");
        QVERIFY(Screenshot::save(view, "inventory-electricity-report.png"));
        view.load(QUrl::fromLocalFile(userData() + "inventory_report/Electricity.html"));
        QTRY_COMPARE(view.title(), "Electricity");
        QVERIFY(Screenshot::save(view, "inventory-site-electricity.png"));
    }

    void logWrite()
    {
        // Write takes a level and a text, and that text must then appear in today's log.
        QCOMPARE(core.as<IFinplugLog>()->Write(2, u"a warning from the host"), Com::Ok);
        QVERIFY(logText().contains("a warning from the host"));
    }
};

int main(int argc, char* argv[])
{
    // The report pages are shown in a web view, which wants this before the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // A full QApplication is created because the docked pages and the web view are widgets.
    QApplication app(argc, argv);
    TestInventoryPlugin t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_inventory_plugin.moc"

/*
 * Drives the host's plug-in manager against a staged install built in a temporary folder.
 * initTestCase links the staged files in and writes the host's tank list. It then starts,
 * registers and loads the plug-ins and keeps the inventory plug-in's index, which every later call
 * is addressed by. The test functions run in declaration order over that one loaded manager, and
 * the last one switches the data root and unloads everything. readText and hrefs read a page and
 * pull out its link targets.
 */
#include "foundation/TDir.h"
#include "foundation/TLog.h"
#include "host/core/Migration.h"
#include "host/core/ReportSite.h"
#include "host/core/SiteLayout.h"
#include "host/core/plugin/TPlugin.h"
#include "platform/Dialogs.h"
#include "platform/com/ComTypes.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/Screenshot.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWidget>

using namespace foundation;
using namespace platform;
using namespace tidewell;

namespace {
// Returns an empty string when the file cannot be opened, so the contains() checks fail instead of
// crashing.
QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Returns every href value in document order; for example, `<a href="inventory_report/Reef.html">`
// yields "inventory_report/Reef.html". The static expression is compiled only once.
QStringList hrefs(const QString& text)
{
    QStringList found;
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    for (auto it = href.globalMatch(text); it.hasNext();)
        found << it.next().captured(1);
    return found;
}
} // namespace

// The staged conditions and inventory plug-ins loaded by the host's plug-in manager, as
// the host starts them: created, pages docked, reports written, data root switched.
class TestInventoryHost : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    QString m_app;
    std::unique_ptr<TDir> m_dir;
    std::unique_ptr<TLog> m_log;
    std::unique_ptr<TPlugin> m_plugins;
    // Stays -1 until initTestCase finds the plug-in; ShowPage, ResizePage and at() are all given
    // this index.
    int m_inventory = -1;

private slots:
    void initTestCase()
    {
        TLog::setDebug(true);
        m_app = m_root.path() + "/app/";
        QDir().mkpath(m_app + "Plugins");
        // STAGE_DIR is a string-literal macro joined to "/"; each named entry is symlinked into
        // the app folder, not copied.
        const QString stage = QStringLiteral(STAGE_DIR "/");
        for (const QString name : {"regsvr", "default_user_data", "Icons", "Data", "plugins_register.sh",
                                   "deployment.ini", "Plugins/Conditions", "Plugins/Inventory"})
            QVERIFY(QFile::link(stage + name, m_app + name));
        m_dir = std::make_unique<TDir>(m_app);
        // The tank list starts with "All", and the tree call below passes that entry too.
        PrivateHome::writeHostTanks("All,Reef,\"Planted #2\"");
        m_log = std::make_unique<TLog>(m_dir->LogDir, "Tidewell");
        m_plugins = std::make_unique<TPlugin>(*m_dir, *m_log);
        m_plugins->Start();
        m_plugins->ensureRegistered();
        m_plugins->LoadAll(QString());
        // The lookup by name comes after LoadAll. If it fails, initTestCase fails, and QtTest then
        // skips every other test instead of calling them with a bad index.
        m_inventory = m_plugins->indexOf("Inventory");
        QVERIFY(m_inventory >= 0);
    }

    void startLogNamesBothPlugins()
    {
        // CurrentFile is the log this run is writing, so the lines checked come from the startup
        // above.
        const QString log = readText(m_log->CurrentFile());
        for (const QString line : {"Conditions.ComObjectCreated", "Inventory.ComObjectCreated", "Inventory.Activated "})
            QVERIFY2(log.contains(line), qPrintable(line + " missing in\n" + log));
        QCOMPARE(m_plugins->at(m_inventory)->State, PluginEntry::Activated);
    }

    void treeHasItsPagesWithIcons()
    {
        const QList<TPlugin::TreeTank> tree = m_plugins->BuildTree("All,Reef");
        const auto reef = std::find_if(tree.begin(), tree.end(), [](const auto& t) { return t.name == "Reef"; });
        QVERIFY(reef != tree.end());
        QStringList pages;
        for (const TPlugin::TreePage& page : reef->pages)
            if (page.plugin == m_inventory) {
                pages << page.text;
                // Each page icon is an .ico named after the page text inside the plug-in's folder,
                // and nodePicture must be able to load it.
                QVERIFY2(page.icon.endsWith("Plugins/Inventory/" + page.text + ".ico"), qPrintable(page.icon));
                QVERIFY(!TPlugin::nodePicture(page.icon).isNull());
            }
        QCOMPARE(pages, QStringList({"Livestock", "Equipment"}));
    }

    void pageDockedByTheHost()
    {
        QWidget panel;
        panel.resize(700, 500);
        panel.show();
        // The panel's native window id is the parent handle the plug-in docks its form into.
        // findChild then finds that form as a child of the panel.
        const auto handle = static_cast<Com::WindowHandle>(panel.winId());
        QVERIFY(m_plugins->ShowPage(m_inventory, handle, "Track", "Equipment", "Reef"));
        QWidget* page = panel.findChild<QWidget*>("frmEquipment");
        QVERIFY(page);
        // The page must take on exactly the size passed. HideAll then removes the form from the
        // panel.
        QVERIFY(m_plugins->ResizePage(m_inventory, 695, 495));
        QCOMPARE(page->size(), QSize(695, 495));
        m_plugins->HideAll();
        QVERIFY(!panel.findChild<QWidget*>("frmEquipment"));
    }

    // Every inventory link of the report menu leads to a styled page, in the data root and in
    // a site published into a folder.
    void everyMenuLinkResolves()
    {
        m_plugins->RefreshWebPages();
        // A failed refresh shows up only as a log line, so the log is searched for the failure
        // text.
        QVERIFY(!readText(m_log->CurrentFile()).contains("Inventory.WebPageRefresh  Failed"));
        const QStringList tanks{"Reef", "Planted #2"};
        QVERIFY(ReportSite::RefreshReportSite(*m_dir, tanks));
        QTemporaryDir out;
        // The published copy holds the plug-ins' report folders and its own menu; saved.ok() only
        // reports whether the publish succeeded.
        QVERIFY(SiteLayout::PublishToFolder(*m_dir, tanks, out.path()).saved.ok());
        // The published copy holds the plug-ins' report folders inside it, and its own menu.
        const QString published = SiteLayout::publishedReportDir(*m_dir, out.path());
        for (const QString& site : {m_dir->ReportDir, published}) {
            int inventory = 0;
            for (const QString& href : hrefs(readText(site + "menu.html"))) {
                // Links of other plug-ins are skipped, so the count covers inventory pages alone.
                if (!href.contains("inventory_report/"))
                    continue;
                ++inventory;
                // The site path ends with a slash, so QUrl treats it as a folder and resolves the
                // relative href inside it. Without the slash, its last segment would be replaced
                // by the href.
                const QString file = QUrl::fromLocalFile(site).resolved(QUrl(href)).toLocalFile();
                QVERIFY2(QFileInfo(file).isFile(), qPrintable(site + ": " + href));
                // Each linked page must carry the inventory style sheet link.
                QVERIFY2(readText(file).contains("theme/inventory.css"), qPrintable(file));
            }
            // Four categories and the two site pages under each of the two tanks.
            QCOMPARE(inventory, 12);
        }
    }

    void reportsMenuOpensTheTanksPages()
    {
        // reportFile maps a tank and a kind to the file a Reports menu entry opens; these kinds
        // mix site-style pages and category pages.
        for (const QString kind : {"inventory", "electricity", "Fish", "Plants"})
            QVERIFY2(QFileInfo(ReportSite::reportFile(*m_dir, "Planted #2", kind)).isFile(), qPrintable(kind));
    }

    // An inventory of an older install is copied into the data root, where the page finds it.
    void migratedInventoryIsShown_data()
    {
        QTest::addColumn<QString>("old");
        QTest::addColumn<bool>("oldest"); // that layout is recognised by its "config/" folder
        QTest::newRow("plug-in user data") << "data/plugins/inventory/user_data/inventory_data/" << false;
        QTest::newRow("oldest layout") << "data/plugins/inventory/data/" << true;
    }

    void migratedInventoryIsShown()
    {
        QFETCH(QString, old);
        QFETCH(bool, oldest);
        ScopedScriptedDialogs dialogs;
        // The data tag "plug-in user data" gives the tank "Old_plug-in_user_data", so each row
        // migrates a tank of its own.
        const QString tank = QStringLiteral("Old %1").arg(QTest::currentDataTag()).replace(' ', '_');
        QVERIFY(QDir().mkpath(m_app + old + tank));
        // Only the oldest row creates config/, the marker by which Migration recognises that
        // layout.
        if (oldest)
            QVERIFY(QDir().mkpath(m_app + "config"));
        QFile file(m_app + old + tank + "/inventory.txt");
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One equipment record in the tab-separated key=value form, ending in CRLF; the grid must
        // then show exactly that one row.
        file.write("equipment\tkind=pump\tname=Old pump\twatts=30\thours=24\r\n");
        file.close();
        Migration(*m_dir, *m_log).Run();
        // Migration copies the tank into inventory_data under UserDataDir, the folder the page
        // reads from.
        QVERIFY(QFileInfo::exists(m_dir->UserDataDir + "inventory_data/" + tank + "/inventory.txt"));
        QWidget panel;
        panel.resize(700, 500);
        panel.show();
        QVERIFY(m_plugins->ShowPage(m_inventory, static_cast<Com::WindowHandle>(panel.winId()), "Track", "Equipment",
                                    tank));
        auto* grid = panel.findChild<QTableWidget*>("gridEquipment");
        QVERIFY(grid);
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->item(0, 0)->text(), "Old pump");
        m_plugins->HideAll();
        // Removing the old folders means the next row sees only its own layout, and later tests
        // see neither.
        QDir(m_app + "data").removeRecursively();
        QDir(m_app + "config").removeRecursively();
    }

    void dataRootSwitchedByATankFile()
    {
        QTemporaryDir tank;
        // The root is passed with a trailing slash, and the new root gets user_data/inventory_data
        // and the report theme.
        m_plugins->SetDataRoot(tank.path() + "/");
        QVERIFY(QFileInfo(tank.path() + "/user_data/inventory_data").isDir());
        QVERIFY(QFileInfo(tank.path() + "/user_data/inventory_report/theme/inventory.css").isFile());
        // An empty string returns to the default root. This is the last test, so it also unloads
        // the plug-ins.
        m_plugins->SetDataRoot(QString());
        m_plugins->UnloadAll();
    }
};

QTEST_MAIN(TestInventoryHost)
#include "tst_inventory_host.moc"

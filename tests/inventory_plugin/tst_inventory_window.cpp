/*
 * Drives the host's main window through the inventory pages of one tank. initTestCase writes a
 * tank list, a conditions config and an inventory file for the Reef tank. Each data row of
 * pagesFromTheTree then builds a fresh main window, selects a child node of Reef in the tree and
 * calls the tree's click handler. It checks that the named form is visible, that its grid has one
 * row per inventory line of that kind, and that no question was recorded by the scripted dialogs.
 * It saves screenshots at the default size and again at 1400x900.
 */
#include "host/ui/TankTree.h"
#include "host/ui/TfrmMain.h"
#include "platform/Dialogs.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/Screenshot.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

using namespace platform;
using namespace tidewell;

// The inventory pages inside the host's main window, as a user opens them from the tree.
class TestInventoryWindow : public QObject
{
    Q_OBJECT

    static void write(const QString& path, const QByteArray& bytes)
    {
        // Parent folders such as inventory_data/Reef may not exist yet, so they are made first.
        // QVERIFY in this void helper returns from the helper only, so a failed open is reported
        // as a failure while initTestCase carries on.
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // findItems without MatchRecursive searches top-level items only, so tank must be a tank's own
    // text. The result is the direct child whose first column equals node, or null when either is
    // absent; callers check it with QVERIFY.
    static QTreeWidgetItem* page(TfrmMain& w, const QString& tank, const QString& node)
    {
        for (QTreeWidgetItem* item : w.tree()->findItems(tank, Qt::MatchExactly))
            for (int i = 0; i < item->childCount(); ++i)
                if (item->child(i)->text(0) == node)
                    return item->child(i);
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        // Three tanks give the tree several top-level items, but only Reef gets inventory data
        // below.
        PrivateHome::writeHostTanks("All,Reef,Lagoon");
        const QString data = PrivateHome::hostUserData();
        PrivateHome::makePluginDataFolders(data);
        write(data + "conditions_config/config.ini", "[Conditions]\r\nKwHPrice=0.30\r\nCurrency=$\r\n");
        // Two livestock lines and three equipment lines of tab-separated key=value fields with
        // CRLF endings; these counts are the rows expected by pagesFromTheTree_data.
        write(data + "inventory_data/Reef/inventory.txt",
              "livestock\tcategory=Fish\tname=Ocellaris clownfish\tscientific=Amphiprion ocellaris\tcount=2\t"
              "added=2026-11-02\tsource=Reef shop\tprice=24.5\r\n"
              "livestock\tcategory=Fish\tname=Yellow tang\tscientific=Zebrasoma flavescens\tcount=1\t"
              "added=2026-10-12\tprice=89\tnotes=grazes on the nori clip\r\n"
              "equipment\tkind=heater\tname=Heater 200 W\twatts=200\thours=0\tduty=30\tbought=2025-03-01\t"
              "price=39.99\r\n"
              "equipment\tkind=light\tname=LED bar\twatts=90\thours=10\tbought=2025-03-01\r\n"
              "equipment\tkind=pump\tname=Return pump\twatts=25\thours=24\r\n");
    }

    void pagesFromTheTree_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("rows");
        // Each row gives the tree node, the objectName of the form it should show, the grid inside
        // that form and the expected row count.
        QTest::newRow("Livestock") << "Livestock"
                                   << "frmLivestock"
                                   << "gridLivestock" << 2;
        QTest::newRow("Equipment") << "Equipment"
                                   << "frmEquipment"
                                   << "gridEquipment" << 3;
    }

    void pagesFromTheTree()
    {
        QFETCH(QString, node);
        QFETCH(QString, form);
        QFETCH(QString, grid);
        QFETCH(int, rows);
        ScopedScriptedDialogs dialogs;
        TfrmMain w(STAGE_DIR, {});
        // Calls the load timer's handler directly instead of waiting for the timer, so the tree is
        // filled before page() looks up the item.
        w.LoadTimerTimer();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTreeWidgetItem* item = page(w, "Reef", node);
        QVERIFY(item);
        // The item is made current and the handler is then called directly, without a simulated
        // mouse event.
        w.tree()->setCurrentItem(item);
        w.tv2Click();
        QWidget* shown = w.findChild<QWidget*>(form);
        QVERIFY(shown && shown->isVisible());
        QCOMPARE(shown->findChild<QTableWidget*>(grid)->rowCount(), rows);
        QVERIFY(dialogs.questions.isEmpty());
        QVERIFY(Screenshot::save(w, "inventory-window-" + node.toLower() + "-default.png"));
        w.resize(1400, 900);
        // Polls until the layout has stretched the page over the wider window, so the second
        // screenshot is not taken at the old size.
        QTRY_VERIFY(shown->width() > 1000);
        QVERIFY(Screenshot::save(w, "inventory-window-" + node.toLower() + "-1400x900.png"));
        w.close();
    }
};

int main(int argc, char* argv[])
{
    // The QApplication must exist before any widget is built in the tests.
    QApplication app(argc, argv);
    TestInventoryWindow t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_inventory_window.moc"

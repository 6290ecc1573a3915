/*
 * Runs the readings window in a locale whose decimal separator is a comma. The tests check that
 * readings and dose amounts are typed and shown with the comma but stored with a point, and that
 * graph limits parse the same way. Each test gets its own fixture, whose data and book folders
 * init removes before resetting the data root.
 */
#include "tests/conditions_ui/MonitorFixture.h"
#include "tests/support/CiSkip.h"

#include "conditions/core/ReadingsStore.h"
#include "conditions/ui/DosePage.h"
#include "conditions/ui/ReadingsGrid.h"
#include "conditions/ui/TfrmGraph.h"
#include "conditions/ui/TfrmMonitor.h"

#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace conditions;
using namespace foundation;

// The grid in a locale with a decimal comma: typed and shown in the locale, stored with ".".
class TestMonitorLocale : public QObject
{
    Q_OBJECT

    std::unique_ptr<MonitorFixture> f;

private slots:
    void init()
    {
        // Runs only where the system decimal point is a comma; elsewhere the macro skips the test,
        // or fails it on CI.
        if (QLocale::system().decimalPoint() != QStringLiteral(","))
            SKIP_OR_FAIL_ON_CI("needs a locale with a decimal comma (LC_ALL=de_DE.UTF-8; ./dev installs it)");
        f = std::make_unique<MonitorFixture>();
        QDir(f->dir->DataDir).removeRecursively();
        QDir(f->dir->BooksDir).removeRecursively();
        f->dir->SetDataRoot(QString());
    }
    void cleanup() { f.reset(); }

    void typedAndShownInTheLocale()
    {
        f->open("Reef");
        f->type(3, 14, "8,2");
        QCOMPARE(f->grid()->table().reading(3, 14), QString("8.2"));
        // The cell shows the stored 8.2 with the locale's comma.
        QCOMPARE(f->grid()->item(13, 3)->text(), QString("8,2"));
        QVERIFY(f->window->FullSave());
        const ReadingsStore store(*f->dir, "Reef");
        QVERIFY(
            MonitorFixture::fileText(store.ReadingsFileName("Alkalinity", MonitorFixture::Year)).contains("\"8.2\""));
        auto* pages = f->find<QTabWidget>("pgParam");
        // Tab 2 is a converted page, where the ppm figure 146.8 is shown as 146,8.
        pages->setCurrentIndex(2);
        QCOMPARE(f->window->currentGrid()->item(13, 3)->text(), QString("146,8"));
    }

    void doseAmountsInTheLocale()
    {
        f->open("Reef");
        f->grid()->selectDay(3, 14);
        QTest::mouseClick(f->find<QPushButton>("btnDose"), Qt::LeftButton);
        auto* page = f->find<DosePage>("pageDose");
        // An empty amount starts as zero with two decimals, in the locale's form.
        QCOMPARE(page->Amount1->text(), QString("0,00"));
        page->Amount1->setText("2,5");
        QTest::mouseClick(f->find<QPushButton>("btnDoseSave"), Qt::LeftButton);
        const ReadingsStore store(*f->dir, "Reef");
        // The comma input 2,5 is stored with a point and two decimals, as 2.50.
        QCOMPARE(store.LoadDose("Alkalinity", MonitorFixture::Year, 3, 14).Amount1, QString("2.50"));
    }

    // A point before three digits is a decimal point here too, never a digit group.
    void graphLimitsReadLikeReadings_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        QTest::newRow("point") << "1.025" << 1.025;
        QTest::newRow("comma") << "1,025" << 1.025;
    }
    void graphLimitsReadLikeReadings()
    {
        QFETCH(QString, typed);
        QFETCH(double, value);
        TfrmGraph graph(*f->dir, {"Reef", "Salinity", MonitorFixture::Year, {"Salinity"}, QString(), QString()},
                        nullptr);
        graph.Prepare();
        // Comparing against the safe values brings up the high-limit field that is typed into
        // below.
        graph.selectCompare(GraphData::SafeValues);
        auto* high = graph.findChild<QLineEdit*>("graph_high");
        high->clear();
        QTest::keyClicks(high, typed);
        // Return commits the typed limit. Both rows must read back as 1.025, never as a grouped
        // thousand.
        QTest::keyClick(high, Qt::Key_Return);
        QCOMPARE(graph.high(), value);
    }
};

QTEST_MAIN(TestMonitorLocale)

#include "tst_monitor_locale.moc"

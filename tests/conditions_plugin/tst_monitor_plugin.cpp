/*
 * Loads the real plug-in library through PluginLoader once for the whole run and drives it through
 * the host's interfaces: IFinplugTrack's Show, Resize and Hide, and IFinplug's Finalize and
 * Initialize. Each test docks the Chemistry view into the loader's panel and works its widgets by
 * object name. It then checks either the readings file on disk or what the view shows when docked
 * again. All tests share one loaded core, so a test that finalizes it must initialize it again
 * before the next test runs.
 */
#include "platform/TextFile.h"
#include "platform/com/ComRuntime.h"
#include "platform/com/WideString.h"
#include "plugin_contract/Finplug.h"
#include "tests/support/PluginLoader.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

using namespace platform;

using namespace Finplug;

// The chemistry view inside the real plug-in library: the host's Hide and Finalize never
// lose a typed reading.
class TestMonitorPlugin : public QObject
{
    Q_OBJECT

    const QString stage = PluginLoader::stage();
    PluginLoader plugin;
    // A reference, not a copy, so clearing core in cleanupTestCase also clears the loader's own
    // pointer.
    Com::ComPtr<IFinplug>& core = plugin.core;
    QWidget& panel = plugin.panel;

    static QString dataDir() { return QDir::homePath() + "/.local/share/Quillfen/Tidewell/user_data/"; }
    Com::WindowHandle handle() const { return plugin.handle(); }
    static QString readingsFile(const QString& tank)
    {
        // For tank Reef this is dataDir() followed by
        // conditions_data/Reef<year>/Alkalinity-Daily.txt. The year comes from the real current
        // date, not from a pinned clock.
        return dataDir() +
               QString("conditions_data/%1%2/Alkalinity-Daily.txt").arg(tank).arg(QDate::currentDate().year());
    }

    // Types a reading into the shown view's grid without leaving it.
    void typeReading(int month, int day, const QString& text)
    {
        auto* grid = panel.findChild<QTableWidget*>("vl");
        QVERIFY(grid);
        // Row is day - 1 and column is month, so (2, 11) edits row 10, column 2.
        grid->editItem(grid->item(day - 1, month));
        QLineEdit* editor = nullptr;
        // The last visible line edit under the viewport is taken as the open cell editor.
        for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                editor = e;
        QVERIFY(editor);
        QTest::keyClicks(editor, text);
        // Return commits the cell while focus stays in the grid, so nothing here saves on leaving
        // the grid.
        QTest::keyClick(editor, Qt::Key_Return);
    }

private slots:
    void initTestCase() { QVERIFY(plugin.load(QSize(1000, 660), true)); }

    void hideSavesTypedReadings_data()
    {
        QTest::addColumn<QString>("tank");
        QTest::addColumn<bool>("finalize");
        // The two rows use different tanks, so the file saved by the first row cannot make the
        // second row's does-not-exist check fail.
        QTest::newRow("Hide") << "Reef" << false;
        QTest::newRow("Finalize") << "Lagoon" << true;
    }
    void hideSavesTypedReadings()
    {
        QFETCH(QString, tank);
        QFETCH(bool, finalize);
        const auto track = core.as<IFinplugTrack>();
        QCOMPARE(track->Show(handle(), Com::wide(tank), u"Chemistry"), Com::Ok);
        QCOMPARE(track->Resize(1000, 660), Com::Ok);
        typeReading(2, 11, "8.4");
        // Typing alone must not write the file; only the Hide or Finalize below should write it.
        QVERIFY(!QFile::exists(readingsFile(tank)));
        if (finalize) {
            QCOMPARE(core->Finalize(), Com::Ok);
            // Initialized again with the stage so that later tests still find a live core.
            QCOMPARE(core->Initialize(Com::wide(stage), nullptr), Com::Ok);
        } else {
            QCOMPARE(track->Hide(), Com::Ok);
        }
        QVERIFY(!panel.findChild<QWidget*>("frmMonitor"));
        const QStringList lines = TextFile::readLines(readingsFile(tank)).value_or(QStringList());
        // The file holds a header line plus one line per month, so the reading typed for month 2
        // lands in lines[2].
        QCOMPARE(lines.size(), 13);
        QVERIFY2(lines[2].contains("\"8.4\""), qPrintable(lines.join("\n")));
    }

    // Docked anew (as after the host's settings), the view shows the book and year it showed.
    void shownAgainWithItsLogBook()
    {
        const auto track = core.as<IFinplugTrack>();
        QCOMPARE(track->Show(handle(), u"Reef", u"Chemistry"), Com::Ok);
        QCOMPARE(track->Resize(1000, 660), Com::Ok);
        auto* books = panel.findChild<QListWidget*>("cbo");
        QVERIFY(books);
        const QListWidgetItem* ph = books->findItems("pH", Qt::MatchExactly).value(0);
        QVERIFY(ph);
        books->scrollToItem(ph);
        QTest::mouseClick(books->viewport(), Qt::LeftButton, {}, books->visualItemRect(ph).center());
        QTest::mouseClick(panel.findChild<QWidget*>("btnYearPrev"), Qt::LeftButton);
        const QString lastYear = QString::number(QDate::currentDate().year() - 1);
        // One step back, so the label must show the current year minus one.
        QCOMPARE(panel.findChild<QLabel*>("lblYear")->text(), lastYear);
        QCOMPARE(track->Hide(), Com::Ok);
        QCOMPARE(track->Show(handle(), u"Reef", u"Chemistry"), Com::Ok);
        books = panel.findChild<QListWidget*>("cbo");
        QCOMPARE(books->currentItem()->text(), QString("pH"));
        QCOMPARE(panel.findChild<QLabel*>("lblParam")->text(), QString("pH"));
        QCOMPARE(panel.findChild<QLabel*>("lblYear")->text(), lastYear);
        // Another tank starts with its own first book.
        QCOMPARE(track->Show(handle(), u"Lagoon", u"Chemistry"), Com::Ok);
        // Lagoon had no book chosen, so its list starts on row 0 rather than on pH.
        QCOMPARE(panel.findChild<QListWidget*>("cbo")->currentRow(), 0);
        QCOMPARE(track->Hide(), Com::Ok);
    }

    void cleanupTestCase()
    {
        // Checked so a null core is never called; clearing it afterwards drops the reference held
        // through plugin.core.
        if (core)
            core->Finalize();
        core = {};
    }
};

QTEST_MAIN(TestMonitorPlugin)

#include "tst_monitor_plugin.moc"

#include "host/ui/BrowserPage.h"
#include "host/ui/EmbeddedBrowser.h"
#include "host/ui/TankTree.h"
#include "host/ui/TfrmMain.h"
#include "platform/Dialogs.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/Screenshot.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWebEngineView>

using namespace foundation;
using namespace platform;
using namespace tidewell;

// The main window as the display shows it when the report browser first appears. Run
// under xvfb-run this looks at the pixels on screen (with and without OpenGL); offscreen
// it checks the same flow.
class TestReportView : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The window's pixels as the display has them (not a fresh rendering of the widgets).
    static QImage onScreen(QWidget& w) { return w.screen()->grabWindow(w.winId()).toImage(); }

    static QColor pixelAt(QWidget& w, const QImage& shot, QWidget* child, QPoint at)
    {
        const QPoint p = child->mapTo(&w, at) * shot.devicePixelRatio();
        return shot.pixelColor(p);
    }

private slots:
    void reportThenDataKeepsTheWindowPainted()
    {
        ScopedScriptedDialogs dialogs;
        PrivateHome::writeHostTanks("Reef,Lagoon");
        PrivateHome::makePluginDataFolders();
        // With the plug-in: its docked page makes the page area a native window.
        TfrmMain w(STAGE_DIR, {});
        w.LoadTimerTimer();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTreeWidgetItem* chemistry = w.tree()->findItems("Reef", Qt::MatchExactly).first()->child(0);
        w.tree()->setCurrentItem(chemistry);
        w.tv2Click();
        QWidget* tree = w.tree()->viewport();
        const QPoint treeSpot(tree->width() / 2, tree->height() - 20);
        const QPoint menuSpot(w.menuBar()->width() - 20, w.menuBar()->height() / 2);
        QTRY_COMPARE_WITH_TIMEOUT(pixelAt(w, onScreen(w), tree, treeSpot), QColor(Qt::white), 10000);

        auto* page = w.findChild<BrowserPage*>("wb");
        QSignalSpy loaded(page, &BrowserPage::loadFinished);
        w.findChild<QToolButton*>("btnReport")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 30000);
        QVERIFY(loaded.first().first().toBool());
        // The page paints some time after it has loaded.
        QWidget* view = page->view();
        const QPoint viewSpot(view->width() / 2, view->height() / 2);
        QTRY_VERIFY_WITH_TIMEOUT(pixelAt(w, onScreen(w), view, viewSpot).lightness() > 200, 10000);
        const QImage report = onScreen(w);
        QVERIFY(Screenshot::saveImage(report, "tidewell-report-onscreen.png"));
        QVERIFY(pixelAt(w, report, w.menuBar(), menuSpot).lightness() > 150);
        QCOMPARE(pixelAt(w, report, tree, treeSpot), QColor(Qt::white));

        w.findChild<QToolButton*>("btnData")->click();
        QTRY_VERIFY_WITH_TIMEOUT(pixelAt(w, onScreen(w), tree, treeSpot) == QColor(Qt::white) &&
                                     pixelAt(w, onScreen(w), w.menuBar(), menuSpot).lightness() > 150,
                                 10000);
        QVERIFY(Screenshot::saveImage(onScreen(w), "tidewell-data-after-report.png"));
        QVERIFY(dialogs.messages.isEmpty());
        w.close();
    }

    // Every view, at the window's first size and at 1400x900, then a tank file made on
    // Windows: the window keeps painting all along.
    void everyViewKeepsTheWindowPainted_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("first size") << QSize(821, 608);
        QTest::newRow("1400x900") << QSize(1400, 900);
    }
    void everyViewKeepsTheWindowPainted()
    {
        QFETCH(QSize, size);
        ScopedScriptedDialogs dialogs;
        TfrmMain w(STAGE_DIR, {});
        w.LoadTimerTimer();
        w.showNormal();
        // All of it on the screen: what lies off screen cannot be grabbed.
        w.move(0, 0);
        w.resize(size);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QWidget* tree = w.tree()->viewport();
        const QString tag = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        auto painted = [&](const QString& name) {
            const QImage shot = onScreen(w);
            Screenshot::saveImage(shot, "tidewell-" + tag + "-" + name + ".png");
            return pixelAt(w, shot, tree, QPoint(tree->width() / 2, tree->height() - 20)) == QColor(Qt::white) &&
                   pixelAt(w, shot, w.menuBar(), QPoint(w.menuBar()->width() - 20, 5)).lightness() > 150;
        };
        for (const char* button :
             {"btnReport", "btnData", "btnPublish", "btnNotes", "btnChat", "btnAlbum", "btnReport", "btnData"}) {
            w.findChild<QToolButton*>(button)->click();
            if (button == QLatin1String("btnReport")) {
                // Until the browser view has painted its page (the moment the window could
                // turn black); without OpenGL it may never paint, which the window survives.
                QWidget* view = w.findChild<BrowserPage*>("wb")->view();
                static_cast<void>(QTest::qWaitFor(
                    [&] {
                        return pixelAt(w, onScreen(w), view, QPoint(view->width() / 2, view->height() / 2))
                                   .lightness() > 200;
                    },
                    15000));
            }
            QTRY_VERIFY2_WITH_TIMEOUT(painted(QString::fromLatin1(button).mid(3).toLower()), button, 10000);
        }
        const QString file = m_dir.path() + "/Windows Reef.aqu";
        QFile::remove(file);
        QVERIFY(QFile::copy(SOURCE_DIR "/tests/fixtures/host/windows-made.aqu", file));
        QVERIFY(w.openTankFile(file));
        QTreeWidgetItem* reef = w.tree()->findItems("Main Reef", Qt::MatchExactly).value(0);
        QVERIFY(reef);
        w.tree()->setCurrentItem(reef->child(0));
        w.tv2Click();
        QTRY_VERIFY_WITH_TIMEOUT(painted("windows-file"), 10000);
        w.findChild<QToolButton*>("btnReport")->click();
        // The file's own report site (its page is light blue), not the one shown before.
        QWidget* view = w.findChild<BrowserPage*>("wb")->view();
        QTRY_COMPARE_WITH_TIMEOUT(pixelAt(w, onScreen(w), view, QPoint(view->width() / 2, view->height() - 20)),
                                  QColor("#dfeef5"), 15000);
        QVERIFY(painted("windows-file-report"));
        dialogs.queueAnswer(Dialogs::No);
        w.close();
    }
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // As the host's start does, before the first window.
    EmbeddedBrowser::prepare();
    TestReportView t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_reportview.moc"

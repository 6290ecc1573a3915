#include "HostFixture.h"
#include "platform/Dialogs.h"
#include "ui/BrowserPage.h"
#include "ui/EmbeddedBrowser.h"
#include "ui/TankTree.h"
#include "ui/TfrmMain.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// The main window as the display shows it when the report browser first appears. Run
// under xvfb-run this looks at the pixels on screen (with and without OpenGL); offscreen
// it checks the same flow.
class TestReportView : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The window's pixels as the display has them (not a fresh rendering of the widgets).
    static QImage onScreen(QWidget& w)
    {
        return w.screen()->grabWindow(w.winId()).toImage();
    }

    static QColor pixelAt(QWidget& w, const QImage& shot, QWidget* child, QPoint at)
    {
        const QPoint p = child->mapTo(&w, at) * shot.devicePixelRatio();
        return shot.pixelColor(p);
    }

    static void save(const QImage& shot, const QString& name)
    {
        const QString out = qEnvironmentVariable("SCREENSHOT_DIR");
        if (!out.isEmpty())
            shot.save(out + '/' + name);
    }

private slots:
    void reportThenDataKeepsTheWindowPainted()
    {
        ScopedScriptedDialogs dialogs;
        const QString userData =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Quillfen/Tidewell/user_data/";
        HostFixture::writeTanks(userData + "config/", "Reef,Lagoon");
        QDir().mkpath(userData + "conditions_data");
        // With the plug-in: its docked page makes the page area a native window.
        TfrmMain w(STAGE_DIR, {});
        w.LoadTimerTimer();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTreeWidgetItem* chemistry = w.tree()->findItems("Reef", Qt::MatchExactly).first()->child(0);
        w.tree()->setCurrentItem(chemistry);
        w.tv2Click();
        QTest::qWait(300);
        QWidget* tree = w.tree()->viewport();
        const QPoint treeSpot(tree->width() / 2, tree->height() - 20);
        const QPoint menuSpot(w.menuBar()->width() - 20, w.menuBar()->height() / 2);
        const QImage before = onScreen(w);
        QCOMPARE(pixelAt(w, before, tree, treeSpot), QColor(Qt::white));

        auto* page = w.findChild<BrowserPage*>("wb");
        QSignalSpy loaded(page, &BrowserPage::loadFinished);
        w.findChild<QToolButton*>("btnReport")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 30000);
        QVERIFY(loaded.first().first().toBool());
        // The page paints some time after it has loaded.
        QWidget* view = reinterpret_cast<QWidget*>(page->view());
        const QPoint viewSpot(view->width() / 2, view->height() / 2);
        QTRY_VERIFY_WITH_TIMEOUT(pixelAt(w, onScreen(w), view, viewSpot).lightness() > 200, 10000);
        const QImage report = onScreen(w);
        save(report, "tidewell-report-onscreen.png");
        QVERIFY(pixelAt(w, report, w.menuBar(), menuSpot).lightness() > 150);
        QCOMPARE(pixelAt(w, report, tree, treeSpot), QColor(Qt::white));

        w.findChild<QToolButton*>("btnData")->click();
        QTest::qWait(500);
        const QImage data = onScreen(w);
        save(data, "tidewell-data-after-report.png");
        QCOMPARE(pixelAt(w, data, tree, treeSpot), QColor(Qt::white));
        QVERIFY(pixelAt(w, data, w.menuBar(), menuSpot).lightness() > 150);
        QVERIFY(dialogs.messages.isEmpty());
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

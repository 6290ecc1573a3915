/*
 * Drives the main window on a staged install through its report site, its Reports and Help menus
 * and its printing. Each test writes a tank list into the private home and builds a fresh window
 * with start(). It then checks the pages written under the user data folder, what the embedded
 * BrowserPage shows, or what would go to the browser. The shared m_opened recorder receives every
 * file and https address the program opens, and init() clears it and the suite data before each
 * test. The scoped scripted dialogs record messages and questions and hand out queued answers and
 * file names.
 */
#include "host/core/HelpSite.h"
#include "host/ui/BrowserPage.h"
#include "host/ui/MainMenus.h"
#include "host/ui/TankTree.h"
#include "host/ui/TfrmMain.h"
#include "platform/Dialogs.h"
#include "platform/ui/PrintTarget.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/Screenshot.h"
#include "tests/support/StagedInstall.h"
#include "tests/support/TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWebEngineFindTextResult>
#include <QWebEngineView>

#include <cmath>

using namespace foundation;
using namespace platform;
using namespace tidewell;

using namespace tidewell;

namespace {
// The contrast of two colours as the accessibility guidelines measure it (1 to 21).
double contrast(const QColor& a, const QColor& b)
{
    // Relative luminance: each sRGB channel is made linear, then weighted by how bright it looks
    // (green most, blue least). White gives 1 and black 0, so white on black is (1 + 0.05) / (0 +
    // 0.05) = 21.
    const auto luminance = [](const QColor& c) {
        // Below 0.03928 the sRGB curve is linear, so the value is only divided; above it the gamma
        // curve with exponent 2.4 applies.
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // Brighter over darker keeps the ratio at 1 or more whatever the argument order, and the 0.05
    // added to each keeps it finite for black.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// "rgb(1, 2, 3)" or "rgba(1, 2, 3, 0)" as the page's computed style gives it.
QColor cssColour(const QString& text)
{
    // Keeps only digits, dots and commas, so "rgba(1, 2, 3, 0)" becomes "1,2,3,0" and splits into
    // four parts.
    const QStringList parts = QString(text).remove(QRegularExpression("[^0-9.,]")).split(u',');
    // Fewer than three numbers, as when the script returned nothing, gives a default-constructed
    // colour.
    if (parts.size() < 3)
        return {};
    QColor colour(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
    // Alpha is set only for the four-part rgba form; contrast() reads only the red, green and blue
    // channels, so alpha does not change the ratio.
    if (parts.size() == 4)
        colour.setAlphaF(parts[3].toFloat());
    return colour;
}

// What script returns in the view's page.
QVariant runScript(QWebEngineView& view, const QString& script)
{
    QVariant result;
    bool done = false;
    // runJavaScript answers asynchronously; the callback stores the value and raises done, which
    // the wait below polls.
    view.page()->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    // Spins the event loop for up to 10 s; on timeout a null QVariant comes back, so callers see
    // an empty string or false.
    return QTest::qWaitFor([&] { return done; }, 10000) ? result : QVariant();
}
} // namespace

// Takes what the program would open in the user's browser.
class OpenedAddresses : public QObject
{
    Q_OBJECT
public:
    // Addresses in the order they were opened; init() empties the list before each test.
    QList<QUrl> urls;
public slots:
    // Looked up by the name "open" given to QDesktopServices::setUrlHandler, so the slot name must
    // keep matching that string.
    void open(const QUrl& url) { urls.append(url); }
};

// The report view, the Reports and Help menus and printing, on the staged install with the
// Conditions plug-in.
class TestReportPages : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    // Receives the file and https addresses for the whole run, from initTestCase() on.
    OpenedAddresses m_opened;

    // The tank list is comma-separated, with names containing spaces in double quotes, e.g.
    // "All,\"Main Lagoon\"".
    std::unique_ptr<TfrmMain> start(const QString& tanks)
    {
        PrivateHome::writeHostTanks(tanks);
        PrivateHome::makePluginDataFolders();
        // STAGE_DIR is the staged install the window runs from; no command-line arguments are
        // passed.
        auto w = std::make_unique<TfrmMain>(STAGE_DIR, QStringList());
        // Called directly instead of waiting for the timer; tests read the report and help menu
        // pages as soon as start() returns.
        w->LoadTimerTimer();
        return w;
    }
    static void selectTank(TfrmMain& w, const QString& name)
    {
        // value(0) is null when no item has that exact text. QVERIFY then fails the test and
        // returns from this helper only, so the caller goes on.
        QTreeWidgetItem* item = w.tree()->findItems(name, Qt::MatchExactly).value(0);
        QVERIFY(item);
        w.tree()->setCurrentItem(item);
        // Called directly, as a click on the tree would call it.
        w.tv2Click();
    }
    static bool showReportView(TfrmMain& w)
    {
        auto* page = w.findChild<BrowserPage*>("wb");
        // The spy exists before the click, so a load finishing during the click is still caught.
        QSignalSpy loaded(page, &BrowserPage::loadFinished);
        w.findChild<QToolButton*>("btnReport")->click();
        // True only if a load finished within 30 s and its first argument, the success flag, is
        // true.
        return loaded.wait(30000) && loaded.first().first().toBool();
    }

    // Shows url, prints it to an A4 PDF with 20 mm margins and renders its first page.
    void printToPicture(BrowserPage& page, const QString& gs, const QUrl& url, const QString& name, QImage& shot)
    {
        // Set up before load() so that a fast load is not missed.
        QSignalSpy loaded(&page, &BrowserPage::loadFinished);
        page.load(url);
        QVERIFY(loaded.wait(30000));
        const QString pdf = m_tmp.filePath(name + ".pdf");
        // Handed to printTo() as a shared pointer; the end of printing is reported by
        // printFinished.
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
        QSignalSpy printed(&page, &BrowserPage::printFinished);
        QVERIFY(page.printTo(printer));
        QVERIFY(printed.wait(60000));
        QVERIFY(printed.first().first().toBool());
        // 50 dots per inch: an A4 page is 413 x 585 dots, 20 mm are 39 dots.
        const QString png = m_tmp.filePath(name + ".png");
        // Renders only page 1 at 50 dpi to a 24-bit PNG; 210 mm / 25.4 × 50 ≈ 413 dots. execute()
        // returns gs's exit code, so anything but 0 fails here.
        QCOMPARE(QProcess::execute(gs, {"-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=png16m", "-r50",
                                        "-dFirstPage=1", "-dLastPage=1", "-sOutputFile=" + png, pdf}),
                 0);
        // Callers check isNull(), which is what an unreadable or missing PNG gives.
        shot = QImage(png);
    }

private slots:
    void initTestCase()
    {
        // Both schemes go to m_opened, so no real browser opens and tests can compare what would
        // have been opened.
        QDesktopServices::setUrlHandler("file", &m_opened, "open");
        QDesktopServices::setUrlHandler("https", &m_opened, "open");
    }
    void init()
    {
        // Every test starts from empty suite data and no recorded addresses.
        PrivateHome::clearSuiteData();
        m_opened.urls.clear();
    }

    // Start-up alone writes the report menu and a per-user help site whose links point at the
    // staged install.
    void startUpWritesTheMenuPages()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start("All,Reef,Lagoon");
        const QString menu = QString::fromUtf8(TestFiles::read(PrivateHome::hostUserData() + "Report/menu.html"));
        // The exact markup is matched: one link per tank into the "right" frame.
        QVERIFY(menu.contains("<a href=\"Common.html\" target=right >Common</a></br>"));
        QVERIFY(menu.contains("<a href=\"Lagoon.html\" target=right >Lagoon</a></br>"));
        QVERIFY(menu.contains("<a href=\"../Plugins/Conditions/index.html\" target=right >"));
        QVERIFY(menu.contains(" Water Conditions</a></br>"));
        const QString helpDir = HelpSite::userHelpDir(*w->context().dir());
        const QString help = QString::fromUtf8(TestFiles::read(helpDir + "menu.html"));
        // Plug-in help is linked by file address into the staged Plugins folder, not copied.
        QVERIFY(help.contains(QUrl::fromLocalFile(STAGE_DIR "/Plugins/").toString() + "Conditions/help.html"));
        QVERIFY(help.contains(QUrl::fromLocalFile(STAGE_DIR "/Data/Help/").toString() + "Start.html"));
        QVERIFY(QFile::exists(helpDir + "index.html"));
        // The per-user help menu is written to the user's help folder; the shipped Data/Help
        // folder gets no menu.html.
        QVERIFY(!QFile::exists(STAGE_DIR "/Data/Help/menu.html"));
        QVERIFY(dialogs.messages.isEmpty());
    }

    // The view shows the whole site: both tanks in its menu, the journal as its first page.
    void reportViewShowsTheSite()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start("All,Reef,\"Main Lagoon\"");
        // Removed so that showing the view has to write it again, from the journal page as
        // compared below.
        QFile::remove(PrivateHome::hostUserData() + "Report/intro.html");
        w->showNormal();
        w->resize(1400, 900);
        // The window must be on screen before the view is shown, or the screenshot below has
        // nothing painted.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(showReportView(*w));
        const QString menu = QString::fromUtf8(TestFiles::read(PrivateHome::hostUserData() + "Report/menu.html"));
        QVERIFY(menu.contains("<th><i>Main Lagoon</i></th>"));
        QVERIFY(menu.contains("<th><i>Reef</i></th>"));
        QCOMPARE(TestFiles::read(PrivateHome::hostUserData() + "Report/intro.html"),
                 TestFiles::read(PrivateHome::hostUserData() + "blog/blog.html"));
        QWebEngineView* view = w->findChild<BrowserPage*>("wb")->view();
        QCOMPARE(view->url(), QUrl::fromLocalFile(PrivateHome::hostUserData() + "Report/index.html"));
        QVERIFY(Screenshot::save(*w, "tidewell-report-two-tanks.png"));

        // A tank added meanwhile shows in the menu the next time the view is asked for.
        w->context().config()->TaskLocations += ",Pond";
        w->findChild<QToolButton*>("btnReport")->click();
        QVERIFY(TestFiles::read(PrivateHome::hostUserData() + "Report/menu.html").contains("<th><i>Pond</i></th>"));
        QVERIFY(dialogs.messages.isEmpty());
    }

    // An entry of the report and help menus reads clearly under the pointer and once chosen:
    // its text colour against its background, measured in the page itself.
    void menuEntriesReadUnderThePointerAndWhenChosen_data()
    {
        // Each row names the menu page whose first entry is measured.
        QTest::addColumn<QString>("menu");
        QTest::newRow("report menu") << "report";
        QTest::newRow("help menu") << "help";
    }
    void menuEntriesReadUnderThePointerAndWhenChosen()
    {
        QFETCH(QString, menu);
        ScopedScriptedDialogs dialogs;
        auto w = start("Reef,Lagoon");
        w->show();
        QVERIFY(showReportView(*w));
        const QString page = menu == "report" ? PrivateHome::hostUserData() + "Report/menu.html"
                                              : HelpSite::userHelpDir(*w->context().dir()) + "menu.html";
        // A separate 240 × 420 view shows the menu page on its own, outside the frameset, so its
        // first entry is on screen.
        QWebEngineView view;
        view.resize(240, 420);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
        view.load(QUrl::fromLocalFile(page));
        QVERIFY(loaded.wait(30000));
        // All measurements use this first link inside a table of class "menu".
        const QString entry = "document.querySelector('table.menu a')";
        // The script returns the entry's box as "x,y,width,height"; a failed script gives an empty
        // string and so not 4 parts.
        const QStringList box = runScript(view, "(() => { const r = " + entry +
                                                    ".getBoundingClientRect(); return [r.x, r.y, r.width, "
                                                    "r.height].join(','); })()")
                                    .toString()
                                    .split(u',');
        QCOMPARE(box.size(), 4);
        // The centre of the entry's box, where the pointer is put.
        const QPoint middle(int(box[0].toDouble() + box[2].toDouble() / 2),
                            int(box[1].toDouble() + box[3].toDouble() / 2));
        // Empty when the text colour on the background reaches 4.5:1, the guideline minimum for
        // normal text; otherwise a message with both colours and the ratio.
        const auto readable = [&](const QString& state) {
            const QStringList colours = runScript(view, "(() => { const s = getComputedStyle(" + entry +
                                                            "); return s.color + '|' + s.backgroundColor; })()")
                                            .toString()
                                            .split(u'|');
            const double ratio = contrast(cssColour(colours.value(0)), cssColour(colours.value(1)));
            return ratio >= 4.5 ? QString()
                                : state + ": " + colours.join(" on ") + " reads at " + QString::number(ratio);
        };

        // The pointer enters the page's surface and rests on the entry.
        QWidget* surface = view.focusProxy();
        // An enter event first, then a move one pixel above the centre and one onto it, so the
        // page sees the pointer move onto the entry.
        QEnterEvent enter(middle, surface->mapTo(surface->window(), middle), surface->mapToGlobal(middle));
        QApplication::sendEvent(surface, &enter);
        for (const QPoint at : {middle - QPoint(0, 1), middle}) {
            QMouseEvent move(QEvent::MouseMove, at, surface->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(surface, &move);
        }
        // Polls for up to 10 s until the page itself reports the entry as hovered before the
        // colours are read.
        QTRY_VERIFY_WITH_TIMEOUT(runScript(view, entry + ".matches(':hover')").toBool(), 10000);
        QString problem = readable("under the pointer");
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY(Screenshot::save(view, "tidewell-" + menu + "-menu-pointed.png"));

        // The window and the page's surface take keyboard focus first, so the script's focus()
        // lands while the page is focused.
        view.activateWindow();
        surface->setFocus();
        runScript(view, entry + ".focus()");
        QTRY_VERIFY_WITH_TIMEOUT(runScript(view, entry + ".matches(':focus')").toBool(), 10000);
        problem = readable("chosen");
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY(Screenshot::save(view, "tidewell-" + menu + "-menu-chosen.png"));
        QVERIFY(dialogs.messages.isEmpty());
    }

    // A report no plug-in has written: a page saying so, in the page or in its frame.
    void missingReportShowsAPageOfOurs_data()
    {
        // Whether the missing report is the top page or the "right" frame of a frameset, as the
        // report site shows it.
        QTest::addColumn<bool>("inFrame");
        QTest::newRow("page") << false;
        QTest::newRow("frame") << true;
    }
    void missingReportShowsAPageOfOurs()
    {
        QFETCH(bool, inFrame);
        ScopedScriptedDialogs dialogs;
        auto w = start("All,Reef");
        QVERIFY(showReportView(*w));
        auto* page = w->findChild<BrowserPage*>("wb");
        const QString missing = PrivateHome::hostUserData() + "inventory_report/Reef-Fish.html";
        // The report must not exist for either row.
        QFile::remove(missing);
        QString shown = missing;
        // A two-frame page like the report site's: a blank left frame and the missing report in
        // the frame named "right".
        if (inFrame) {
            shown = m_tmp.filePath("frames.html");
            QFile f(shown);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // toEncoded() gives the percent-encoded address as bytes, which can be joined straight
            // into the written markup.
            f.write("<html><frameset cols=\"30%,*\"><frame src=\"about:blank\"><frame name=\"right\" src=\"" +
                    QUrl::fromLocalFile(missing).toEncoded() + "\"></frameset></html>");
        }
        QSignalSpy loaded(page, &BrowserPage::loadFinished);
        page->load(QUrl::fromLocalFile(shown));
        QVERIFY(loaded.wait(30000));
        // The load must succeed even though the file is missing, because the program shows a page
        // of its own instead.
        QVERIFY(loaded.first().first().toBool());
        int matches = -1;
        // findText answers asynchronously; matches stays -1 until the callback runs, then the text
        // must occur exactly once.
        page->view()->findText("No report here yet", {},
                               [&](const QWebEngineFindTextResult& r) { matches = r.numberOfMatches(); });
        QTRY_VERIFY_WITH_TIMEOUT(matches >= 0, 10000);
        QCOMPARE(matches, 1);
    }

    // Each row pairs a Reports menu action's object name with the file it opens, relative to the
    // user data folder, for the tank "Main Reef".
    void reportsMenu_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("file");
        QTest::newRow("Combined") << "mnuCombined"
                                  << "Report/index.html";
        QTest::newRow("Chemistry") << "mnuChemistry"
                                   << "conditions_report/Main Reef-chemistry.html";
        QTest::newRow("Water Change") << "mnuWaterChange"
                                      << "conditions_report/Main Reef-waterchange.html";
        QTest::newRow("Electrical Use") << "mnuElectrical"
                                        << "inventory_report/Main Reef-electricity.html";
        QTest::newRow("Inventory") << "mnuInventory"
                                   << "inventory_report/Main Reef.html";
    }
    void reportsMenu()
    {
        QFETCH(QString, item);
        QFETCH(QString, file);
        ScopedScriptedDialogs dialogs;
        auto w = start("All,\"Main Reef\"");
        selectTank(*w, "Main Reef");
        QAction* action = w->findChild<QAction*>(item);
        QVERIFY(action && action->isEnabled());
        // A report not written yet: a message, not a broken page in the browser.
        QFile::remove(PrivateHome::hostUserData() + file);
        // The combined report is expected to open even after its file is removed, so the
        // missing-report message is checked only for the other reports.
        if (item != "mnuCombined") {
            action->trigger();
            // Exactly one message, naming the tank in quotes, and nothing handed to the browser.
            QCOMPARE(dialogs.messages.size(), 1);
            QVERIFY(dialogs.messages.first().text.contains("\"Main Reef\""));
            QVERIFY(m_opened.urls.isEmpty());
            // An empty file is then enough for the second trigger to open it.
            QDir().mkpath(QFileInfo(PrivateHome::hostUserData() + file).path());
            QFile f(PrivateHome::hostUserData() + file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Removed so that the check after the trigger proves the action wrote the site again.
        QFile::remove(PrivateHome::hostUserData() + "Report/menu.html");
        action->trigger();
        // Exactly one address, the report's local file.
        QCOMPARE(m_opened.urls, QList<QUrl>{QUrl::fromLocalFile(PrivateHome::hostUserData() + file)});
        // The site was refreshed first.
        QVERIFY(
            TestFiles::read(PrivateHome::hostUserData() + "Report/menu.html").contains("<th><i>Main Reef</i></th>"));
    }

    void reportNeedsATank()
    {
        ScopedScriptedDialogs dialogs;
        // With only "All" no tank is selected, so the report action asks for a tank and opens
        // nothing.
        auto w = start("All");
        w->findChild<QAction*>("mnuChemistry")->trigger();
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages.first().text.contains("Select a tank"));
        QVERIFY(m_opened.urls.isEmpty());
    }

    void browserLinkOpensTheSite()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start("All,Reef");
        // Emitted directly, as the page's browser link would emit it.
        emit w->findChild<BrowserPage*>("wb")->browserRequested();
        QCOMPARE(m_opened.urls, QList<QUrl>{QUrl::fromLocalFile(PrivateHome::hostUserData() + "Report/index.html")});
    }

    void helpOpensTheHelpSite()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start("All,Reef");
        QAction* help = w->findChild<QAction*>("mnuHelp");
        QVERIFY(help->isEnabled());
        help->trigger();
        const QString helpDir = HelpSite::userHelpDir(*w->context().dir());
        // Help opens the per-user frame page, not a shipped file.
        QCOMPARE(m_opened.urls, QList<QUrl>{QUrl::fromLocalFile(helpDir + "tidewell.html")});
        const QString menu2 = QString::fromUtf8(TestFiles::read(helpDir + "menu2.html"));
        // The second help menu links the shipped backup page by file address and the public
        // support site.
        QVERIFY(menu2.contains(QUrl::fromLocalFile(STAGE_DIR "/Data/Help/").toString() + "backup.html"));
        QVERIFY(menu2.contains("https://www.tidewell-aquarium.net/support/"));
        // The per-user frame page shows the shipped pages: its menu and the introduction.
        auto* page = w->findChild<BrowserPage*>("wb");
        w->showNormal();
        w->resize(1000, 700);
        // The report view is shown first so the help site can be loaded in the same page.
        w->findChild<QToolButton*>("btnReport")->click();
        QSignalSpy loaded(page, &BrowserPage::loadFinished);
        // Loads exactly the address that Help would have given the browser.
        page->load(m_opened.urls.first());
        QVERIFY(loaded.wait(30000));
        // One text from the shipped introduction and one from the menu; each must appear at least
        // once.
        for (const char* text : {"Welcome to Tidewell", "Backing Up"}) {
            int matches = -1;
            page->view()->findText(text, {}, [&](const QWebEngineFindTextResult& r) { matches = r.numberOfMatches(); });
            QTRY_VERIFY_WITH_TIMEOUT(matches >= 0, 10000);
            QVERIFY2(matches >= 1, text);
        }
        QVERIFY(Screenshot::save(*w, "tidewell-help.png"));
        QVERIFY(dialogs.messages.isEmpty());
    }

    // Until the page has painted, the view says that it is loading and from where.
    void reportViewShowsWhatIsLoadingUntilPainted()
    {
        ScopedScriptedDialogs dialogs;
        auto w = start("All,Reef");
        w->resize(1000, 700);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto* page = w->findChild<BrowserPage*>("wb");
        // Found by object name among the page's children; both must exist.
        auto* busy = page->findChild<QWidget*>("busyBar");
        auto* text = page->findChild<QLabel*>("lblLoading");
        QVERIFY(busy && text);
        QVERIFY(busy->isHidden());
        QSignalSpy loaded(page, &BrowserPage::loadFinished);
        w->findChild<QToolButton*>("btnReport")->click();
        // Checked right after the click, before the event loop runs, so the busy bar and the
        // address with its ellipsis show at once.
        QVERIFY(!busy->isHidden());
        QCOMPARE(text->text(), "Loading " + PrivateHome::hostUserData() + "Report/index.html …");
        QVERIFY(Screenshot::saveImage(w->grab().toImage(), "tidewell-report-loading.png"));
        QVERIFY(loaded.wait(30000));
        // The bar goes away only once the page has painted, which can be after loadFinished, hence
        // the polling.
        QTRY_VERIFY_WITH_TIMEOUT(busy->isHidden(), 10000);
        QVERIFY(dialogs.messages.isEmpty());
    }

    // With no printer installed, "Print" offers a PDF instead; "Save as PDF…" asks for the file
    // at once. The PDF has the page size a print would have had.
    void printWithoutPrinterOffersAPdf_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("answer"); // to "No printer is installed...", -1 when not asked
        QTest::newRow("print, PDF taken") << "btnPrint" << int(Dialogs::Yes);
        QTest::newRow("print, PDF refused") << "btnPrint" << int(Dialogs::No);
        QTest::newRow("save as PDF") << "btnSavePdf" << -1;
    }
    void printWithoutPrinterOffersAPdf()
    {
        QFETCH(QString, button);
        QFETCH(int, answer);
        // With a printer installed the "no printer" path is not taken, so the test is skipped.
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("a printer is installed here; nothing is printed on it by a test");
        ScopedScriptedDialogs dialogs;
        auto w = start("All,Reef");
        QVERIFY(showReportView(*w));
        auto* page = w->findChild<BrowserPage*>("wb");
        const QString pdf = m_tmp.filePath(button + ".pdf");
        QFile::remove(pdf);
        // An answer is queued only for Print, which asks the question; both paths take the queued
        // file name.
        if (answer >= 0)
            dialogs.queueAnswer(Dialogs::Answer(answer));
        dialogs.queueFileName(pdf);
        QSignalSpy printed(page, &BrowserPage::printFinished);
        page->findChild<QToolButton*>(button)->click();
        // Print asks the no-printer question exactly once; Save as PDF asks nothing.
        QCOMPARE(dialogs.questions, answer >= 0 ? QStringList{PrintTarget::noPrinterQuestion()} : QStringList());
        // Refusing the PDF prints nothing and writes no file.
        if (answer == Dialogs::No) {
            QVERIFY(printed.isEmpty());
            QVERIFY(!QFile::exists(pdf));
            return;
        }
        QVERIFY(printed.wait(60000));
        QVERIFY(printed.first().first().toBool());
        // The expected page is a fresh printer's default page size in points (A4 is about 595 ×
        // 842), with 1 point of slack below.
        const QSizeF expected = QPrinter(QPrinter::HighResolution).pageLayout().fullRect(QPageLayout::Point).size();
        const QList<QSizeF> pages = TestFiles::pdfPageSizes(pdf);
        QVERIFY(!pages.isEmpty());
        for (const QSizeF& size : pages) {
            QVERIFY(qAbs(size.width() - expected.width()) < 1);
            QVERIFY(qAbs(size.height() - expected.height()) < 1);
        }
        QVERIFY(dialogs.messages.isEmpty());
    }

    // A page printed to a PDF printer: the page's content, no address, title or date lines
    // in the margins, nothing cut off.
    void printedPageHasNoHeaderOrFooter()
    {
        // gs is looked up on the path; under CI its absence fails the test, elsewhere it only
        // skips.
        const QString gs = QStandardPaths::findExecutable("gs");
        if (gs.isEmpty()) {
            if (qEnvironmentVariableIsSet("CI"))
                QFAIL("ghostscript (gs) is needed to look at the printed page");
            QSKIP("ghostscript (gs) is not installed");
        }
        ScopedScriptedDialogs dialogs;
        auto w = start("All,Reef");
        // A page of known layout (the plug-in writes its own reports over ones put in its folder).
        const QString block = m_tmp.filePath("block.html");
        QFile f(block);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A full-width black block 300 px high at the very top, with no body margin, then a
        // heading: the print must show the block right below the top margin.
        f.write("<html><head><title>Reef chemistry</title></head><body style=\"margin:0\">"
                "<div style=\"background:#000;height:300px\"></div><h1>Reef chemistry</h1></body></html>");
        f.close();
        auto* page = w->findChild<BrowserPage*>("wb");
        QImage shot;
        printToPicture(*page, gs, QUrl::fromLocalFile(block), "block", shot);
        QVERIFY(!shot.isNull());
        QVERIFY(Screenshot::saveImage(shot, "tidewell-printed-block.png"));
        // Counts pixels darker than grey 160 in rows from up to, but not including, to.
        auto darkRows = [&](int from, int to) {
            int dark = 0;
            for (int y = from; y < to; ++y)
                for (int x = 0; x < shot.width(); ++x)
                    dark += qGray(shot.pixel(x, y)) < 160;
            return dark;
        };
        // The 20 mm margin in rows of the 297 mm page: 585 × 20 / 297 = 39.
        const int margin = shot.height() * 20 / 297;
        // A header or footer line would leave dark pixels in the margin; two rows of slack are
        // left at the margin's edge.
        QCOMPARE(darkRows(0, margin - 2), 0);                             // no header line
        QCOMPARE(darkRows(shot.height() - margin + 2, shot.height()), 0); // no footer line
        // The band just below the top margin must hold more dark pixels than 20 full rows would.
        QVERIFY(darkRows(margin + 2, margin + 40) > shot.width() * 20);   // the page's black block
        // Nothing is cut off at the right: the block ends at the right margin.
        const int y = margin + 20;
        // Four dots inside the right margin the block is still dark; four dots past it, and four
        // dots before the left margin, the paper is white.
        QVERIFY(qGray(shot.pixel(shot.width() - margin - 4, y)) < 160);
        QCOMPARE(qGray(shot.pixel(shot.width() - margin + 4, y)), 255);
        QCOMPARE(qGray(shot.pixel(margin - 4, y)), 255);

        // A report of the site as it prints, to be looked at.
        QImage chemistry;
        // The real chemistry report is printed only to be looked at; the test checks just that it
        // rendered.
        printToPicture(*page, gs,
                       QUrl::fromLocalFile(PrivateHome::hostUserData() + "conditions_report/Reef-chemistry.html"),
                       "chemistry", chemistry);
        QVERIFY(!chemistry.isNull());
        QVERIFY(Screenshot::saveImage(chemistry, "tidewell-printed-chemistry.png"));
        QVERIFY(dialogs.messages.isEmpty());
    }
};

// The widgets and web views need a QApplication before the test object runs.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TestReportPages t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_reportpages.moc"

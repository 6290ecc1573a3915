/*
 * Builds a data root with two tanks, one of them named with markup and a non-ASCII letter,
 * condition readings with charts, calculated pages and journal entries holding markup and scripts.
 * initTestCase then runs the staged tidewell binary once with --export-site. The tests read that
 * exported folder: every href and src in every page is resolved on disk, a flat web folder is
 * built in-process and checked the same way, and the published journal is searched for escaped and
 * stripped markup. Finally the pages the menu leads to are loaded in QWebEngineView, and a probe
 * inside each page lists pictures and style sheets that failed to load.
 */
#include "conditions/core/ChartImage.h"
#include "conditions/core/FullSave.h"
#include "conditions/core/ReportPages.h"
#include "foundation/TDir.h"
#include "foundation/TPluginDir.h"
#include "host/core/Journal.h"
#include "host/core/SiteLayout.h"
#include "host/ui/BrowserPage.h"
#include "host/ui/WebSettings.h"
#include "platform/Dialogs.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TestFiles.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

using namespace conditions;
using namespace foundation;
using namespace platform;
using namespace tidewell;

namespace {
// These must match the names written to the host's tank list in makeData. "Nano <&> ü" tests
// escaping in file names, links and captions.
const QStringList Tanks{"Main Reef", "Nano <&> ü"};

// Every address a page's href and src attributes name, as written.
QStringList addressesIn(const QString& html)
{
    // Three forms are accepted: double-quoted, single-quoted and bare up to a blank or ">". Each
    // match fills only the group of the form it used.
    static const QRegularExpression attribute(
        QStringLiteral("\\b(?:href|src)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (auto it = attribute.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // capturedStart is -1 for a group that took no part, so for src='a.png' the second group
        // is used.
        found << (m.capturedStart(1) >= 0 ? m.captured(1) : m.capturedStart(2) >= 0 ? m.captured(2) : m.captured(3));
    }
    return found;
}

// The local addresses of every page under folder that lead to no file: "page -> address".
QStringList brokenAddresses(const QString& folder, int& checked)
{
    QStringList broken;
    QDirIterator it(folder, {"*.html"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString page = it.next();
        const QUrl base = QUrl::fromLocalFile(page);
        for (QString address : addressesIn(QString::fromUtf8(TestFiles::read(page)))) {
            // Attribute values are HTML, so entities are decoded first. "Nano &lt;&amp;&gt;
            // ü-chemistry.html" becomes the file name as it is on disk.
            address = QTextDocumentFragment::fromHtml(address).toPlainText();
            // In-page anchors and web and mail addresses lead to no local file, so they are
            // neither counted nor checked.
            if (address.startsWith('#') || address.startsWith("https://") || address.startsWith("http://") ||
                address.startsWith("mailto:"))
                continue;
            ++checked;
            // Resolved against the page's own location, so "../" in a subfolder page climbs from
            // that subfolder.
            const QUrl target = base.resolved(QUrl(address.trimmed()));
            // An address that resolves to something other than a local file also counts as broken.
            if (!target.isLocalFile() || !QFileInfo::exists(target.toLocalFile()))
                broken << QDir(folder).relativeFilePath(page) + " -> " + address;
        }
    }
    return broken;
}

// The pictures and style sheets of the shown page that did not load, found from inside the
// page (in a world of its own, which runs also when the page's scripts are off).
QStringList notLoaded(QWebEnginePage& page)
{
    // An image is bad unless it has finished loading with a nonzero natural width. A style-sheet
    // link is bad when its sheet is null.
    const QString probe = QStringLiteral(
        "(function() { var bad = [];"
        " for (const i of document.images) if (!(i.complete && i.naturalWidth > 0)) bad.push(i.getAttribute('src'));"
        " for (const l of document.querySelectorAll('link[rel~=stylesheet]')) if (!l.sheet) "
        "bad.push(l.getAttribute('href'));"
        " return bad; })()");
    // Preset so that a probe that never answers within the wait still shows up as a failure.
    QStringList bad{"<no answer>"};
    bool answered = false;
    page.runJavaScript(probe, QWebEngineScript::ApplicationWorld, [&](const QVariant& result) {
        bad = result.toStringList();
        answered = true;
    });
    // The result of the wait is not checked; the preset value covers a timeout.
    QTest::qWaitFor([&answered] { return answered; }, 10000);
    return bad;
}
} // namespace

// The report site of a data root with two tanks, readings, journal notes and a photo,
// exported headless and then checked link by link and in the browser engine.
class TestSiteExport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    QString m_export;

    // Runs with scripted dialogs and writes through the staged install, so the exported site has
    // real readings, charts and journal entries.
    void makeData()
    {
        PrivateHome::clearSuiteData();
        PrivateHome::writeHostTanks("All,\"Main Reef\",\"Nano <&> ü\"");
        ScopedScriptedDialogs dialogs;
        TDir dir(STAGE_DIR);
        TPluginDir conditions(STAGE_DIR, "Conditions");
        // An empty data root should fall back to the host's; the next line checks that both agree.
        conditions.SetDataRoot(QString());
        QCOMPARE(conditions.DataRoot, dir.DataRoot);
        for (const QString& tank : Tanks) {
            for (const char* book : {"pH", "Calcium"}) {
                ReadingsTable table;
                // Readings on days 1, 4, ..., 28. Odd days get 8.1 and even days 8.3, so day 1
                // gives 8.1 and day 4 gives 8.3.
                for (int day = 1; day <= 28; day += 3)
                    table.setReading(3, day, QString::number(day % 2 ? 8.1 : 8.3));
                // Saves each tank and book for 2026 with a rendered chart image. The errors are
                // printed if the save fails.
                const FullSaveResult saved = FullSave::run(conditions, nullptr, {tank, book, 2026, 2026, &table},
                                                           [](const ChartData& d) { return ChartImage::render(d); });
                QVERIFY2(saved.ok(), qPrintable(saved.Errors.join('\n')));
            }
        }
        ReportPages pages(conditions);
        QVERIFY(pages.Calculations());
        QVERIFY(pages.WaterChange());

        QImage photo(200, 150, QImage::Format_RGB32);
        photo.fill(QColor("#2a7fa5"));
        // The photo is saved under the name the first entry's [IMG=user.jpg] tag and the third
        // entry's img refer to.
        QVERIFY(photo.save(dir.BlogDir + "user.jpg", "JPEG"));
        Journal journal(dir.BlogDir);
        QVERIFY(journal.ensureDatabase());
        // The titles and bodies carry quotes, an ampersand, tags, a script and an onerror
        // attribute for journalPublishedClean to look for.
        QVERIFY(journal.InsertEntry("New \"rock\" & <sand>", "Moved the <b>rock</b>; [IMG=user.jpg]the tank[/IMG]"));
        QVERIFY(journal.InsertEntry("Water change", "<ul><li>20 %</li><li>salt 35 ppt</li></ul>"));
        QVERIFY(journal.InsertEntry("Fish <i>fed</i>", "<img src=\"user.jpg\" onerror=\"alert(1)\" width=40>"
                                                       "<script>document.title='x'</script>Pellets."));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        makeData();
        m_export = m_tmp.path() + "/export";
        QProcess tidewell;
        // The export runs as a separate process with a 60-second limit, the same way a user would
        // run it from the command line.
        tidewell.start(STAGE_DIR "/tidewell", {"--export-site", m_export});
        QVERIFY(tidewell.waitForFinished(60000));
        // The process's error output is shown if it exits with a nonzero code.
        QVERIFY2(tidewell.exitCode() == 0, tidewell.readAllStandardError().constData());
        QVERIFY(tidewell.readAllStandardOutput().contains("Exported "));
    }

    // The target is an existing plain file. The export must fail with a nonzero status and an
    // error message, and leave the file's contents as they were.
    void exportFailsWithAStatus()
    {
        const QString file = m_tmp.path() + "/a-file";
        TestFiles::write(file, "not a folder");
        QProcess tidewell;
        tidewell.start(STAGE_DIR "/tidewell", {"--export-site", file});
        QVERIFY(tidewell.waitForFinished(60000));
        QVERIFY(tidewell.exitCode() != 0);
        QVERIFY(!tidewell.readAllStandardError().isEmpty());
        QCOMPARE(TestFiles::read(file), QByteArray("not a folder"));
    }

    void folderLayoutHasNoBrokenLinks()
    {
        const QString report = m_export + "/Report/";
        QVERIFY(QFileInfo::exists(report + "conditions_report/Main Reef-chemistry.html"));
        QVERIFY(QFileInfo::exists(report + "conditions_report/theme/conditions.css"));
        int checked = 0;
        const QStringList broken = brokenAddresses(report, checked);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
        // More than 60 addresses checked shows the walk really found pages, rather than passing on
        // an empty folder.
        QVERIFY2(checked > 60, qPrintable(QString::number(checked)));
    }

    void flatWebFolderHasNoBrokenLinks()
    {
        ScopedScriptedDialogs dialogs;
        TDir dir(STAGE_DIR);
        const QString web = m_tmp.path() + "/web/";
        // An empty string means the folder was built without error.
        QCOMPARE(SiteLayout::BuildWebFolder(dir, Tanks, web), QString());
        QVERIFY(QFileInfo::exists(web + "Main Reef-chemistry.html"));
        int checked = 0;
        const QStringList broken = brokenAddresses(web, checked);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
        QVERIFY(checked > 60);
    }

    // The journal as published: markup kept, scripts and event attributes gone, a title
    // shown as typed.
    void journalPublishedClean()
    {
        const QString intro = QString::fromUtf8(TestFiles::read(m_export + "/Report/intro.html"));
        // The title is shown as typed, with its ampersand and angle brackets turned into entities.
        QVERIFY(intro.contains("New \"rock\" &amp; &lt;sand&gt;"));
        QVERIFY(intro.contains("<ul><li>20 %</li>"));
        // The onerror attribute is dropped and the remaining attribute comes out quoted.
        QVERIFY(intro.contains("<img src=\"user.jpg\" width=\"40\">Pellets."));
        QVERIFY(!intro.contains("<script") && !intro.contains("onerror"));
    }

    // A page from a data root (a tank file from someone else) runs nothing: it cannot read a
    // local file and send it on.
    void localPagesRunNoScripts()
    {
        const QString page = m_tmp.path() + "/hostile/page.html";
        TestFiles::write(page,
                         "<html><head><title>shown</title></head><body>"
                         "<script>document.title = 'ran';"
                         "fetch('file:///etc/hostname').then(r => r.text()).then(t => document.title = 'read ' + t);"
                         "</script><p>a note</p></body></html>");
        BrowserPage browser("wbTest");
        browser.showsLocalPages();
        browser.resize(600, 400);
        browser.show();
        QSignalSpy loaded(&browser, &BrowserPage::loadFinished);
        browser.load(QUrl::fromLocalFile(page));
        QVERIFY(loaded.wait(30000));
        // The title stays "shown" only if neither the title assignment nor the fetch callback ran.
        QCOMPARE(browser.view()->title(), QString("shown"));
    }

    // Every page the menu leads to, with its frames, style sheets and pictures, loads in the
    // browser engine with the settings the report view uses.
    void browserLoadsEveryResource()
    {
        const QString report = m_export + "/Report/";
        // index.html is always loaded, in addition to every page the menu links to.
        QStringList pages{"index.html"};
        for (const QString& address : addressesIn(QString::fromUtf8(TestFiles::read(report + "menu.html")))) {
            const QString page = QTextDocumentFragment::fromHtml(address).toPlainText();
            // Duplicates are skipped, so each page loads once.
            if (page.endsWith(".html") && !pages.contains(page))
                pages << page;
        }
        QVERIFY2(pages.contains("conditions_report/Main Reef-chemistry.html"), qPrintable(pages.join(' ')));
        // Compared after decoding the entities, so this is the file name as it is on disk.
        QVERIFY(pages.contains("conditions_report/Nano <&> ü-chemistry.html"));
        QVERIFY(pages.contains("noreport.html"));

        // A chemistry page with its chart, the menu and the journal by themselves.
        pages << "conditions_report/Main Reef-pH-2026.html"
              << "menu.html"
              << "intro.html";

        QWebEngineView view;
        // Scripts are off, as for the report view, so only markup, style sheets and pictures can
        // load.
        WebSettings::forLocalPages(view.page()->settings(), WebSettings::Scripts::Off);
        view.resize(1100, 760);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QStringList failed;
        int resources = 0;
        for (const QString& page : pages) {
            QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
            // Menu addresses are relative to the report folder, so each is resolved against it.
            view.load(QUrl::fromLocalFile(report).resolved(QUrl(page)));
            QVERIFY2(loaded.wait(30000), qPrintable(page));
            QVERIFY2(loaded.first().first().toBool(), qPrintable(page));
            for (const QString& resource : notLoaded(*view.page()))
                failed << page + " -> " + resource;
            // Adds up the addresses in each loaded file; more than 30 in total shows the pages
            // really carried resources to check.
            resources += addressesIn(QString::fromUtf8(TestFiles::read(report + page))).size();
            if (page == "index.html")
                Screenshot::save(view, "export-index.png");
            else if (page.endsWith("Main Reef-pH-2026.html"))
                Screenshot::save(view, "export-chemistry.png");
            else if (page == "intro.html")
                Screenshot::save(view, "export-journal.png");
        }
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join('\n')));
        QVERIFY(resources > 30);
    }
};

// Uses a full application object, because a browser view is shown.
QTEST_MAIN(TestSiteExport)
#include "tst_siteexport.moc"

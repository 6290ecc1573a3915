/*
 * Tests the report-site menu builder, the help-site writers and the site refresh against a copy of
 * the staged install in a temporary folder. initTestCase copies the install and builds one TDir
 * that most tests share, so files a test leaves in the report folder (menu.html, noreport.html,
 * the theme, journal copies) are still there for the tests after it. The line builders
 * (reportMenuLines, startMenuLines, helpMenuLines, commandMenuLines) are compared line by line or
 * searched for exact lines. The writers (WriteReportMenu, RefreshReportSite, WriteHelpMenu,
 * WriteHelpCommandPages) are checked by reading back the files they leave on disk. Two static
 * helpers pull table captions and href targets out of generated markup.
 */
#include "foundation/TDir.h"
#include "host/core/HelpSite.h"
#include "host/core/ReportSite.h"
#include "tests/support/StagedInstall.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace foundation;
using namespace tidewell;

using namespace tidewell;

// The menu pages of the report site and of the help, and the site refresh, on real files.
class TestReportSite : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    // Path of the staged copy returned by StagedInstall::copyForHost; refreshWithoutReportFolder
    // builds a second TDir from it so that it can alter that TDir without touching the shared one.
    QString m_install;
    // Held through a pointer because it can only be built once initTestCase has copied the
    // install.
    std::unique_ptr<TDir> m_dir;

    // The captions of the menu's tables, in order.
    static QStringList headings(const QStringList& lines)
    {
        QStringList shown;
        for (const QString& line : lines)
            if (line.startsWith(QLatin1String("<th><i>")))
                shown << line.mid(7, line.size() - 7 - 9);
        return shown;
    }
    // Every address an href names, as written.
    static QStringList hrefs(const QString& text)
    {
        QStringList found;
        // The opening quote is optional and the match stops at a quote, a blank or ">", so both
        // href="a b.html" (giving "a") and href=noreport.html are found; static so the pattern is
        // compiled once.
        static const QRegularExpression href(QStringLiteral("href=\"?([^\" >]+)"));
        for (auto it = href.globalMatch(text); it.hasNext();)
            found << it.next().captured(1);
        return found;
    }

private slots:
    // A temporary folder that failed to open would make every later path meaningless, so the whole
    // run stops here.
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_install = StagedInstall::copyForHost(m_tmp.path());
        m_dir = std::make_unique<TDir>(m_install);
    }

    // Only one table appears, so "All" gets none of its own. The three link prefixes come from the
    // TDir, so the relative folders in the expected lines follow the staged layout. Since the
    // whole list is compared, order, spacing and the blank before "</td>" in the To Do row all
    // count.
    void oneTankMenuLines()
    {
        const QStringList expected{
            "<html><head>",
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">",
            "<link rel=\"stylesheet\" type=\"text/css\" href=\"theme/menu.css\" />",
            "<title>Menu</title>",
            "</head><body>",
            "<br>",
            "<table class=\"menu\">",
            "<th><i>Reef</i></th>",
            "<tr><td><a href=\"index.html\" target=\"_top\" >Notes</a></td></tr>",
            "<tr><td><a href=\"../inventory_report/Reef-Fish.html\" target=right >Fish</a></td></tr>",
            "<tr><td><a href=\"../inventory_report/Reef-Corals.html\" target=right >Corals</a></td></tr>",
            "<tr><td><a href=\"../inventory_report/Reef-Invertebrates.html\" target=right >Invertebrates</a></td></tr>",
            "<tr><td><a href=\"../inventory_report/Reef-Plants.html\" target=right >Plants</a></td></tr>",
            "<tr><td><a href=\"../todo_report/Reef-todo.html\" target=right >To Do</a> </td></tr>",
            "<tr><td><a href=\"../conditions_report/Reef-chemistry.html\" target=right >Chemistry</a></td></tr>",
            "<tr><td><a href=\"../conditions_report/Reef-waterchange.html\" target=right >Water Change</a></td></tr>",
            "<tr><td><a href=\"../conditions_report/Reef-calculations.html\" target=right >Tank Info</a></td></tr>",
            "<tr><td><a href=\"../inventory_report/Inventory.html\" target=right >Inventory</a></td></tr>",
            "<tr><td><a href=\"../inventory_report/Electricity.html\" target=right >Electricity</a></td></tr>",
            "</table>",
            "</body></html>"};
        QCOMPARE(ReportSite::reportMenuLines({"All", "Reef"}, m_dir->TodoReportLink, m_dir->ConditionsReportLink,
                                             m_dir->InventoryReportLink),
                 expected);
    }

    // Each row gives the tank list and the expected table captions. "All" never gets a table, the
    // captions are sorted without regard to case (atoll, Nano, reef), and markup in a name is
    // shown entity-escaped in its caption.
    void tankTables_data()
    {
        QTest::addColumn<QStringList>("tanks");
        QTest::addColumn<QStringList>("tables");
        QTest::newRow("All, Reef, Nano") << QStringList{"All", "Reef", "Nano"} << QStringList{"Nano", "Reef"};
        QTest::newRow("case ignored") << QStringList{"reef", "Nano", "atoll"} << QStringList{"atoll", "Nano", "reef"};
        QTest::newRow("blank and markup")
            << QStringList{"Reef", "Main Reef", "<&>"} << QStringList{"&lt;&amp;&gt;", "Main Reef", "Reef"};
        QTest::newRow("only All") << QStringList{"All"} << QStringList{};
        QTest::newRow("accents") << QStringList{"Récif", "Étang"} << QStringList{"Récif", "Étang"};
    }
    // Literal link prefixes keep this test independent of the TDir's folders.
    void tankTables()
    {
        QFETCH(QStringList, tanks);
        QFETCH(QStringList, tables);
        const QStringList lines =
            ReportSite::reportMenuLines(tanks, "../todo_report/", "../conditions_report/", "../inventory_report/");
        // Compared as a list, so the order of the captions is checked as well as the names.
        QCOMPARE(headings(lines), tables);
        // Only the first table carries the Notes row, right after its heading.
        QCOMPARE(lines.count("<tr><td><a href=\"index.html\" target=\"_top\" >Notes</a></td></tr>"),
                 tables.isEmpty() ? 0 : 1);
        // Skipped when there are no tables, because first() on an empty list is not allowed.
        if (!tables.isEmpty())
            QVERIFY(lines.at(lines.indexOf("<th><i>" + tables.first() + "</i></th>") + 1).contains(">Notes<"));
    }

    // One menu holds a name with a blank, one with markup and one with URL delimiters, so all
    // three kinds of escaping show up in a single text.
    void namesInLinks()
    {
        const QString text = ReportSite::reportMenuLines({"Main Reef", "<&>", "Lagoon #2?"}, "../todo_report/",
                                                         "../conditions_report/", "../inventory_report/")
                                 .join('\n');
        // A blank stays a blank; markup is escaped; "#" and "?" would cut the file name short.
        QVERIFY(text.contains("href=\"../conditions_report/Main Reef-chemistry.html\""));
        // The HTML entities are what the browser decodes back to "<&>" before it resolves the
        // link.
        QVERIFY(text.contains("href=\"../conditions_report/&lt;&amp;&gt;-waterchange.html\""));
        // "#" becomes %23 and "?" becomes %3F, while the blank in "Lagoon " is left as it is.
        QVERIFY(text.contains("href=\"../todo_report/Lagoon %232%3F-todo.html\""));
        QVERIFY(!text.contains("<&>"));
        // What the browser makes of the escaped link is the file the plug-in writes.
        const QUrl resolved =
            QUrl::fromLocalFile(m_dir->ReportDir).resolved(QUrl("../conditions_report/<&>-chemistry.html"));
        // The QUrl takes the already-decoded "<&>", as the browser would after reading the
        // entities. Resolved against ReportDir it must land on the same path reportFile gives for
        // the tank and kind.
        QCOMPARE(resolved.toLocalFile(), ReportSite::reportFile(*m_dir, "<&>", "chemistry"));
        QCOMPARE(QUrl::fromLocalFile(m_dir->ReportDir)
                     .resolved(QUrl("../todo_report/Lagoon %232%3F-todo.html"))
                     .toLocalFile(),
                 ReportSite::reportFile(*m_dir, "Lagoon #2?", "to-do"));
    }

    // Writes twice to one file, the second time with fewer tanks. Matching only the one-tank text
    // shows the file is replaced rather than appended to, with CRLF between lines and one after
    // the last.
    void writtenWholeWithCrLf()
    {
        const QString menu = m_dir->ReportDir + "menu.html";
        QVERIFY(ReportSite::WriteReportMenu(*m_dir, {"Reef", "Nano"}, menu));
        QVERIFY(ReportSite::WriteReportMenu(*m_dir, {"Pond"}, menu));
        const QByteArray written = TestFiles::read(menu);
        // The predicate answers false for every folder and file, so the expected text links every
        // entry as missing. The comparison therefore relies on none of the Pond reports being on
        // disk when the menu is written.
        const auto none = [](ReportSite::ReportFolder, const QString&) { return false; };
        QCOMPARE(written, ReportSite::reportMenuLines({"Pond"}, m_dir->TodoReportLink, m_dir->ConditionsReportLink,
                                                      m_dir->InventoryReportLink, none)
                                  .join("\r\n")
                                  .toUtf8() +
                              "\r\n");
    }

    // Each layout gets the links that resolve in it; an entry whose report is not written
    // yet leads to the site's own page saying so, in every layout.
    void menuForms_data()
    {
        // The form is kept as an int in the data table and turned back into a SiteForm when it is
        // fetched.
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("chemistry");
        // DataRoot links climb out of the report folder, Folder links start at the site root, and
        // Flat names the file alone.
        QTest::newRow("data root") << int(ReportSite::SiteForm::DataRoot) << "../conditions_report/Pond-chemistry.html";
        QTest::newRow("folder") << int(ReportSite::SiteForm::Folder) << "conditions_report/Pond-chemistry.html";
        QTest::newRow("flat web folder") << int(ReportSite::SiteForm::Flat) << "Pond-chemistry.html";
    }
    void menuForms()
    {
        QFETCH(int, form);
        QFETCH(QString, chemistry);
        // Only these two reports exist while the menu is written, so only Chemistry and Inventory
        // should get real links.
        TestFiles::write(m_dir->ConditionsReportDir + "Pond-chemistry.html", "chemistry");
        TestFiles::write(m_dir->InventoryReportDir + "Inventory.html", "inventory");
        const QString menu = m_dir->ReportDir + "menu-form.html";
        QVERIFY(ReportSite::WriteReportMenu(*m_dir, {"Pond"}, menu, ReportSite::SiteForm(form)));
        // Removed right after the menu is written, because m_dir is shared and later tests expect
        // these reports to be absent.
        QFile::remove(m_dir->ConditionsReportDir + "Pond-chemistry.html");
        QFile::remove(m_dir->InventoryReportDir + "Inventory.html");
        const QString text = QString::fromUtf8(TestFiles::read(menu));
        QVERIFY2(text.contains("<a href=\"" + chemistry + "\" target=right >Chemistry</a>"), qPrintable(text));
        // Derives the Inventory address from the chemistry one.
        // "../conditions_report/Pond-chemistry.html" becomes "../inventory_report/Inventory.html",
        // and in the flat form "Pond-chemistry.html" becomes "Inventory.html".
        const QString inventory = QString(chemistry)
                                      .replace("conditions_report", "inventory_report")
                                      .replace("Pond-chemistry.html", "Inventory.html");
        QVERIFY(text.contains("<a href=\"" + inventory + "\" target=right >Inventory</a>"));
        // Reports that were not written point to noreport.html with no folder prefix, whatever the
        // form.
        for (const char* missing : {">To Do<", ">Water Change<", ">Tank Info<", ">Fish<", ">Electricity<"})
            QVERIFY2(text.contains("href=\"noreport.html\" target=right " + QString(missing)), missing);
        // The Notes link is the same in every form.
        QVERIFY(text.contains("<a href=\"index.html\" target=\"_top\" >Notes</a>"));
    }

    // The page those entries lead to, in the site's style, written with the menu.
    void noReportPageWritten()
    {
        // Refreshing the site also writes noreport.html and copies the theme style sheet it links
        // to.
        QVERIFY(ReportSite::RefreshReportSite(*m_dir, {"Pond"}));
        const QString page = QString::fromUtf8(TestFiles::read(m_dir->ReportDir + "noreport.html"));
        QVERIFY(page.contains("href=\"theme/main.css\""));
        QVERIFY(page.contains("No report here yet"));
        QVERIFY(QFileInfo::exists(m_dir->ReportDir + "theme/main.css"));
    }

    void refreshCopiesTheJournal()
    {
        const QString blog = m_dir->BlogDir, report = m_dir->ReportDir;
        TestFiles::write(blog + "blog.html", "<html>journal one</html>");
        // The explicit size makes the array take that many bytes of the literal instead of
        // stopping at the first zero byte.
        TestFiles::write(blog + "user.jpg", QByteArray("\xff\xd8\xff photo one", 14));
        // Stale copies in the report folder, which the refresh should overwrite.
        TestFiles::write(report + "intro.html", "old intro");
        TestFiles::write(report + "user.jpg", "old photo");
        QVERIFY(ReportSite::RefreshReportSite(*m_dir, {"All", "Reef"}));
        // The journal page blog.html is published under the name intro.html.
        QCOMPARE(TestFiles::read(report + "intro.html"), TestFiles::read(blog + "blog.html"));
        QCOMPARE(TestFiles::read(report + "user.jpg"), TestFiles::read(blog + "user.jpg"));
        QVERIFY(TestFiles::read(report + "menu.html").contains("<th><i>Reef</i></th>"));

        // Without a journal the site keeps its copies; the menu is written all the same.
        QFile::remove(blog + "blog.html");
        // Once the journal's files are gone the refresh still succeeds, and the earlier copies are
        // left as they were.
        QFile::remove(blog + "user.jpg");
        QVERIFY(ReportSite::RefreshReportSite(*m_dir, {"Nano"}));
        QCOMPARE(TestFiles::read(report + "intro.html"), QByteArray("<html>journal one</html>"));
        QVERIFY(TestFiles::read(report + "menu.html").contains("<th><i>Nano</i></th>"));
    }

    // ReportDir points into a fresh temporary folder where "gone" is never created, so the refresh
    // must report failure.
    void refreshWithoutReportFolder()
    {
        QTemporaryDir other;
        TDir dir(m_install);
        dir.ReportDir = other.path() + "/gone/";
        QVERIFY(!ReportSite::RefreshReportSite(dir, {"Reef"}));
    }

    void reportFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("file");
        QTest::newRow("chemistry") << "chemistry"
                                   << "conditions_report/Main Reef-chemistry.html";
        QTest::newRow("water change") << "waterchange"
                                      << "conditions_report/Main Reef-waterchange.html";
        QTest::newRow("calculations") << "calculations"
                                      << "conditions_report/Main Reef-calculations.html";
        QTest::newRow("to-do") << "to-do"
                               << "todo_report/Main Reef-todo.html";
        QTest::newRow("inventory") << "inventory"
                                   << "inventory_report/Main Reef.html";
        QTest::newRow("electricity") << "electricity"
                                     << "inventory_report/Main Reef-electricity.html";
        QTest::newRow("category") << "Corals"
                                  << "inventory_report/Main Reef-Corals.html";
    }
    void reportFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, file);
        // Expected paths are relative to the data root, so each folder name sits directly under
        // DataRoot.
        QCOMPARE(ReportSite::reportFile(*m_dir, "Main Reef", kind), m_dir->DataRoot + file);
    }

    // Gives the Logger plug-in a report page of its own, so its menu entry can link there instead
    // of to an index.
    void startMenu()
    {
        QDir().mkpath(m_dir->DataPluginDir + "Logger/Report");
        TestFiles::write(m_dir->DataPluginDir + "Logger/Report/Logger.html", "<html></html>");
        // The plug-in pairs are a folder name and the caption shown in the menu.
        const QStringList lines = ReportSite::startMenuLines(
            {"All", "Reef", "Nano"},
            {{"Logger", "Daily Log"}, {"Webserver", "Server"}, {"Conditions", "Water Conditions"}},
            m_dir->DataPluginDir, "https://example.org/");
        const QString text = lines.join('\n');
        QCOMPARE(lines.first(), "<html><head>");
        QVERIFY(lines.contains("<link rel=\"stylesheet\" type=\"text/css\" href=\"menu.css\" />"));
        QVERIFY(text.contains("<a href=\"https://example.org/\" target=\"_top\"><img src=\"images/mainlogo.jpg\""));
        // "All" is shown as "Common", and sorted with the tanks.
        const int common = lines.indexOf("<a href=\"Common.html\" target=right >Common</a></br>");
        const int nano = lines.indexOf("<a href=\"Nano.html\" target=right >Nano</a></br>");
        const int reef = lines.indexOf("<a href=\"Reef.html\" target=right >Reef</a></br>");
        QVERIFY(common > 0 && common < nano && nano < reef);
        QVERIFY(!text.contains(">All<"));
        QVERIFY(lines.contains("<a href=scheduler.html target=right >Scheduler</a></br>"));
        // A plug-in's own report page when it has one, else its folder's index.
        QVERIFY(lines.contains("<a href=\"../Plugins/Logger/Report/Logger.html\" target=right >"));
        QVERIFY(lines.contains("<a href=\"../Plugins/Conditions/index.html\" target=right >"));
        QVERIFY(lines.contains(" Water Conditions</a></br>"));
        // The Webserver plug-in gets no menu entry at all.
        QVERIFY(!text.contains("Webserver"));
        QCOMPARE(lines.last(), "</body></html>");
    }

    // The help menus are written into a per-user folder, and their links point back at the
    // installed help by absolute file URLs.
    void helpMenusWrittenPerUser()
    {
        const QList<HelpSite::HelpPlugin> plugins{{"Conditions", "Conditions"}};
        QVERIFY(HelpSite::WriteHelpMenu(*m_dir, plugins, "https://example.org/"));
        const QString page =
            HelpSite::WriteHelpCommandPages(*m_dir, "https://example.org/forum/", "https://example.org/");
        const QString out = HelpSite::userHelpDir(*m_dir);
        // The returned page is the frame set, tidewell.html, inside the user help folder.
        QCOMPARE(page, out + "tidewell.html");
        QVERIFY(out.startsWith(m_dir->UserAppDir));
        // Nothing is written into the install folder.
        for (const char* name : {"menu.html", "menu2.html", "tidewell.html"})
            QVERIFY2(!QFile::exists(m_dir->HelpDir + name), name);
        const QString menu = QString::fromUtf8(TestFiles::read(out + "menu.html"));
        // Help pages are linked by file URL, because the menu does not live beside them.
        const QString base = QUrl::fromLocalFile(m_dir->HelpDir).toString();
        QVERIFY(menu.contains("href=\"" + base + "introduction.html\" target=right >Introduction</a></br>"));
        QVERIFY(menu.contains("<th>Plug-in Help</th>"));
        QVERIFY(menu.contains("<a href=\"" + QUrl::fromLocalFile(m_dir->PluginDir).toString() +
                              "Conditions/help.html\" target=right >"));
        QVERIFY(menu.contains("Conditions/Info.html\" target=right >"));
        const QString menu2 = QString::fromUtf8(TestFiles::read(out + "menu2.html"));
        QVERIFY(menu2.contains("href=\"https://example.org/forum/\" target=right >Forum</a>"));
        // Both spellings, "Plug-in Help" in menu.html and "Plugin Help" in menu2.html, are checked
        // as the files have them.
        QVERIFY(menu2.contains("<th>Plugin Help</th>"));
        QVERIFY(QString::fromUtf8(TestFiles::read(page))
                    .contains("<frame name=\"right\" src=\"" + base + "lab_introduction.html"));
    }

    // Every help page a menu links exists in the shipped help and is a page of its own.
    void everyLinkedHelpPageShips()
    {
        // Builds the menu lines against the staged help and plug-in folders directly, so every
        // local link can be opened.
        const QList<HelpSite::HelpPlugin> plugins{{"Conditions", "Conditions"}};
        const QString base = QUrl::fromLocalFile(STAGE_DIR "/Data/Help/").toString();
        const QString plugin = QUrl::fromLocalFile(STAGE_DIR "/Plugins/").toString();
        const QString text = (HelpSite::helpMenuLines(base, plugin, plugins, "https://example.org/") +
                              HelpSite::commandMenuLines(base, "https://example.org/f/", "https://example.org/"))
                                 .join('\n');
        // Counts only file URLs; web addresses are skipped.
        int local = 0;
        for (const QString& href : hrefs(text)) {
            const QUrl url(href);
            if (!url.isLocalFile())
                continue;
            ++local;
            const QByteArray page = TestFiles::read(url.toLocalFile());
            // More than 300 bytes rules out empty or stub files; style sheets and pictures get
            // only this check.
            QVERIFY2(page.size() > 300, qPrintable(href));
            if (href.endsWith(".html"))
                QVERIFY2(page.contains("<h1>") && (page.contains("Tidewell") || page.contains("Conditions")),
                         qPrintable(href));
        }
        // Both style sheets, eight help pages, the plug-in's two, six of Help > "Help".
        QCOMPARE(local, 18);
        // The logo must begin with the JPEG start-of-image marker.
        QVERIFY(TestFiles::read(STAGE_DIR "/Data/Help/images/mainlogo.jpg").startsWith("\xff\xd8"));
    }
};

// No widgets are made, so a plain core application is enough.
QTEST_GUILESS_MAIN(TestReportSite)

#include "tst_reportsite.moc"

/*
 * Checks how the host lays out report pages for publishing. BuildWebFolder merges the main report
 * folder and the three sub-report folders flat into one web folder. PublishToFolder copies them
 * into a chosen folder, with each sub-report nested under Report/. initTestCase builds one fixture
 * in a temporary folder and points the TDir's four report paths at it, and later slots add their
 * own target folders beside it. The slots cover which file wins a name clash, how the menu links
 * are rewritten, refusal of targets that overlap the report folders, symbolic links on both sides,
 * and the messages when writing fails.
 */
#include "foundation/TDir.h"
#include "host/core/SiteLayout.h"
#include "platform/Dialogs.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/StagedInstall.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace foundation;
using namespace platform;
using namespace tidewell;

// The web folder of cloud publishing and the copy into a local folder, on a fixture of four
// report folders with clashing names and image folders spelled in both cases.
class TestSiteLayout : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    // Holds the install that StagedInstall::copyForHost stages inside m_tmp. Every slot passes it
    // to SiteLayout, and initTestCase overwrites its four report paths.
    std::unique_ptr<TDir> m_dir;
    // The data/ folder holding all four report folders. overlappingTargetsAreRefused lists its
    // tree before and after to prove that a refused call wrote nothing there.
    QString m_reports;

    // Lists every file and folder below folder, recursively, as paths relative to it. The sort
    // makes two listings compare equal whatever order the iterator walks the disk in.
    static QStringList tree(const QString& folder)
    {
        QStringList found;
        QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(folder).relativeFilePath(it.next());
        found.sort();
        return found;
    }

private slots:
    // Runs once before all slots. same.html exists in all four folders with different text, and
    // the image folders are spelled Images, images and IMAGES. A flat merge must therefore pick a
    // winner per name and fold the spellings together.
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_dir = std::make_unique<TDir>(StagedInstall::copyForHost(m_tmp.path()));
        // The four report folders, made here rather than by the host.
        m_reports = m_tmp.path() + "/data/";
        // The trailing slashes matter because the fixture paths below are built by appending names
        // directly.
        m_dir->ReportDir = m_reports + "Report/";
        m_dir->InventoryReportDir = m_reports + "inventory_report/";
        m_dir->TodoReportDir = m_reports + "todo_report/";
        m_dir->ConditionsReportDir = m_reports + "conditions_report/";
        TestFiles::write(m_dir->ReportDir + "index.html", "main index");
        TestFiles::write(m_dir->ReportDir + "menu.html", "start menu");
        TestFiles::write(m_dir->ReportDir + "same.html", "main");
        TestFiles::write(m_dir->ReportDir + "theme/menu.css", "main css");
        TestFiles::write(m_dir->ReportDir + "Images/photo.jpg", "main photo"); // Windows-made spelling
        TestFiles::write(m_dir->InventoryReportDir + "same.html", "inventory");
        TestFiles::write(m_dir->InventoryReportDir + "Reef-Fish.html", "fish");
        TestFiles::write(m_dir->InventoryReportDir + "images/fish.png", "fish png");
        TestFiles::write(m_dir->TodoReportDir + "same.html", "todo");
        TestFiles::write(m_dir->TodoReportDir + "IMAGES/todo.png", "todo png");
        TestFiles::write(m_dir->ConditionsReportDir + "same.html", "conditions");
        TestFiles::write(m_dir->ConditionsReportDir + "theme/menu.css", "conditions css");
        TestFiles::write(m_dir->ConditionsReportDir + "images/chart.png", "chart");
        TestFiles::write(m_dir->ConditionsReportDir + "extra/ignored.txt", "sub-folder already in the web folder? no");
        // These links sit beside the fixture and lead into report folders.
        // overlappingTargetsAreRefused uses them to check that an overlap is found through a link,
        // not only by comparing path text.
        QVERIFY(QFile::link(m_dir->ReportDir, m_tmp.path() + "/into-report"));
        QVERIFY(QFile::link(m_dir->ConditionsReportDir, m_tmp.path() + "/to-conditions"));
    }

    // An empty QString from BuildWebFolder means success; any text is the error. The web folder
    // starts with leftovers of an earlier build. The expected tree drops stale.html but keeps
    // images/old.png, so the old pages go while the images folder is merged into.
    void buildWebFolderMergesFlat()
    {
        const QString web = m_tmp.path() + "/web/";
        TestFiles::write(web + "stale.html", "from the last build");
        TestFiles::write(web + "images/old.png", "an image deleted since");
        QCOMPARE(SiteLayout::BuildWebFolder(*m_dir, {"Reef"}, web), QString());

        const QStringList expected{"Reef-Fish.html",
                                   "extra",
                                   "extra/ignored.txt",
                                   "images",
                                   "images/chart.png",
                                   "images/fish.png",
                                   "images/old.png",
                                   "images/photo.jpg",
                                   "images/todo.png",
                                   "index.html",
                                   "menu.html",
                                   "same.html",
                                   "theme",
                                   "theme/menu.css"};
        // All three image-folder spellings end up in one lower-case images folder, because this
        // web folder had none of its own. buildWebFolderKeepsWebImagesFolderSpelling covers the
        // opposite case.
        QCOMPARE(tree(web), expected);
        // The later report folder wins; the menu links the merged pages where they now lie.
        QCOMPARE(TestFiles::read(web + "same.html"), QByteArray("conditions"));
        // theme/menu.css exists in the main and conditions folders, and the conditions copy is the
        // one kept.
        QCOMPARE(TestFiles::read(web + "theme/menu.css"), QByteArray("conditions css"));
        const QString menu = QString::fromUtf8(TestFiles::read(web + "menu.html"));
        // menu.html in the web folder is rewritten, unlike the "start menu" file it came from. The
        // Fish link has no folder prefix because the inventory page now lies at the top of the web
        // folder. QVERIFY2 prints the menu on failure.
        QVERIFY2(menu.contains("<a href=\"Reef-Fish.html\" target=right >Fish</a>"), qPrintable(menu));
        QVERIFY(menu.contains("<a href=\"noreport.html\" target=right >Chemistry</a>"));
        // The report folder itself is untouched.
        QCOMPARE(TestFiles::read(m_dir->ReportDir + "menu.html"), QByteArray("start menu"));
    }

    // The web folder already has a folder spelled Images, so every image goes there and no second
    // lower-case images folder is made beside it.
    void buildWebFolderKeepsWebImagesFolderSpelling()
    {
        const QString web = m_tmp.path() + "/web2/";
        TestFiles::write(web + "Images/keep.png", "made on Windows");
        QCOMPARE(SiteLayout::BuildWebFolder(*m_dir, {"Reef"}, web), QString());
        QVERIFY(!QFileInfo::exists(web + "images"));
        QVERIFY(QFileInfo::exists(web + "Images/photo.jpg"));
        QVERIFY(QFileInfo::exists(web + "Images/keep.png"));
    }

    // Each row is a target path, relative to the temporary folder, that shares files with the
    // report folders: inside one, equal to one, holding them, or reached through a link.
    void overlappingTargetsAreRefused_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::newRow("inside the report folder") << "data/Report/web/";
        // The path is given without its trailing slash, so the check cannot rely on matching the
        // exact text of the TDir paths.
        QTest::newRow("a report folder itself") << "data/todo_report";
        QTest::newRow("holding the report folders") << "data/";
        // Not there yet, below a link that leads into the report folder.
        QTest::newRow("below a link into the report folder") << "into-report/site/new/";
        QTest::newRow("a link to a report folder") << "to-conditions";
    }
    // Both entry points must refuse every row with the same overlap message. The report tree must
    // match before and after, so the refusal comes before anything is written or deleted.
    void overlappingTargetsAreRefused()
    {
        QFETCH(QString, relative);
        const QString target = m_tmp.path() + '/' + relative;
        const QStringList before = tree(m_reports);
        const QString web = SiteLayout::BuildWebFolder(*m_dir, {"Reef"}, target);
        QVERIFY2(web.contains("overlaps the report folder"), qPrintable(web));
        const SaveResult refused = SiteLayout::PublishToFolder(*m_dir, {"Reef"}, target).saved;
        QVERIFY2(refused.Reason.contains("overlaps the report folder"), qPrintable(refused.message()));
        QCOMPARE(tree(m_reports), before);
    }

    // Unlike the web folder, the published copy keeps the layout. Sub-reports sit under Report/ by
    // their own names, so image folders keep their spelling (IMAGES, Images) and the two
    // theme/menu.css files do not overwrite each other.
    void publishToFolder()
    {
        const QString target = m_tmp.path() + "/out";
        QVERIFY(SiteLayout::PublishToFolder(*m_dir, {"Reef"}, target).saved.ok());
        // The target has no trailing slash, yet publishedReportDir still yields target/Report/.
        const QString report = SiteLayout::publishedReportDir(*m_dir, target);
        QCOMPARE(report, target + "/Report/");
        const QString menu = QString::fromUtf8(TestFiles::read(report + "menu.html"));
        // Here the Fish link carries the inventory_report/ prefix, because that page sits one
        // folder below menu.html.
        QVERIFY2(menu.contains("<a href=\"inventory_report/Reef-Fish.html\" target=right >Fish</a>"), qPrintable(menu));
        // Only the copy's menu is rewritten; the source keeps "start menu".
        QCOMPARE(TestFiles::read(m_dir->ReportDir + "menu.html"), QByteArray("start menu"));
        QCOMPARE(TestFiles::read(report + "inventory_report/Reef-Fish.html"), QByteArray("fish"));
        QCOMPARE(TestFiles::read(report + "todo_report/IMAGES/todo.png"), QByteArray("todo png"));
        QCOMPARE(TestFiles::read(report + "conditions_report/theme/menu.css"), QByteArray("conditions css"));
        QCOMPARE(TestFiles::read(report + "Images/photo.jpg"), QByteArray("main photo"));
    }

    // Links already in the target are replaced, never written through: the files they lead
    // to stay as they were.
    void linksInTheTargetAreReplaced()
    {
        const QString outside = m_tmp.path() + "/outside/";
        TestFiles::write(outside + "precious.html", "keep me");
        TestFiles::write(outside + "theme/menu.css", "keep me too");
        const QString target = m_tmp.path() + "/linked-target/";
        const QString report = target + "Report/";
        // The four links stand exactly where the publish writes: two files, the theme folder and a
        // whole sub-report folder, all leading into outside/.
        QVERIFY(QDir().mkpath(report));
        QVERIFY(QFile::link(outside + "precious.html", report + "index.html"));
        QVERIFY(QFile::link(outside + "precious.html", report + "menu.html"));
        QVERIFY(QFile::link(outside + "theme", report + "theme"));
        QVERIFY(QFile::link(outside, report + "conditions_report"));

        const SiteLayout::PublishResult result = SiteLayout::PublishToFolder(*m_dir, {"Reef"}, target);
        QVERIFY2(result.saved.ok(), qPrintable(result.saved.message()));
        QCOMPARE(TestFiles::read(outside + "precious.html"), QByteArray("keep me"));
        QCOMPARE(TestFiles::read(outside + "theme/menu.css"), QByteArray("keep me too"));
        // Listing outside/ proves nothing was added there either, which a copy written through the
        // conditions_report link would have done.
        QCOMPARE(tree(outside), (QStringList{"precious.html", "theme", "theme/menu.css"}));
        for (const char* name : {"index.html", "menu.html", "theme", "conditions_report"})
            QVERIFY2(!QFileInfo(report + name).isSymLink(), name);
        QCOMPARE(TestFiles::read(report + "index.html"), QByteArray("main index"));
        QCOMPARE(TestFiles::read(report + "theme/menu.css"), QByteArray("main css"));
        QCOMPARE(TestFiles::read(report + "conditions_report/images/chart.png"), QByteArray("chart"));
        // Each replaced link gets its own note, so four links give four notes.
        QCOMPARE(result.notes.filter("Replaced the link").size(), 4);
    }

    // A link in a report folder is copied as a link when it stays inside the copied tree,
    // else left out.
    void linksInTheReportFolders()
    {
        const QString conditions = m_dir->ConditionsReportDir;
        // A relative link to a file inside the folder.
        QVERIFY(QFile::link("images/chart.png", conditions + "latest.png"));
        // An absolute link to a sibling folder inside the same report folder.
        QVERIFY(QFile::link(conditions + "images", conditions + "pictures"));
        // This link leads outside every report folder and is expected to be left out.
        QVERIFY(QFile::link("/etc/hostname", conditions + "host.html"));
        // The test expects this link to the main report folder to be left out too. Together with
        // host.html it makes the two skip notes counted below.
        QVERIFY(QFile::link(m_dir->ReportDir, conditions + "loop"));
        const QString target = m_tmp.path() + "/with-links/";
        const SiteLayout::PublishResult result = SiteLayout::PublishToFolder(*m_dir, {"Reef"}, target);
        // The links are removed right after the publish, before any check that could end the slot
        // early, so later slots see the fixture unchanged.
        for (const char* name : {"latest.png", "pictures", "host.html", "loop"})
            QFile::remove(conditions + name);
        QVERIFY2(result.saved.ok(), qPrintable(result.saved.message()));
        const QString copy = SiteLayout::publishedReportDir(*m_dir, target) + "conditions_report/";
        // symLinkTarget is absolute, so this proves that latest.png in the copy points at the
        // copy's own chart.png, not back into the report folder.
        QCOMPARE(QFileInfo(copy + "latest.png").symLinkTarget(), QFileInfo(copy + "images/chart.png").filePath());
        QCOMPARE(TestFiles::read(copy + "latest.png"), QByteArray("chart"));
        QVERIFY(QFileInfo(copy + "pictures").isSymLink());
        QCOMPARE(TestFiles::read(copy + "pictures/chart.png"), QByteArray("chart"));
        // exists() follows links, so isSymLink is checked too; a dangling link would pass the
        // first test alone.
        QVERIFY(!QFileInfo(copy + "host.html").exists() && !QFileInfo(copy + "host.html").isSymLink());
        QVERIFY(!QFileInfo(copy + "loop").isSymLink() && !QFileInfo::exists(copy + "loop"));
        QCOMPARE(result.notes.filter("Skipped the link").size(), 2);
    }

    // Failures that hold for every user, root too: a file where the folder would be made,
    // and a disk that takes no more than a few bytes per file.
    void publishThatCannotWriteSaysSo()
    {
        const QString blocker = m_tmp.path() + "/blocker";
        TestFiles::write(blocker, "a file, not a folder");
        const SaveResult blocked = SiteLayout::PublishToFolder(*m_dir, {"Reef"}, blocker + "/site/").saved;
        QCOMPARE(blocked.Path, blocker + "/site/");
        // Path echoes the target as given, and Reason names the folder that could not be made.
        QCOMPARE(blocked.Reason, QString("unable to create directory ") + blocker + "/site/");

        const QString target = m_tmp.path() + "/full/";
        SaveResult full;
        {
            // The limit holds only inside this block, so the checks after it and later slots write
            // normally.
            FileSizeLimit limit(4);
            QVERIFY(limit.active());
            full = SiteLayout::PublishToFolder(*m_dir, {"Reef"}, target).saved;
        }
        QCOMPARE(full.Path, target);
        // Reason names the report folder being copied and the target it was copied to.
        QCOMPARE(full.Reason, "Could not copy " + m_dir->ReportDir + " to " + target);
        // Nothing chosen: nothing written.
        QVERIFY(SiteLayout::PublishToFolder(*m_dir, {"Reef"}, "  ").saved.Cancelled);
    }
};

// Runs the slots without a GUI application object. The moc include supplies the Q_OBJECT code for
// a class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestSiteLayout)
#include "tst_sitelayout.moc"

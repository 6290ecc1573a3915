/*
 * Tests PluginFolders and ReportPage against a fake install built once in initTestCase, with
 * shipped report, data and config files under Plugins/Kit/default_user_data. seedsWhatIsMissing
 * prepares a data root whose report folder already holds some of the shipped files, each with the
 * content "mine". It starts PluginFolders and switches to that root, then checks that only missing
 * files were copied and that the log records the switch. pageIsWrittenOnlyWhenItChanged checks the
 * page's escaping and head, then uses hard-link counts to tell whether a save replaced the file.
 */
#include "foundation/TLevelLog.h"
#include "foundation/TPluginDir.h"
#include "plugin_kit/PluginFolders.h"
#include "plugin_kit/ReportPage.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

using namespace foundation;
using namespace plugin_kit;

// The folders a plug-in keeps through data-root switches, and the report page frame.
class TestPluginFolders : public QObject
{
    Q_OBJECT

    QTemporaryDir install;
    // Ends with '/', so every path below is built by plain concatenation.
    QString app;

    static void put(const QString& path, const QByteArray& bytes) { TestFiles::write(path, bytes); }

private slots:
    void initTestCase()
    {
        // The last step seeds the per-user root under PrivateHome::hostUserData, so the run stops
        // unless PrivateHome reports isPrivate.
        QVERIFY(PrivateHome::isPrivate());
        app = install.path() + "/";
        const QString shipped = app + "Plugins/Kit/default_user_data/kit_report/";
        put(shipped + "theme/kit.css", "shipped css");
        put(shipped + "theme/print.css", "shipped print");
        put(shipped + "index.html", "shipped index");
        put(app + "Plugins/Kit/default_user_data/kit_data/readme.txt", "data");
        put(app + "Plugins/Kit/default_user_data/kit_config/config.ini", "[Kit]");
    }

    // What a report folder holds before the switch decides what the switch adds.
    void seedsWhatIsMissing_data()
    {
        QTest::addColumn<QStringList>("before"); // files already there, each holding "mine"
        QTest::newRow("no folder") << QStringList{};
        QTest::newRow("folder without theme") << QStringList{"other.html"};
        QTest::newRow("theme half there") << QStringList{"theme/kit.css"};
        QTest::newRow("everything there") << QStringList{"theme/kit.css", "theme/print.css", "index.html"};
    }
    void seedsWhatIsMissing()
    {
        QFETCH(QStringList, before);
        QTemporaryDir tank;
        const QString report = tank.path() + "/user_data/kit_report/";
        if (!before.isEmpty())
            QDir().mkpath(report);
        for (const QString& f : before)
            put(report + f, "mine");

        PluginFolders folders;
        // setDataRoot fails before start, so start must always come first.
        QVERIFY(!folders.setDataRoot(tank.path()));
        // The third argument becomes the log name's prefix: the file checked below starts with
        // "Kitlog-".
        folders.start(app, "Kit", "Kitlog");
        QVERIFY(folders.setDataRoot(tank.path()));
        QCOMPARE(folders.dir()->ReportDir, report);
        for (const QString f : {"theme/kit.css", "theme/print.css", "index.html"}) {
            // A file listed in before must still hold "mine"; every other shipped file must match
            // its shipped copy byte for byte.
            const QByteArray want = before.contains(f)
                                        ? QByteArray("mine")
                                        : TestFiles::read(app + "Plugins/Kit/default_user_data/kit_report/" + f);
            QCOMPARE(TestFiles::read(report + f), want);
        }
        // This also covers files that are not shipped, such as other.html, which the switch must
        // leave alone.
        for (const QString& f : before)
            QCOMPARE(TestFiles::read(report + f), QByteArray("mine"));
        QVERIFY(QFileInfo::exists(tank.path() + "/user_data/kit_data/readme.txt"));
        // No books are shipped, so there is no books folder.
        QVERIFY(!QFileInfo::exists(tank.path() + "/user_data/kit_books"));
        // The log carries the mount line and the switch.
        const QByteArray log = TestFiles::read(folders.log()->CurrentFile());
        QVERIFY(log.contains("Kitlog.dir.mount: " + app.toUtf8()));
        QVERIFY(log.contains("dir.report=" + report.toUtf8()));
        QVERIFY(QFileInfo(folders.log()->CurrentFile()).fileName().startsWith("Kitlog-"));

        // Back to the per-user root, which is seeded the same way.
        QVERIFY(folders.setDataRoot(QString()));
        // An empty root selects the per-user data root, which is seeded the same way.
        QCOMPARE(folders.dir()->ReportDir, PrivateHome::hostUserData() + "kit_report/");
        QVERIFY(QFileInfo::exists(folders.dir()->ReportDir + "theme/kit.css"));
    }

    void pageIsWrittenOnlyWhenItChanged()
    {
        QTemporaryDir out;
        const QString file = out.path() + "/page.html";
        ReportPage page("theme/kit.css");
        page.BeginPage(ReportPage::esc("<Reef & Co>"));
        page.Add("<a href=\"" + ReportPage::href("a #1?.html") + "\">x</a>");
        page.EndPage();
        QVERIFY(page.SaveTo(file));
        const QByteArray text = TestFiles::read(file);
        QVERIFY(text.startsWith("<html><head>\r\n"));
        QVERIFY(text.contains("charset=utf-8"));
        QVERIFY(text.contains("href=\"theme/kit.css\""));
        QVERIFY(text.contains("<title>&lt;Reef &amp; Co&gt;</title>"));
        // href encodes '#' as %23 and '?' as %3F but keeps the space: "a #1?.html" becomes "a
        // %231%3F.html".
        QVERIFY(text.contains("href=\"a %231%3F.html\""));
        // An unchanged page keeps its file: a second name for it stays the same file.
        std::filesystem::create_hard_link(file.toStdString(), (file + ".seen").toStdString());
        QVERIFY(page.SaveTo(file));
        // A count still at 2 means the unchanged save left the existing file in place.
        QCOMPARE(std::filesystem::hard_link_count(file.toStdString()), std::uintmax_t(2));
        page.Add("one more line");
        QVERIFY(page.SaveTo(file));
        QVERIFY(TestFiles::read(file).endsWith("one more line\r\n"));
        // A count of 1 means the changed save put a new file at the name, leaving .seen as a
        // separate file holding the old page.
        QCOMPARE(std::filesystem::hard_link_count(file.toStdString()), std::uintmax_t(1));
    }
};

QTEST_GUILESS_MAIN(TestPluginFolders)
#include "tst_pluginfolders.moc"

/*
 * Tests the folder tables that TDir, TPluginDir, TUploaderDir and TPlannerDir build for the
 * program and its plug-ins. Constructing one lays out folders under the user's writable data
 * location and copies files from default_user_data in the install folder. SetDataRoot moves the
 * data folders to another base and seeds them there. The tests check which folders are made, when
 * shipped files are copied or left alone, the lists returned as comma text, and the removal and
 * run helpers.
 */
#include "foundation/CommaText.h"
#include "foundation/TDir.h"
#include "foundation/TLevelLog.h"
#include "foundation/TPlannerDir.h"
#include "foundation/TPluginDir.h"
#include "foundation/TUploaderDir.h"
#include "platform/Dialogs.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace foundation;
using namespace platform;

namespace {
void put(const QString& file, const QString& text)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    // QVERIFY here returns only from put, but a failure is still recorded against the running
    // test.
    QVERIFY(TextFile::write(file, text));
}
QString read(const QString& file)
{
    // A missing file reads as <missing>, so a failed comparison shows what went wrong instead of
    // an empty string.
    return TextFile::read(file).value_or("<missing>");
}
} // namespace

class TestTDir : public QObject
{
    Q_OBJECT

    QString m_install;
    QTemporaryDir m_root;

    void makeInstall(bool withDefaults)
    {
        // A bare install goes into its own folder, so the files init seeded into install do not
        // show up in it.
        m_install = m_root.filePath(withDefaults ? "install" : "bare");
        QDir().mkpath(m_install);
        if (!withDefaults)
            return;
        put(m_install + "/default_user_data/Report/index.html", "shipped index");
        put(m_install + "/default_user_data/Report/theme/main.css", "css");
        // Config is shipped capitalised, but the seeded copy lands in a lowercase config folder,
        // as firstStartLaysOutAndSeeds checks.
        put(m_install + "/default_user_data/Config/application.ini", "[General]");
        put(m_install + "/default_user_data/Blog/blog.html", "blog");
    }

private slots:
    void init()
    {
        // Removing the writable data folder makes every test begin as a first start.
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).removeRecursively();
        makeInstall(true);
    }

    void firstStartLaysOutAndSeeds()
    {
        ScopedScriptedDialogs dialogs;
        TDir dir(m_install);
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        QCOMPARE(dir.UserAppDir, data + "/Quillfen/Tidewell/");
        QCOMPARE(dir.DataRoot, dir.UserAppDir + "user_data/");
        for (const QString& d : {dir.CompanyDir, dir.UserAppDir, dir.LogDir, dir.NotesDir, dir.BlogDir, dir.WebDir,
                                 dir.ReportImageDir, dir.ConditionsReportDir, dir.TempDir})
            QVERIFY2(QFileInfo(d).isDir(), qPrintable(d));
        QVERIFY(dir.ReportDir.endsWith("/user_data/Report/"));
        QVERIFY(dir.ConfigDir.endsWith("/user_data/config/"));
        QCOMPARE(read(dir.ReportDir + "index.html"), QString("shipped index"));
        QCOMPARE(read(dir.ReportDir + "theme/main.css"), QString("css"));
        QCOMPARE(read(dir.ConfigDir + "application.ini"), QString("[General]"));
        QCOMPARE(read(dir.BlogDir + "blog.html"), QString("blog"));
        QCOMPARE(dir.ConditionsReportLink, QString("../conditions_report/"));
        QVERIFY(dialogs.messages.isEmpty());
        // The temp folder gives no read right to group or others, and no write right to others.
        QVERIFY(!(QFile::permissions(dir.TempDir) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther)));
    }

    void reportWithoutIndexIsReseeded()
    {
        ScopedScriptedDialogs dialogs;
        const QString base = m_root.filePath("tankfile");
        put(base + "/user_data/Report/theme/main.css", "user css");
        put(base + "/user_data/Report/mine.html", "kept");
        put(base + "/user_data/config/other.ini", "");
        QDir().mkpath(base + "/user_data/blog");
        TDir dir(m_install);
        dir.SetDataRoot(base);
        QCOMPARE(dir.DataRoot, base + "/user_data/");
        QCOMPARE(read(dir.ReportDir + "index.html"), QString("shipped index"));
        // Reseeding a report folder that lacks index.html overwrites the user's main.css with the
        // shipped one. It keeps files that have no shipped counterpart.
        QCOMPARE(read(dir.ReportDir + "theme/main.css"), QString("css"));
        QCOMPARE(read(dir.ReportDir + "mine.html"), QString("kept"));
        // existing config and blog folders are never re-seeded, even when empty
        QVERIFY(!QFile::exists(dir.ConfigDir + "application.ini"));
        QVERIFY(!QFile::exists(dir.BlogDir + "blog.html"));
    }

    // A data root made by an earlier version gets the menu style shipped now, unless the user
    // edited the copy it has.
    void earlierShippedMenuStyleIsRenewed_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::newRow("as shipped") << false;
        QTest::newRow("edited") << true;
    }
    void earlierShippedMenuStyleIsRenewed()
    {
        QFETCH(bool, edited);
        ScopedScriptedDialogs dialogs;
        put(m_install + "/default_user_data/Report/theme/menu.css", "the menu style shipped now");
        // The fixture holds the menu style in the form an earlier version shipped it.
        QFile earlier(SOURCE_DIR "/tests/fixtures/report/earlier-theme-menu.css");
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        // Appending one line turns the earlier shipped bytes into an edited copy, which must then
        // survive byte for byte.
        const QByteArray old = earlier.readAll() + (edited ? QByteArray("/* mine */\n") : QByteArray());
        const QString base = m_root.filePath(edited ? "edited" : "shipped");
        // An index.html is present, so the report folder is not reseeded as a whole and only
        // menu.css is at stake.
        put(base + "/user_data/Report/index.html", "index");
        QDir().mkpath(base + "/user_data/Report/theme");
        QVERIFY(TextFile::writeBytes(base + "/user_data/Report/theme/menu.css", old));
        TDir dir(m_install);
        dir.SetDataRoot(base);
        QFile now(dir.ReportDir + "theme/menu.css");
        QVERIFY(now.open(QIODevice::ReadOnly));
        QCOMPARE(now.readAll(), edited ? old : QByteArray("the menu style shipped now"));
        QCOMPARE(read(dir.ReportDir + "index.html"), QString("index"));
    }

    void missingDefaultsAreReportedAndStartGoesOn()
    {
        makeInstall(false);
        ScopedScriptedDialogs dialogs;
        TDir dir(m_install);
        // Three messages are expected, the first naming the missing Report folder, and the folders
        // are still made.
        QCOMPARE(dialogs.messages.size(), 3);
        QCOMPARE(dialogs.messages.first().text, "Did not find this dir " + m_install + "/default_user_data/Report");
        QVERIFY(QFileInfo(dir.ReportDir).isDir());
        QVERIFY(QFileInfo(dir.ConfigDir).isDir());
    }

    void lists()
    {
        const QString f = m_root.filePath("lists/");
        put(f + "b.txt", "x");
        put(f + "a.txt", "x");
        put(f + "main.css", "x");
        put(f + "my file.txt", "x");
        QDir().mkpath(f + "sub folder");
        TDir dir(m_install);
        // ListFiles gives sorted names without quoting, even for the name that holds a blank.
        QCOMPARE(dir.ListFiles(f, "*.txt"), QString("a.txt,b.txt,my file.txt"));
        QCOMPARE(dir.ListFiles(f, "*.css"), QString("main"));
        // ListFilesQuoted quotes where needed, so splitting it gives the plain names back.
        QCOMPARE(CommaText::split(dir.ListFilesQuoted(f, "*")),
                 QStringList({"a.txt", "b.txt", "main.css", "my file.txt"}));
        QCOMPARE(dir.ListFolders(f, "*"), QString("\"sub folder\""));
        const QStringList dated = CommaText::split(dir.ListFilesDated(f, "a.*"));
        QCOMPARE(dated.size(), 1);
        QVERIFY(dated.first().startsWith("a.txt="));
        // mid(6) skips the six characters of a.txt= and reads what is left as a date serial.
        QVERIFY(dated.first().mid(6).toDouble() > 40000);
        QCOMPARE(dir.ListFiles(f, "*.none"), QString());
    }

    void deleteFolderFlat()
    {
        TDir dir(m_install);
        const QString f = m_root.filePath("flat/");
        put(f + "a.txt", "x");
        QDir().mkpath(f + "empty");
        QVERIFY(dir.DeleteFolderFlat(f));
        QVERIFY(!QFileInfo::exists(f));

        put(f + "a.txt", "x");
        put(f + ".hidden", "x");
        put(f + "full/b.txt", "x");
        // The call reports failure yet still removes what it can: a.txt goes, while the hidden
        // file and the non-empty subfolder stay.
        QVERIFY(!dir.DeleteFolderFlat(f));
        QVERIFY(!QFile::exists(f + "a.txt"));
        QVERIFY(QFile::exists(f + ".hidden"));
        QVERIFY(QFile::exists(f + "full/b.txt"));
    }

    void deleteTree()
    {
        TDir dir(m_install);
        const QString f = m_root.filePath("tree/");
        put(f + "a/b/c.txt", "x");
        put(f + "d.txt", "x");
        QVERIFY(dir.DeleteTree(f));
        QVERIFY(!QFileInfo::exists(f));
        // Removing a tree that is already gone still succeeds.
        QVERIFY(dir.DeleteTree(f));
    }

    void runAndWaitRefusesLongCommandLines()
    {
        TDir dir(m_install);
        QVERIFY(dir.RunAndWait("/bin/true", {}));
        // A single argument of 600 characters makes the call refuse and return false.
        QVERIFY(!dir.RunAndWait("/bin/true", {QString(600, 'x')}));
        QVERIFY(!dir.RunAndWait(m_root.filePath("no-such-program"), {}));
    }

    void pluginTableSeedsLowerCaseFolders()
    {
        // Plug-in defaults come from Plugins/<name>/default_user_data in the install folder.
        put(m_install + "/Plugins/Conditions/default_user_data/conditions_data/pH.txt", "x");
        put(m_install + "/Plugins/Conditions/default_user_data/conditions_report/theme/main.css", "x");
        put(m_install + "/Plugins/Conditions/default_user_data/conditions_config/config.ini", "x");
        put(m_install + "/Plugins/Conditions/default_user_data/conditions_books/pH.ini", "x");
        TPluginDir dir(m_install, "Conditions");
        TLevelLog log(m_root.filePath("plog/"), "Conditions");
        // An empty data root keeps the data under user_data in the user folder, and the log passed
        // here receives the folder lines.
        dir.SetDataRoot(QString(), &log);
        QVERIFY(dir.DataDir.endsWith("/user_data/conditions_data/"));
        QVERIFY(QFile::exists(dir.DataDir + "pH.txt"));
        QVERIFY(QFile::exists(dir.ReportDir + "theme/main.css"));
        QVERIFY(QFile::exists(dir.OwnConfigDir + "config.ini"));
        QVERIFY(QFile::exists(dir.BooksDir + "pH.ini"));
        QVERIFY(QFileInfo(dir.ReportImageDir).isDir());
        QCOMPARE(dir.AppIniFile, dir.DataRoot + "config/application.ini");
        QCOMPARE(dir.ListFiles(dir.BooksDir, "*.ini"), QString("\"pH\""));
        // Six lines are expected: the first records the install folder at the Info level, and the
        // last records the data folder.
        const QStringList lines = TextFile::readLines(log.CurrentFile()).value();
        QCOMPARE(lines.size(), 6);
        QVERIFY(lines.at(0).contains("\tInfo\tdir.app=" + m_install + "/\t"));
        QVERIFY(lines.at(5).contains("dir.data=" + dir.DataDir));

        // An existing folder is never re-seeded.
        QFile::remove(dir.DataDir + "pH.txt");
        dir.SetDataRoot(QString());
        QVERIFY(!QFile::exists(dir.DataDir + "pH.txt"));
    }

    // The host makes the plug-in's report folder before the plug-in starts; the shipped style
    // sheets and pictures still arrive, and a page already there is kept.
    void pluginReportFilesSeededIntoExistingFolder()
    {
        put(m_install + "/Plugins/Conditions/default_user_data/conditions_report/theme/conditions.css", "shipped");
        put(m_install + "/Plugins/Conditions/default_user_data/conditions_report/index.html", "shipped index");
        TPluginDir dir(m_install, "Conditions");
        const QString report = dir.UserAppDir + "user_data/conditions_report/";
        QVERIFY(QDir().mkpath(report));
        put(report + "index.html", "written by the plug-in");
        dir.SetDataRoot(QString());
        // The report folder is the one the host made, not a new one.
        QCOMPARE(dir.ReportDir, report);
        QVERIFY(QFile::exists(report + "theme/conditions.css"));
        QCOMPARE(read(report + "index.html"), QString("written by the plug-in"));
        // Removed by hand: back at the next start.
        QFile::remove(report + "theme/conditions.css");
        dir.SetDataRoot(QString());
        // Unlike the data folder in the previous test, an existing report folder gets missing
        // shipped files copied in again at each start.
        QVERIFY(QFile::exists(report + "theme/conditions.css"));
    }

    void uploaderAndPlannerTables()
    {
        TUploaderDir up(m_install);
        QVERIFY(up.UserAppDir.endsWith("/Quillfen/skylift/"));
        QVERIFY(QFileInfo(up.WorkDir).isDir());
        QVERIFY(QFileInfo(up.LogDir).isDir());
        QVERIFY(up.WorkDir.startsWith(up.TempDir));

        TPlannerDir planner(m_install);
        QVERIFY(planner.Problem.isEmpty());
        QVERIFY(planner.DocDir.endsWith("/@Planner/"));
        QVERIFY(QFileInfo(planner.JournalDir).isDir());
        // dirLines gives nine lines, the first one labelled with the install folder.
        QCOMPARE(planner.dirLines().size(), 9);
        QCOMPARE(planner.dirLines().first(), "Dir : " + planner.AppDir);
        // The install folder may be read-only (a package): the planner makes nothing in it.
        QVERIFY(planner.HelpDir.startsWith(planner.UserAppDir));
        QVERIFY(QFileInfo(planner.HelpDir).isDir());
        QVERIFY(!QFileInfo::exists(m_install + "/Help"));
        const QString cal = planner.CalendarDirFor("Home");
        // CalendarDirFor builds DocDir, then the name, then calendar/, and creates that folder.
        QCOMPARE(cal, planner.DocDir + "Home/calendar/");
        QVERIFY(QFileInfo(cal).isDir());
        // A name that would climb out of DocDir gives an empty path.
        QVERIFY(planner.CalendarDirFor("../escape").isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTDir)

#include "tst_tdir.moc"

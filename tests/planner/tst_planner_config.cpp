/*
 * Tests the planner's settings file, mail password storage, documents-folder fallback, midnight
 * detection, log, documents-folder moves and autostart entry. The test object lives for the whole
 * run, so m_root is one temporary folder that every test shares. init runs before each test: it
 * deletes the Config folder so each TConfig starts as a fresh install, and it points Secrets at
 * its file backend with that file removed, so no password carries over between tests. Tests that
 * replace Clock's time source with a lambda reading a local QDateTime restore the real clock at
 * the end by passing an empty function.
 */
#include "foundation/Clock.h"
#include "planner/core/DocumentsMove.h"
#include "planner/core/MidnightCheck.h"
#include "planner/core/PlannerLog.h"
#include "planner/core/TConfig.h"
#include "platform/Autostart.h"
#include "platform/ProfileFile.h"
#include "platform/Secrets.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace dayloom;
using namespace foundation;
using namespace platform;

class TestPlannerConfig : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    // Both paths end in a slash, so file names are appended to them directly.
    QString m_config;
    QString m_default;

private slots:
    void init()
    {
        m_config = m_root.path() + "/Config/";
        m_default = m_root.path() + "/Documents/@Planner/";
        // Only the Config folder is wiped; the default documents folder and anything made under
        // m_root by earlier tests stay.
        QDir(m_config).removeRecursively();
        QDir().mkpath(m_config);
        QDir().mkpath(m_default);
        Secrets::useBackend(Secrets::Backend::File);
        // Without this, a password stored by an earlier test would still be found by the next
        // TConfig.
        QFile::remove(Secrets::fallbackFile());
    }

    void freshInstallWritesEveryKeyInOrder()
    {
        // With no application.ini present, the constructor writes a complete file of defaults; the
        // third argument comes back as User_DB.
        TConfig config(m_config, m_default, "/db/");
        const QStringList lines = TextFile::readLines(m_config + "application.ini").value();
        // clang-format off
        const QStringList expected = {
            "[Application]", "Country=US", "AutoStart=0", "AutoSizeGrid=1", "CrossOut=1", "Left=2", "Top=2",
            "Heigth=600", "Width=800", "User_DB=/db/", "ResetPhrase=walnut", "AutoSchedule=0", "AutoEmail=0",
            "AutoPrint=0", "Enumerate=0", "RescheduleAtStart=1", "dbcleared=0", "DocumentsDir=" + m_default,
            "ForceLogin=0", "[Store]", "name=Store #1", "ID=1", "[Email]", "smtp_host=", "smtp_port=25",
            "smtp_userid=", "smtp_password=", "smtp_YourName=", "smtp_EmailAddress=", "smtp_custom=1", "smtp_PlainLoginHost=",
            "shoplist="};
        // clang-format on
        QStringList got;
        // Blank lines are dropped, so only the keys, their values and their order are compared.
        for (const QString& l : lines)
            if (!l.trimmed().isEmpty())
                got.append(l);
        QCOMPARE(got, expected);
        // Masking with the group and other read bits must leave no flags, so only the owner can
        // read the file.
        QCOMPARE(QFile::permissions(m_config + "application.ini") & (QFile::ReadOther | QFile::ReadGroup),
                 QFile::Permissions());
    }

    void roundTripEveryKey()
    {
        const QString docs = m_root.path() + "/Elsewhere/";
        QDir().mkpath(docs);
        {
            TConfig c(m_config, m_default, "/db/");
            c.smtpHost = "mail.example.org";
            c.smtpPort = "587";
            c.smtpUserId = "me";
            // The '=' and ';' check that characters with meaning in ini syntax survive the round
            // trip.
            c.smtpPassword = "se=cret;";
            c.smtpYourName = "Me Myself";
            c.smtpEmailAddress = "me@example.org";
            c.smtpCustom = false;
            c.shopList = "you@example.org";
            c.crossOut = false;
            c.enumerate = true;
            c.autoSchedule = true;
            c.autoEmail = true;
            c.autoPrint = true;
            c.rescheduleAtStart = false;
            c.documentsDir = docs;
            c.country = "CA";
            c.autoStart = true;
            c.autoSizeGrid = false;
            c.left = 7;
            c.top = 8;
            c.heigth = 900;
            c.width = 1200;
            c.resetPhrase = "pebble";
            c.dbCleared = true;
            c.storeName = "Shop";
            c.storeId = "9";
            QVERIFY(c.write());
        }
        TConfig c(m_config, m_default, "/db2/");
        QCOMPARE(c.smtpHost, QString("mail.example.org"));
        QCOMPARE(c.smtpPort, QString("587"));
        QCOMPARE(c.smtpUserId, QString("me"));
        QCOMPARE(c.smtpPassword, QString("se=cret;"));
        QCOMPARE(c.smtpYourName, QString("Me Myself"));
        QCOMPARE(c.smtpEmailAddress, QString("me@example.org"));
        QCOMPARE(c.smtpCustom, false);
        QCOMPARE(c.shopList, QString("you@example.org"));
        QCOMPARE(c.crossOut, false);
        QCOMPARE(c.enumerate, true);
        QCOMPARE(c.autoSchedule, true);
        QCOMPARE(c.autoEmail, true);
        QCOMPARE(c.autoPrint, true);
        QCOMPARE(c.rescheduleAtStart, false);
        QCOMPARE(c.documentsDir, docs);
        QCOMPARE(c.country, QString("CA"));
        QCOMPARE(c.autoStart, true);
        QCOMPARE(c.autoSizeGrid, false);
        QCOMPARE(c.left, 7);
        QCOMPARE(c.top, 8);
        QCOMPARE(c.heigth, 900);
        QCOMPARE(c.width, 1200);
        QCOMPARE(c.resetPhrase, QString("pebble"));
        QCOMPARE(c.dbCleared, true);
        QCOMPARE(c.storeName, QString("Shop"));
        QCOMPARE(c.storeId, QString("9"));
        QCOMPARE(c.userDb, QString("/db2/"));
        ProfileFile ini(m_config + "application.ini");
        QCOMPARE(ini.readString("Application", "ForceLogin"), QString("0"));
        QCOMPARE(ini.readString("Application", "User_DB"), QString("/db2/"));
    }

    void mailPasswordStaysOutOfTheFile()
    {
        {
            TConfig c(m_config, m_default, "/db/");
            // The trailing blank checks that the stored secret is not trimmed.
            c.smtpPassword = "mail pass ";
            QVERIFY(c.write());
        }
        QVERIFY(!TextFile::read(m_config + "application.ini").value().contains("mail pass"));
        QCOMPARE(ProfileFile(m_config + "application.ini").readString("Email", "smtp_password"), QString());
        // Choosing the backend again makes the read below come from the secrets file, not from
        // anything held in memory.
        Secrets::useBackend(Secrets::Backend::File); // as a new process would
        QCOMPARE(Secrets::read("dayloom", "smtp_password"), QString("mail pass "));
        QCOMPARE(TConfig(m_config, m_default, "/db/").smtpPassword, QString("mail pass "));
    }

    void mailPasswordInFileMovesAtFirstRead()
    {
        // An ini with the password in plain text, as an earlier install would have left it.
        ProfileFile(m_config + "application.ini").writeString("Email", "smtp_password", "from-older-version");
        TConfig c(m_config, m_default, "/db/");
        // The first read takes the password from the ini, stores it in Secrets and removes it from
        // the file, as the next three checks show.
        QCOMPARE(c.smtpPassword, QString("from-older-version"));
        QVERIFY(!TextFile::read(m_config + "application.ini").value().contains("from-older-version"));
        Secrets::useBackend(Secrets::Backend::File);
        QCOMPARE(Secrets::read("dayloom", "smtp_password"), QString("from-older-version"));
    }

    void typedSenderSurvivesRestarts()
    {
        {
            TConfig c(m_config, m_default, "/db/");
            c.smtpEmailAddress = "typed@example.org";
            QVERIFY(c.write());
        }
        // Two separate constructions, each reading the file again, check that a read does not
        // replace the typed address.
        QCOMPARE(TConfig(m_config, m_default, "/db/").smtpEmailAddress, QString("typed@example.org"));
        QCOMPARE(TConfig(m_config, m_default, "/db/").smtpEmailAddress, QString("typed@example.org"));
    }

    void documentsDirFallsBack_data()
    {
        // clang-format off
        QTest::addColumn<QString>("stored");
        // Each row stores a DocumentsDir that is no usable folder; the test expects the default in
        // its place.
        QTest::newRow("deleted folder") << "/no/such/folder/";
        QTest::newRow("empty") << "";
        QTest::newRow("backslash") << "\\";
        QTest::newRow("slash") << "/";
        // clang-format on
    }
    void documentsDirFallsBack()
    {
        QFETCH(QString, stored);
        ProfileFile(m_config + "application.ini").writeString("Application", "DocumentsDir", stored);
        TConfig c(m_config, m_default, "/db/");
        QCOMPARE(c.documentsDir, m_default);
        // The fallback is also written back to the file, not only used in memory.
        QCOMPARE(ProfileFile(m_config + "application.ini").readString("Application", "DocumentsDir"), m_default);
    }

    void unreadableIniGivesDefaults()
    {
        QFile f(m_config + "application.ini");
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The length is passed explicitly because the data starts with a NUL byte, which would end
        // a C-string write at once.
        f.write("\x00\xff garbage [[[ \n=== \n", 20);
        f.close();
        TConfig c(m_config, m_default, "/db/");
        // Whatever the constructor makes of the file, it must give the defaults, here port 25 and
        // reschedule on.
        QCOMPARE(c.smtpPort, QString("25"));
        QCOMPARE(c.rescheduleAtStart, true);
    }

    void midnightRunsOncePerDateChange()
    {
        QDateTime now(QDate(2024, 5, 10), QTime(23, 59));
        // The lambda holds now by reference, so each later assignment to now moves the clock the
        // check sees.
        Clock::setNow([&now] { return now; });
        MidnightCheck check;
        check.setCurrentDay(Clock::today());
        // Still 23:59 on May 10, the day set above, so there is no date change to report.
        QVERIFY(!check.check());
        now = now.addSecs(120);
        // 120 seconds later it is 00:01 on May 11: the new date is reported once, and the next
        // call gives nothing.
        QCOMPARE(check.check(), std::optional<QDate>(QDate(2024, 5, 11)));
        QVERIFY(!check.check());
        // Three days pass in one step, to May 14: one report of the newest date, not one per day
        // missed.
        now = now.addDays(3); // asleep for days: one run
        QCOMPARE(check.check(), std::optional<QDate>(QDate(2024, 5, 14)));
        QVERIFY(!check.check());
        Clock::setNow({});
    }

    void logEntriesNewestFirst()
    {
        QDateTime now(QDate(2024, 5, 10), QTime(14, 5));
        Clock::setNow([&now] { return now; });
        PlannerLog log;
        log.info("Dir : /a/");
        log.error("e.memo.save /x");
        QCOMPARE(log.entries().size(), 2);
        // Entries come newest first; 14:05 is shown as "02:05 PM", then a tab, three blanks, and
        // ">>>Error " before an error's text.
        QCOMPARE(log.entries().at(0), QString("02:05 PM\t   >>>Error e.memo.save /x"));
        QCOMPARE(log.entries().at(1), QString("02:05 PM\t   Dir : /a/"));
        Clock::setNow({});
    }

    void documentsFolderRelation_data()
    {
        // clang-format off
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("relation");
        using R = DocumentsMove::Relation;
        QTest::newRow("sibling") << "Documents/Other" << int(R::Apart);
        // A shared name prefix does not make @Planner2 part of @Planner; paths are compared by
        // whole folder names.
        QTest::newRow("same prefix, another folder") << "Documents/@Planner2" << int(R::Apart);
        // The "./" is resolved away, so this names the default folder itself.
        QTest::newRow("itself, written differently") << "Documents/./@Planner/" << int(R::Same);
        QTest::newRow("sub-folder") << "Documents/@Planner/Work" << int(R::TargetInside);
        QTest::newRow("deep sub-folder") << "Documents/@Planner/Work/calendar/old" << int(R::TargetInside);
        QTest::newRow("parent") << "Documents" << int(R::TargetHolds);
        // The two link rows show that symbolic links are followed to the folder they point at
        // before comparing.
        QTest::newRow("link to a sub-folder") << "LinkToWork" << int(R::TargetInside);
        QTest::newRow("link to itself") << "LinkToPlanner" << int(R::Same);
        // clang-format on
    }
    void documentsFolderRelation()
    {
        QFETCH(QString, target);
        QFETCH(int, relation);
        const QString root = m_root.path() + "/";
        // The deepest path also creates @Planner/Work, which both a sub-folder row and LinkToWork
        // rely on.
        for (const char* folder : {"Documents/Other", "Documents/@Planner2", "Documents/@Planner/Work/calendar/old"})
            QVERIFY(QDir().mkpath(root + folder));
        // QFile::link makes a symbolic link here; its result is not checked, and a link left by an
        // earlier row only makes this call fail.
        QFile::link(root + "Documents/@Planner/Work", root + "LinkToWork");
        QFile::link(root + "Documents/@Planner", root + "LinkToPlanner");
        QCOMPARE(int(DocumentsMove::relation(m_default, root + target)), relation);
        // A refusal message is expected for a target inside or holding the documents folder; Apart
        // and Same give an empty one.
        QCOMPARE(DocumentsMove::refusal(DocumentsMove::Relation(relation), m_default, root + target).isEmpty(),
                 relation == int(DocumentsMove::Relation::Apart) || relation == int(DocumentsMove::Relation::Same));
    }

    void documentsFolderCopyKeepsOrReplacesFilesAlreadyThere()
    {
        const QString target = m_root.path() + "/Target/";
        // m_root outlives each test, so the target is cleared first to hold only the files made
        // below.
        QDir(target).removeRecursively();
        QVERIFY(QDir().mkpath(m_default + "Work/calendar") && QDir().mkpath(target + "Work/calendar"));
        QVERIFY(TextFile::writeLines(m_default + "Work/calendar/May-08-2024.txt", {"mine"}));
        QVERIFY(TextFile::writeLines(m_default + "Work/calendar/May-09-2024.txt", {"only mine"}));
        QVERIFY(TextFile::writeLines(target + "Work/calendar/May-08-2024.txt", {"theirs"}));
        // filesInBoth gives paths relative to both roots, and only for files present in each.
        QCOMPARE(DocumentsMove::filesInBoth(m_default, target), QStringList{"Work/calendar/May-08-2024.txt"});
        QVERIFY(DocumentsMove::copy(m_default, target, false));
        QCOMPARE(TextFile::readLines(target + "Work/calendar/May-08-2024.txt").value(), QStringList{"theirs"});
        QCOMPARE(TextFile::readLines(target + "Work/calendar/May-09-2024.txt").value(), QStringList{"only mine"});
        QVERIFY(DocumentsMove::copy(m_default, target, true));
        QCOMPARE(TextFile::readLines(target + "Work/calendar/May-08-2024.txt").value(), QStringList{"mine"});
    }

    // A copy stopped half-way takes back what it made: the file it would have replaced is
    // as it was, and no new file, folder or hidden copy is left in the target.
    void documentsFolderCopyStoppedHalfWayLeavesTargetAsItWas()
    {
        const QString target = m_root.path() + "/Stopped/";
        QVERIFY(QDir().mkpath(target + "Work/calendar"));
        QVERIFY(TextFile::writeLines(target + "Work/calendar/May-08-2024.txt", {"theirs"}));
        QVERIFY(QDir().mkpath(m_default + "Work/calendar"));
        // Twenty source files, named May-01-2024.txt to May-20-2024.txt by the zero padding, give
        // the copy enough steps to report progress before it ends; May-08 already exists in the
        // target, so one replace is attempted.
        for (int day = 1; day <= 20; ++day)
            QVERIFY(TextFile::writeLines(
                m_default + QString("Work/calendar/May-%1-2024.txt").arg(day, 2, 10, QChar('0')), {"mine"}));
        QVERIFY(QDir().mkpath(m_default + "Later"));
        QVERIFY(TextFile::writeLines(m_default + "Later/notes.txt", {"a note"}));
        // Hidden entries are listed too, paths relative to the target and sorted, so any temporary
        // copy left behind makes the lists differ.
        const auto listing = [&target] {
            QStringList all;
            QDirIterator it(target, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                all.append(it.next().mid(target.size()));
            all.sort();
            return all;
        };
        const QStringList before = listing();
        int last = -1;
        // The callback receives a percentage and returns whether to go on: true below 50, so the
        // copy stops at the first report of 50 or more.
        const SaveResult copied = DocumentsMove::copy(m_default, target, true, [&last](int percent) {
            last = percent;
            return percent < 50;
        });
        QVERIFY(copied.Cancelled);
        // The last report is at least 50 and below 100, so the copy was stopped before it
        // finished.
        QVERIFY(last >= 50 && last < 100);
        QCOMPARE(listing(), before);
        QCOMPARE(TextFile::readLines(target + "Work/calendar/May-08-2024.txt").value(), QStringList{"theirs"});
    }

    // The settings' tick box: on adds the planner's entry (with this executable), off removes it.
    void autostartFollowsTheSetting_data()
    {
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("on");
        QTest::newRow("off to on") << false << true;
        QTest::newRow("on to off") << true << false;
        QTest::newRow("off stays off") << false << false;
    }
    void autostartFollowsTheSetting()
    {
        QFETCH(bool, before);
        QFETCH(bool, on);
        // Removing the entry first makes the starting state depend only on the row's before
        // column.
        QFile::remove(Autostart::entryPath("dayloom"));
        if (before)
            QVERIFY(TConfig::AddAutoStart("/opt/old/dayloom"));
        // The blank in the path checks that it is written so the entry still names the whole path.
        QVERIFY(TConfig::setAutoStart(on, "/opt/day loom/dayloom"));
        QCOMPARE(TConfig::autoStartExists(), on);
        QCOMPARE(Autostart::exists("dayloom"), on);
        if (on)
            QVERIFY(TextFile::read(Autostart::entryPath("dayloom")).value_or("").contains("/opt/day loom/dayloom"));
        // Only the entry named dayloom is touched; none for another name is made.
        QVERIFY(!Autostart::exists("tidewell"));
        QFile::remove(Autostart::entryPath("dayloom"));
    }
};

QTEST_GUILESS_MAIN(TestPlannerConfig)

#include "tst_planner_config.moc"

/*
 * Checks the reminder schedule, the per-tank to-do and completed-items files, and the web page
 * addresses, all without widgets. ReminderSchedule::isDue is tested as a pure function of the
 * current time, a day fraction and a weekday list. check reads the injectable Clock and remembers
 * the minute in which it last fired, so cleanup resets the clock after each test. The file tests
 * run in a user_data folder that init empties before every test and every data row, and they write
 * raw bytes to cover missing, malformed and oversized files.
 */
#include "foundation/Clock.h"
#include "foundation/TLog.h"
#include "host/core/Reminder.h"
#include "host/core/WebPages.h"
#include "platform/TextFile.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace foundation;
using namespace platform;
using namespace tidewell;

namespace {
// 08:15 as a day fraction, as the settings store it.
constexpr double QuarterPastEight = (8 * 60 + 15) / 1440.0;
// A Saturday, which is day 6 in the weekday lists; the rows below step one day to either side of
// it.
const QDate Saturday(2026, 12, 12);

} // namespace

class TestReminder : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Emptied and recreated by init, so no file from an earlier test or row survives.
    QString m_userData;

private slots:
    void init()
    {
        m_userData = m_dir.path() + "/user_data/";
        QDir(m_userData).removeRecursively();
        QDir().mkpath(m_userData);
    }
    // An empty function returns the clock to real time.
    void cleanup() { Clock::setNow({}); }

    void dueAtTheSetMinuteOnTickedDays_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<double>("time");
        QTest::addColumn<QString>("weekdays");
        QTest::addColumn<bool>("due");
        // clang-format off
        QTest::newRow("Saturday 08:15")      << QDateTime(Saturday, QTime(8, 15))         << QuarterPastEight << ",6,7," << true;
        // The whole minute counts: 08:15:59 is still due and 08:16 is not.
        QTest::newRow("Saturday 08:15:59")   << QDateTime(Saturday, QTime(8, 15, 59))     << QuarterPastEight << ",6,7," << true;
        QTest::newRow("Saturday 08:16")      << QDateTime(Saturday, QTime(8, 16))         << QuarterPastEight << ",6,7," << false;
        // Twelve hours later does not match, so the time is not read on a 12-hour clock.
        QTest::newRow("Saturday 20:15")      << QDateTime(Saturday, QTime(20, 15))        << QuarterPastEight << ",6,7," << false;
        QTest::newRow("Sunday 08:15")        << QDateTime(Saturday.addDays(1), QTime(8, 15)) << QuarterPastEight << ",6,7," << true;
        QTest::newRow("Friday 08:15")        << QDateTime(Saturday.addDays(-1), QTime(8, 15)) << QuarterPastEight << ",6,7," << false;
        // An empty or unreadable weekday list never matches.
        QTest::newRow("no day ticked")       << QDateTime(Saturday, QTime(8, 15))         << QuarterPastEight << ",,"    << false;
        QTest::newRow("junk weekdays")       << QDateTime(Saturday, QTime(8, 15))         << QuarterPastEight << "x\"6;;\x01" << false;
        // Only days 1 to 7 count; 0, 8, negatives and 60 match nothing.
        QTest::newRow("day out of range")    << QDateTime(Saturday, QTime(8, 15))         << QuarterPastEight << ",0,8,-6,60," << false;
        // QuarterPastEight is 495/1440 = 0.34375. The whole-number part of the stored value is
        // ignored, so 46000.34375 still means 08:15.
        QTest::newRow("whole serial")        << QDateTime(Saturday, QTime(8, 15))         << 46000 + QuarterPastEight << ",6," << true;
        // A NaN, huge or negative time falls back to midnight, so these rows are due at 00:00 and
        // at 00:00:30.
        QTest::newRow("junk time: midnight") << QDateTime(Saturday, QTime(0, 0))          << qQNaN()          << ",6," << true;
        QTest::newRow("huge time: midnight") << QDateTime(Saturday, QTime(0, 0, 30))      << 1e300            << ",6," << true;
        QTest::newRow("negative: midnight")  << QDateTime(Saturday, QTime(0, 0))          << -1e18            << ",6," << true;
        // clang-format on
    }
    void dueAtTheSetMinuteOnTickedDays()
    {
        QFETCH(QDateTime, now);
        QFETCH(double, time);
        QFETCH(QString, weekdays);
        QFETCH(bool, due);
        QCOMPARE(ReminderSchedule::isDue(now, time, weekdays), due);
    }

    void firesOncePerSetMinute()
    {
        // Starts ten seconds before the set minute and steps 33 seconds at a time, so two ticks
        // land in 08:15 and only the first of them fires.
        QDateTime now(Saturday, QTime(8, 14, 50));
        Clock::setNow([&now] { return now; });
        ReminderSchedule schedule;
        QVERIFY(!schedule.check(QuarterPastEight, ",6,7,"));
        now = now.addSecs(33); // 08:15:23, the timer's next tick
        QVERIFY(schedule.check(QuarterPastEight, ",6,7,"));
        now = now.addSecs(33); // 08:15:56: the same minute again
        QVERIFY(!schedule.check(QuarterPastEight, ",6,7,"));
        now = now.addSecs(33); // 08:16:29
        QVERIFY(!schedule.check(QuarterPastEight, ",6,7,"));
        // A new day starts afresh: the same minute on Sunday fires again.
        now = QDateTime(Saturday.addDays(1), QTime(8, 15, 2)); // Sunday, also ticked
        QVERIFY(schedule.check(QuarterPastEight, ",6,7,"));
        now = QDateTime(Saturday.addDays(2), QTime(8, 15, 2)); // Monday, not ticked
        QVERIFY(!schedule.check(QuarterPastEight, ",6,7,"));
    }

    void remindFileEdgeCases_data()
    {
        QTest::addColumn<QByteArray>("content"); // "missing" for no file
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("problem"); // a word of the problem, empty for none

        // A 16-byte line repeated 655360 times makes exactly 10 MiB, for the size-limit row.
        const QByteArray big = QByteArray("F=Water change\r\n").repeated(10 * 1024 * 1024 / 16);
        // Twenty lines more than the per-tank limit.
        QByteArray many;
        for (int i = 0; i < TodoFiles::MaxItemsPerTank + 20; ++i)
            many += "F=Item " + QByteArray::number(i) + "\n";
        // clang-format off
        QTest::newRow("missing")        << QByteArray("missing") << QStringList() << QString();
        QTest::newRow("empty")          << QByteArray()          << QStringList() << QString();
        QTest::newRow("open and done")  << QByteArray("F=Feed corals\r\nT=Clean glass\r\nF=Test nitrate\r\n")
                                        << QStringList{"Feed corals", "Test nitrate"} << QString();
        // Only the leading marker is removed; later colons and equals signs stay in the text.
        QTest::newRow("colon kept")     << QByteArray("F=pH: check at 8:00\n") << QStringList{"pH: check at 8:00"} << QString();
        QTest::newRow("marker inside")  << QByteArray("F=Set T=25 and F=1\n") << QStringList{"Set T=25 and F=1"} << QString();
        // A line without a marker is taken as an open item.
        QTest::newRow("no marker")      << QByteArray("Top off\n")  << QStringList{"Top off"} << QString();
        // Empty and whitespace-only items, a lone T and blank lines give no items.
        QTest::newRow("blank items")    << QByteArray("F=\nF=   \nT\n\n") << QStringList() << QString();
        // A lone CR also ends a line, and the last line needs no line end.
        QTest::newRow("lone CR lines")  << QByteArray("F=One\rF=Two") << QStringList{"One", "Two"} << QString();
        // A file that is not valid UTF-8 is read as Windows-1252, so byte E9 comes out as é.
        QTest::newRow("Windows-1252")   << QByteArray("F=Caf\xe9 algae\r\n") << QStringList{u"Caf\u00e9 algae"_qs} << QString();
        // Binary content rejects the whole file: even the valid first line is not returned.
        QTest::newRow("binary")         << QByteArray("F=ok\n\0\x01\x02\xff", 9) << QStringList() << QString("not text");
        QTest::newRow("10 MB")          << big << QStringList() << QString("larger");
        // Too many items keeps the first ones and reports a problem.
        QTest::newRow("too many items") << many << QStringList() << QString("first 500");
        // clang-format on
    }
    void remindFileEdgeCases()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, items);
        QFETCH(QString, problem);
        const QString path = TodoFiles::remindFile(m_userData, "Reef");
        QCOMPARE(path, m_userData + "todo_data/Reef/Remind Me.txt");
        // The missing row writes nothing, so readOpenItems finds no file.
        if (content != "missing")
            TestFiles::write(path, content);
        const TodoFiles::ReadResult read = TodoFiles::readOpenItems(path);
        // This row checks only the cap and the first item, since the full expected list would be
        // as long as the limit.
        if (QByteArray(QTest::currentDataTag()) == "too many items") {
            QCOMPARE(read.Items.size(), TodoFiles::MaxItemsPerTank);
            QCOMPARE(read.Items.first(), QString("Item 0"));
        } else {
            QCOMPARE(read.Items, items);
        }
        // A problem is reported exactly when the row expects one, and it then names the file's
        // path.
        QCOMPARE(read.Problem.isEmpty(), problem.isEmpty());
        QVERIFY2(read.Problem.contains(problem), qPrintable(read.Problem));
        if (!problem.isEmpty())
            QVERIFY(read.Problem.contains(path));
    }

    void reminderListSortsTanksAndSkipsUnsafeNames()
    {
        TestFiles::write(m_userData + "todo_data/reef/Remind Me.txt", "F=Feed\n");
        TestFiles::write(m_userData + "todo_data/Big Tank/Remind Me.txt", "T=Done\nF=Clean skimmer\n");
        // A tank whose name climbs out of the to-do folder is not read.
        TestFiles::write(m_userData + "Remind Me.txt", "F=Outside\n");
        // A real log folder lets the test check that the rejected name is also logged.
        const QString logFolder = m_dir.path() + "/log/";
        QDir().mkpath(logFolder);
        const TLog log(logFolder, "Tidewell");
        // All and Empty have no file, so they add nothing and report nothing; .. is the one
        // rejected name, reported once.
        const TodoFiles::ReminderList list =
            TodoFiles::reminderList(m_userData, "All,reef,\"Big Tank\",..,Empty", &log);
        // Items come ordered by tank, done lines are skipped, and the item read from the lowercase
        // reef folder keeps that tank name.
        const QList<ReminderItem> expected{{"Big Tank", "Clean skimmer"}, {"reef", "Feed"}};
        QCOMPARE(list.Items, expected);
        QCOMPARE(list.Items.first().caption(), QString("Big Tank: Clean skimmer"));
        QCOMPARE(list.Problems.size(), 1);
        QVERIFY(list.Problems.first().contains(".."));
        QVERIFY(TestFiles::read(log.CurrentFile()).contains("cannot be a to-do folder"));
        // Names that climb out of the folder or carry a drive prefix get no folder at all.
        QVERIFY(TodoFiles::tankFolder(m_userData, "../x").isEmpty());
        QVERIFY(TodoFiles::tankFolder(m_userData, "C:x").isEmpty());
    }

    void completedLine()
    {
        // After the date and a >, the items are joined with a comma and a space, and double quotes
        // are dropped.
        QCOMPARE(TodoFiles::completedLine(QDate(2026, 12, 12), {"Feed corals", "pH: 8.2", "Say \"hi\", then go"}),
                 QString("T=Dec 12, 2026 > Feed corals, pH: 8.2, Say hi, then go"));
        // CR and LF each become one space, which gives two spaces here.
        QCOMPARE(TodoFiles::completedLine(QDate(2027, 1, 3), {"Two\r\nlines"}), QString("T=Jan 3, 2027 > Two  lines"));
    }

    void completedLinesForTwoTanks()
    {
        // "Lagoon" has a history but nothing completed now; "Reef" has no history yet.
        const QByteArray lagoonHistory = "T=Dec 1, 2026 > Old item\r\n";
        TestFiles::write(m_userData + "todo_data/Lagoon/Completed.txt", lagoonHistory);
        // Gone is not in the tank list, so its item is dropped and no folder is made for it.
        const QList<ReminderItem> done{{"Reef", "Feed corals"}, {"Reef", "pH: 8.2"}, {"Gone", "Not a tank"}};
        // Lagoon gets no item in this call, so its history must stay untouched.
        QVERIFY(TodoFiles::storeCompleted(m_userData, "All,Reef,Lagoon", done, QDate(2026, 12, 12)));
        QCOMPARE(TestFiles::read(m_userData + "todo_data/Reef/Completed.txt"),
                 QByteArray("T=Dec 12, 2026 > Feed corals, pH: 8.2\r\n"));
        QCOMPARE(TestFiles::read(m_userData + "todo_data/Lagoon/Completed.txt"), lagoonHistory);
        QVERIFY(!QFile::exists(m_userData + "todo_data/Gone"));

        // The next reminder goes on top; the history below stays as it was, byte for byte.
        QVERIFY(TodoFiles::storeCompleted(m_userData, "All,Reef,Lagoon", {{"Lagoon", "Top off"}}, QDate(2026, 12, 13)));
        QCOMPARE(TestFiles::read(m_userData + "todo_data/Lagoon/Completed.txt"),
                 "T=Dec 13, 2026 > Top off\r\n" + lagoonHistory);
    }

    void completedHistoryOfAnyContentIsKept()
    {
        // 23 bytes with NULs and no final line end; the old history is kept as raw bytes below the
        // new line.
        const QByteArray junk("\0\xff\xfe binary\nno line end", 23);
        TestFiles::write(m_userData + "todo_data/Reef/Completed.txt", junk);
        QVERIFY(TodoFiles::storeCompleted(m_userData, "Reef", {{"Reef", "Feed"}}, QDate(2026, 12, 12)));
        QCOMPARE(TestFiles::read(m_userData + "todo_data/Reef/Completed.txt"), "T=Dec 12, 2026 > Feed\r\n" + junk);
    }

    void unwritableHistoryIsReported()
    {
        // A folder where the file should be: it cannot be replaced.
        QDir().mkpath(m_userData + "todo_data/Reef/Completed.txt");
        const SaveResult result =
            TodoFiles::storeCompleted(m_userData, "Reef", {{"Reef", "Feed"}}, QDate(2026, 12, 12));
        // storeCompleted fails and names the file it could not write.
        QVERIFY(!result.ok());
        QCOMPARE(result.Path, m_userData + "todo_data/Reef/Completed.txt");
    }

    void chatNameIsPercentEncoded_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("query");
        QTest::newRow("plain") << "Reefer"
                               << "user=Reefer";
        QTest::newRow("blank") << "Reef Keeper"
                               << "user=Reef%20Keeper";
        // Every character that has a meaning in a query or a path is escaped.
        QTest::newRow("query characters") << "a&b=c#d?/e+f"
                                          << "user=a%26b%3Dc%23d%3F%2Fe%2Bf";
        // Non-ASCII characters are encoded as their UTF-8 bytes.
        QTest::newRow("non-ASCII") << u"J\u00fcrgen"_qs << "user=J%C3%BCrgen";
        // An empty name still yields the user key.
        QTest::newRow("empty") << ""
                               << "user=";
    }
    void chatNameIsPercentEncoded()
    {
        QFETCH(QString, name);
        QFETCH(QString, query);
        // chatRoom adds chat/index.php to the base address, which here ends in a slash.
        const QUrl url = WebPages::chatRoom("https://chat.example.net/", name);
        QCOMPARE(url.toString(QUrl::FullyEncoded), "https://chat.example.net/chat/index.php?" + query);
        QCOMPARE(url.query(QUrl::FullyEncoded), query);
    }

    void pageAddresses()
    {
        QCOMPARE(WebPages::forumLogin("https://forum.example.net/").toString(),
                 QString("https://forum.example.net/ucp.php?mode=login"));
        // A base without a trailing slash is joined the same way.
        QCOMPARE(WebPages::forumRegister("https://forum.example.net").toString(),
                 QString("https://forum.example.net/ucp.php?mode=register"));
        QCOMPARE(WebPages::albumPage("https://example.net/album/", "upload.php").toString(),
                 QString("https://example.net/album/upload.php"));
        // The album address always ends in "/album/".
        TestFiles::write(m_dir.path() + "/install/deployment.ini", "[Web]\r\nAlbum=https://pics.example.net\r\n");
        // A missing /album/ is appended in full, while an address already ending in /album gets
        // only the slash.
        QCOMPARE(WebPages::album(m_dir.path() + "/install"), QString("https://pics.example.net/album/"));
        TestFiles::write(m_dir.path() + "/install/deployment.ini", "[Web]\r\nAlbum=https://example.net/album\r\n");
        QCOMPARE(WebPages::album(m_dir.path() + "/install"), QString("https://example.net/album/"));
    }
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestReminder)

#include "tst_reminder.moc"

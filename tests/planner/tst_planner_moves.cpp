/*
 * Tests how open lines of day pages move between the dated files of a project's calendar folder,
 * and how the project list is rolled up, joined, loaded, saved and screened for unsafe names. Each
 * test gets its own empty docs folder from init. The put and get helpers write and read one day
 * file of one project through DayFile and ProjectFolders. A line counts as done when it holds
 * "//". A pull moves every other non-blank line, trimmed, to the end of the target day and leaves
 * the done lines where they were.
 */
#include "planner/core/DayFile.h"
#include "planner/core/ProjectFolders.h"
#include "planner/core/ProjectList.h"
#include "planner/core/UncheckedMover.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace dayloom;

namespace {
// Reference day for every test; all other days are offsets from it.
const QDate Tenth(2024, 5, 10);
}

class TestPlannerMoves : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    // Docs folder of the running test, ending in a slash so project names can be appended
    // directly.
    QString m_docs;
    // Counts init calls so each test's docs folder gets a new number under the one temporary root.
    int m_run = 0;

    // Creates the project's calendar folder before returning its path, so put can write into it.
    QString calendar(const QString& project)
    {
        ProjectFolders::ensureCalendar(m_docs, project);
        return ProjectFolders::calendarFolder(m_docs, project);
    }
    void put(const QString& project, const QDate& day, const QStringList& lines)
    {
        QVERIFY(DayFile::write(DayFile::path(calendar(project), day), lines));
    }
    // Reads through calendarFolder without ensuring it, so a check never creates the folder it
    // looks at.
    QStringList get(const QString& project, const QDate& day)
    {
        return DayFile::readOrEmpty(DayFile::path(ProjectFolders::calendarFolder(m_docs, project), day));
    }

private slots:
    void init()
    {
        // Numbered per run, so no test sees files left by an earlier one.
        m_docs = m_root.path() + "/docs" + QString::number(++m_run) + "/";
        QDir().mkpath(m_docs);
    }

    void pullRanges_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QStringList>("page");
        QTest::addColumn<QStringList>("ninth");
        QTest::addColumn<QStringList>("eighth");
        // With one day only the ninth is pulled. Its open lines follow the trimmed target line,
        // the blank lines of both files are dropped, and the eighth stays whole.
        QTest::newRow("from last day") << 1 << QStringList{"keep", "nine a", "nine b"} << QStringList{"//done 9"}
                                       << QStringList{"eight", "//done 8"};
        // Seven days reach the eighth too. Lines from the nearer day come first, and each source
        // keeps only its done line.
        QTest::newRow("from last week") << 7 << QStringList{"keep", "nine a", "nine b", "eight"}
                                        << QStringList{"//done 9"} << QStringList{"//done 8"};
    }
    void pullRanges()
    {
        QFETCH(int, days);
        QFETCH(QStringList, page);
        QFETCH(QStringList, ninth);
        QFETCH(QStringList, eighth);
        put("Work", Tenth, {"  keep  ", ""});
        put("Work", Tenth.addDays(-1), {" nine a", "//done 9", "", "nine b "});
        put("Work", Tenth.addDays(-2), {"eight", "//done 8"});
        // daysBefore yields the source dates, and every returned write must have succeeded.
        const auto writes = UncheckedMover::pull(calendar("Work"), Tenth, UncheckedMover::daysBefore(Tenth, days));
        for (const auto& w : writes)
            QVERIFY(w.ok);
        QCOMPARE(get("Work", Tenth), page);
        QCOMPARE(get("Work", Tenth.addDays(-1)), ninth);
        QCOMPARE(get("Work", Tenth.addDays(-2)), eighth);
    }

    // daysBefore(Tenth, n) reaches back exactly n days: 31 reaches the page 31 days back but not
    // the one 300 days back, and 365 reaches 300 but not 400. The second pull appends after the
    // line the first one brought.
    void pullYearReachesOldDays()
    {
        put("Work", Tenth.addDays(-31), {"month old"});
        put("Work", Tenth.addDays(-300), {"//old done", "year old"});
        put("Work", Tenth.addDays(-400), {"too old"});
        UncheckedMover::pull(calendar("Work"), Tenth, UncheckedMover::daysBefore(Tenth, 31));
        QCOMPARE(get("Work", Tenth), QStringList{"month old"});
        UncheckedMover::pull(calendar("Work"), Tenth, UncheckedMover::daysBefore(Tenth, 365));
        QCOMPARE(get("Work", Tenth), QStringList({"month old", "year old"}));
        QCOMPARE(get("Work", Tenth.addDays(-300)), QStringList{"//old done"});
        QCOMPARE(get("Work", Tenth.addDays(-400)), QStringList{"too old"});
    }

    void pullFromNextDay()
    {
        put("Work", Tenth.addDays(1), {"tomorrow", "//done"});
        // Any list of dates may be given, including a later day.
        UncheckedMover::pull(calendar("Work"), Tenth, {Tenth.addDays(1)});
        QCOMPARE(get("Work", Tenth), QStringList{"tomorrow"});
        QCOMPARE(get("Work", Tenth.addDays(1)), QStringList{"//done"});
    }

    void pullWithNothingToMoveWritesNothing()
    {
        put("Work", Tenth.addDays(-1), {"//done"});
        // With only done lines the pull returns no writes and does not create today's file.
        QVERIFY(UncheckedMover::pull(calendar("Work"), Tenth, {Tenth.addDays(-1)}).isEmpty());
        QVERIFY(!QFile::exists(DayFile::path(calendar("Work"), Tenth)));
    }

    void midTextSlashesCountAsDoneForMoves()
    {
        // Slashes in mid-line count as done, so "see a//b" stays behind.
        put("Work", Tenth.addDays(-1), {"see a//b", "open"});
        UncheckedMover::pull(calendar("Work"), Tenth, {Tenth.addDays(-1)});
        QCOMPARE(get("Work", Tenth), QStringList{"open"});
        QCOMPARE(get("Work", Tenth.addDays(-1)), QStringList{"see a//b"});
    }

    void moveToTodayAcrossProjects()
    {
        put("Work", Tenth.addDays(-1), {"w1", "//w done"});
        put("Work", Tenth.addDays(-3), {"w3"});
        put("Work", Tenth, {"already"});
        put("Fun", Tenth.addDays(-7), {"f7"});
        put("Fun", Tenth.addDays(-8), {"f8"});
        QDir().mkpath(m_docs + "Ghost/calendar"); // not in the list: untouched
        QVERIFY(DayFile::write(DayFile::path(m_docs + "Ghost/calendar/", Tenth.addDays(-1)), {"ghost"}));
        // Mixes a category, a padded name, a blank separator, a name without folders and a
        // path-like name; only Work and Fun have pages to move.
        const QStringList entries = {"@Life", " Work ", "Fun", "", "Missing", "../escape"};
        // Moves lines from each listed project's last seven days to that project's own today page.
        const auto writes = UncheckedMover::moveToToday(m_docs, entries, Tenth, 7);
        QVERIFY(!writes.isEmpty());
        QCOMPARE(get("Work", Tenth), QStringList({"already", "w1", "w3"}));
        QCOMPARE(get("Work", Tenth.addDays(-1)), QStringList{"//w done"});
        // A source emptied by the move is kept as an empty file, not removed.
        QCOMPARE(get("Work", Tenth.addDays(-3)), QStringList());
        QVERIFY(QFile::exists(DayFile::path(calendar("Work"), Tenth.addDays(-3))));
        QCOMPARE(get("Fun", Tenth), QStringList{"f7"});
        // Eight days back is outside the seven-day window, so that page stays.
        QCOMPARE(get("Fun", Tenth.addDays(-8)), QStringList{"f8"});
        QCOMPARE(DayFile::readOrEmpty(DayFile::path(m_docs + "Ghost/calendar/", Tenth.addDays(-1))),
                 QStringList{"ghost"});
        // Neither the name without folders nor the category gets a folder made for it.
        QVERIFY(!QFileInfo::exists(m_docs + "Missing"));
        QVERIFY(!QFileInfo::exists(m_docs + "@Life"));
    }

    void rollUpWalksTheCategory()
    {
        // Two categories, each with its projects; the blank entry ends the first group.
        const QStringList entries = {"@Life", "Work", "Family", "", "@School", "Math"};
        put("@Life", Tenth, {"life item"});
        put("Work", Tenth, {"w1", "//w2"});
        put("Family", Tenth, {"f1"});
        put("Math", Tenth, {"m1"});
        const QString ownLife = DayFile::path(calendar("@Life"), Tenth);
        // Rolled up from the category at index 0, the result has a bracketed header per project of
        // that category with its lines after it, done lines included. Math under @School and the
        // @Life page passed as the last argument are left out.
        const auto fromCategory = ProjectList::rollUp(entries, 0, m_docs, Tenth, ownLife);
        QStringList texts;
        for (const auto& l : fromCategory)
            texts.append(l.text);
        QCOMPARE(texts, QStringList({"[Work]", "w1", "//w2", "[Family]", "f1"}));
        // Each rolled-up line carries the project it came from, and header lines are flagged.
        QCOMPARE(fromCategory.at(2).project, QString("Work"));
        QVERIFY(fromCategory.at(0).header);

        // From Work at index 1, with Work's own page passed, only Family's header and line remain.
        const auto fromWork = ProjectList::rollUp(entries, 1, m_docs, Tenth, DayFile::path(calendar("Work"), Tenth));
        QCOMPARE(fromWork.size(), 2);
        QCOMPARE(fromWork.at(0).text, QString("[Family]"));
    }

    void dayTextOfAllProjects()
    {
        put("Work", Tenth, {"w1", "", "w2", ""});
        put("Fun", Tenth, {"   "});
        put("Math", Tenth, {"m1"});
        const QString text = ProjectList::dayTextOfAll({"Work", "Fun", "Math", "Nope"}, m_docs, Tenth);
        // Fun, whose page holds only spaces, and Nope, which has no page, get no header. Work's
        // inner blank line is kept and its trailing one dropped.
        QCOMPARE(text, QString("[Work]\rw1\r\n\r\nw2\r[Math]\rm1").replace("\r[Math]", "\r\r[Math]"));
    }

    void listFiles()
    {
        const QString config = m_docs + "Config/";
        QDir().mkpath(config);
        // With no list file in the folder, load reports that it did not read a file and gives
        // built-in entries that begin with @Life.
        ProjectList::Loaded fresh = ProjectList::load(config);
        QVERIFY(!fresh.fromFile);
        QCOMPARE(fresh.entries.first(), QString("@Life"));

        QVERIFY(ProjectList::save(config, {"A", "B"}).ok());
        QVERIFY(QFile::exists(config + "Projects.txt"));
        // The first save writes no backup; the second one, made while a list is already present,
        // does.
        QVERIFY(!QFile::exists(config + "ProjectsBackup.txt"));
        QVERIFY(ProjectList::save(config, {"A", "B", "C"}).ok());
        QVERIFY(QFile::exists(config + "ProjectsBackup.txt"));
        // A list of only blank names is accepted but leaves the stored list unchanged.
        QVERIFY(ProjectList::save(config, {"", "  "}).ok());
        QCOMPARE(ProjectList::load(config).entries, QStringList({"A", "B", "C"}));
    }

    void garbageListFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("entries");
        // Empty, blank-only and binary content all fall back to the designed list.
        QTest::newRow("empty") << QByteArray() << ProjectList::designed();
        QTest::newRow("blank lines") << QByteArray("\r\n \r\n") << ProjectList::designed();
        // The explicit length keeps the embedded zero byte and the bytes after it.
        QTest::newRow("binary") << QByteArray("\x01\x02\x03\r\n\x7f\x00zz", 9) << ProjectList::designed();
        // Path-like names are dropped, while the blank separator stays.
        QTest::newRow("unsafe names skipped")
            << QByteArray("Work\n../../etc\n/abs\n\nFun\n..\n") << QStringList({"Work", "", "Fun"});
        // Bytes that are not valid UTF-8 are read as Windows-1252.
        QTest::newRow("windows-1252") << QByteArray("Caf\xe9\r\n") << QStringList{QString::fromUtf8("Café")};
    }
    void garbageListFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, entries);
        const QString file = m_docs + "Projects.txt";
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        QCOMPARE(ProjectList::loadFile(file).entries, entries);
    }

    void unsafeProjectNamesHaveNoFolders()
    {
        // Names are trimmed for folders. Names that hold a slash or step up a level get no folder,
        // and ensureCalendar refuses them.
        QCOMPARE(ProjectFolders::projectFolder(m_docs, " Work "), m_docs + "Work/");
        QCOMPARE(ProjectFolders::calendarFolder(m_docs, "../x"), QString());
        QCOMPARE(ProjectFolders::calendarFolder(m_docs, "a/b"), QString());
        QVERIFY(!ProjectFolders::ensureCalendar(m_docs, ".."));
    }
};

// No widgets are used, so the test runs without a GUI.
QTEST_GUILESS_MAIN(TestPlannerMoves)

#include "tst_planner_moves.moc"

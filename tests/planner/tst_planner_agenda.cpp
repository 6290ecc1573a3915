/*
 * Checks the agenda that Agenda::build makes from a project's calendar folder of day files: the
 * completed, upcoming and past-due lists, their titles and window sizes, toggling one line, and
 * checking or deleting all past items. Before each test, init copies the fixture day files into a
 * fresh calendar folder. Each agenda line's text starts with a day prefix ending in a tab, which
 * withoutPrefix strips before comparing. The toggle tests show that a line keeps its text and
 * which of several equal lines it was, so the file may change between build and toggle.
 */
#include "planner/core/Agenda.h"
#include "planner/core/DayFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace dayloom;

using namespace dayloom;

namespace {
// The fixed today that every build and day file here is counted from.
const QDate Today(2024, 5, 8); // a Wednesday
// The build time passed to Agenda::build, on the same day as Today.
const QDateTime Now(Today, QTime(13, 20));

QStringList withoutPrefix(const QList<Agenda::Line>& lines)
{
    // QString::section(u'\t', 1) keeps what follows the first tab; a line without a tab gives an
    // empty string.
    QStringList out;
    for (const Agenda::Line& line : lines)
        out.append(line.text.section(u'\t', 1));
    return out;
}
} // namespace

class TestPlannerAgenda : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Calendar folder of a project named Work inside the temporary directory, set up again by
    // init.
    QString m_folder;

    void put(const QDate& day, const QStringList& lines)
    {
        QVERIFY(DayFile::write(DayFile::path(m_folder, day), lines));
    }
    // A missing day file reads back as the single line "-".
    QStringList get(const QDate& day) { return DayFile::read(DayFile::path(m_folder, day)).value_or(QStringList{"-"}); }

private slots:
    void init()
    {
        // The temporary directory lives for the whole test run, so the folder is removed first to
        // drop what the previous test wrote, then refilled from the fixtures.
        m_folder = m_dir.path() + "/Work/calendar/";
        QDir(m_folder).removeRecursively();
        QDir().mkpath(m_folder);
        const QDir fixtures(QStringLiteral(SOURCE_DIR "/tests/fixtures/planner/agenda"));
        for (const QString& name : fixtures.entryList(QDir::Files))
            QVERIFY(QFile::copy(fixtures.filePath(name), m_folder + name));
    }

    void listsOverFixtureDays()
    {
        // windowDays(1) is one week each side of today, as the titles in titlesAndWindow show.
        const Agenda::Lists lists = Agenda::build(m_folder, Now, Agenda::windowDays(1));
        QCOMPARE(withoutPrefix(lists.completed),
                 QStringList({"Week ahead done", "Today done", "Yesterday done", "Old done A"}));
        // Today's lines bottom up, then the later days from the farthest.
        QCOMPARE(withoutPrefix(lists.upcoming), QStringList({"Today second", "Today first", "Week ahead", "Tomorrow"}));
        // Oldest day first, each day bottom up; the eighth day back is outside.
        QCOMPARE(withoutPrefix(lists.pastDue), QStringList({"Old open A", "Yesterday two", "Yesterday one"}));
        // The prefix holds a three-letter month, a two-digit day, a four-digit year and two
        // weekday letters: 3+1+2+1+4+1+2 = 14, so the tab sits at index 14.
        QCOMPARE(lists.pastDue.first().text, QString("May-01-2024 We\tOld open A"));
        QCOMPARE(lists.pastDue.first().text.indexOf(u'\t'), 14);
        // The third upcoming line comes from the day a week ahead, the far edge of a one-week
        // window.
        QCOMPARE(lists.upcoming.at(2).day, Today.addDays(7));

        // Two weeks reach the eighth day back and the days past a week ahead, so their lines
        // appear in every list.
        const Agenda::Lists wide = Agenda::build(m_folder, Now, Agenda::windowDays(2));
        QVERIFY(withoutPrefix(wide.pastDue).contains("Too old"));
        QVERIFY(withoutPrefix(wide.upcoming).contains("Too far"));
        QVERIFY(withoutPrefix(wide.completed).contains("Too far done"));
    }

    void titlesAndWindow_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("title");
        // Completed spans both sides of today, upcoming runs from today forward, past due runs up
        // to today; three spaces separate the name from the span.
        QTest::newRow("completed") << int(Agenda::List::Completed) << "Completed Items   (May 1 to May 15)";
        QTest::newRow("upcoming") << int(Agenda::List::Upcoming) << "Upcoming Items   (May 8 to May 15)";
        QTest::newRow("past due") << int(Agenda::List::PastDue) << "Past Due Items   (May 1 to May 8)";
    }
    void titlesAndWindow()
    {
        QFETCH(int, list);
        QFETCH(QString, title);
        QCOMPARE(Agenda::title(Agenda::List(list), Today, Agenda::windowDays(1)), title);
        // 0 still gives one week (7 days), 54 gives 54 * 7 = 378, and 99 is held at 378.
        QCOMPARE(Agenda::windowDays(0), 7);
        QCOMPARE(Agenda::windowDays(54), 378);
        QCOMPARE(Agenda::windowDays(99), 378);
    }

    void togglesTheSecondOfTwoEqualLines()
    {
        // Two lines differ only in case, and the test expects only the lower-case one to be
        // toggled.
        put(Today, {"Call Bob", "Buy milk", "call bob"});
        // build also takes a plain day count; 7 matches windowDays(1).
        const Agenda::Lists lists = Agenda::build(m_folder, Now, 7);
        // bottom up: "call bob", "Buy milk", "Call Bob"
        QCOMPARE(withoutPrefix(lists.upcoming).mid(0, 3), QStringList({"call bob", "Buy milk", "Call Bob"}));
        // Marking done puts "//" in front of that one line and leaves the other lines of the file
        // as they were.
        QCOMPARE(Agenda::toggle(lists.upcoming.at(0), Agenda::List::Upcoming), Agenda::Toggled::Done);
        QCOMPARE(get(Today), QStringList({"Call Bob", "Buy milk", "//call bob"}));

        // and back from the completed list
        const Agenda::Lists again = Agenda::build(m_folder, Now, 7);
        // Found by raw text, because the completed list also holds the fixture's done lines.
        const auto done = std::find_if(again.completed.begin(), again.completed.end(),
                                       [](const Agenda::Line& l) { return l.raw == "//call bob"; });
        QVERIFY(done != again.completed.end());
        QCOMPARE(done->text.section(u'\t', 1), QString("call bob"));
        // toggled already: the open line is no longer there to check
        QCOMPARE(Agenda::toggle(lists.upcoming.at(0), Agenda::List::Upcoming), Agenda::Toggled::NotFound);
        // Toggling from the completed list takes the "//" off again.
        QCOMPARE(Agenda::toggle(*done, Agenda::List::Completed), Agenda::Toggled::Done);
        QCOMPARE(get(Today), QStringList({"Call Bob", "Buy milk", "call bob"}));
    }

    void aChangedFileKeepsTheSameOccurrence()
    {
        put(Today, {"Call Bob", "Call Bob"});
        // Upcoming lists today bottom up, so index 0 is the second of the two equal lines,
        // occurrence 1 when counted from zero.
        const Agenda::Line second = Agenda::build(m_folder, Now, 7).upcoming.at(0);
        QCOMPARE(second.occurrence, 1);
        // A new line is added above: toggle finds the second equal line by text and occurrence,
        // not by its line number.
        put(Today, {"New first line", "Call Bob", "Call Bob"});
        QCOMPARE(Agenda::toggle(second, Agenda::List::Upcoming), Agenda::Toggled::Done);
        QCOMPARE(get(Today), QStringList({"New first line", "Call Bob", "//Call Bob"}));
    }

    void anEditedItemIsLeftAlone()
    {
        put(Today, {"Call Bob"});
        const Agenda::Line line = Agenda::build(m_folder, Now, 7).upcoming.at(0);
        put(Today, {"Call Bob at noon"});
        // Changed text means NotFound and the file stays untouched; a deleted day file gives
        // NotFound as well.
        QCOMPARE(Agenda::toggle(line, Agenda::List::Upcoming), Agenda::Toggled::NotFound);
        QCOMPARE(get(Today), QStringList{"Call Bob at noon"});
        QFile::remove(DayFile::path(m_folder, Today));
        QCOMPARE(Agenda::toggle(line, Agenda::List::Upcoming), Agenda::Toggled::NotFound);
    }

    void checkAllLeavesTodayAlone()
    {
        // Only two files are written: yesterday and seven days back, the past days in the window.
        // Today and the eighth day back stay as they were.
        const auto writes = Agenda::checkAll(m_folder, Today, 7);
        QCOMPARE(writes.size(), 2);
        for (const auto& w : writes)
            QVERIFY(w.ok);
        QCOMPARE(get(Today.addDays(-1)), QStringList({"//Yesterday one", "//Yesterday two", "//Yesterday done"}));
        QCOMPARE(get(Today.addDays(-7)), QStringList({"//Old open A", "//Old done A"}));
        QCOMPARE(get(Today), QStringList({"Today first", "//Today done", "Today second"}));
        QCOMPARE(get(Today.addDays(-8)), QStringList{"Too old"});
        QVERIFY(Agenda::build(m_folder, Now, 7).pastDue.isEmpty());
    }

    void deleteAllKeepsOnlyCheckedPastItems()
    {
        // Past days inside the window lose their open lines and keep the checked ones. Today and
        // days outside the window are not touched.
        const auto writes = Agenda::deleteAll(m_folder, Today, 7);
        QCOMPARE(writes.size(), 2);
        QCOMPARE(get(Today.addDays(-1)), QStringList{"//Yesterday done"});
        QCOMPARE(get(Today.addDays(-7)), QStringList{"//Old done A"});
        QCOMPARE(get(Today), QStringList({"Today first", "//Today done", "Today second"}));
        QCOMPARE(get(Today.addDays(-8)), QStringList{"Too old"});
        const Agenda::Lists lists = Agenda::build(m_folder, Now, 7);
        QVERIFY(lists.pastDue.isEmpty());
        // The four done lines of the fixture are all still in the completed list.
        QCOMPARE(lists.completed.size(), 4);
    }
};

// GUI-less main: these tests build no widgets.
QTEST_GUILESS_MAIN(TestPlannerAgenda)

#include "tst_planner_agenda.moc"

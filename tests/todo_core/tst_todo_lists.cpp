#include "platform/TextFile.h"
#include "tests/support/TestFiles.h"
#include "todo/core/TankTasks.h"
#include "todo/core/TaskList.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

using namespace platform;
using namespace todo;

// Lets Task serve as a QTest column type, which addColumn<Task> and QFETCH need.
Q_DECLARE_METATYPE(todo::Task)

namespace {
// The shipped categories in the order the tests expect; a tank without lists of its own shows
// exactly these.
const QStringList Shipped = {"Remind Me", "Daily", "Weekly", "Monthly", "Shopping", "Someday"};

// The number of names the file's data has: a second link made by a test keeps this at 2 while the
// file is left alone, and the tests expect 1 once the file has been rewritten.
std::uintmax_t links(const QString& path)
{
    return std::filesystem::hard_link_count(path.toStdString());
}
} // namespace

// A category file read and written, and a tank's lists kept in their folder.
class TestTodoLists : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    QString data() const { return m_root.path() + "/todo_data/"; }
    // The tank defaults to Reef; the path ends with a slash so file names can be appended
    // directly.
    QString folder(const QString& tank = "Reef") const { return data() + tank + "/"; }

    // Each call makes a new TankTasks over the same data folder, so a second call shows what is on
    // disk rather than what an earlier object holds in memory.
    TankTasks loaded(const QString& tank = "Reef") const
    {
        TankTasks t(data(), tank, Shipped);
        t.load();
        return t;
    }

private slots:
    // Removing the data folder before every test function and data row means each one starts with
    // no tank folders at all.
    void init() { QDir(data()).removeRecursively(); }

    // One line of a file: the task it holds, or a line kept as it is.
    void parseLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("isTask");
        QTest::addColumn<Task>("task");
        // clang-format off
        QTest::newRow("open")            << "F=Clean the skimmer"           << true  << Task{"Clean the skimmer", {}, false};
        QTest::newRow("done")            << "T=Clean the skimmer"           << true  << Task{"Clean the skimmer", {}, true};
        // A space, an at sign and a valid ISO date at the end become the due date and are cut from
        // the text.
        QTest::newRow("due")             << "F=Buy salt @2026-12-24"        << true  << Task{"Buy salt", QDate(2026, 12, 24), false};
        QTest::newRow("done with due")   << "T=Buy salt @2026-12-24"        << true  << Task{"Buy salt", QDate(2026, 12, 24), true};
        // An impossible date leaves the whole suffix in the text, with no due date.
        QTest::newRow("no such date")    << "F=Buy salt @2026-02-30"        << true  << Task{"Buy salt @2026-02-30", {}, false};
        // The text before the suffix is only a blank, so the line stays a task but the blank and
        // the suffix remain its text.
        QTest::newRow("date only")       << "F= @2026-12-24"                << true  << Task{" @2026-12-24", {}, false};
        // Without a space before the at sign, the suffix stays part of the text.
        QTest::newRow("at inside")       << "F=mail bob@2026-12-24"         << true  << Task{"mail bob@2026-12-24", {}, false};
        QTest::newRow("colon and equal") << "F=pH: 8.2 = fine"              << true  << Task{"pH: 8.2 = fine", {}, false};
        // Only an upper-case F or T followed by = marks a task.
        QTest::newRow("lower-case mark") << "f=lower"                       << false << Task{};
        QTest::newRow("no mark")         << "just a note"                   << false << Task{};
        // A mark followed by empty or blank text is not a task, so such a line is kept as it is.
        QTest::newRow("mark only")       << "F="                            << false << Task{};
        QTest::newRow("blank text")      << "T=   "                         << false << Task{};
        QTest::newRow("empty")           << ""                              << false << Task{};
        // clang-format on
    }
    void parseLine()
    {
        QFETCH(QString, line);
        QFETCH(bool, isTask);
        QFETCH(Task, task);
        Task got;
        // parseLine's return value says whether the line is a task, and got is only compared when
        // it is one.
        QCOMPARE(TaskList::parseLine(line, got), isTask);
        if (!isTask)
            return;
        QCOMPARE(got.Text, task.Text);
        QCOMPARE(got.Due, task.Due);
        QCOMPARE(got.Done, task.Done);
        // A task's line reads back as the line it came from.
        QCOMPARE(TaskList::lineOf(got), line);
    }

    // Whole files: what is read, and that an unchanged list writes the same lines back.
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("tasks");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QByteArray>("written");
        // clang-format off
        QTest::newRow("empty")        << QByteArray() << 0 << QStringList{} << QByteArray();
        // CR LF line ends come back unchanged.
        QTest::newRow("CR LF")        << QByteArray("F=a\r\nT=b @2026-01-02\r\n") << 2 << QStringList{}
                                      << QByteArray("F=a\r\nT=b @2026-01-02\r\n");
        // LF-only line ends and a missing final line end are written back with CR LF on every
        // line.
        QTest::newRow("LF, no end")   << QByteArray("F=a\nT=b") << 2 << QStringList{} << QByteArray("F=a\r\nT=b\r\n");
        // Comments, blank lines and unmarked lines keep their places and are reported by
        // keptLines, but they do not count as tasks.
        QTest::newRow("kept lines")   << QByteArray("# notes\r\nF=a\r\n\r\nsomething=else\r\nT=b\r\n") << 2
                                      << QStringList{"# notes", "", "something=else"}
                                      << QByteArray("# notes\r\nF=a\r\n\r\nsomething=else\r\nT=b\r\n");
        // A byte that is not valid UTF-8 is read as Windows-1252, and the text is written back as
        // UTF-8.
        QTest::newRow("Windows-1252") << QByteArray("F=Caf\xe9 food\r\n") << 1 << QStringList{}
                                      << QByteArray("F=Caf\xc3\xa9 food\r\n");
        QTest::newRow("UTF-8")        << QByteArray("F=\xc3\xa9t\xc3\xa9 \xe2\x9c\x93\r\n") << 1 << QStringList{}
                                      << QByteArray("F=\xc3\xa9t\xc3\xa9 \xe2\x9c\x93\r\n");
        // clang-format on
    }
    void roundTrip()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, tasks);
        QFETCH(QStringList, kept);
        QFETCH(QByteArray, written);
        const TaskList list = TaskList::parse(file);
        QCOMPARE(list.count(), tasks);
        QCOMPARE(list.keptLines(), kept);
        QCOMPARE(list.toBytes(), written);
        // Parsing the written bytes again must give the same bytes, so writing twice changes
        // nothing.
        QCOMPARE(TaskList::parse(list.toBytes()).toBytes(), written);
    }

    void reorderKeepsOtherLinesInPlace()
    {
        TaskList list = TaskList::parse("F=a\r\n# kept\r\nT=b\r\nF=c\r\n");
        // The shown order lists open tasks before done ones: a and c first, then b, given by their
        // task index.
        QCOMPARE(list.shownOrder(), QList<int>({0, 2, 1}));
        // A permutation that repeats an index, or that has fewer entries than there are tasks, is
        // refused.
        QVERIFY(!list.reorder({0, 0, 1}));
        QVERIFY(!list.reorder({0, 1}));
        // The new order fills only the task slots, so the kept line stays second while c, a and b
        // take the task lines in turn.
        QVERIFY(list.reorder({2, 0, 1}));
        QCOMPARE(list.toBytes(), QByteArray("F=c\r\n# kept\r\nF=a\r\nT=b\r\n"));
    }

    void newTankShowsShippedCategoriesWithoutWriting()
    {
        // Loading a tank that has no folder shows the shipped lists from memory and creates
        // nothing on disk.
        TankTasks t = loaded();
        QCOMPARE(t.categories(), Shipped);
        QVERIFY(!QFileInfo::exists(folder()));
        // The first change makes the folder with every shipped list.
        QVERIFY(t.addTask("Weekly", {"Change the filter floss", QDate(2026, 12, 20), false}).ok());
        for (const QString& c : Shipped)
            QVERIFY2(QFileInfo::exists(folder() + c + ".txt"), qPrintable(c));
        // The due date is written after the text as a space, an at sign and the ISO date, and the
        // line ends with CR LF.
        QCOMPARE(TestFiles::read(folder() + "Weekly.txt"), QByteArray("F=Change the filter floss @2026-12-20\r\n"));
        // A fresh load over the folder just written gives the same categories in the same order.
        QCOMPARE(loaded().categories(), Shipped);
    }

    void folderWithOnlyTheReminderListShowsShippedCategories()
    {
        // A folder holding only the reminder list and the history file still counts as new, so the
        // shipped categories are shown.
        TestFiles::write(folder() + "Remind Me.txt", "F=by hand\r\n");
        TestFiles::write(folder() + "Completed.txt", "T=Dec 1, 2026 > other\r\n");
        QCOMPARE(loaded().categories(), Shipped);
        // Once any other list file exists, the folder's own files become the categories, with
        // Remind Me first; Completed.txt never appears as one.
        TestFiles::write(folder() + "Lights.txt", "");
        QCOMPARE(loaded().categories(), QStringList({"Remind Me", "Lights"}));
    }

    void tasksChangeAndMove()
    {
        TestFiles::write(folder() + "Daily.txt", "F=feed\r\n# my own line\r\nF=top up\r\n");
        TestFiles::write(folder() + "Remind Me.txt", "");
        TankTasks t = loaded();
        // Only lists that have files are shown, with Remind Me first; shipped names without files
        // are not added.
        QCOMPARE(t.categories(), QStringList({"Remind Me", "Daily"}));
        // Ticked, edited with a typed date, moved, reordered.
        QVERIFY(t.changeTask("Daily", 0, {"feed", {}, true}).ok());
        // A line break in the typed text becomes a space, and a date suffix typed at the end is
        // taken as the due date.
        QVERIFY(t.changeTask("Daily", 1, {"top up\nwith RO @2026-12-31", {}, false}).ok());
        QCOMPARE(t.category("Daily")->Tasks.at(1), (Task{"top up with RO", QDate(2026, 12, 31), false}));
        // The category name matches without regard to case, and the added text is trimmed.
        QVERIFY(t.addTask("daily", {"  dose  ", {}, false}).ok());
        // The added task is index 2, at the end; the order 2, 0, 1 puts it first while the kept
        // comment stays the second line of the file.
        QVERIFY(t.reorder("Daily", {2, 0, 1}).ok());
        QCOMPARE(TestFiles::read(folder() + "Daily.txt"),
                 QByteArray("F=dose\r\n# my own line\r\nT=feed\r\nF=top up with RO @2026-12-31\r\n"));
        // Moving takes the task out of Daily, appends it to Remind Me, and writes both files.
        QVERIFY(t.moveTask("Daily", 2, "Remind Me").ok());
        QCOMPARE(TestFiles::read(folder() + "Remind Me.txt"), QByteArray("F=top up with RO @2026-12-31\r\n"));
        QCOMPARE(TestFiles::read(folder() + "Daily.txt"), QByteArray("F=dose\r\n# my own line\r\nT=feed\r\n"));
        QVERIFY(t.removeTask("Daily", 1).ok());
        QCOMPARE(TestFiles::read(folder() + "Daily.txt"), QByteArray("F=dose\r\n# my own line\r\n"));
        // Text that is blank after trimming, and an index past the end of the list, are refused
        // without changing anything.
        QCOMPARE(int(t.addTask("Daily", {" \r\n ", {}, false}).kind), int(TankTasks::Outcome::Refused));
        QCOMPARE(int(t.changeTask("Daily", 7, {"x", {}, false}).kind), int(TankTasks::Outcome::Refused));
    }

    void unchangedListIsNotWritten()
    {
        TestFiles::write(folder() + "Daily.txt", "F=feed\nT=done");
        TankTasks t = loaded();
        // A second name for the file lets the link count show whether Daily.txt was replaced.
        std::filesystem::create_hard_link((folder() + "Daily.txt").toStdString(), (folder() + "seen").toStdString());
        // The same task again changes nothing, so the file (and its odd line ends) stays.
        QVERIFY(t.changeTask("Daily", 0, {"feed", {}, false}).ok());
        QCOMPARE(links(folder() + "Daily.txt"), std::uintmax_t(2));
        QCOMPARE(TestFiles::read(folder() + "Daily.txt"), QByteArray("F=feed\nT=done"));
        // A real change rewrites the file, which leaves the extra name on the old data, so the
        // count falls to 1.
        QVERIFY(t.changeTask("Daily", 0, {"feed", {}, true}).ok());
        QCOMPARE(links(folder() + "Daily.txt"), std::uintmax_t(1));
    }

    void secondWriterIsNotOverwritten()
    {
        TestFiles::write(folder() + "Daily.txt", "F=feed\r\n");
        // Two separately loaded objects over the same file.
        TankTasks first = loaded();
        TankTasks second = loaded();
        QVERIFY(first.addTask("Daily", {"from the first", {}, false}).ok());
        // The file changed on disk after second loaded it, so second reloads instead of writing
        // and names the category in its message; its task is not added.
        const TankTasks::Outcome late = second.addTask("Daily", {"from the second", {}, false});
        QCOMPARE(int(late.kind), int(TankTasks::Outcome::Reloaded));
        QVERIFY(late.message.contains("Daily"));
        QCOMPARE(second.category("Daily")->Tasks.count(), 2);
        // After the reload the same add succeeds and appends its task after the first object's
        // task.
        QVERIFY(second.addTask("Daily", {"from the second", {}, false}).ok());
        QCOMPARE(TestFiles::read(folder() + "Daily.txt"),
                 QByteArray("F=feed\r\nF=from the first\r\nF=from the second\r\n"));
    }

    // Files that are no list: shown empty, never written over.
    void badFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readOnly");
        // The explicit length of 12 keeps the bytes after the embedded NUL. Binary content and a
        // ten-mebibyte file are shown but read-only, while text without marks is an editable list.
        QTest::newRow("binary") << QByteArray("F=a\r\n\0\x01\x02T=b", 12) << true;
        QTest::newRow("10 MB") << QByteArray(10 * 1024 * 1024, 'F') << true;
        QTest::newRow("no marks") << QByteArray("hello\r\nworld\r\n") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void badFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readOnly);
        TestFiles::write(folder() + "Daily.txt", bytes);
        TankTasks t = loaded();
        const TankTasks::Category* daily = t.category("Daily");
        QVERIFY(daily);
        QCOMPARE(daily->readOnly(), readOnly);
        const TankTasks::Outcome added = t.addTask("Daily", {"new", {}, false});
        QCOMPARE(added.ok(), !readOnly);
        const QByteArray after = TestFiles::read(folder() + "Daily.txt");
        if (readOnly)
            QCOMPARE(after, bytes);
        else
            QVERIFY(after.startsWith(bytes.replace("\r\n", "\n").replace("\n", "\r\n")) && after.endsWith("F=new\r\n"));
        // The other lists are not touched by one bad file.
        QVERIFY(t.addTask("Remind Me", {"still works", {}, false}).ok());
    }

    void categoryNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name"); // empty when refused
        // clang-format off
        QTest::newRow("plain")        << "Quarantine"          << "Quarantine";
        QTest::newRow("blanks")       << "  Frag tank  "       << "Frag tank";
        // A slash becomes a space rather than making a subfolder.
        QTest::newRow("slash")        << "Lights/Pumps"        << "Lights Pumps";
        // Each double quote becomes a space, which is why two blanks stand between the words.
        QTest::newRow("quotes")       << "\"Big\" jobs"        << "Big  jobs";
        // Refused: names that would leave the folder or hide the file, names that are too long,
        // the history file's name in any case, and a case-insensitive copy of an existing list.
        QTest::newRow("dot dot")      << ".."                  << "";
        QTest::newRow("hidden")       << ".secret"             << "";
        QTest::newRow("only slashes") << "//"                  << "";
        QTest::newRow("300 chars")    << QString(300, 'x')     << "";
        QTest::newRow("history")      << "completed"           << "";
        QTest::newRow("duplicate")    << "DAILY"               << "";
        // clang-format on
    }
    void categoryNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        TankTasks t = loaded();
        const TankTasks::Outcome added = t.addCategory(typed);
        // A refused name leaves a message, keeps the categories unchanged and creates no tank
        // folder.
        QCOMPARE(added.ok(), !name.isEmpty());
        if (name.isEmpty()) {
            QVERIFY(!added.message.isEmpty());
            QCOMPARE(t.categories(), Shipped);
            QVERIFY(!QFileInfo::exists(folder()));
            return;
        }
        QVERIFY(t.categories().contains(name));
        QVERIFY(QFileInfo::exists(folder() + name + ".txt"));
        // Only files inside the tank's folder.
        QCOMPARE(QDir(data()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Reef"});
    }

    void renameAndRemoveCategories()
    {
        TankTasks t = loaded();
        // Adding a task first writes the folder, so the rename below acts on real files.
        QVERIFY(t.addTask("Someday", {"Bigger tank", {}, false}).ok());
        QVERIFY(t.renameCategory("Someday", "Dreams").ok());
        QCOMPARE(TestFiles::read(folder() + "Dreams.txt"), QByteArray("F=Bigger tank\r\n"));
        QVERIFY(!QFileInfo::exists(folder() + "Someday.txt"));
        // A rename that changes only the case of the name is allowed.
        QVERIFY(t.renameCategory("Dreams", "DREAMS").ok());
        QVERIFY(t.categories().contains("DREAMS"));
        // Renaming onto another list's name is refused, as is renaming or removing Remind Me,
        // whatever the case.
        QCOMPARE(int(t.renameCategory("DREAMS", "Daily").kind), int(TankTasks::Outcome::Refused));
        QCOMPARE(int(t.renameCategory("Remind Me", "Later").kind), int(TankTasks::Outcome::Refused));
        QCOMPARE(int(t.renameCategory("remind me", "Later").kind), int(TankTasks::Outcome::Refused));
        QCOMPARE(int(t.removeCategory("Remind Me").kind), int(TankTasks::Outcome::Refused));
        QVERIFY(t.removeCategory("Shopping").ok());
        QVERIFY(!QFileInfo::exists(folder() + "Shopping.txt"));
        // A fresh load shows both the rename and the removal.
        QCOMPARE(loaded().categories(), QStringList({"Remind Me", "Daily", "Weekly", "Monthly", "DREAMS"}));
        // "Remind Me" is there even when its file was removed by hand.
        QFile::remove(folder() + "Remind Me.txt");
        QCOMPARE(loaded().categories().first(), QString("Remind Me"));
    }

    void tankNames_data()
    {
        QTest::addColumn<QString>("tank");
        QTest::addColumn<bool>("usable");
        // Names with blanks or quotes are usable; a slash, a backslash, .., 300 characters or an
        // empty name are not.
        QTest::newRow("plain") << "Reef" << true;
        QTest::newRow("blank inside") << "Nano Cube" << true;
        QTest::newRow("quotes") << "The \"Big\" One" << true;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("300 chars") << QString(300, 'x') << false;
        QTest::newRow("empty") << "" << false;
    }
    void tankNames()
    {
        QFETCH(QString, tank);
        QFETCH(bool, usable);
        // tankProblem is empty for a usable name and holds a reason otherwise.
        QCOMPARE(TankTasks::tankProblem(tank).isEmpty(), usable);
        // An unusable tank still loads, but it shows no categories and refuses to add a task.
        TankTasks t = loaded(tank);
        QCOMPARE(t.addTask("Daily", {"x", {}, false}).ok(), usable);
        QCOMPARE(t.categories().isEmpty(), !usable);
        const QStringList made = QDir(data()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        // A usable tank creates exactly one folder, named as typed.
        QCOMPARE(made, usable ? QStringList{tank} : QStringList{});
        QVERIFY(!QFileInfo::exists(m_root.path() + "/b"));
    }
};

// Uses a core application without widgets, since these tests need no GUI.
QTEST_GUILESS_MAIN(TestTodoLists)
#include "tst_todo_lists.moc"

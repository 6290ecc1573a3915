#include "tests/support/TestFiles.h"
#include "todo/core/TankTasks.h"
#include "todo/core/TodoReport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

using namespace todo;

// The report page of a tank's lists.
class TestTodoReport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    QString data() const { return m_root.path() + "/todo_data/"; }
    // The data and report folders sit side by side under one temporary root.
    QString report() const { return m_root.path() + "/todo_report/"; }

private slots:
    void pageShowsOpenTasksDatesAndHistory()
    {
        // The tank name holds HTML special characters and is used both as a folder name and in the
        // page title, so escaping shows on the page.
        const QString tank = "Reef <&> \"Co\"";
        const QString folder = data() + tank + "/";
        TestFiles::write(folder + "Remind Me.txt", "F=Test <alk>\r\nT=Done already\r\n");
        TestFiles::write(folder + "Weekly.txt",
                         "F=Filter floss @2026-12-10\r\nF=Water change @2026-12-20\r\nodd line\r\n");
        TestFiles::write(folder + "Daily.txt", "T=Feed\r\n");
        QByteArray history;
        // Writes 25 history entries, newest first, so a limit of 20 on the page drops the five
        // oldest.
        for (int i = 25; i >= 1; --i)
            history += "T=Dec " + QByteArray::number(i) + ", 2026 > item " + QByteArray::number(i) + "\r\n";
        TestFiles::write(folder + "Completed.txt", history);
        QDir().mkpath(report());

        TankTasks tasks(data(), tank, {"Remind Me", "Daily", "Weekly"});
        tasks.load();
        // The date passed is the report's "today": a due date before it is marked overdue, and a
        // later one is not.
        QVERIFY(TodoReport::write(tasks, report(), QDate(2026, 12, 13), "https://example.org/"));
        const QString file = TodoReport::fileFor(report(), tank);
        QCOMPARE(file, report() + tank + "-todo.html");
        const QString page = QString::fromUtf8(TestFiles::read(file));

        QVERIFY(page.contains("<title>Reef &lt;&amp;&gt; &quot;Co&quot; - To Do</title>"));
        QVERIFY(page.contains("href=\"theme/todo.css\""));
        QVERIFY(page.contains("charset=utf-8"));
        QVERIFY(!page.contains("<alk>"));
        QVERIFY(page.contains("Test &lt;alk&gt;"));
        // Categories in their order; done tasks and odd lines are not on the page.
        const qsizetype remind = page.indexOf(">Remind Me</h3>");
        const qsizetype daily = page.indexOf(">Daily</h3>");
        const qsizetype weekly = page.indexOf(">Weekly</h3>");
        QVERIFY(remind > 0 && remind < daily && daily < weekly);
        QVERIFY(!page.contains("Done already") && !page.contains(">Feed<") && !page.contains("odd line"));
        // Daily holds only a done task, so its section shows the empty note before the Weekly
        // heading.
        QVERIFY(page.indexOf("Nothing open.", daily) < weekly);
        QVERIFY(page.contains("<td class=\"due overdue\">2026-12-10 (overdue)</td>"));
        QVERIFY(page.contains("<td class=\"due\">2026-12-20</td>"));
        // Three tasks are open, one in Remind Me and two in Weekly, and one of the Weekly tasks is
        // overdue.
        QVERIFY(page.contains("3 open, 1 overdue"));
        // The newest 20 entries of the history, newest first.
        QVERIFY(page.contains("<td class=\"date\">Dec 25, 2026</td><td>item 25</td>"));
        QVERIFY(page.contains("<td class=\"date\">Dec 6, 2026</td><td>item 6</td>"));
        // The trailing < keeps "item 5" from matching inside "item 25" and similar entries.
        QVERIFY(!page.contains("item 5<"));
        QVERIFY(page.indexOf("item 25") < page.indexOf("item 24"));
        QVERIFY(page.contains("href=\"https://example.org/\""));

        // Written again with nothing changed, the file stays the same file.
        std::filesystem::create_hard_link(file.toStdString(), (file + ".seen").toStdString());
        QVERIFY(TodoReport::write(tasks, report(), QDate(2026, 12, 13), "https://example.org/"));
        QCOMPARE(std::filesystem::hard_link_count(file.toStdString()), std::uintmax_t(2));
    }

    void tankWithoutListsStillHasAPage()
    {
        TankTasks tasks(data(), "Empty", {"Remind Me", "Daily"});
        tasks.load();
        QDir().mkpath(report());
        // The page is still written when no link is given.
        QVERIFY(TodoReport::write(tasks, report(), QDate(2026, 12, 13), QString()));
        const QString page = QString::fromUtf8(TestFiles::read(report() + "Empty-todo.html"));
        QVERIFY(page.contains("Nothing completed yet."));
        QVERIFY(page.contains("0 open, 0 overdue"));
        // Writing the report does not create the tank's data folder.
        QVERIFY(!QFileInfo::exists(data() + "Empty"));
    }
};

QTEST_GUILESS_MAIN(TestTodoReport)
#include "tst_todo_report.moc"

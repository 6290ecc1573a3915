#include "host/core/Reminder.h"
#include "tests/support/TestFiles.h"
#include "todo/core/TankTasks.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace tidewell;
using namespace todo;

// The host's reminder and the to-do lists agree: it offers what the page keeps open, and
// what it stores as completed is ticked on the page.
class TestTodoReminder : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    QString userData() const { return m_root.path() + "/user_data/"; }
    QString data() const { return userData() + "todo_data/"; }
    const QStringList shipped{"Remind Me", "Daily"};

    static QStringList offered(const TodoFiles::ReminderList& list)
    {
        QStringList captions;
        for (const ReminderItem& item : list.Items)
            captions.append(item.caption());
        return captions;
    }

private slots:
    void reminderReadsWhatThePageWrote()
    {
        TankTasks reef(data(), "Reef", shipped);
        reef.load();
        QVERIFY(reef.addTask("Remind Me", {"Test alkalinity", {}, false}).ok());
        QVERIFY(reef.addTask("Remind Me", {"Buy salt, 2 bags", QDate(2026, 12, 24), false}).ok());
        QVERIFY(reef.addTask("Remind Me", {"Clean \"old\" pump", {}, false}).ok());
        QVERIFY(reef.addTask("Remind Me", {"Already done", {}, true}).ok());
        QVERIFY(reef.addTask("Daily", {"Feed", {}, false}).ok());
        TankTasks nano(data(), "Nano", shipped);
        nano.load();
        QVERIFY(nano.addTask("Remind Me", {"Top up", {}, false}).ok());
        QVERIFY(nano.changeTask("Remind Me", 0, {"Top up", {}, true}).ok());

        const QString tanks = "All,Reef,Nano";
        // Done tasks and other categories are not offered; the due date travels with the text.
        QCOMPARE(
            offered(TodoFiles::reminderList(userData(), tanks, nullptr)),
            QStringList({"Reef: Test alkalinity", "Reef: Buy salt, 2 bags @2026-12-24", "Reef: Clean \"old\" pump"}));

        // The window stores two items completed; the page takes them over at its next look.
        const QList<ReminderItem> completed = {{"Reef", "Buy salt, 2 bags @2026-12-24"},
                                               {"Reef", "Clean \"old\" pump"}};
        QVERIFY(TodoFiles::storeCompleted(userData(), tanks, completed, QDate(2026, 12, 13)).ok());
        TankTasks again(data(), "Reef", shipped);
        again.load();
        QVERIFY(again.syncCompleted().ok());
        const TaskList& remind = again.category("Remind Me")->Tasks;
        QCOMPARE(remind.at(0).Done, false);
        QCOMPARE(remind.at(1).Done, true);
        QCOMPARE(remind.at(2).Done, true);
        QCOMPARE(offered(TodoFiles::reminderList(userData(), tanks, nullptr)), QStringList({"Reef: Test alkalinity"}));
        QCOMPARE(again.completedEntries(20),
                 QStringList({"Dec 13, 2026 > Buy salt, 2 bags @2026-12-24, Clean old pump"}));

        // Opened again on the page, a task stays open: the history was taken over once.
        QVERIFY(again.changeTask("Remind Me", 2, {"Clean \"old\" pump", {}, false}).ok());
        TankTasks later(data(), "Reef", shipped);
        later.load();
        QVERIFY(later.syncCompleted().ok());
        QCOMPARE(later.category("Remind Me")->Tasks.at(2).Done, false);
        QCOMPARE(offered(TodoFiles::reminderList(userData(), tanks, nullptr)),
                 QStringList({"Reef: Test alkalinity", "Reef: Clean \"old\" pump"}));
    }

    // A history that was there before the first look is taken over as a whole; one that
    // shrank brings nothing new.
    void historyBeforeTheFirstLook()
    {
        TestFiles::write(data() + "Lagoon/Remind Me.txt", "F=Clean glass\r\nF=Dose iodine\r\n");
        TestFiles::write(data() + "Lagoon/Completed.txt", "T=Dec 1, 2026 > Clean glass\r\n");
        TankTasks t(data(), "Lagoon", shipped);
        t.load();
        QVERIFY(t.syncCompleted().ok());
        QVERIFY(t.category("Remind Me")->Tasks.at(0).Done);
        QVERIFY(!t.category("Remind Me")->Tasks.at(1).Done);
        TestFiles::write(data() + "Lagoon/Completed.txt", "");
        QVERIFY(t.syncCompleted().ok());
        QVERIFY(!t.category("Remind Me")->Tasks.at(1).Done);
    }
};

QTEST_GUILESS_MAIN(TestTodoReminder)
#include "tst_todo_reminder.moc"

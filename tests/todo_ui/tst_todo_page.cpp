/*
 * Drives one tank's to-do page through its widgets, reading the list files back after each step to
 * check what the page wrote. Each test builds a fresh page over a temporary data folder that init
 * empties, so no files carry over between tests. The helpers find named child widgets, aborting
 * the run if one is missing, and render the task view as "[x] " or "[ ] " lines in the order
 * shown.
 */
#include "platform/Dialogs.h"
#include "tests/support/TestFiles.h"
#include "todo/ui/TaskView.h"
#include "todo/ui/TodoPage.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;
using namespace todo;

// The page of one tank, driven through its widgets as a user would.
class TestTodoPage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    // Task lists live at <data>/<tank>/<category>.txt; every test here uses the tank "Reef".
    QString data() const { return m_root.path() + "/todo_data/"; }
    QString file(const QString& category) const { return data() + "Reef/" + category + ".txt"; }
    // The three shipped categories; with no files, the category list starts with just these three.
    const QStringList shipped{"Remind Me", "Daily", "Weekly"};

    template <typename T> static T* child(QWidget& page, const char* name)
    {
        T* c = page.findChild<T*>(name);
        if (!c)
            qFatal("no %s", name);
        return c;
    }
    static QStringList shown(QWidget& page)
    {
        auto* view = child<TaskView>(page, "tvTasks");
        QStringList texts;
        for (int row = 0; row < view->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = view->topLevelItem(row);
            texts << (item->checkState(0) == Qt::Checked ? "[x] " : "[ ] ") + item->text(0);
        }
        return texts;
    }

private slots:
    // Runs before every test, so each starts with no list files at all.
    void init() { QDir(data()).removeRecursively(); }

    void tasksAreAddedTickedEditedMovedAndReordered()
    {
        TestFiles::write(file("Daily"), "F=Feed\r\nT=Top up\r\nF=Check heater\r\n");
        TodoPage page(data(), "Reef", shipped, nullptr);
        // Today is pinned so anything the page works out from the date does not depend on the
        // clock.
        page.setToday([] { return QDate(2026, 12, 13); });
        page.show();
        page.selectCategory("Daily");
        // Open tasks first, the done one greyed below.
        QCOMPARE(shown(page), QStringList({"[ ] Feed", "[ ] Check heater", "[x] Top up"}));

        child<QLineEdit>(page, "edtNewTask")->setText("Dose iodine");
        QTest::keyClick(child<QLineEdit>(page, "edtNewTask"), Qt::Key_Return);
        QCOMPARE(TestFiles::read(file("Daily")),
                 QByteArray("F=Feed\r\nT=Top up\r\nF=Check heater\r\nF=Dose iodine\r\n"));
        QVERIFY(child<QLineEdit>(page, "edtNewTask")->text().isEmpty());

        auto* view = child<TaskView>(page, "tvTasks");
        // Ticking rewrites the line as "T=" in place in the file, while the view moves the task
        // down among the done ones.
        view->topLevelItem(0)->setCheckState(0, Qt::Checked); // "Feed" ticked
        QCOMPARE(shown(page), QStringList({"[ ] Check heater", "[ ] Dose iodine", "[x] Feed", "[x] Top up"}));
        view->topLevelItem(0)->setText(0, "Check the heater"); // edited in place
        QCOMPARE(TestFiles::read(file("Daily")),
                 QByteArray("T=Feed\r\nT=Top up\r\nF=Check the heater\r\nF=Dose iodine\r\n"));

        // Dragged: "Dose iodine" above "Check the heater" (the view reports the order it shows).
        emit view->reordered({3, 2, 0, 1});
        QCOMPARE(TestFiles::read(file("Daily")),
                 QByteArray("F=Dose iodine\r\nF=Check the heater\r\nT=Feed\r\nT=Top up\r\n"));

        // Row 1 in the view is "Check the heater", the task moved below.
        view->setCurrentItem(view->topLevelItem(1));
        child<QComboBox>(page, "cmbMoveTo")->setCurrentText("Remind Me");
        child<QPushButton>(page, "btnMoveTask")->click();
        QCOMPARE(TestFiles::read(file("Remind Me")), QByteArray("F=Check the heater\r\n"));
        QCOMPARE(shown(page), QStringList({"[ ] Dose iodine", "[x] Feed", "[x] Top up"}));
        // Two spaces separate the name from its open-task count.
        QCOMPARE(child<QListWidget>(page, "lstCategories")->item(0)->text(), QString("Remind Me  (1)"));
    }

    void categoriesAskForNamesAndRemindMeIsKept()
    {
        ScopedScriptedDialogs dialogs;
        TodoPage page(data(), "Reef", shipped, nullptr);
        page.show();
        auto* list = child<QListWidget>(page, "lstCategories");
        QCOMPARE(page.currentCategory(), QString("Remind Me"));
        // Remind Me can be neither renamed nor removed while it is selected.
        QVERIFY(!child<QPushButton>(page, "btnRenameCategory")->isEnabled());
        QVERIFY(!child<QPushButton>(page, "btnRemoveCategory")->isEnabled());

        dialogs.queueText("Frag/tank");
        child<QPushButton>(page, "btnAddCategory")->click();
        // The slash in the typed name becomes a space, and an empty file is created for the new
        // category.
        QCOMPARE(page.currentCategory(), QString("Frag tank"));
        QVERIFY(QFileInfo::exists(file("Frag tank")));

        dialogs.queueText("..");
        child<QPushButton>(page, "btnRenameCategory")->click();
        QVERIFY(child<QLabel>(page, "lblTodoStatus")->text().contains("cannot be used"));
        // ".." is refused with a status message and the category keeps its name.
        QCOMPARE(page.currentCategory(), QString("Frag tank"));

        dialogs.queueAnswer(Dialogs::Yes);
        child<QPushButton>(page, "btnRemoveCategory")->click();
        QCOMPARE(dialogs.confirmations.size(), 1);
        QVERIFY(!QFileInfo::exists(file("Frag tank")));
        // Removing the new category asks for confirmation once and leaves the three shipped ones.
        QCOMPARE(list->count(), 3);
    }

    void unusableTankNameShowsWhyAndWritesNothing()
    {
        // A tank name that climbs out of the data folder disables the page and explains why,
        // before anything is written.
        TodoPage page(data(), "../x", shipped, nullptr);
        QVERIFY(!page.isEnabled());
        QVERIFY(child<QLabel>(page, "lblTodoStatus")->text().contains("cannot be used"));
        QVERIFY(!QFileInfo::exists(data()));
    }
};

QTEST_MAIN(TestTodoPage)
#include "tst_todo_page.moc"

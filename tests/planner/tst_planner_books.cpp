/*
 * Drives the planner's main window through the plans and decisions books, the costs ledger, the
 * files page and the backup menu, checking both the widgets and the files written under the
 * documents folder. Through the window fixture, initTestCase styles the application, init pins the
 * clock and scripts dialogs over an empty home, and cleanup closes the window. Answers, file names
 * and texts are queued on m_dialogs before the action that asks for them, and the questions and
 * messages it records are checked afterwards. keepShot saves pictures only when
 * Screenshot::wanted() says so.
 */
#include "planner/ui/CostsPage.h"
#include "planner/ui/FilesPage.h"
#include "planner/ui/ItemEdit.h"
#include "planner/ui/ProjectListView.h"
#include "planner/ui/TAddTopic.h"
#include "planner/ui/TDecision.h"
#include "planner/ui/TForm1.h"
#include "planner/ui/TJournal.h"
#include "planner/ui/TPagePrinter.h"
#include "planner/ui/TopBar.h"
#include "platform/Dialogs.h"
#include "platform/StandardFolders.h"
#include "platform/TextFile.h"
#include "tests/planner/PlannerWindowFixture.h"
#include "tests/support/Screenshot.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace dayloom;
using namespace foundation;
using namespace platform;

namespace {
// The pinned day for the clock; the ledger dates below are counted from it.
const QDate Today(2024, 5, 8);

QString docs()
{
    return StandardFolders::documents() + "@Planner/";
}
QStringList fileLines(const QString& path)
{
    // A missing or unreadable file reads as "<missing>".
    return TextFile::readLines(path).value_or(QStringList{"<missing>"});
}
QAction* menuAction(QWidget* window, const QString& text)
{
    // The first action anywhere under the window whose text matches exactly; nullptr when none
    // does.
    for (QAction* a : window->findChildren<QAction*>())
        if (a->text() == text)
            return a;
    return nullptr;
}
void clickGutter(ItemEdit* edit, int line)
{
    // The gutter is found as a direct child named "gutter". The click lands 8 pixels in, at the
    // vertical centre of the given line's rectangle.
    auto* gutter = edit->findChild<QWidget*>("gutter", Qt::FindDirectChildrenOnly);
    QVERIFY(gutter);
    QTest::mouseClick(gutter, Qt::LeftButton, {}, QPoint(8, edit->lineRect(line).center().y()));
}
// Pictures of the window at its own size and at 1400 x 900, when pictures are wanted.
void keepShot(QWidget* window, const QString& name)
{
    // Pictures are saved at 1280 x 800 and 1400 x 900, named "<name>-<width>x<height>.png". The
    // size from before is restored, so later checks see the window as the fixture left it.
    if (!Screenshot::wanted())
        return;
    const QSize before = window->size();
    for (const QSize size : {QSize(1280, 800), QSize(1400, 900)}) {
        window->resize(size);
        QVERIFY(
            Screenshot::save(*window, QStringLiteral("%1-%2x%3.png").arg(name).arg(size.width()).arg(size.height())));
    }
    window->resize(before);
}
} // namespace

// The plans and decisions books, the costs ledger, the files page and the backup, in the window.
class TestPlannerBooks : public QObject, private PlannerWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { prepareApplication(); }
    void init() { resetHome(QDateTime(Today, QTime(13, 20))); }
    void cleanup() { closeWindow(); }

    void plansBook()
    {
        TForm1& form = startWindow();
        TJournal* plans = form.journal();
        // Menu items are reached by their text and triggered like a user choice.
        menuAction(&form, QStringLiteral("My Plans"))->trigger();
        QCOMPARE(form.pg()->currentWidget(), plans);
        QCOMPARE(form.topBar()->heading(), QStringLiteral("My Plans"));
        QCOMPARE(plans->title()->text(), QStringLiteral("I Want To Accomplish This Year"));
        // The 16 topics come from the staged install tree.
        QCOMPARE(plans->topicList()->count(), 16);

        // Typed lines are checked off in the gutter and sorted.
        plans->editor()->setPlainText(QStringLiteral("walk\nBake bread\n\nclimb"));
        clickGutter(plans->editor(), 0);
        QCOMPARE(plans->editor()->lineText(0), QStringLiteral("//walk"));
        // Sorting drops the empty line and puts the checked line after the open ones.
        plans->sortList();
        QCOMPARE(plans->editor()->toPlainText(), QStringLiteral("Bake bread\nclimb\n//walk"));
        keepShot(&form, QStringLiteral("plans"));

        // Another topic writes the shown one first.
        const QString journal = docs() + QStringLiteral("Journal/");
        // Moving to another row saves the shown topic to "<topic>_todo.txt" in the Journal folder
        // before the new one is shown.
        plans->topicList()->setCurrentRow(2);
        plans->showTopic();
        QCOMPARE(fileLines(journal + QStringLiteral("I Want To Accomplish This Year_todo.txt")),
                 (QStringList{"Bake bread", "climb", "//walk"}));
        QCOMPARE(plans->title()->text(), QStringLiteral("Books I Want To Read"));
        QVERIFY(plans->editor()->toPlainText().isEmpty());

        // A new topic through the dialog; its name is a file name without the unsafe characters.
        m_dialogs->queueModal([](QDialog& dialog) {
            // Anything other than the add-topic dialog with its default name is rejected, so no
            // other dialog can add a topic.
            auto* add = qobject_cast<TAddTopic*>(&dialog);
            if (!add || add->nameEdit()->text() != QStringLiteral("Topic Name"))
                return int(QDialog::Rejected);
            // The "?" and "/" are taken out of the file name, which gives "What MeYou".
            add->nameEdit()->setText(QStringLiteral("What? Me/You"));
            return int(QDialog::Accepted);
        });
        plans->addTopic();
        QCOMPARE(plans->topicList()->count(), 17);
        plans->topicList()->setCurrentRow(16);
        plans->showTopic();
        plans->editor()->setPlainText(QStringLiteral("learn"));
        // Saving everything writes the new topic's list to its own file.
        QVERIFY(form.saveEverything());
        QCOMPARE(fileLines(journal + QStringLiteral("What MeYou_todo.txt")), QStringList{"learn"});

        // Deleting the shown topic leaves no file of it behind.
        m_dialogs->queueAnswer(Dialogs::Yes);
        // The queued Yes confirms the question that deleteTopic asks.
        plans->deleteTopic();
        QCOMPARE(m_dialogs->questions.last(), QStringLiteral("Are you sure you wan to delete'What? Me/You'"));
        QVERIFY(!QFile::exists(journal + QStringLiteral("What MeYou_todo.txt")));
        QCOMPARE(plans->topicList()->count(), 16);
        // The topic list in the config folder is back to 16 lines.
        QCOMPARE(fileLines(form.context().dir().ConfigDir + QStringLiteral("Journal_Topics.txt")).size(), 16);

        // Nothing selected: moving asks for a topic.
        plans->topicList()->setCurrentRow(-1);
        // With no row selected, asking to move up only shows a message.
        plans->moveTopic(-1);
        QCOMPARE(m_dialogs->messages.last().text, QStringLiteral("Select a topic to move up"));
    }

    // The plan's Print button and the bottom bar's Print on the costs page both print what is
    // shown through the page printer, titled with the topic or the entry.
    void plansAndCostsNotesPrint()
    {
        // The printer writes a PDF into a temporary folder, so no real printer is used. No answers
        // the index-card question and the queued printer dialog is accepted.
        TForm1& form = startWindow();
        QTemporaryDir out;
        QPrinter& printer = form.pagePrinter().printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out.filePath(QStringLiteral("plan.pdf")));
        menuAction(&form, QStringLiteral("My Plans"))->trigger();
        form.journal()->editor()->setPlainText(QStringLiteral("learn to dive"));
        m_dialogs->queueAnswer(Dialogs::No); // on a sheet
        m_dialogs->queuePrinter(true);
        form.journal()->findChild<QPushButton*>(QStringLiteral("btnPrint"))->click();
        QCOMPARE(m_dialogs->questions.last(), QStringLiteral("You are about to print I Want To Accomplish This Year. "
                                                             "Are your printing on index cards?"));
        // A non-empty PDF shows the page printer really produced output.
        QVERIFY(QFileInfo(out.filePath(QStringLiteral("plan.pdf"))).size() > 0);

        // The same printer object is reused for the costs page with a new output file name.
        form.topBar()->icon(TopBar::Costs)->click();
        QPushButton* print = form.findChild<QPushButton*>(QStringLiteral("printList"));
        QVERIFY(print->isVisible() && print->isEnabled());
        printer.setOutputFileName(out.filePath(QStringLiteral("costs.pdf")));
        m_dialogs->queueAnswer(Dialogs::No);
        m_dialogs->queuePrinter(true);
        print->click();
        // The question names the project followed by " > Costs".
        QVERIFY(m_dialogs->questions.last().endsWith(QStringLiteral(" > Costs. Are your printing on index cards?")));
        QVERIFY(QFileInfo(out.filePath(QStringLiteral("costs.pdf"))).size() > 0);
    }

    void plansListThatCannotBeWrittenStays()
    {
        TForm1& form = startWindow();
        TJournal* plans = form.journal();
        plans->editor()->setPlainText(QStringLiteral("keep me"));
        // A plain file takes the Journal folder's place, so saving the shown topic must fail.
        const QString journal = docs() + QStringLiteral("Journal");
        QVERIFY(QDir(journal).removeRecursively());
        QVERIFY(TextFile::writeLines(journal, {"a file where the folder was"}));
        plans->topicList()->setCurrentRow(3);
        plans->showTopic();
        // Because the save failed, the switch is refused: title, text and selected row stay on the
        // first topic, and the status line reports it.
        QCOMPARE(plans->title()->text(), QStringLiteral("I Want To Accomplish This Year"));
        QCOMPARE(plans->editor()->toPlainText(), QStringLiteral("keep me"));
        QCOMPARE(plans->topicList()->currentRow(), 0);
        QVERIFY(form.findChild<QLabel*>("statusLine")->text().startsWith(QStringLiteral("not saved: ")));
        // The file is removed so it cannot get in the way of later tests.
        QFile::remove(journal);
    }

    void decisionsBook()
    {
        TForm1& form = startWindow();
        TDecision* book = form.decision();
        menuAction(&form, QStringLiteral("My Decisions"))->trigger();
        QCOMPARE(form.pg()->currentWidget(), book);
        QCOMPARE(book->title()->text(), QStringLiteral("Ask for a raise?"));
        const QString folder = docs() + QStringLiteral("Decision/");
        // A next-step file is written before switching to its topic, to check that a list without
        // a page is kept as it is.
        QVERIFY(TextFile::writeLines(folder + QStringLiteral("Buy a New car_NextStep.txt"), {"visit dealer"}));
        book->topicList()->setCurrentRow(1);
        book->showTopic();
        book->reasonsFor()->setPlainText(QStringLiteral("old one rusts"));
        book->reasonsAgainst()->setPlainText(QStringLiteral("cost"));
        book->decision()->setPlainText(QStringLiteral("wait a year"));
        keepShot(&form, QStringLiteral("decisions"));
        // Closing the window saves the shown decision.
        form.close();
        QCOMPARE(fileLines(folder + QStringLiteral("Buy a New car_plus.txt")), QStringList{"old one rusts"});
        QCOMPARE(fileLines(folder + QStringLiteral("Buy a New car_made.txt")), QStringList{"wait a year"});
        // The lists without a page come back as they were.
        QCOMPARE(fileLines(folder + QStringLiteral("Buy a New car_NextStep.txt")), QStringList{"visit dealer"});
        // The decision topic list keeps its 9 entries.
        QCOMPARE(fileLines(form.context().dir().ConfigDir + QStringLiteral("Decision_Topics.txt")).size(), 9);
    }

    void costsLedger()
    {
        TForm1& form = startWindow();
        form.topBar()->icon(TopBar::Costs)->click();
        CostsPage* costs = form.costs();
        QCOMPARE(form.pgProject()->currentWidget(), costs);
        // 101 rows: the header row plus 100 empty rows.
        QCOMPARE(costs->grid()->rowCount(), 101);
        QCOMPARE(costs->grid()->item(0, 0)->text(), QStringLiteral("Item name"));
        // Each addRecord puts a new row in at index 1 and pushes the older ones down, so after
        // three adds rows 1 to 3 are the 20 credit, the $0.75 and the $10.50 entries.
        costs->addRecord();
        costs->grid()->item(1, 0)->setText(QStringLiteral("A paint brush with a very long name, forty"));
        costs->grid()->item(1, 2)->setText(QStringLiteral("$10.50"));
        costs->addRecord();
        costs->grid()->item(1, 2)->setText(QStringLiteral("$0.75"));
        costs->addRecord();
        costs->grid()->item(1, 2)->setText(QString());
        costs->grid()->item(1, 3)->setText(QStringLiteral("20"));
        // putDate(1) writes into the current row, row 2, the date one day before the pinned day.
        costs->grid()->setCurrentCell(2, 0);
        costs->putDate(1);
        QCOMPARE(costs->grid()->item(2, 1)->text(), QStringLiteral("May 7, 2024"));
        costs->updateBalance();
        // Debits 10.50 + 0.75 = 11.25, credits 20.00, balance 20.00 - 11.25 = 8.75.
        QCOMPARE(costs->balanceCaption()->text(), QStringLiteral("Credits: $20.00 Debits: $11.25 Balance: $8.75"));
        costs->notes()->setPlainText(QStringLiteral("buy tape"));
        keepShot(&form, QStringLiteral("costs"));

        // Another entry writes the ledger and its notes.
        const QString life = docs() + QStringLiteral("@Life/");
        // Switching project writes the ledger of the project that was shown, @Life: 104 lines,
        // since the grid's 101 rows gained three.
        form.projectList()->setCurrentRow(1);
        QCOMPARE(fileLines(life + QStringLiteral("money.txt")).size(), 104);
        // The paint brush row got the pinned day's date from addRecord, because the test never set
        // it.
        QCOMPARE(fileLines(life + QStringLiteral("money.txt")).at(3),
                 QStringLiteral("\"A paint brush with a very long name, forty\",\"May 8, 2024\",$10.50,"));
        QCOMPARE(fileLines(life + QStringLiteral("data/BuyItem.txt")), QStringList{"buy tape"});
        QVERIFY(!QFile::exists(docs() + QStringLiteral("Work/money.txt")));
        // Going back reloads the ledger from the file, and the balance comes out the same.
        form.projectList()->setCurrentRow(0);
        QCOMPARE(costs->balanceCaption()->text(), QStringLiteral("Credits: $20.00 Debits: $11.25 Balance: $8.75"));

        // Row 0 is never deleted; the current row moves up.
        costs->grid()->setCurrentCell(0, 0);
        // Deleting with row 0 current leaves the header in place.
        costs->deleteRow();
        QCOMPARE(costs->grid()->item(0, 0)->text(), QStringLiteral("Item name"));
        costs->grid()->setCurrentCell(3, 0);
        costs->deleteRow();
        QCOMPARE(costs->grid()->currentRow(), 2);
        // Deleting row 3 moves the current row up to 2 and leaves 104 - 1 = 103 rows.
        QCOMPARE(costs->grid()->rowCount(), 103);
    }

    void filesPage()
    {
        TForm1& form = startWindow();
        form.topBar()->icon(TopBar::Files)->click();
        FilesPage* files = form.files();
        const QString collect = docs() + QStringLiteral("@Life/collect/");
        // The files page shows the current project's collect folder.
        QCOMPARE(files->root(), collect);
        files->newTextFile();
        QCOMPARE(files->list()->count(), 1);
        files->list()->setCurrentRow(0);

        // A name with ".." is refused with an error; the file keeps its name and nothing is
        // written outside the folder.
        m_dialogs->queueText(QStringLiteral("../escaped.txt"));
        files->renameFocused();
        QCOMPARE(m_dialogs->messages.last().kind, Dialogs::Error);
        QVERIFY(m_dialogs->messages.last().text.contains(QStringLiteral("cannot contain")));
        QVERIFY(QFile::exists(collect + QStringLiteral("New File1.txt")));
        QVERIFY(!QFile::exists(docs() + QStringLiteral("@Life/escaped.txt")));

        // An ordinary new name is accepted.
        m_dialogs->queueText(QStringLiteral("plan.txt"));
        files->renameFocused();
        QCOMPARE(files->focusedName(), QStringLiteral("plan.txt"));

        // Dropped on the window: files are copied, a folder and a vanished file are named.
        const QString outside = QDir::tempPath() + QStringLiteral("/dropped/");
        QDir().mkpath(outside + QStringLiteral("folder"));
        QVERIFY(TextFile::writeLines(outside + QStringLiteral("photo.txt"), {"p"}));
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(outside + QStringLiteral("photo.txt")),
                      QUrl::fromLocalFile(outside + QStringLiteral("folder")),
                      QUrl::fromLocalFile(outside + QStringLiteral("vanished.txt"))});
        // Three URLs are dropped: a file to copy, a folder, and a file that does not exist.
        QDropEvent drop(QPointF(400, 400), Qt::CopyAction, &mime, Qt::LeftButton, {});
        // Delivered to the window's own handler: outside a real drag the application does not route drops.
        static_cast<QObject&>(form).event(&drop);
        // The drop is accepted even though two of the entries are only reported in one message.
        QVERIFY(drop.isAccepted());
        QCOMPARE(fileLines(collect + QStringLiteral("photo.txt")), QStringList{"p"});
        const QString message = m_dialogs->messages.last().text;
        QVERIFY(message.contains(QStringLiteral("Folders are not copied: ") + outside + QStringLiteral("folder")));
        QVERIFY(message.contains(outside + QStringLiteral("vanished.txt")));
        // The list now holds plan.txt and the copied photo.txt.
        QCOMPARE(files->list()->count(), 2);
        keepShot(&form, QStringLiteral("files"));

        m_dialogs->queueAnswer(Dialogs::Yes);
        files->list()->setCurrentRow(0);
        // Deleting is confirmed by the Yes queued before it.
        files->deleteFocused();
        QCOMPARE(files->list()->count(), 1);
        QDir(outside).removeRecursively();
    }

    void backupMenu()
    {
        TForm1& form = startWindow();
        QAction* backup = menuAction(&form, QStringLiteral("Backup Database"));
        QVERIFY(backup && backup->isEnabled());
        // An empty file name stands for a cancelled save dialog, which ends in "Database not
        // saved".
        m_dialogs->queueFileName(QString());
        backup->trigger();
        QCOMPARE(m_dialogs->messages.last().text, QStringLiteral("Database not saved"));

        const QString target = QDir::tempPath() + QStringLiteral("/planner-backup");
        // The chosen name has no extension; the backup adds ".zip" and reports the full path in
        // the status line.
        m_dialogs->queueFileName(target);
        backup->trigger();
        QVERIFY(QFile::exists(target + QStringLiteral(".zip")));
        QCOMPARE(form.findChild<QLabel*>("statusLine")->text(), QStringLiteral("Backup saved: ") + target + ".zip");
        QFile::remove(target + QStringLiteral(".zip"));
    }
};

// A full application main, because these tests build widgets.
QTEST_MAIN(TestPlannerBooks)

#include "tst_planner_books.moc"

/*
 * Tests the Dialogs seam through which modal windows and print dialogs run. ScopedScriptedDialogs
 * answers from queues the test fills and counts what was asked. AnsweredWidgetDialogs keeps the
 * real WidgetDialogs boxes but overrides runModal, so a test function clicks a button instead of
 * the user. The widget tests check that question, confirm and message each build a QMessageBox
 * that reaches runModal, and that the box's result comes back as a Dialogs answer.
 */
#include "platform/Dialogs.h"
#include "platform/ui/WidgetDialogs.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace platform;

namespace {
// The real boxes, each answered by a test instead of the user.
class AnsweredWidgetDialogs : public WidgetDialogs
{
public:
    // Must be set before any box runs; it is called with each QMessageBox that reaches runModal
    // and returns that box's result.
    std::function<int(QMessageBox&)> answer;
    // Box texts, in the order the boxes were run.
    QStringList texts;
    int runModal(QDialog& dialog) override
    {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        // Only message boxes are answered; any other dialog is rejected without being shown.
        if (!box)
            return QDialog::Rejected;
        texts.append(box->text());
        return answer(*box);
    }
};

// Clicks a standard button and returns the box's result as it stands after a real click; -1 when
// the box has no such button.
int click(QMessageBox& box, QMessageBox::StandardButton which)
{
    QAbstractButton* button = box.button(which);
    if (!button)
        return -1;
    button->click(); // as the user's click: the box records it and closes
    return box.result();
}
} // namespace

// The seam every modal window and print dialog goes through.
class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void scriptedModalRunsTheQueuedHandlers()
    {
        ScopedScriptedDialogs dialogs;
        QDialog first;
        QDialog second;
        QStringList seen;
        // Handlers are used in queue order, one per runModal call, and each may fill in the
        // dialog's widgets before answering.
        dialogs.queueModal([&](QDialog& d) {
            seen.append(d.objectName());
            // Finds the line edit by its object name, which is set below before the dialog runs.
            d.findChild<QLineEdit*>("name")->setText("typed");
            return int(QDialog::Accepted);
        });
        dialogs.queueModal([&](QDialog& d) {
            seen.append(d.objectName());
            return int(QDialog::Rejected);
        });
        first.setObjectName("first");
        second.setObjectName("second");
        auto* name = new QLineEdit(&first);
        name->setObjectName("name");

        // The handler's text reaches the widget, so the handler was given the very dialog passed
        // in.
        QCOMPARE(Dialogs::instance().runModal(first), int(QDialog::Accepted));
        QCOMPARE(name->text(), QString("typed"));
        QCOMPARE(Dialogs::instance().runModal(second), int(QDialog::Rejected));
        QCOMPARE(seen, QStringList({"first", "second"}));
        // Nothing queued: rejected, never shown, still counted.
        QCOMPARE(Dialogs::instance().runModal(first), int(QDialog::Rejected));
        QVERIFY(!first.isVisible());
        QCOMPARE(dialogs.modalsShown, 3);
    }

    void scriptedPrinterAnswersInOrderThenCancels()
    {
        ScopedScriptedDialogs dialogs;
        QPrinter printer;
        // Two answers are queued; the third call finds the queue empty and cancels.
        dialogs.queuePrinter(true);
        dialogs.queuePrinter(false);
        QVERIFY(Dialogs::instance().choosePrinter(printer));
        QVERIFY(!Dialogs::instance().choosePrinter(printer));
        QVERIFY(!Dialogs::instance().choosePrinter(printer));
        // Every call is counted, and choosing a printer does not count as a modal window.
        QCOMPARE(dialogs.printersAsked, 3);
        QCOMPARE(dialogs.modalsShown, 0);
    }

    // Qt would quietly turn the printer into a PDF writer; the print dialog says so instead,
    // unless a file to print into was set on purpose.
    void widgetPrintDialogSaysWhenNoPrinterIsInstalled()
    {
        // The check is only meaningful on a machine with no printers, so elsewhere the test is
        // skipped.
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("a printer is installed here");
        AnsweredWidgetDialogs dialogs;
        // The warning box is dismissed with OK, and choosePrinter must still return false.
        dialogs.answer = [](QMessageBox& box) { return click(box, QMessageBox::Ok); };
        QPrinter printer(QPrinter::HighResolution);
        QVERIFY(!dialogs.choosePrinter(printer));
        QCOMPARE(dialogs.texts.size(), 1);
        QVERIFY(dialogs.texts.first().startsWith("No printer is installed."));
    }

    void headlessDefaultRejectsModalWindows()
    {
        QDialog dialog;
        QPrinter printer;
        // Without a ScopedScriptedDialogs in scope, the default instance rejects the modal and
        // refuses the printer.
        QCOMPARE(Dialogs::instance().runModal(dialog), int(QDialog::Rejected));
        QVERIFY(!Dialogs::instance().choosePrinter(printer));
    }

    // The real message boxes go through runModal too, so a test can answer or look at them.
    void widgetBoxesGoThroughRunModal_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("withCancel");
        QTest::addColumn<int>("answer");
        // clang-format off
        QTest::newRow("yes")              << int(QMessageBox::Yes)    << false << int(Dialogs::Yes);
        QTest::newRow("no")               << int(QMessageBox::No)     << false << int(Dialogs::No);
        QTest::newRow("cancel")           << int(QMessageBox::Cancel) << true  << int(Dialogs::Cancel);
        // The last row clicks Cancel on a box without a Cancel button; click finds no button and
        // returns -1, and question still answers No.
        QTest::newRow("closed, no cancel")<< int(QMessageBox::Cancel) << false << int(Dialogs::No);
        // clang-format on
    }
    void widgetBoxesGoThroughRunModal()
    {
        QFETCH(int, button);
        QFETCH(bool, withCancel);
        QFETCH(int, answer);
        AnsweredWidgetDialogs dialogs;
        dialogs.answer = [button](QMessageBox& box) { return click(box, QMessageBox::StandardButton(button)); };
        // question must run exactly one box, whose text is the prompt.
        QCOMPARE(int(dialogs.question("Title", "Keep it?", withCancel)), answer);
        QCOMPARE(dialogs.texts, QStringList{"Keep it?"});
    }

    void widgetConfirmAndMessages()
    {
        AnsweredWidgetDialogs dialogs;
        QList<QMessageBox::StandardButton> defaults;
        // Records each box's default button, then clicks it, or OK when there is none.
        dialogs.answer = [&defaults](QMessageBox& box) {
            defaults.append(box.defaultButton() ? box.standardButton(box.defaultButton()) : QMessageBox::NoButton);
            return click(box, box.defaultButton() ? box.standardButton(box.defaultButton()) : QMessageBox::Ok);
        };
        // A warning before something that cannot be undone defaults to Cancel.
        QCOMPARE(dialogs.confirm("Delete", "Delete it?"), Dialogs::Cancel);
        QCOMPARE(defaults.first(), QMessageBox::Cancel);
        // Only its text is checked: it must come after the confirm box's text.
        dialogs.message(Dialogs::Error, "Oops", "It failed");
        QCOMPARE(dialogs.texts, QStringList({"Delete it?", "It failed"}));
    }
};

QTEST_MAIN(TestDialogs)

#include "tst_dialogs.moc"

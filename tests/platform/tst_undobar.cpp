#include "platform/ui/UndoBar.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace platform;

// The offer to take a deletion back: what ends it, and how a keyboard reaches it.
class TestUndoBar : public QObject
{
    Q_OBJECT

    struct Window
    {
        QWidget window;
        QLineEdit* field = new QLineEdit(&window);
        UndoBar* bar = new UndoBar(&window);
        QStringList done; // what the offers did, in order
        Window()
        {
            auto* column = new QVBoxLayout(&window);
            column->addWidget(field);
            column->addWidget(bar);
        }
        void offer(const QString& name)
        {
            bar->offer(
                "Deleted " + name + ".", [this, name] { return done.append("undo " + name), true; },
                [this, name] { done.append("final " + name); });
        }
    };

private slots:
    void theOfferRunsOut()
    {
        Window w;
        w.bar->setOfferTime(50);
        w.offer("Work");
        QVERIFY(w.bar->isPending());
        QTRY_VERIFY(!w.bar->isPending());
        QCOMPARE(w.done, QStringList{"final Work"});
        QVERIFY(w.bar->isHidden());
    }

    void aNewOfferMakesTheLastOneFinal()
    {
        Window w;
        w.offer("Work");
        w.offer("Fun");
        QCOMPARE(w.done, QStringList{"final Work"});
        QCOMPARE(w.bar->text(), QString("Deleted Fun."));
        w.bar->undoButton()->click();
        QCOMPARE(w.done, QStringList({"final Work", "undo Fun"}));
        // Nothing is left to settle.
        w.bar->settle();
        QCOMPARE(w.done.size(), 2);
    }

    void altUUndoesAndCtrlZStaysWithTheText()
    {
        Window w;
        w.window.show();
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.field->setFocus();
        QTest::keyClicks(w.field, "abc");
        w.offer("Work");
        // The field's own undo takes the typing back; the deletion stays on offer.
        QTest::keyClick(w.field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.field->text(), QString());
        QVERIFY(w.bar->isPending());
        // A mnemonic presses its button the way a click looks: a moment later.
        QTest::keyClick(w.field, Qt::Key_U, Qt::AltModifier);
        QTRY_COMPARE(w.done, QStringList{"undo Work"});
    }

    void theOfferWaitsWhileTheKeyboardIsOnIt()
    {
        Window w;
        w.window.show();
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.bar->setOfferTime(50);
        w.offer("Work");
        w.bar->undoButton()->setFocus();
        QTest::qWait(200);
        QVERIFY(w.bar->isPending());
        w.field->setFocus();
        QTRY_COMPARE(w.done, QStringList{"final Work"});
    }
};

QTEST_MAIN(TestUndoBar)
#include "tst_undobar.moc"

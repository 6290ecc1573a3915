#pragma once

#include <QFrame>
#include <QTimer>

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

namespace platform {

// "Deleted 'Work'.  Undo": a bar in a window that offers, for a few seconds, to take back a
// deletion that was done without asking first. One offer at a time: a new one, the time
// running out, the dismiss button and settle() all make the pending deletion final. The
// offer waits while the pointer is over the bar or the keyboard focus is in it, and "Undo"
// is reached with Alt+U or Tab (never Ctrl+Z, which stays with the text fields).
class UndoBar : public QFrame
{
    Q_OBJECT

public:
    static constexpr int OfferMs = 8000;

    explicit UndoBar(QWidget* parent = nullptr);
    ~UndoBar() override;

    // undo puts the deleted thing back; when it could not, it says why, keeps or lets go of
    // what is held, and returns false. finish makes the deletion final.
    void offer(const QString& text, std::function<bool()> undo, std::function<void()> finish);
    bool isPending() const { return bool(m_finish); }
    QString text() const;
    // Ends a pending offer now, the deletion final: before the data it concerns moves away
    // or the program closes.
    void settle();
    // What the Undo button does.
    void undo();
    void setOfferTime(int ms) { m_timer.setInterval(ms); }
    QPushButton* undoButton() const { return m_undo; }

signals:
    void offerEnded(bool undone);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void end(bool undone);
    void holdOffer(bool hold);

    QLabel* m_text;
    QPushButton* m_undo;
    QToolButton* m_dismiss;
    QTimer m_timer;
    std::function<bool()> m_undoAction;
    std::function<void()> m_finish;
};

} // namespace platform

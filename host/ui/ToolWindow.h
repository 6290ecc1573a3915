#pragma once

#include <QDialog>
#include <QList>

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTimer;
class QVBoxLayout;

namespace tidewell {

// The frame the Tools windows share: the topics on the left ("Department"), a header with the
// shown topic ("lblParam"), one page per topic and a bottom bar that ends in "Close". The first
// topic is chosen a moment after the window shows, as if the user had clicked it.
class ToolWindow : public QDialog
{
    Q_OBJECT

public:
    // Shows the page of the selected topic and names it in the header.
    void DepartmentClick();

protected:
    // style: the window's own additions to the shared look.
    ToolWindow(const QString& objectName, const QString& title, const QString& header, const QString& style,
               QWidget* parent);
    // The header's text for a topic.
    virtual QString paramText(const QString& caption) const = 0;

    // The right-hand column below the header, where the window puts its pages.
    QVBoxLayout* body() const { return m_body; }
    QStackedWidget* pages() const { return m_pages; }
    // Adds a topic and its page; the page must have m_pages (pages()) as its parent.
    void addPage(QWidget* page, const QString& caption);
    // Puts the bottom bar (buttons, then "Close") under the body and starts the timer that
    // chooses the first topic after startDelayMs.
    void finish(const QList<QPushButton*>& buttons, int startDelayMs);

    QListWidget* Department;
    QLabel* lblParam;
    QTimer* m_startTimer;

private:
    QVBoxLayout* m_body;
    QStackedWidget* m_pages;
};

} // namespace tidewell

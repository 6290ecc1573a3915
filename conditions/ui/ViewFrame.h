#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace conditions {

// The common look of the plug-in's views: a header band with the page icon, the page
// title and the tank, and a body below it.
class ViewFrame : public QWidget
{
    Q_OBJECT

public:
    ViewFrame(const QString& objectName, const QString& title, const QString& iconFile, QWidget* parent);

    void setTank(const QString& tank);
    const QString& tank() const { return m_tank; }

    // A push button in the views' style; primary ones carry the accent colour.
    static QPushButton* button(const QString& text, const QString& name, QWidget* parent, bool primary = false);

protected:
    QVBoxLayout* body() const { return m_body; }
    // content in a frameless scroll area: below content's smallest size the view scrolls
    // instead of squeezing (and cutting) what it shows.
    QWidget* scrolling(QWidget* content);
    // A centred card saying what is (not yet) there.
    QWidget* makeEmptyState(const QString& iconFile, const QString& heading, const QString& text);

private:
    QString m_title;
    QString m_tank;
    QLabel* m_heading = nullptr;
    QVBoxLayout* m_body = nullptr;
};

} // namespace conditions

/*
 * Declares the top band widget. Accessors hand out its date controls and icon buttons so they can
 * be wired elsewhere. The setters change the caption, category and heading texts and lay the bar
 * out again. iconClicked reports a page icon by its Icon value.
 */
#pragma once

#include <QWidget>

class QDateEdit;
class QLabel;
class QToolButton;

namespace dayloom {

// The band across the top: the date panel, the page icons with their captions,
// the category label and the heading.
class TopBar : public QWidget
{
    Q_OBJECT

public:
    enum Icon
    {
        ToDo,
        Schedule,
        Costs,
        TimeTrack,
        Notes,
        Files,
        // Not an icon: it counts the values before it, and it sizes m_icons and the loops over it.
        IconCount
    };

    explicit TopBar(QWidget* parent = nullptr);

    QWidget* datePanel() const { return m_datePanel; }
    QDateEdit* datePicker() const { return m_date; }
    QToolButton* previous() const { return m_previous; }
    QToolButton* next() const { return m_next; }
    QToolButton* icon(Icon which) const { return m_icons[which]; }
    void setCaption(Icon which, const QString& caption);
    void setCategory(const QString& category);
    void setHeading(const QString& heading);
    QString heading() const;

signals:
    void iconClicked(int which);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();

    QWidget* m_datePanel;
    QDateEdit* m_date;
    QToolButton* m_previous;
    QToolButton* m_next;
    QToolButton* m_icons[IconCount];
    QLabel* m_category;
    QLabel* m_heading;
};

} // namespace dayloom

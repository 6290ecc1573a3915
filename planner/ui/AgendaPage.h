#pragma once

#include "planner/core/Agenda.h"
#include "planner/ui/TPagePrinter.h"

#include <QWidget>

class QLabel;
class QSlider;
class QSplitter;
class QToolButton;
class QPushButton;

namespace dayloom {

class DayPageHost;
class ItemEdit;

// The agenda ("Overview"): completed, upcoming and past-due items of the selected entry's
// calendar folder over a window of weeks set by the slider. A click in a list's gutter
// checks or unchecks the item in its day file.
class AgendaPage : public QWidget
{
    Q_OBJECT

public:
    AgendaPage(DayPageHost* host, QWidget* parent = nullptr);

    // The entry whose day files are shown (trimmed); the title reads entry + " Overview".
    void setProject(const QString& entry, const QString& calendarFolder);
    void refresh();
    void setSliderPosition(int position);
    int days() const;

    // Commands (gutter, buttons, menus and tests)
    void toggleLine(Agenda::List list, int line);
    void checkAll();
    void deleteAll();
    void printList(Agenda::List list, TPagePrinter::Target target = TPagePrinter::Target::Printer);
    void emailList(Agenda::List list);

    const Agenda::Lists& lists() const { return m_lists; }
    ItemEdit* edit(Agenda::List list) const;
    QString listTitle(Agenda::List list) const;

private:
    QWidget* buildColumn(Agenda::List list);
    void afterWrites(const QList<Agenda::Write>& writes);

    DayPageHost* m_host;
    QString m_entry;
    QString m_folder;
    Agenda::Lists m_lists;
    QLabel* m_title;
    QSlider* m_slider;
    QLabel* m_days;
    QSplitter* m_columns;
    ItemEdit* m_edits[3] = {};
    QLabel* m_titles[3] = {};
    QPushButton* m_checkAll = nullptr;
    QPushButton* m_deleteAll = nullptr;
};

} // namespace dayloom

#pragma once

#include "planner/core/DayDocument.h"
#include "platform/ui/PrintTarget.h"

#include <QFrame>
#include <QTimer>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QToolButton;
class QWidget;

namespace dayloom {

class DayPageHost;
class ItemEdit;

// One day page: header with the date, a list of to-do items with check boxes, a toolbar
// shown while the page has focus, and the roll-up pane of the other projects below.
class TMyEdit : public QFrame
{
    Q_OBJECT

public:
    TMyEdit(DayPageHost* host, int tag, QWidget* parent = nullptr);
    static constexpr int MinimumWidth = 60;

    int tag() const { return m_doc.tag(); }
    const DayDocument& document() const { return m_doc; }
    ItemEdit* memo1() const { return m_memo1; }
    ItemEdit* memo2() const { return m_memo2; }
    QString projectName() const { return m_project; }

    void setFolder(const QString& folder) { m_doc.setFolder(folder); }
    // Writes the list when it changed; false when that failed, with a message unless
    // tellUser is off (the failure is logged either way).
    bool saveIfDirty(bool tellUser = true);
    // A changed list is written this long after the last keystroke.
    static constexpr int AutosaveDelayMs = 1000;
    bool isAutosavePending() const { return m_autosave.isActive(); }
    // Shows another day; with saveBeforeSwitch a changed list is written first and a
    // failed write keeps the page where it is.
    bool redate(const QDate& day, bool saveBeforeSwitch);
    void reload();
    void rebuildRollUp();
    void applySettings();
    void setToolbarVisible(bool visible);
    void setRollUpExpanded(bool expanded);

    // Commands (toolbar, menus and tests)
    void toggleLine(int line);
    void checkAll();
    void sortItems();
    void clearItems(bool ask);
    void toggleNumbers();
    void pullUnchecked(int days);
    void pullFromNextDay();
    void addTimeLines(int slotsPerDay);
    void cycleRollUp();
    void toggleRollUpLine(int line);
    void startTimer();
    void pauseTimer();
    void stopTimer();
    void openItem(int line);
    void newItem();
    enum class PrintWhat
    {
        Category, // the day's items
        Group,    // the items and the roll-up pane
        Day,      // the day text of all projects
    };
    // What a print or a text message carries, wrapped for a card.
    QString printText(PrintWhat what) const;
    void print(PrintWhat what, platform::PrintTarget::Kind target = platform::PrintTarget::Printer);
    void sendTextMessage();
    QString longDate() const;

    QAction* checkAllAction() const { return m_checkAllAction; }
    QAction* sendAction() const { return m_sendAction; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildToolbar();
    QMenu* buildMenu();
    void replaceAll(const QStringList& lines);
    void updateCaptions();
    // Long or short captions and the "+" by what the page's width holds.
    void fitCaptions(bool longNames);
    void applyDayColours();
    void tick();
    void finishPull(const QString& logTag, const QList<QPair<QString, bool>>& writes);
    // The line a new item's dialog added to the page, and the name it holds.
    struct NewLine
    {
        int line = -1;
        QString text;
    };
    // Adds the name as the last line, or puts it in place of the line added before; a
    // blank name takes that line away again.
    void keepNewLine(NewLine& added, const QString& name);
    void autosave();

    DayPageHost* m_host;
    DayDocument m_doc;
    QString m_project;
    QWidget* m_header;
    QLabel* m_dayNumber;
    QLabel* m_weekday;
    QLabel* m_monthYear;
    QLabel* m_timerCaption;
    QToolButton* m_plus;
    QPushButton* m_showAll;
    QWidget* m_toolbar;
    QSplitter* m_splitter;
    QWidget* m_rollUp;
    ItemEdit* m_memo1;
    ItemEdit* m_memo2;
    QAction* m_sendAction = nullptr;
    QMenu* m_menu;
    QAction* m_checkAllAction;
    QAction* m_timeLineActions[3];
    QTimer m_timer;
    QTimer m_autosave;
    int m_seconds = 0;
    bool m_paused = false;
    int m_rollUpState = 0; // 0 collapsed, 1 part, 2 most
    bool m_allChecked = false;
};

} // namespace dayloom

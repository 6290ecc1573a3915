#pragma once

#include "planner/core/TimeTracker.h"
#include "planner/core/TrackerTimer.h"

#include <QDate>
#include <QTimer>
#include <QWidget>

#include <array>

class QBarSet;
class QChartView;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QValueAxis;

namespace dayloom {
class TimeGridView;

// The "Time Track" page: the grid of 33 days of half-hour slots with its captions, the
// day's notes, the span total, the timer that marks the current slot, and the chart of
// hours per weekday. What a click or a tick means is decided by TimeTracker.
class TfrmTimeTrack : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmTimeTrack(PlannerLog& log, QWidget* parent = nullptr);

    // Saves what is unsaved, then shows the project's data folder at the date. False when
    // something could not be saved: the page stays as it was and says so.
    bool LoadTracker(const QString& dataFolder, const QDate& date);
    // Writes changed tables and the note. tellUser off: the failure goes to the page only.
    bool saveAll(bool tellUser = true);
    void setHeading(const QString& heading);

    void startTimer();
    void pauseTimer();
    void stopTimer();
    // The "Start Timer" button: stops a running timer, starts a stopped one.
    void toggleTimer();
    // One second of the timer; the window's timer calls it, tests call it directly.
    void tick();

    void showChart();
    void showGraph();
    void clickSlot(int column, int slot);

    TimeTracker& tracker() { return m_tracker; }
    const TrackerTimer& timer() const { return m_timer; }
    TimeGridView* grid() const { return m_grid; }
    QStackedWidget* pages() const { return m_pages; }
    QChartView* chartView() const { return m_chartView; }
    std::array<double, 7> chartValues() const;

signals:
    // The day last clicked, for the main window's date picker.
    void dayPicked(const QDate& day);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildGridPage();
    QWidget* buildChartPage();
    QWidget* buildDayPanel();
    void refresh();
    void updateCaptions(const QDate& day);
    void updateSpan();
    void updateChart();
    void showNote();
    void report(const foundation::SaveResult& result, bool tellUser);

    TimeTracker m_tracker;
    TrackerTimer m_timer;
    QTimer m_ticker;
    QLabel* m_heading;
    QLabel* m_dateCaption;
    QPushButton* m_chartButton;
    QPushButton* m_graphButton;
    QStackedWidget* m_pages;
    TimeGridView* m_grid;
    QLabel* m_hint;
    QPushButton* m_timerButton;
    QLabel* m_runningTime;
    QLabel* m_longDate;
    QLabel* m_dayTotalCaption;
    QLabel* m_dayHours;
    QLabel* m_average;
    QLabel* m_noteCaption;
    QPlainTextEdit* m_note;
    QDateEdit* m_from;
    QDateEdit* m_to;
    QLineEdit* m_spanTotal;
    QLabel* m_problem;
    QLabel* m_range;
    QChartView* m_chartView;
    std::array<QBarSet*, 7> m_bars{};
    QValueAxis* m_hoursAxis = nullptr;
};
} // namespace dayloom

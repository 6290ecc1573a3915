/*
 * The Time Track page: a stacked pair of pages, one with the slot grid and the day panel, one with
 * a weekday bar chart, all drawn from the TimeTracker member. Grid clicks, timer ticks and note
 * edits go to the tracker first; then refresh() rewrites the day captions, the span total, the
 * chart and the grid from it. Save failures from the tracker go through report(), which always
 * shows the message in the red label and opens a dialog only when asked. The tracker needs
 * LoadTracker() before its figures mean anything, and the timer needs startTimer() before tick()
 * does anything.
 */
#include "planner/ui/TfrmTimeTrack.h"

#include "foundation/Clock.h"
#include "foundation/DateFormat.h"
#include "foundation/FloatFormat.h"
#include "planner/core/TimeSlots.h"
#include "planner/ui/TimeGridView.h"
#include "platform/Dialogs.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>

using namespace foundation;
using namespace platform;

namespace dayloom {
namespace {
// Hint shown under the grid after a load, replaced by the clicked slot's time range on each click.
const QString FirstHint = QStringLiteral("Click on a cell to log time, or start the timer");

// Hours as text with one decimal, through FloatFormat's locale formatting with the "0.0" pattern.
QString hours(double value)
{
    return FloatFormat::formatLocale(QStringLiteral("0.0"), value);
}

// Makes an empty label with an object name, for lookup in tests and styling; bold copies the
// label's font, sets bold and applies it back.
QLabel* caption(const QString& name, QWidget* parent, bool bold = false)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}
} // namespace

// Builds the top row and both pages; the ticker is only given its interval and slot here, and runs
// once startTimer() starts it.
TfrmTimeTrack::TfrmTimeTrack(PlannerLog& log, QWidget* parent) : QWidget(parent), m_tracker(log)
{
    setObjectName(QStringLiteral("frmTimeTrack"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    auto* top = new QHBoxLayout;
    m_heading = caption(QStringLiteral("timeHeading"), this, true);
    m_dateCaption = caption(QStringLiteral("dateCaption"), this);
    m_chartButton = new QPushButton(tr("Chart"), this);
    m_chartButton->setObjectName(QStringLiteral("chartButton"));
    m_graphButton = new QPushButton(tr("Graph"), this);
    m_graphButton->setObjectName(QStringLiteral("graphButton"));
    // Both buttons are checkable but not in a group, so showChart() and showGraph() set both
    // checked states by hand; "Chart" starts checked because page 0 is shown first.
    for (QPushButton* b : {m_chartButton, m_graphButton})
        b->setCheckable(true);
    m_chartButton->setChecked(true);
    connect(m_chartButton, &QPushButton::clicked, this, &TfrmTimeTrack::showChart);
    connect(m_graphButton, &QPushButton::clicked, this, &TfrmTimeTrack::showGraph);
    top->addWidget(m_heading);
    top->addSpacing(16);
    top->addWidget(m_dateCaption);
    top->addStretch(1);
    top->addWidget(m_chartButton);
    top->addWidget(m_graphButton);
    layout->addLayout(top);

    // Page 0 is the grid page and page 1 the chart page; showChart() and showGraph() switch by
    // these indexes.
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("timePages"));
    m_pages->addWidget(buildGridPage());
    m_pages->addWidget(buildChartPage());
    layout->addWidget(m_pages, 1);

    // One timeout per 1000 ms, each calling tick(), which is what makes the running caption count
    // in seconds.
    m_ticker.setInterval(1000);
    connect(&m_ticker, &QTimer::timeout, this, &TfrmTimeTrack::tick);
}

QWidget* TfrmTimeTrack::buildGridPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    m_grid = new TimeGridView(m_tracker, page);
    connect(m_grid, &TimeGridView::slotClicked, this, &TfrmTimeTrack::clickSlot);
    // The problem label stays hidden until report() fills and shows it; a successful load or click
    // hides it again.
    m_hint = caption(QStringLiteral("gridHint"), page);
    m_hint->setText(FirstHint);
    m_problem = caption(QStringLiteral("trackProblem"), page);
    m_problem->setStyleSheet(QStringLiteral("color: #b00000"));
    m_problem->setWordWrap(true);
    m_problem->hide();
    layout->addWidget(m_grid);
    layout->addWidget(m_hint);
    layout->addWidget(m_problem);
    layout->addWidget(buildDayPanel(), 1);
    return page;
}

// Below the grid: the timer and the selected day's figures, its note, and the span total.
QWidget* TfrmTimeTrack::buildDayPanel()
{
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 6, 0, 0);
    row->setSpacing(18);

    auto* day = new QVBoxLayout;
    auto* timerRow = new QHBoxLayout;
    m_timerButton = new QPushButton(tr("Start Timer"), panel);
    m_timerButton->setObjectName(QStringLiteral("timerButton"));
    connect(m_timerButton, &QPushButton::clicked, this, &TfrmTimeTrack::toggleTimer);
    m_runningTime = caption(QStringLiteral("runningTime"), panel);
    m_runningTime->hide();
    timerRow->addWidget(m_timerButton);
    timerRow->addWidget(m_runningTime, 1);
    day->addLayout(timerRow);
    m_longDate = caption(QStringLiteral("longDate"), panel, true);
    m_dayTotalCaption = caption(QStringLiteral("dayTotalCaption"), panel);
    m_dayHours = caption(QStringLiteral("dayHours"), panel, true);
    m_average = caption(QStringLiteral("average"), panel);
    day->addWidget(m_longDate);
    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(m_dayTotalCaption);
    totalRow->addWidget(m_dayHours, 1);
    day->addLayout(totalRow);
    day->addWidget(m_average);
    day->addStretch(1);
    auto* dayBox = new QWidget(panel);
    dayBox->setMinimumWidth(280);
    dayBox->setLayout(day);
    day->setContentsMargins(0, 0, 0, 0);
    row->addWidget(dayBox);

    auto* notes = new QVBoxLayout;
    auto* notesTitle = caption(QStringLiteral("notesTitle"), panel, true);
    notesTitle->setText(tr("Activity Notes"));
    notes->addWidget(notesTitle);
    m_noteCaption = caption(QStringLiteral("noteCaption"), panel);
    notes->addWidget(m_noteCaption);
    m_note = new QPlainTextEdit(panel);
    m_note->setObjectName(QStringLiteral("activityNotes"));
    m_note->setMinimumHeight(60);
    m_note->installEventFilter(this);
    // Each edit goes straight to the tracker's note text; it is written out on focus loss
    // (eventFilter) or by saveAll().
    connect(m_note, &QPlainTextEdit::textChanged, this, [this] { m_tracker.setNoteText(m_note->toPlainText()); });
    notes->addWidget(m_note, 1);
    row->addLayout(notes, 1);

    auto* span = new QFormLayout;
    m_from = new QDateEdit(panel);
    m_from->setObjectName(QStringLiteral("spanFrom"));
    m_to = new QDateEdit(panel);
    m_to->setObjectName(QStringLiteral("spanTo"));
    m_spanTotal = new QLineEdit(panel);
    m_spanTotal->setObjectName(QStringLiteral("spanTotal"));
    m_spanTotal->setReadOnly(true);
    // The span defaults to the last 30 days up to today; the dates are set before dateChanged is
    // connected, so no span total is computed before a tracker is loaded.
    m_from->setDate(Clock::today().addDays(-30));
    m_to->setDate(Clock::today());
    for (QDateEdit* d : {m_from, m_to}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("MMM d, yyyy"));
        connect(d, &QDateEdit::dateChanged, this, &TfrmTimeTrack::updateSpan);
    }
    span->addRow(tr("From"), m_from);
    span->addRow(tr("To"), m_to);
    span->addRow(tr("Time Total ="), m_spanTotal);
    auto* spanBox = new QVBoxLayout;
    spanBox->addLayout(span);
    spanBox->addStretch(1);
    row->addLayout(spanBox);
    return panel;
}

QWidget* TfrmTimeTrack::buildChartPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    m_range = caption(QStringLiteral("chartRange"), page, true);
    layout->addWidget(m_range);
    auto* chart = new QChart;
    chart->setTitle(tr("Average hours per weekday"));
    chart->legend()->hide();
    // A stacked series of seven sets, each holding seven values that are zero except at its own
    // weekday index, so every column shows only one set's value.
    auto* series = new QStackedBarSeries(chart);
    // Each weekday is a set of its own, so that each bar has its own colour.
    const QColor colours[7] = {QColor(0x2e, 0x86, 0xc1), QColor(0x17, 0xa5, 0x89), QColor(0xf3, 0x9c, 0x12),
                               QColor(0xc0, 0x39, 0x2b), QColor(0x8e, 0x44, 0xad), QColor(0x27, 0xae, 0x60),
                               QColor(0xd3, 0x54, 0x00)};
    QStringList days;
    for (int w = 1; w <= 7; ++w)
        days.append(DateFormat::shortDayName(w, DateFormat::Names::English));
    for (int w = 0; w < 7; ++w) {
        auto* set = new QBarSet(days.at(w));
        set->setColor(colours[w]);
        set->setBorderColor(colours[w].darker(120));
        // Seven zeros per set make indexes 0..6 exist, so updateChart() can replace() and
        // chartValues() can at() without appending.
        for (int i = 0; i < 7; ++i)
            set->append(0);
        series->append(set);
        m_bars[w] = set;
    }
    series->setBarWidth(0.6);
    chart->addSeries(series);
    auto* axisX = new QBarCategoryAxis(chart);
    axisX->append(days);
    chart->addAxis(axisX, Qt::AlignBottom);
    series->attachAxis(axisX);
    m_hoursAxis = new QValueAxis(chart);
    m_hoursAxis->setTitleText(tr("hours"));
    m_hoursAxis->setLabelFormat(QStringLiteral("%.1f"));
    // Placeholder range until updateChart() sets it from the averages.
    m_hoursAxis->setRange(0, 1);
    chart->addAxis(m_hoursAxis, Qt::AlignLeft);
    series->attachAxis(m_hoursAxis);
    m_chartView = new QChartView(chart, page);
    m_chartView->setObjectName(QStringLiteral("weekdayChart"));
    m_chartView->setRenderHint(QPainter::Antialiasing);
    layout->addWidget(m_chartView, 1);
    return page;
}

bool TfrmTimeTrack::LoadTracker(const QString& dataFolder, const QDate& date)
{
    // On failure the dialog is always shown and the function returns before any caption, hint or
    // count is touched, so the page keeps the earlier day's state.
    const SaveResult saved = m_tracker.load(dataFolder, date);
    if (!saved) {
        report(saved, true);
        return false;
    }
    m_problem->hide();
    m_hint->setText(FirstHint);
    m_grid->setToolTip(QString());
    m_dateCaption->setText(DateFormat::format(QStringLiteral("mmmm d, yyyy"), date));
    // The count starts again; a running timer keeps running.
    m_timer.resetCount();
    m_runningTime->setText(m_timer.caption());
    showNote();
    refresh();
    return true;
}

bool TfrmTimeTrack::saveAll(bool tellUser)
{
    const SaveResult saved = m_tracker.saveAll();
    // A failure is always shown on the page; tellUser only decides whether a dialog also appears.
    if (!saved)
        report(saved, tellUser);
    return saved.ok();
}

void TfrmTimeTrack::setHeading(const QString& heading)
{
    m_heading->setText(heading);
}

void TfrmTimeTrack::report(const SaveResult& result, bool tellUser)
{
    m_problem->setText(result.message());
    m_problem->show();
    if (tellUser)
        Dialogs::instance().error(result.message());
}

// Order matters only in that all four read the tracker's current state; each is safe to call when
// no day is selected, as the first three return early or compute from the dates they are given.
void TfrmTimeTrack::refresh()
{
    updateCaptions(m_tracker.selectedDay());
    updateSpan();
    updateChart();
    m_grid->update();
}

void TfrmTimeTrack::updateCaptions(const QDate& day)
{
    // With no selected day the old captions stay as they were.
    if (!day.isValid())
        return;
    const QString shortDate = DateFormat::format(QStringLiteral("mmm d, yyyy"), day);
    m_dayTotalCaption->setText(shortDate + QStringLiteral(" Time Total: "));
    m_average->setText(QStringLiteral("30 day average : ") + hours(m_tracker.thirtyDayAverage(day)) +
                       QStringLiteral(" hours/day"));
    m_longDate->setText(DateFormat::format(QStringLiteral("dddddd"), day));
    m_dayHours->setText(hours(m_tracker.dayHours(day)) + QStringLiteral(" hours"));
}

void TfrmTimeTrack::showNote()
{
    // Blocks textChanged while loading the note, so the lambda does not write the loaded text back
    // into the tracker as if it were an edit.
    const QSignalBlocker block(m_note);
    m_note->setPlainText(m_tracker.noteText());
    const QDate day = m_tracker.noteDay();
    m_noteCaption->setText(
        day.isValid() ? DateFormat::format(QStringLiteral("mmm d, yyyy"), day) + QStringLiteral(" Note") : QString());
}

void TfrmTimeTrack::updateSpan()
{
    m_spanTotal->setText(hours(m_tracker.spanTotal(m_from->date(), m_to->date())) + QStringLiteral(" hours"));
}

// Reads back the diagonal: set w's value at index w, the only value updateChart() changes.
std::array<double, 7> TfrmTimeTrack::chartValues() const
{
    std::array<double, 7> values{};
    for (int w = 0; w < 7; ++w)
        values[w] = m_bars[w]->at(w);
    return values;
}

void TfrmTimeTrack::updateChart()
{
    const QDate day = m_tracker.selectedDay();
    if (!day.isValid())
        return;
    // The range label spans the 30 days before the selected day up to it, e.g. selected Mar 31
    // gives "Mar 1 - Mar 31".
    m_range->setText(DateFormat::format(QStringLiteral("mmm d"), day.addDays(-30)) + QStringLiteral(" - ") +
                     DateFormat::format(QStringLiteral("mmm d"), day));
    const std::array<double, 7> averages = m_tracker.weekdayAverages(day);
    // The axis top starts at 1 so an empty month still has a visible range, then is raised to the
    // largest average and rounded up.
    double top = 1;
    for (int w = 0; w < 7; ++w) {
        m_bars[w]->replace(w, averages[w]);
        top = std::max(top, averages[w]);
    }
    top = std::ceil(top);
    m_hoursAxis->setRange(0, top);
    m_hoursAxis->setTickType(QValueAxis::TicksDynamic);
    m_hoursAxis->setTickAnchor(0);
    // Example: a largest average of 4.3 gives top 5 and ticks every 1 hour; 2.2 gives top 3 and
    // ticks every 0.5; 13.1 gives top 14 and ticks every 2.
    m_hoursAxis->setTickInterval(top <= 3 ? 0.5 : top <= 12 ? 1 : 2);
}

void TfrmTimeTrack::clickSlot(int column, int slot)
{
    // The click result is kept until after the page is redrawn, so the page reflects the tracker
    // even when saving failed.
    const SaveResult result = m_tracker.click(column, slot);
    const QDate day = m_tracker.selectedDay();
    emit dayPicked(day);
    // The hint names the slot's start and end, taken as the captions of this slot and the next
    // one.
    const QString hint = TimeSlots::caption(slot) + QStringLiteral(" - ") + TimeSlots::caption(slot + 1);
    m_hint->setText(hint);
    m_grid->setToolTip(hint);
    showNote();
    refresh();
    if (result)
        m_problem->hide();
    else
        report(result, true);
}

void TfrmTimeTrack::startTimer()
{
    m_timer.start();
    m_ticker.start();
    m_timerButton->setText(tr("Stop timer"));
    m_timerButton->setStyleSheet(QStringLiteral("color: red"));
    m_runningTime->setText(m_timer.caption());
    m_runningTime->show();
}

void TfrmTimeTrack::pauseTimer()
{
    m_timer.pause();
    // After pause the ticker follows whatever the timer now reports, so calling this can stop or
    // restart the one-second updates.
    if (m_timer.isTicking())
        m_ticker.start();
    else
        m_ticker.stop();
}

void TfrmTimeTrack::stopTimer()
{
    m_timer.stop();
    m_ticker.stop();
    // The running-time label is left shown with its last value.
    m_timerButton->setText(tr("Start timer"));
    m_timerButton->setStyleSheet(QString());
}

void TfrmTimeTrack::toggleTimer()
{
    // Decided by isRunning, not isTicking, so a paused timer counts as running and the button
    // stops it.
    if (m_timer.isRunning())
        stopTimer();
    else
        startTimer();
}

void TfrmTimeTrack::tick()
{
    // A tick that does not ask for a mark only refreshes the running caption.
    if (!m_timer.tick()) {
        m_runningTime->setText(m_timer.caption());
        return;
    }
    m_runningTime->setText(m_timer.caption());
    // No dialog from a timer: a failed mark shows on the page and is saved again later.
    const SaveResult result = m_tracker.markNow(Clock::now());
    if (!result)
        report(result, false);
    // The totals, the span and the weekday chart count the new mark at once.
    refresh();
}

void TfrmTimeTrack::showChart()
{
    // Page 0 holds the grid, despite the button's "Chart" label.
    m_pages->setCurrentIndex(0);
    m_chartButton->setChecked(true);
    m_graphButton->setChecked(false);
}

void TfrmTimeTrack::showGraph()
{
    // The chart is recomputed before it is shown, so it matches the tracker even if no refresh ran
    // since the last change.
    updateChart();
    m_pages->setCurrentIndex(1);
    m_chartButton->setChecked(false);
    m_graphButton->setChecked(true);
}

bool TfrmTimeTrack::eventFilter(QObject* watched, QEvent* event)
{
    // Losing focus in the note is the point where an edited note is saved; failures go to the page
    // only, as a dialog would take focus again.
    if (watched == m_note && event->type() == QEvent::FocusOut) {
        const SaveResult saved = m_tracker.saveNote();
        if (!saved)
            report(saved, false);
    }
    // The event is never consumed here; the note still gets its focus-out handling.
    return QWidget::eventFilter(watched, event);
}
} // namespace dayloom

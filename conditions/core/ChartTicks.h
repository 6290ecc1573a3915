#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace conditions {

// Where the date axis of a readings chart puts its ticks: on whole days, and on whole
// weeks (Mondays) or months (the 1st) as the span grows, so every tick names a date and
// every reading sits on its own date. The step is the finest one whose labels fit side by
// side, each as wide as the widest of them plus a gap.
namespace ChartTicks {
enum class Step
{
    Day,
    TwoDays,
    Week,
    TwoWeeks,
    Month,
    TwoMonths,
    Quarter,
    HalfYear
};

struct Ticks
{
    Step step = Step::Day;
    QList<QDate> dates;
};

constexpr int LabelGap = 16; // pixels between two labels

using LabelWidth = std::function<qreal(const QString&)>;
// The ticks between first and last (both included) whose labels fit into width pixels
// (the coarsest step when none does).
Ticks choose(const QDate& first, const QDate& last, qreal width, const LabelWidth& labelWidth);
// The dates of one step between first and last.
QList<QDate> datesOf(Step step, const QDate& first, const QDate& last);
// The axis label of a tick: "Mar 14" for days and weeks, "Mar" for months.
QString label(Step step, const QDate& date);
// The x value of a date on the chart: whole days, so a tick and a reading of one date meet.
double x(const QDate& date);
QDate dateAt(double x);
} // namespace ChartTicks

} // namespace conditions

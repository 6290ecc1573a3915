/*
 * Computes the ticks of a date axis: choose tries each step from finest to coarsest, generating
 * its dates with datesOf and measuring their labels with the caller's width function, and stops at
 * the first step that fits. Day steps count from first, week steps from the first Monday on or
 * after it, and month steps from calendar-aligned firsts of the month. x and dateAt convert
 * between dates and Julian day numbers used as chart coordinates.
 */
#include "conditions/core/ChartTicks.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace conditions {

namespace {
QList<QDate> everyDays(const QDate& start, const QDate& last, int days)
{
    QList<QDate> out;
    // The validity check ends the loop if stepping leaves the range QDate can hold.
    for (QDate d = start; d.isValid() && d <= last; d = d.addDays(days))
        out.append(d);
    return out;
}

QList<QDate> everyMonths(const QDate& first, const QDate& last, int months)
{
    QList<QDate> out;
    // With first on March 14, March 1 lies before it so the count starts at April 1; for quarters
    // April is kept, while for half years it moves on to July 1.
    QDate d(first.year(), first.month(), 1);
    if (d < first)
        d = d.addMonths(1);
    // Months counted from January, so a quarter starts in January, April, July, October.
    while ((d.month() - 1) % months != 0)
        d = d.addMonths(1);
    for (; d.isValid() && d <= last; d = d.addMonths(months))
        out.append(d);
    return out;
}

QDate firstMonday(const QDate& first)
{
    // dayOfWeek runs from Monday = 1 to Sunday = 7, so a Monday adds 0 days, a Wednesday 5 and a
    // Sunday 1.
    return first.addDays((8 - first.dayOfWeek()) % 7);
}
} // namespace

namespace ChartTicks {
QList<QDate> datesOf(Step step, const QDate& first, const QDate& last)
{
    if (!first.isValid() || !last.isValid() || last < first)
        return {};
    switch (step) {
    case Step::Day:
        return everyDays(first, last, 1);
    case Step::TwoDays:
        return everyDays(first, last, 2);
    case Step::Week:
        return everyDays(firstMonday(first), last, 7);
    case Step::TwoWeeks:
        return everyDays(firstMonday(first), last, 14);
    case Step::Month:
        return everyMonths(first, last, 1);
    case Step::TwoMonths:
        return everyMonths(first, last, 2);
    case Step::Quarter:
        return everyMonths(first, last, 3);
    case Step::HalfYear:
        return everyMonths(first, last, 6);
    }
    // Reached only by a Step value outside the enumerators.
    return {};
}

Ticks choose(const QDate& first, const QDate& last, qreal width, const LabelWidth& labelWidth)
{
    Ticks ticks;
    for (Step step : {Step::Day, Step::TwoDays, Step::Week, Step::TwoWeeks, Step::Month, Step::TwoMonths, Step::Quarter,
                      Step::HalfYear}) {
        ticks.step = step;
        ticks.dates = datesOf(step, first, last);
        qreal widest = 0;
        for (const QDate& d : ticks.dates)
            widest = std::max(widest, labelWidth(label(step, d)));
        // Ten labels 40 pixels wide need 10 * 56 = 560 pixels; when no step fits, the loop ends
        // with HalfYear and its dates.
        if (ticks.dates.size() * (widest + LabelGap) <= width)
            break;
    }
    return ticks;
}

QString label(Step step, const QDate& date)
{
    const bool months =
        step == Step::Month || step == Step::TwoMonths || step == Step::Quarter || step == Step::HalfYear;
    // Month names follow the default QLocale.
    return QLocale().toString(date, months ? QStringLiteral("MMM") : QStringLiteral("MMM d"));
}

double x(const QDate& date)
{
    return double(date.toJulianDay());
}

QDate dateAt(double x)
{
    // Rounds to the nearest day: d + 0.49 gives d, and d + 0.5 gives d + 1.
    return QDate::fromJulianDay(qint64(std::floor(x + 0.5)));
}
} // namespace ChartTicks

} // namespace conditions

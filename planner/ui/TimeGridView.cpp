/*
 * Paints a grid of day columns and half-hour slot rows from a TimeTracker it only reads, and turns
 * mouse presses on slots into slotClicked signals. All geometry comes from three helpers:
 * columnWidth splits the width right of the label strip among TimeTracker::Days columns, and
 * columnLeft and slotTop place the column and slot edges from it. Painting and hit testing both
 * use these helpers, so a click maps to the cell that was drawn there. paintEvent draws in layers,
 * each covering the one before: background, header, labels, column stripes and marks, totals, grid
 * lines, then day markers and the selection.
 */
#include "planner/ui/TimeGridView.h"

#include "foundation/Clock.h"
#include "foundation/DateFormat.h"
#include "planner/core/TimeSlots.h"
#include "planner/core/TimeTracker.h"

#include <QMouseEvent>
#include <QPainter>

using namespace foundation;

namespace dayloom {
namespace {
// Three header rows of 14 pixels, one each for weekday, month and day number, so the total row
// starts at y 42.
constexpr int HeaderHeight = 3 * TimeGridView::HeaderRowHeight;
const QColor OddColumn(247, 247, 247);
const QColor Marked(145, 200, 255);
const QColor Midnight(0, 64, 128);
const QColor HeaderFill(204, 228, 255);
const QColor Lines(226, 230, 234);
} // namespace

TimeGridView::TimeGridView(const TimeTracker& tracker, QWidget* parent) : QWidget(parent), m_tracker(tracker)
{
    setObjectName(QStringLiteral("timeGrid"));
    // Fixed vertically, so the widget keeps its sizeHint height and the rows never stretch.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

QSize TimeGridView::sizeHint() const
{
    // The height reaches one pixel past slotTop(Count + 1), so the bottom grid line drawn there is
    // inside the widget.
    return {LabelWidth + TimeTracker::Days * 26, slotTop(TimeSlots::Count + 1) + 1};
}

QSize TimeGridView::minimumSizeHint() const
{
    return {LabelWidth + TimeTracker::Days * 16, slotTop(TimeSlots::Count + 1) + 1};
}

int TimeGridView::columnWidth() const
{
    // Integer division leaves the remainder unused at the right. The 16 pixel floor keeps columns
    // usable on narrow widgets, even though the grid may then run past the right edge.
    return std::max(16, (width() - LabelWidth - 1) / TimeTracker::Days);
}

int TimeGridView::columnLeft(int column) const
{
    // Columns are 1-based, so column 1 starts at LabelWidth and columnLeft(Days + 1) is the right
    // edge of the grid.
    return LabelWidth + (column - 1) * columnWidth();
}

int TimeGridView::slotTop(int slot) const
{
    // Slot 1 sits under the header and the total row. With the header constants, slotTop(1) is 42
    // + 16 = 58 and slotTop(3) is 58 + 2 * 7 = 72.
    return HeaderHeight + TotalRowHeight + (slot - 1) * SlotHeight;
}

QRect TimeGridView::cellRect(int column, int slot) const
{
    // Slot 0 stands for the total row between the header and slot 1.
    if (slot == 0)
        return {columnLeft(column), HeaderHeight, columnWidth(), TotalRowHeight};
    return {columnLeft(column), slotTop(slot), columnWidth(), SlotHeight};
}

void TimeGridView::paintHeader(QPainter& p) const
{
    const int w = columnWidth();
    p.fillRect(QRect(LabelWidth, 0, w * TimeTracker::Days, HeaderHeight), HeaderFill);
    p.setPen(QColor(40, 60, 80));
    // Without a valid first day no dates are drawn, but the header band is still filled.
    for (int c = 1; c <= TimeTracker::Days && m_tracker.firstDay().isValid(); ++c) {
        const QDate day = m_tracker.dayOf(c);
        const QString rows[3] = {DateFormat::format(QStringLiteral("ddd"), day),
                                 DateFormat::format(QStringLiteral("mmm"), day),
                                 DateFormat::format(QStringLiteral("d"), day)};
        for (int r = 0; r < 3; ++r) {
            // In narrow columns names are cut to whole letters rather than clipped mid-letter.
            QString text = rows[r];
            // The loop stops at one character, so even a column too narrow for it keeps a single
            // letter.
            while (text.size() > 1 && p.fontMetrics().horizontalAdvance(text) > w - 3)
                text.chop(1);
            p.drawText(QRect(columnLeft(c) + 2, r * HeaderRowHeight, w - 2, HeaderRowHeight),
                       Qt::AlignLeft | Qt::AlignVCenter, text);
        }
    }
}

void TimeGridView::paintLabels(QPainter& p) const
{
    p.setPen(QColor(60, 60, 60));
    p.drawText(QRect(2, HeaderHeight, LabelWidth - 4, TotalRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
               tr("Time Spent"));
    // Each hour label spans two slots: hour h covers slots 2h - 1 and 2h, 14 pixels high.
    for (int hour = 1; hour <= TimeSlots::Count / 2; ++hour)
        p.drawText(QRect(2, slotTop(2 * hour - 1), LabelWidth - 6, 2 * SlotHeight), Qt::AlignRight | Qt::AlignVCenter,
                   TimeSlots::hourLabel(hour));
}

void TimeGridView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QFont small = font();
    small.setPixelSize(10);
    p.setFont(small);
    p.fillRect(rect(), Qt::white);
    paintHeader(p);
    paintLabels(p);

    const int w = columnWidth();
    const int gridRight = columnLeft(TimeTracker::Days + 1);
    const int bottom = slotTop(TimeSlots::Count + 1);
    const QDate today = Clock::today();
    for (int c = 1; c <= TimeTracker::Days; ++c) {
        const int x = columnLeft(c);
        if (c % 2 == 1)
            p.fillRect(QRect(x, slotTop(1), w, bottom - slotTop(1)), OddColumn);
        for (int s = 1; s <= TimeSlots::Count; ++s)
            if (m_tracker.isMarked(c, s))
                p.fillRect(QRect(x + 1, slotTop(s) - 1, w - 1, SlotHeight + 2), Marked);
        p.setPen(QColor(30, 30, 30));
        p.drawText(cellRect(c, 0), Qt::AlignCenter, m_tracker.totalText(c));
    }
    // Hour lines and column lines, then the line between 11:30 pm and 12 am.
    p.setPen(Lines);
    // Lines at the top of every odd slot, from slotTop(1) down to the bottom edge at slotTop(Count
    // + 1), mark whole hours.
    for (int hour = 0; hour <= TimeSlots::Count / 2; ++hour)
        p.drawLine(LabelWidth, slotTop(2 * hour + 1), gridRight, slotTop(2 * hour + 1));
    p.drawLine(LabelWidth, HeaderHeight, gridRight, HeaderHeight);
    for (int c = 1; c <= TimeTracker::Days + 1; ++c)
        p.drawLine(columnLeft(c), HeaderHeight, columnLeft(c), bottom);
    p.setPen(Midnight);
    // Sits one pixel above slot 9's top edge, so it lies beside the grey line there instead of
    // covering it.
    p.drawLine(LabelWidth, slotTop(9) - 1, gridRight - 1, slotTop(9) - 1);

    for (int c = 1; c <= TimeTracker::Days && m_tracker.firstDay().isValid(); ++c) {
        const QDate day = m_tracker.dayOf(c);
        // Today and Mondays get a taller line reaching up into the header, drawn over the grid
        // lines.
        if (day == today || day.dayOfWeek() == Qt::Monday) {
            p.setPen(QColor(192, 192, 192));
            p.drawLine(columnLeft(c), 0, columnLeft(c), bottom);
        }
        if (day == m_tracker.selectedDay()) {
            // Two-pixel red bars straddle both edges of the selected day's column. They are drawn
            // last, so nothing covers them.
            p.fillRect(QRect(columnLeft(c) - 1, HeaderHeight, 2, bottom - HeaderHeight), Qt::red);
            p.fillRect(QRect(columnLeft(c) + w - 1, HeaderHeight, 2, bottom - HeaderHeight), Qt::red);
        }
    }
}

void TimeGridView::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Presses on the labels, the header, the total row or below the last slot are ignored.
    if (at.x() < LabelWidth || at.y() < slotTop(1) || at.y() >= slotTop(TimeSlots::Count + 1))
        return;
    // Worked example: with columns 20 wide, x 105 gives (105 - 60) / 20 + 1 = 3, and y 72 gives
    // (72 - 58) / 7 + 1 = 3.
    const int column = (at.x() - LabelWidth) / columnWidth() + 1;
    const int slot = (at.y() - slotTop(1)) / SlotHeight + 1;
    // A press in the unused strip right of the last column computes Days + 1 and is dropped here.
    if (column >= 1 && column <= TimeTracker::Days)
        emit slotClicked(column, slot);
}
} // namespace dayloom

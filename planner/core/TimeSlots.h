#pragma once

#include <QString>
#include <QTime>

namespace dayloom {
// The 48 half-hours of a tracked day, in the order the grid shows them: slot 1 is 8:00 pm,
// slot 8 is 11:30 pm, slot 9 is 12:00 am and slot 48 is 7:30 pm, all of the same date (the
// evening hours come first so that a late session sits at the top of its day).
namespace TimeSlots {
constexpr int Count = 48;
constexpr int FirstColumn = 11; // year-table column of slot 1

// Minutes 0..30 belong to the first half of the hour, 31..59 to the second.
int slotOf(const QTime& time);
// "8 pm", "8:30 pm", ... "7:30 pm"; empty outside 1..48 (the caption after the last slot).
QString caption(int slot);
// The label beside the hour that starts at slot 2k-1 (k = 1..24): " 8 pm", " 9 pm", ... " 7 pm".
QString hourLabel(int hour);
} // namespace TimeSlots
} // namespace dayloom

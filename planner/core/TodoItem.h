#pragma once

#include <QString>
#include <QStringList>

namespace dayloom {

// The rules of one to-do line. A line is done when it carries "//": the day page looks
// only at its first character, the moves and roll-ups look anywhere in the line. A "//"
// right after ":" belongs to a web address and is left alone, so linked items stay open.
namespace TodoItem {
inline constexpr QLatin1StringView Mark{"//"};

bool isBlank(const QString& line);
// Where the next check mark starts; the "//" of a web address ("https://") is no mark.
qsizetype markAt(const QString& line, qsizetype from = 0);
bool isCheckedOnPage(const QString& line); // first character "/"
bool isDone(const QString& line);          // "//" anywhere
QString unchecked(const QString& line);    // every "//" removed
QString toggled(const QString& line);      // blank lines come back unchanged

// Check All: every non-blank line without "//" or "[" gets the mark.
QStringList checkedAll(const QStringList& lines);
QStringList uncheckedAll(const QStringList& lines);
// Unchecked lines alphabetically (case-insensitive), then the checked ones; blanks dropped.
QStringList sorted(const QStringList& lines);

// The item text with " / \ : | < >" removed: the base name of its details files.
QString detailsBaseName(const QString& item);

// Time lines: slots per day (24, 48, 96), the start as a fraction of a day, and the
// number of lines the list already has. Each line reads like " 9:30a|".
QStringList timeLines(int slotsPerDay, double startOfDay, int existingLines);
QString timeSlotText(int slot, int slotsPerDay);

// Web links in items open only with these schemes.
bool isOpenableLink(const QString& address);
} // namespace TodoItem

} // namespace dayloom

#pragma once

#include "foundation/SaveResult.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace foundation {
class TLog;
}

namespace tidewell {

// One open item of a tank's "Remind Me" list.
struct ReminderItem
{
    QString Tank;
    QString Text;
    // What the reminder list shows: the tank, a colon and the item.
    QString caption() const { return Tank + QStringLiteral(": ") + Text; }
    bool operator==(const ReminderItem&) const = default;
};

// When the to-do reminder comes: at the hour and minute of the setting "Time" on the
// weekdays of "Weekdays" (",1,3,5," for Monday, Wednesday and Friday).
class ReminderSchedule
{
public:
    // The set time of day; a junk value (not a number, out of range) is midnight.
    static QTime timeOf(double reminderTime);
    static bool isDue(const QDateTime& now, double reminderTime, const QString& weekdays);
    // isDue for the clock's now, true at most once for the same set minute: the timer ticks
    // more often than once a minute.
    bool check(double reminderTime, const QString& weekdays);

private:
    QDateTime m_lastFired;
};

// The to-do plug-in's files under the default data root: per tank a "Remind Me.txt" with
// "F=" + text for an open item and "T=" + text for a done one, and a "Completed.txt" with
// the history of completed items, newest first.
namespace TodoFiles {
// A to-do file larger than this is not a list anyone typed: it is skipped, not read.
constexpr qint64 MaxFileBytes = 1024 * 1024;
// At most this many items of one tank are offered.
constexpr int MaxItemsPerTank = 500;

// The tank's to-do folder, or empty when the name would leave "todo_data/".
QString tankFolder(const QString& userDataDir, const QString& tank);
QString remindFile(const QString& userDataDir, const QString& tank);
QString completedFile(const QString& userDataDir, const QString& tank);

// The open items among the lines of a "Remind Me" file: done items ("T=") are left out,
// the "F=" marker is taken off, blank items are dropped.
QStringList openItems(const QStringList& lines);

struct ReadResult
{
    QStringList Items;
    QString Problem; // why the file was skipped or cut short; empty when it read cleanly
};
// A missing file has no items and no problem.
ReadResult readOpenItems(const QString& path);

struct ReminderList
{
    QList<ReminderItem> Items;
    QStringList Problems; // one line per file that could not be read
};
// The items of every tank of TaskLocations, tanks sorted without regard to case. Problems
// are logged to log when given.
ReminderList reminderList(const QString& userDataDir, const QString& taskLocations, const foundation::TLog* log);

// The history line for items completed on date: "T=" + "mmm d, yyyy" + " > " + the items.
QString completedLine(const QDate& date, const QStringList& texts);
// Puts one history line per tank with completed items on top of its "Completed.txt".
// Tanks that are not in TaskLocations, or whose name would leave the folder, are skipped.
foundation::SaveResult storeCompleted(const QString& userDataDir, const QString& taskLocations,
                                      const QList<ReminderItem>& completed, const QDate& date);
} // namespace TodoFiles

} // namespace tidewell

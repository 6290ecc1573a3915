#pragma once

#include "foundation/SaveResult.h"
#include "planner/core/TimeYearTable.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <array>

namespace dayloom {

class PlannerLog;

// What the time-tracking page shows and changes for one project: 33 days of half-hour
// slots, their totals, the day notes, and the year tables behind them. Each day is read
// from and written to the table of its own year, so a grid that spans New Year keeps
// December in last year's file. Tables and notes are written whole; one that cannot be
// written stays changed in memory and is tried again before anything switches away.
class TimeTracker
{
public:
    static constexpr int Days = 33;

    // Tables that cannot be read or written are named in log.
    explicit TimeTracker(PlannerLog& log) : m_log(log) {}

    // Switches to a project's data folder (ending in "/") and a date. Whatever is unsaved
    // is written first; when that fails nothing switches and the failure is returned.
    foundation::SaveResult load(const QString& dataFolder, const QDate& day);
    bool isLoaded() const { return !m_folder.isEmpty(); }
    const QString& dataFolder() const { return m_folder; }

    const QDate& selectedDay() const { return m_selected; }
    // The grid's first day: the last day of the loaded date's month less 30 days.
    const QDate& firstDay() const { return m_first; }
    static QDate firstDayFor(const QDate& day);
    QDate dayOf(int column) const;        // column 1..33
    int columnOf(const QDate& day) const; // 0 when the day is not in the grid

    bool isMarked(int column, int slot) const;
    // The stored total of the column's day, as stored ("1.5"); empty when there is none.
    QString totalText(int column) const;

    // A click on a slot: toggles it, makes its day the selected day, writes the day's total,
    // saves the day's year table and moves the note to that day.
    foundation::SaveResult click(int column, int slot);
    // The running timer's mark: the slot of now in today's row of today's year table, with
    // the day's total counted again as a click counts it.
    foundation::SaveResult markNow(const QDateTime& now);

    double dayHours(const QDate& day) const;
    // Hours of the day and the 30 days before it, divided by 30.
    double thirtyDayAverage(const QDate& day) const;
    // Hours of the days from..to (none when from is after to).
    double spanTotal(const QDate& from, const QDate& to) const;
    // Average hours per weekday (Monday first) over the day and the 30 days before it,
    // counting only the days that have a stored total.
    std::array<double, 7> weekdayAverages(const QDate& day) const;

    // Day notes.
    static QString noteFileName(const QDate& day); // "Y2011M9D13-note.txt"
    const QDate& noteDay() const { return m_noteDay; }
    const QString& noteText() const { return m_note; }
    void setNoteText(const QString& text);
    bool isNoteDirty() const { return m_noteDirty; }
    foundation::SaveResult saveNote();
    // Saves the current note and loads the day's; a failed save keeps the current one.
    foundation::SaveResult switchNote(const QDate& day);

    bool isDirty() const;
    // Writes every changed table and the note; the first failure is returned.
    foundation::SaveResult saveAll();

    QString tablePath(int year) const;
    // The table of a year as it is now (a fresh one when there is no file yet); nullptr
    // when its file exists but cannot be read, so that it is never overwritten.
    const TimeYearTable* table(int year) const;

private:
    struct Entry
    {
        enum State
        {
            Absent,
            Loaded,
            Unreadable
        };
        State state = Absent;
        TimeYearTable table;
        bool dirty = false;
    };
    Entry& entry(int year) const;
    TimeYearTable* writableTable(int year);
    // The day's total: half an hour for each marked slot.
    static void recount(TimeYearTable& table, const QDate& day);
    foundation::SaveResult saveTable(int year);
    foundation::SaveResult unreadable(int year) const;

    PlannerLog& m_log;
    QString m_folder;
    QDate m_selected;
    QDate m_first;
    // Tables are read when a day of their year is first needed.
    mutable QHash<int, Entry> m_tables;

    QDate m_noteDay;
    QString m_note;
    bool m_noteDirty = false;
    bool m_noteUnreadable = false;
};
} // namespace dayloom

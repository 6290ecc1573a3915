#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace dayloom {

// The agenda: what was done around today, what is coming and what is overdue, read from
// one calendar folder. Each line keeps its day file and which of the lines reading alike it
// is, so a click toggles that very line whatever the shown date looks like.
namespace Agenda {

enum class List
{
    Completed,
    Upcoming,
    PastDue
};

struct Line
{
    QDate day;
    QString file;       // the day file the item was read from
    int occurrence = 0; // how many lines above it in that file read the same (marks and case aside)
    QString raw;        // the line as stored
    QString text;       // as shown: day prefix + item text (marks removed for completed items)
};

struct Lists
{
    QList<Line> completed;
    QList<Line> upcoming;
    QList<Line> pastDue;
    const QList<Line>& of(List list) const;
};

inline constexpr int MinSlider = 1;
inline constexpr int MaxSlider = 54;
int windowDays(int sliderPosition); // 7 per step, the position clamped to 1..54

// "mmm-dd-yyy " + the first two letters of "ddd" + a tab, in the user's language.
QString dayPrefix(const QDate& day);
// "Completed Items   (May 1 to May 15)" and the like.
QString title(List list, const QDate& today, int days);
// "Completed Items", "Upcoming Items", "Past Due Items"
QString name(List list);

// Reads every day file of the widest range once (today + days down to today - days).
Lists build(const QString& calendarFolder, const QDateTime& now, int days);
QStringList texts(const QList<Line>& lines);

enum class Toggled
{
    Done,     // the file was written
    NotFound, // the file or the line is gone: nothing changed
    Failed    // the file could not be written
};
// Completed lines lose their marks, open lines get one in front. A line that is gone or was
// toggled meanwhile is left alone.
Toggled toggle(const Line& line, List list);

struct Write
{
    QString path;
    bool ok = true;
};
// Past-due days (today - 1 down to today - days): every item checked, blank lines dropped.
QList<Write> checkAll(const QString& calendarFolder, const QDate& today, int days);
// Past-due days: only the checked items stay.
QList<Write> deleteAll(const QString& calendarFolder, const QDate& today, int days);

} // namespace Agenda

} // namespace dayloom

/*
 * Keeps the 33-day grid's state on top of per-year TimeYearTable files and per-day note files in
 * one data folder. load saves whatever is pending, drops the cached tables and sets the grid's
 * first day. Year tables are then read lazily through entry() and cached in m_tables, each with a
 * state and a dirty flag. click and markNow change a table, count the day's total again and write
 * the table at once, while the single note is edited in memory and written by saveNote, switchNote
 * or saveAll. A table or note whose file exists but cannot be read is never written over; trying
 * to change it returns a failure instead.
 */
#include "planner/core/TimeTracker.h"

#include "planner/core/PlannerLog.h"
#include "planner/core/TimeSlots.h"
#include "platform/TextFile.h"

#include <QFileInfo>

using namespace foundation;
using namespace platform;

namespace dayloom {
namespace {
// A year table is about 40 KB; anything far larger is not one.
constexpr qint64 MaxTableBytes = 8 * 1024 * 1024;

// Returned both for a year table whose file could not be read and for a note that failed to read,
// so neither file is written over.
const QString CannotRead = QStringLiteral("The file exists but could not be read, so it is left as it is.");

// Turns CRLF and lone CR line endings into "\n". CRLF is replaced first, otherwise each "\r\n"
// would become two line breaks. Example: "a\r\nb\rc" becomes "a\nb\nc".
QString plainText(const QString& text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}
} // namespace

QDate TimeTracker::firstDayFor(const QDate& day)
{
    // Example: 13 Sep 2011 gives 30 Sep less 30 days, which is 31 Aug, so columns 1..33 run from
    // 31 Aug to 2 Oct and the whole month is always visible.
    return QDate(day.year(), day.month(), day.daysInMonth()).addDays(-30);
}

SaveResult TimeTracker::load(const QString& dataFolder, const QDate& day)
{
    // Pending table and note writes happen before any state changes, so a failure returns with the
    // old folder, day and cache intact.
    const SaveResult saved = saveAll();
    if (!saved)
        return saved;
    // Read again on every load, so files changed by something else are seen.
    m_tables.clear();
    m_folder = dataFolder;
    m_selected = day;
    m_first = firstDayFor(day);
    m_noteDay = QDate();
    m_note.clear();
    m_noteDirty = false;
    m_noteUnreadable = false;
    // The note was just cleared and is not dirty: switching saves nothing.
    (void)switchNote(day);
    return saved;
}

QDate TimeTracker::dayOf(int column) const
{
    return m_first.addDays(column - 1);
}

int TimeTracker::columnOf(const QDate& day) const
{
    // Example: with m_first at 31 Aug, 2 Oct gives 32 + 1 = 33, the last column; 3 Oct gives 34
    // and so 0.
    const qint64 c = m_first.daysTo(day) + 1;
    return c >= 1 && c <= Days ? int(c) : 0;
}

QString TimeTracker::tablePath(int year) const
{
    return m_folder.isEmpty() ? QString() : m_folder + TimeYearTable::fileName(year);
}

// Looks up or creates the cache entry for a year; a const method may insert here because m_tables
// is mutable. A missing file or empty folder gives an Absent fresh table, and an oversized or
// unreadable file gives an Unreadable one. That entry stays cached, so the year is not read again
// until the next load.
TimeTracker::Entry& TimeTracker::entry(int year) const
{
    auto it = m_tables.find(year);
    if (it != m_tables.end())
        return *it;
    const QString path = tablePath(year);
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return *m_tables.insert(year, Entry{Entry::Absent, TimeYearTable(year), false});
    // Files above MaxTableBytes are not read at all and take the unreadable path below.
    const std::optional<QStringList> lines = info.size() <= MaxTableBytes ? TextFile::readLines(path) : std::nullopt;
    if (!lines) {
        m_log.error(QStringLiteral("Chart.Load ") + path + QStringLiteral(": could not be read"));
        return *m_tables.insert(year, Entry{Entry::Unreadable, TimeYearTable(year), false});
    }
    QStringList problems;
    // Read straight into its entry: the table is built once, from the file.
    Entry& e = *m_tables.insert(year, Entry{Entry::Loaded, TimeYearTable::fromLines(year, *lines, &problems), false});
    // Mended problems are only logged; the table still loads and counts as Loaded.
    for (const QString& problem : problems)
        m_log.error(QStringLiteral("Chart.Load ") + path + QStringLiteral(": ") + problem);
    return e;
}

const TimeYearTable* TimeTracker::table(int year) const
{
    const Entry& e = entry(year);
    return e.state == Entry::Unreadable ? nullptr : &e.table;
}

TimeYearTable* TimeTracker::writableTable(int year)
{
    Entry& e = entry(year);
    return e.state == Entry::Unreadable ? nullptr : &e.table;
}

bool TimeTracker::isMarked(int column, int slot) const
{
    if (!isLoaded() || column < 1 || column > Days)
        return false;
    const QDate day = dayOf(column);
    const TimeYearTable* t = table(day.year());
    return t && t->isMarked(TimeYearTable::rowOf(day), slot);
}

QString TimeTracker::totalText(int column) const
{
    if (!isLoaded() || column < 1 || column > Days)
        return {};
    const QDate day = dayOf(column);
    const TimeYearTable* t = table(day.year());
    const int row = TimeYearTable::rowOf(day);
    // A cell holding text that hours() rejects, such as a negative number, shows no total.
    return t && t->hours(row) ? t->cell(row, TimeYearTable::HoursColumn).trimmed() : QString();
}

SaveResult TimeTracker::unreadable(int year) const
{
    return SaveResult::failed(tablePath(year), CannotRead);
}

void TimeTracker::recount(TimeYearTable& table, const QDate& day)
{
    const int row = TimeYearTable::rowOf(day);
    // Example: slots 1, 2 and 17 marked give 3 × 0.5 = 1.5 hours.
    int marked = 0;
    for (int s = 1; s <= TimeSlots::Count; ++s)
        marked += table.isMarked(row, s) ? 1 : 0;
    table.setTotal(day, 0.5 * marked);
}

SaveResult TimeTracker::click(int column, int slot)
{
    // Out-of-range clicks change nothing and are reported as success.
    if (!isLoaded() || column < 1 || column > Days || slot < 1 || slot > TimeSlots::Count)
        return SaveResult::saved();
    const QDate day = dayOf(column);
    // The day becomes selected even when its year cannot be written.
    m_selected = day;
    TimeYearTable* t = writableTable(day.year());
    if (!t)
        return unreadable(day.year());
    const int row = TimeYearTable::rowOf(day);
    t->setMarked(row, slot, !t->isMarked(row, slot));
    recount(*t, day);
    // operator[] is used only after writableTable has created the entry, so no blank entry is
    // inserted here.
    m_tables[day.year()].dirty = true;
    const SaveResult saved = saveTable(day.year());
    // The note moves to the clicked day even after a failed table save; the table's failure is
    // returned first, otherwise the note's result.
    const SaveResult note = switchNote(day);
    return saved ? note : saved;
}

SaveResult TimeTracker::markNow(const QDateTime& now)
{
    if (!isLoaded())
        return SaveResult::saved();
    const QDate day = now.date();
    TimeYearTable* t = writableTable(day.year());
    if (!t)
        return unreadable(day.year());
    // Marks only, never clears, and leaves the selected day and the note alone; the date comes
    // from now, whether or not it lies in the grid.
    t->setMarked(TimeYearTable::rowOf(day), TimeSlots::slotOf(now.time()), true);
    recount(*t, day);
    m_tables[day.year()].dirty = true;
    return saveTable(day.year());
}

SaveResult TimeTracker::saveTable(int year)
{
    // A year that was never touched is read here if needed; clean entries write nothing.
    Entry& e = entry(year);
    if (!e.dirty)
        return SaveResult::saved();
    const QString path = tablePath(year);
    // On failure the entry stays dirty, so isDirty still reports it and saveAll tries again.
    if (SaveResult saved = TextFile::writeLines(path, e.table.toLines()); !saved) {
        m_log.error(QStringLiteral("Chart.Save ") + path);
        return saved;
    }
    m_log.info(QStringLiteral("Chart.Save ") + path);
    e.dirty = false;
    // After a successful write the file exists, so an Absent entry becomes Loaded.
    e.state = Entry::Loaded;
    return SaveResult::saved();
}

double TimeTracker::dayHours(const QDate& day) const
{
    if (!isLoaded() || !day.isValid())
        return 0;
    const TimeYearTable* t = table(day.year());
    // A day without a usable stored total counts as 0.
    return t ? t->hours(TimeYearTable::rowOf(day)).value_or(0) : 0;
}

double TimeTracker::thirtyDayAverage(const QDate& day) const
{
    // Example: 31 days totalling 45 hours give 45 / 30 = 1.5.
    return spanTotal(day.addDays(-30), day) / 30;
}

double TimeTracker::spanTotal(const QDate& from, const QDate& to) const
{
    if (!isLoaded() || !from.isValid() || !to.isValid() || from > to)
        return 0;
    double sum = 0;
    for (int year = from.year(); year <= to.year(); ++year) {
        // Years without a file add nothing, and are not kept.
        if (!m_tables.contains(year) && !QFileInfo::exists(tablePath(year)))
            continue;
        const TimeYearTable* t = table(year);
        if (!t)
            continue;
        const int first = year == from.year() ? TimeYearTable::rowOf(from) : 1;
        // Middle years run through row 365 or 366, whichever is their last day.
        const int last = year == to.year() ? TimeYearTable::rowOf(to) : QDate(year, 12, 31).dayOfYear();
        for (int row = first; row <= last; ++row)
            sum += t->hours(row).value_or(0);
    }
    return sum;
}

std::array<double, 7> TimeTracker::weekdayAverages(const QDate& day) const
{
    std::array<double, 7> sums{};
    std::array<int, 7> counts{};
    // Walks 31 days, oldest first. When nothing is loaded the loop never runs and every average is
    // 0.
    for (int back = 30; back >= 0 && isLoaded(); --back) {
        const QDate d = day.addDays(-back);
        const TimeYearTable* t = table(d.year());
        const std::optional<double> h = t ? t->hours(TimeYearTable::rowOf(d)) : std::nullopt;
        if (!h)
            continue;
        // dayOfWeek is 1 for Monday, so index 0 is Monday.
        sums[d.dayOfWeek() - 1] += *h;
        ++counts[d.dayOfWeek() - 1];
    }
    std::array<double, 7> averages{};
    for (int w = 0; w < 7; ++w)
        averages[w] = counts[w] > 0 ? sums[w] / counts[w] : 0;
    return averages;
}

QString TimeTracker::noteFileName(const QDate& day)
{
    return QStringLiteral("Y%1M%2D%3-note.txt").arg(day.year()).arg(day.month()).arg(day.day());
}

void TimeTracker::setNoteText(const QString& text)
{
    // Setting the same text does not mark the note dirty.
    if (text == m_note)
        return;
    m_note = text;
    m_noteDirty = true;
}

SaveResult TimeTracker::saveNote()
{
    if (!m_noteDirty || !isLoaded() || !m_noteDay.isValid())
        return SaveResult::saved();
    const QString path = m_folder + noteFileName(m_noteDay);
    // An unreadable note stays dirty and is never written, so each save attempt fails the same
    // way.
    if (m_noteUnreadable)
        return SaveResult::failed(path, CannotRead);
    if (SaveResult saved = TextFile::write(path, m_note); !saved)
        return saved;
    m_noteDirty = false;
    return SaveResult::saved();
}

SaveResult TimeTracker::switchNote(const QDate& day)
{
    // A failed save returns before any field changes, keeping the current note and its edits.
    const SaveResult saved = saveNote();
    if (!saved)
        return saved;
    m_noteDay = day;
    m_noteDirty = false;
    m_noteUnreadable = false;
    m_note.clear();
    if (!isLoaded() || !day.isValid())
        return saved;
    const QString path = m_folder + noteFileName(day);
    // No file means an empty note. A file that exists but fails to read also gives an empty note,
    // flagged so that saveNote refuses to write over it.
    if (QFileInfo::exists(path)) {
        const std::optional<QString> text = TextFile::read(path);
        m_noteUnreadable = !text;
        m_note = plainText(text.value_or(QString()));
    }
    return saved;
}

bool TimeTracker::isDirty() const
{
    if (m_noteDirty)
        return true;
    for (const Entry& e : m_tables)
        if (e.dirty)
            return true;
    return false;
}

SaveResult TimeTracker::saveAll()
{
    SaveResult first;
    // saveTable finds each key already cached, so no entry is inserted while the hash is iterated.
    for (auto it = m_tables.begin(); it != m_tables.end(); ++it) {
        if (!it->dirty)
            continue;
        const SaveResult r = saveTable(it.key());
        // Later tables are still saved after a failure, but only the first failure is kept.
        if (first && !r)
            first = r;
    }
    const SaveResult note = saveNote();
    // The note is saved even when a table failed; its result is returned only if every table
    // succeeded.
    return first ? note : first;
}
} // namespace dayloom

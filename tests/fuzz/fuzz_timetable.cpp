#include "tests/fuzz/FuzzTargets.h"

#include "planner/core/PlannerLog.h"
#include "planner/core/TimeTracker.h"
#include "planner/core/TimeYearTable.h"
#include "platform/TextFile.h"

using namespace dayloom;
using namespace foundation;
using namespace platform;

namespace Fuzz {
// A year table of tracked time: read as the time page reads it, shown, marked and saved.
int timeTable(const uint8_t* data, size_t size)
{
    using dayloom::TimeTracker;
    using dayloom::TimeYearTable;
    const QString folder = freshFolder(QStringLiteral("timetable"));
    const QString path = folder + TimeYearTable::fileName(2011);
    writeBytes(path, data, size);

    const std::optional<QStringList> lines = TextFile::readLines(path);
    FUZZ_CHECK(lines.has_value());
    const TimeYearTable table = TimeYearTable::fromLines(2011, *lines);
    FUZZ_CHECK(table.width() >= TimeYearTable::Columns && table.width() <= TimeYearTable::MaxColumns);
    // Saved and read again, a table comes back as it was.
    const QStringList saved = table.toLines();
    FUZZ_CHECK(saved.size() == TimeYearTable::Rows + table.extraLines().size());
    FUZZ_CHECK(TimeYearTable::fromLines(2011, saved) == table);

    PlannerLog log;
    TimeTracker tracker(log);
    FUZZ_CHECK(tracker.load(folder, QDate(2011, 9, 13)).ok());
    if (!tracker.table(2011))
        return 0; // too large to be a table: left alone, never overwritten
    double shown = 0;
    for (int column = 1; column <= TimeTracker::Days; ++column) {
        for (int slot = 1; slot <= 48; ++slot)
            tracker.isMarked(column, slot);
        tracker.totalText(column);
        shown += tracker.dayHours(tracker.dayOf(column));
    }
    // Every day holds 0 to 24 hours, whatever the file says.
    FUZZ_CHECK(shown >= 0 && shown <= 24.0 * TimeTracker::Days);
    const double year = tracker.spanTotal(QDate(2011, 1, 1), QDate(2011, 12, 31));
    FUZZ_CHECK(year >= 0 && year <= 24.0 * 365);
    for (double average : tracker.weekdayAverages(QDate(2011, 9, 13)))
        FUZZ_CHECK(average >= 0 && average <= 24);

    // A click marks the slot, and the saved file holds it with everything else it held.
    const int column = tracker.columnOf(QDate(2011, 9, 13));
    const bool before = tracker.isMarked(column, 5);
    FUZZ_CHECK(tracker.click(column, 5).ok());
    FUZZ_CHECK(tracker.isMarked(column, 5) != before);
    const std::optional<QStringList> after = TextFile::readLines(path);
    FUZZ_CHECK(after.has_value());
    const TimeYearTable reread = TimeYearTable::fromLines(2011, *after);
    FUZZ_CHECK(reread.isMarked(TimeYearTable::rowOf(QDate(2011, 9, 13)), 5) != before);
    FUZZ_CHECK(reread.extraLines() == table.extraLines());
    FUZZ_CHECK(reread.cell(100, 0) == table.cell(100, 0));
    return 0;
}
} // namespace Fuzz

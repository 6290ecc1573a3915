#include "tests/fuzz/FuzzTargets.h"

#include "planner/core/DayFile.h"
#include "planner/core/TodoItem.h"
#include "planner/core/UncheckedMover.h"

using namespace dayloom;

namespace Fuzz {
// A day file of the planner: each line as a to-do item, the page's list operations and
// the move of unchecked items to the next day.
int dayFile(const uint8_t* data, size_t size)
{
    const QString folder = freshFolder(QStringLiteral("dayfile"));
    const QDate day(2011, 9, 13);
    const QString path = DayFile::path(folder, day);
    writeBytes(path, data, size);

    const std::optional<QStringList> lines = DayFile::read(path);
    FUZZ_CHECK(lines.has_value());
    for (const QString& line : *lines) {
        TodoItem::isBlank(line);
        TodoItem::isCheckedOnPage(line);
        TodoItem::isDone(line);
        TodoItem::unchecked(line);
        TodoItem::toggled(line);
        TodoItem::detailsBaseName(line);
        TodoItem::isOpenableLink(line);
        for (qsizetype at = TodoItem::markAt(line); at >= 0; at = TodoItem::markAt(line, at + 1))
            FUZZ_CHECK(at < line.size());
    }
    const QStringList sorted = TodoItem::sorted(*lines);
    FUZZ_CHECK(sorted.size() <= lines->size());
    FUZZ_CHECK(TodoItem::checkedAll(*lines).size() == lines->size());
    FUZZ_CHECK(TodoItem::uncheckedAll(*lines).size() == lines->size());
    DayFile::isBlank(path);

    // Written and read again, the lines come back as they were.
    FUZZ_CHECK(DayFile::write(path, *lines));
    FUZZ_CHECK(DayFile::read(path) == lines);

    UncheckedMover::pull(folder, day.addDays(1), {day});
    return 0;
}
} // namespace Fuzz

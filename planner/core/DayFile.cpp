/*
 * Names and reads the per-day text files. fileName formats the date with English month names, path
 * joins that name to the folder, and read, isBlank and linesOf work on the lines.
 */
#include "planner/core/DayFile.h"

#include "foundation/DateFormat.h"
#include "planner/core/TodoItem.h"
#include "platform/TextFile.h"

#include <QFileInfo>

using namespace foundation;
using namespace platform;

namespace dayloom {

namespace DayFile {
QString fileName(const QDate& day)
{
    return DateFormat::format(QStringLiteral("mmm-dd-yyy"), day, DateFormat::Names::English) + QStringLiteral(".txt");
}

QString path(const QString& folder, const QDate& day)
{
    // A slash is added only when the folder lacks one, so "notes/" and "notes" give the same path.
    return (folder.endsWith(u'/') ? folder : folder + u'/') + fileName(day);
}

std::optional<QStringList> read(const QString& path)
{
    // A folder or a missing path gives nullopt instead of an attempt to read it.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return TextFile::readLines(path);
}

QStringList readOrEmpty(const QString& path)
{
    return read(path).value_or(QStringList());
}

foundation::SaveResult write(const QString& path, const QStringList& lines)
{
    return TextFile::writeLines(path, lines);
}

bool isBlank(const QString& path)
{
    // A missing or unreadable file reads as no lines and so counts as blank.
    for (const QString& line : readOrEmpty(path))
        if (!TodoItem::isBlank(line))
            return false;
    return true;
}

QStringList linesOf(const QString& text)
{
    QStringList lines = TextFile::splitLines(text);
    // Only whitespace-only lines at the end are dropped; blank lines between items stay.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}
} // namespace DayFile

} // namespace dayloom

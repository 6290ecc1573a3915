/*
 * Formats timestamped log entries, keeps them newest first in memory and signals each new one so
 * an open log window can show it.
 */
#include "planner/core/PlannerLog.h"

#include "foundation/Clock.h"
#include "foundation/DateFormat.h"

using namespace foundation;

namespace dayloom {

QString PlannerLog::formatEntry(const QDateTime& when, const QString& text, bool isError)
{
    return DateFormat::format(QStringLiteral("hh:mm ampm"), when) + QStringLiteral("\t   ") +
           (isError ? QStringLiteral(">>>Error ") : QString()) + text;
}

void PlannerLog::info(const QString& text)
{
    add(text, false);
}

void PlannerLog::error(const QString& text)
{
    add(text, true);
}

void PlannerLog::add(const QString& text, bool isError)
{
    const QString entry = formatEntry(Clock::now(), text, isError);
    // Prepending keeps entries() newest first; the signal carries the already formatted line.
    m_entries.prepend(entry);
    emit entryAdded(entry);
}

} // namespace dayloom

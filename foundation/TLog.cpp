/*
 * Writes the host's daily log lines and keeps an index.html listing the log folder's .txt files,
 * rebuilt whenever a day's file is created. Debug lines are switched by one process-wide flag that
 * every TLog shares. No method reports a failure to its caller.
 */
#include "foundation/TLog.h"

#include "foundation/Clock.h"
#include "foundation/LogLine.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <atomic>

using namespace platform;

namespace foundation {

namespace {
// Atomic, because the flag is shared by all instances and can be set and read from different
// threads.
std::atomic<bool> g_debug{false};
}

TLog::TLog(const QString& folder, const QString& prefix) : m_folder(folder), m_prefix(prefix)
{
    // mkdir makes only the last level. If the parent is missing, the folder is not made and later
    // appends fail silently.
    QDir().mkdir(folder);
}

void TLog::setDebug(bool on)
{
    g_debug = on;
}

bool TLog::debugEnabled()
{
    return g_debug;
}

QString TLog::FileFor(const QString& prefix, const QDate& day) const
{
    return LogLine::fileFor(prefix, day);
}

QString TLog::PathFor(const QString& prefix, const QDate& day) const
{
    return m_folder + FileFor(prefix, day);
}

QString TLog::CurrentFile() const
{
    return PathFor(m_prefix, Clock::today());
}

void TLog::Info(const QString& message) const
{
    // The level is empty, so an Info line has an empty field between its two tabs.
    WriteLine(QString(), message);
}

void TLog::Error(const QString& message) const
{
    WriteLine(QStringLiteral("Error"), message);
}

void TLog::Debug(const QString& message) const
{
    if (g_debug)
        WriteLine(QStringLiteral("Debug"), message);
}

void TLog::DeleteCurrent() const
{
    // The index still lists the removed file until the next rebuild.
    QFile::remove(CurrentFile());
}

void TLog::RebuildIndex() const
{
    QStringList lines{QStringLiteral("<html><head>Logs</head><body><h4>Log Files</h4>")};
    // Lists every .txt file in the folder, whatever its prefix, sorted by name rather than by
    // date.
    for (const QString& name : QDir(m_folder).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
        lines.append(QStringLiteral("<a href='%1'>%1</a>").arg(name.toHtmlEscaped()));
    lines.append(QStringLiteral("</body></html>"));
    // The index is made again from the folder at the next log file; a failure costs only the list.
    (void)TextFile::writeLines(m_folder + QStringLiteral("index.html"), lines);
}

void TLog::WriteLine(const QString& level, const QString& message) const
{
    const QDateTime now = Clock::now();
    const QString path = PathFor(m_prefix, now.date());
    // The line goes first, so a failing index rebuild never loses the day's first line.
    if (LogLine::append(path, LogLine::format(now, level, message)) == LogLine::Append::Created)
        RebuildIndex();
}

} // namespace foundation

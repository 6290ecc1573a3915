/*
 * Writes timestamped lines tagged with a level word to one file per day, using LogLine for the
 * file name, the line text and the append. Each Write reads the clock once and uses that moment
 * for both the file's date and the line's time, so a line written just after midnight lands in the
 * new day's file. The uploader variant starts its log with the running system's version fields.
 */
#include "foundation/TLevelLog.h"

#include "foundation/Clock.h"
#include "foundation/LogLine.h"
#include "foundation/WindowsVersion.h"

#include <QDir>

namespace foundation {

TLevelLog::TLevelLog(const QString& folder, const QString& prefix) : m_folder(folder), m_prefix(prefix)
{
    // mkpath also creates any missing parent folders.
    QDir().mkpath(folder);
}

TLevelLog* TLevelLog::createUploaderLog(const QString& logDir, const QString& prefix)
{
    // Each prefix gets its own subfolder of logDir, so logDir must end with "/". The caller owns
    // the returned object and must delete it.
    auto* log = new TLevelLog(logDir + prefix + u'/', prefix);
    const WindowsVersion::Record r = WindowsVersion::current();
    log->Info(QStringLiteral("WinVersion ") + WindowsVersion::text(r));
    log->Info(QStringLiteral("Win32Platform %1").arg(r.platform));
    log->Info(QStringLiteral("Win32MajorVersion %1").arg(r.major));
    log->Info(QStringLiteral("Win32MinorVersion %1").arg(r.minor));
    log->Info(QStringLiteral("Win32BuildNumber %1").arg(r.build));
    log->Info(QStringLiteral("Win32CSDVersion ") + r.servicePack);
    return log;
}

// LevelUnknown (4), and any number outside the enum, map to "?".
QString TLevelLog::levelWord(int level)
{
    switch (level) {
    case LevelInfo:
        return QStringLiteral("Info");
    case LevelWarning:
        return QStringLiteral("Warning");
    case LevelError:
        return QStringLiteral("Error");
    case LevelDebug:
        return QStringLiteral("Debug");
    case LevelStatus:
        return QStringLiteral("Status");
    default:
        return QStringLiteral("?");
    }
}

QString TLevelLog::CurrentFile() const
{
    return m_folder + LogLine::fileFor(m_prefix, Clock::today());
}

void TLevelLog::Write(int level, const QString& message) const
{
    const QDateTime now = Clock::now();
    // The append result is discarded, so a failed write goes unnoticed.
    LogLine::append(m_folder + LogLine::fileFor(m_prefix, now.date()), LogLine::format(now, levelWord(level), message));
}

} // namespace foundation

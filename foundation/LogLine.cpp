/*
 * Builds the daily log file name and the tab-separated text of one log line, and appends a line to
 * a file. The append reports whether the file was new, already there, or could not be written.
 */
#include "foundation/LogLine.h"

#include "foundation/DateFormat.h"

#include <QFile>

namespace foundation {

namespace LogLine {
QString fileFor(const QString& prefix, const QDate& day)
{
    return prefix + DateFormat::format(QStringLiteral("-mmm-d-yyyy"), day, DateFormat::Names::English) +
           QStringLiteral(".txt");
}

QString format(const QDateTime& when, const QString& level, const QString& message)
{
    return DateFormat::format(QStringLiteral("hh:mm:ss AM/PM"), when, DateFormat::Names::English) + u'\t' + level +
           u'\t' + message + QStringLiteral("\t\r\n");
}

Append append(const QString& path, const QString& line)
{
    QFile f(path);
    // Checked before opening, because opening in Append mode creates a missing file, and
    // afterwards a new file and an existing one could not be told apart.
    const bool existed = f.exists();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return Append::Failed;
    const QByteArray bytes = line.toUtf8();
    // A short write counts as a failure even if the file was just created, so the result is Failed
    // rather than Created.
    if (f.write(bytes) != bytes.size())
        return Append::Failed;
    return existed ? Append::Appended : Append::Created;
}
} // namespace LogLine

} // namespace foundation

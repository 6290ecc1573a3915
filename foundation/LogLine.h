#pragma once

#include <QDate>
#include <QString>

namespace foundation {

// What every daily log file shares: its name and its line format.
namespace LogLine {
// prefix + "-mmm-d-yyyy" + ".txt", with English month names.
QString fileFor(const QString& prefix, const QDate& day);
// "hh:mm:ss AM/PM" TAB level TAB message TAB CR LF
QString format(const QDateTime& when, const QString& level, const QString& message);
// Appends a line; returns false when the file had to be created (or could not be written).
enum class Append
{
    Appended,
    Created,
    Failed
};
Append append(const QString& path, const QString& line);
} // namespace LogLine

} // namespace foundation

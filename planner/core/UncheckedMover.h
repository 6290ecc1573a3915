#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace dayloom {

// Moving unchecked items forward between day files. Callers save the open pages first
// and reload them afterwards.
namespace UncheckedMover {
struct Write
{
    QString path;
    bool ok = true;
};
using Writes = QList<Write>;

// The days before `day`, newest first: day - 1 back to day - count.
QList<QDate> daysBefore(const QDate& day, int count);

// Pulls the unchecked lines of the source days (in the given order) of one calendar folder
// into the day file of `target`, and leaves only the checked lines in the sources.
Writes pull(const QString& folder, const QDate& target, const QList<QDate>& sources);

// Every entry whose project folder exists: unchecked items of the last `days` days go to today.
Writes moveToToday(const QString& documentsDir, const QStringList& entries, const QDate& today, int days);
} // namespace UncheckedMover

} // namespace dayloom

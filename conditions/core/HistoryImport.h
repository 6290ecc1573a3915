#pragma once

#include <QStringList>

namespace conditions {

class ReadingsTable;

// Water changes of the tank's history ("yyyy/mm/dd=25%" lines) added to a year table as
// volumes: the day's cell grows by Trunc(percent / 100 x tank volume).
namespace HistoryImport {
// Lines of other years and lines that do not read as a change are skipped.
// Returns the number of lines added.
int addChanges(const QStringList& historyLines, int year, int changeVolume, ReadingsTable& table);
} // namespace HistoryImport

} // namespace conditions

#pragma once

#include <QDate>
#include <QString>

namespace todo {

class TankTasks;

// The to-do report of a tank, reportDir + tank + "-todo.html" (the name the host's report
// menu links): its open tasks by category with due dates, overdue ones marked, and the
// newest entries of the reminder's history. Styled by "theme/todo.css".
namespace TodoReport {
constexpr int CompletedShown = 20;

QString fileFor(const QString& reportDir, const QString& tank);
// The page's lines written (only when they changed); false when the file could not be written.
bool write(const TankTasks& tasks, const QString& reportDir, const QDate& today, const QString& madeBy);
} // namespace TodoReport

} // namespace todo

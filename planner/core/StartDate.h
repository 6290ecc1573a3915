#pragma once

#include <QDate>
#include <QStringList>

namespace dayloom {

// The first day of the week strip from the command line: a day number (days since
// 30 December 1899) as the first argument; today when it is missing or does not parse.
namespace StartDate {
QDate fromArguments(const QStringList& arguments, const QDate& today);
} // namespace StartDate

} // namespace dayloom

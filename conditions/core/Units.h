#pragma once

#include <QString>
#include <QStringList>

namespace conditions {

// The units of a log book, chosen by its name alone (compared without case).
namespace Units {
QStringList unitsOf(const QString& parameter);
// The same list as comma text ("Gallons,\"Gallons (UK)\",Litres").
QString unitsCommaText(const QString& parameter);
// The stored "units" key when it names one of the units, else the first unit (or empty).
QString currentUnit(const QString& parameter, const QString& storedUnit);
// The unit as it appears in a unit file's name: every "/" becomes "per".
QString unitWord(const QString& unit);
} // namespace Units

} // namespace conditions

#pragma once

#include "inventory/core/Records.h"

#include <QString>
#include <QStringList>

namespace inventory {

// The records as the pages' tables show them, one column a field, and what a typed cell
// does to a record. set returns an empty text when the record took the value, else the
// message for the user; the record is then left as it was.
namespace LivestockFields {
enum Column
{
    CommonName,
    ScientificName,
    Count,
    Added,
    Source,
    Price,
    Notes,
    Lost,
    ColumnCount
};
QStringList captions();
QString text(const Livestock& record, int column);
QString set(Livestock& record, int column, const QString& typed);
} // namespace LivestockFields

namespace EquipmentFields {
enum Column
{
    Name,
    Kind,
    Watts,
    Hours,
    Duty,
    Bought,
    Price,
    Notes,
    ColumnCount
};
QStringList captions();
QString text(const Equipment& record, int column);
QString set(Equipment& record, int column, const QString& typed);
} // namespace EquipmentFields

// Dates as typed: yyyy-MM-dd, or the locale's short form; empty clears.
namespace TypedDate {
QString text(const QDate& date);
// false when the text is neither empty nor a date.
bool read(const QString& typed, QDate& date);
} // namespace TypedDate

} // namespace inventory

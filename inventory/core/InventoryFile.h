#pragma once

#include "inventory/core/Records.h"

#include <QString>

namespace inventory {

// The text of a tank's "inventory.txt": one record a line, its kind first ("livestock" or
// "equipment"), then fields "key=value" separated by tabs, in any order:
//
//   livestock  category= name= scientific= count= added= source= price= photo= lost= notes=
//   equipment  kind=heater|light|pump|skimmer|chiller|other name= watts= hours= duty=
//              bought= price= notes=
//
// A value writes "\" as "\\", a tab as "\t", a line break as "\n"; numbers with "." (","
// is read too); dates as yyyy-MM-dd; empty fields are left out. Lines starting with "#"
// that are not the file's own header, unknown kinds and records with a value that does
// not read are kept as they are and written back after the records; unknown keys of a
// record are kept with it.
namespace InventoryFile {
inline const QString FileName = QStringLiteral("inventory.txt");

TankInventory parse(const QString& text);
QString serialize(const TankInventory& inventory);

// A value as stored in a field, and back.
QString escape(const QString& value);
QString unescape(const QString& stored);
} // namespace InventoryFile

} // namespace inventory

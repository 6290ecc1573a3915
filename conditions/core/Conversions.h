#pragma once

#include <QString>
#include <QStringList>

namespace conditions {

class ReadingsTable;

// Unit conversions between the units of a log book, keyed "from>to" ("°F>°C", "dKH>ppm"),
// each with its FormatFloat pattern, plus the conductivity tables and the CO2 formula.
namespace Conversions {
QString key(const QString& from, const QString& to);
bool has(const QString& key);
// The converted number before rounding; x unchanged for an unknown key.
double rawValue(const QString& key, double x);
// The pattern of the key's row ("0.0", "0.00", "0.000", "0"); "0.##" for an unknown key.
QString pattern(const QString& key);

// Converted and formatted with the user's decimal separator (what the grid and the
// calculators show); empty when the result is too large to be a reading.
QString Convert(const QString& from, const QString& to, double x);
// The same with "." (what files store).
QString convertStored(const QString& from, const QString& to, double x);

// Copies every cell of source to target; every reading cell (row > 0, column > 0) whose
// trimmed text is not empty is parsed with -1 as fallback and replaced by its stored
// conversion. Flags are copied too.
void ConvertTable(const ReadingsTable& source, ReadingsTable& target, const QString& from, const QString& to);

// The three parallel conductivity lists of 70 entries (mS, ppt, S.G.).
const QStringList& conductivityMs();
const QStringList& conductivityPpt();
const QStringList& conductivitySg();
// "mS>S.G.", "mS>ppt", "ppt>mS", "S.G.>mS": the "to" entry of the first row whose "from"
// entry is greater than x (rounded up, no interpolation); 0 past the table or for row 69.
double LookupConductivity(const QString& key, double x);

// CO2 in ppm from pH and carbonate hardness (dKH): 3 x KH x 10^(7 - pH).
double Co2(double pH, double kh);
// The CO2 table of a year: for each day where both cells are non-empty, Co2 formatted "0"
// (stored form, empty when too large to be a reading); every other reading cell empty.
void Co2Table(const ReadingsTable& pH, const ReadingsTable& khDkh, ReadingsTable& target);
// Free ammonia (NH3, mg/L) from pH, total ammonia nitrogen, salinity and temperature (°C).
double FreeAmmonia(double pH, double nitrogen, double salinity, double celsius);
} // namespace Conversions

} // namespace conditions

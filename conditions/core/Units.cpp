/*
 * Maps a log book's name, compared without case, to the units it can be measured in. From that
 * list it also derives the comma text, the unit to use for a stored choice, and the word used in
 * unit file names. Every function goes through unitsOf, so adding a name there extends all of
 * them.
 */
#include "conditions/core/Units.h"

#include "foundation/CommaText.h"

using namespace foundation;

namespace conditions {

namespace Units {
QStringList unitsOf(const QString& parameter)
{
    // Lower-casing once lets each comparison below use plain lowercase literals, so "Temperature
    // 2" and "temperature 2" give the same list.
    const QString p = parameter.toLower();
    if (p == QLatin1String("water change"))
        return {QStringLiteral("Gallons"), QStringLiteral("Gallons (UK)"), QStringLiteral("Litres")};
    if (p == QLatin1String("temperature") || p == QLatin1String("temperature 2"))
        return {QStringLiteral("°C"), QStringLiteral("°F")};
    if (p == QLatin1String("alkalinity") || p == QLatin1String("hardness") || p == QLatin1String("calcium"))
        return {QStringLiteral("dKH"), QStringLiteral("dGH"), QStringLiteral("ppm"), QStringLiteral("mEq/L"),
                QStringLiteral("mg/L")};
    if (p == QLatin1String("co2"))
        return {QStringLiteral("ppm"), QStringLiteral("mg/L")};
    if (p == QLatin1String("salinity"))
        return {QStringLiteral("S.G."), QStringLiteral("ppt"), QStringLiteral("mS")};
    if (p == QLatin1String("carbon"))
        return {QStringLiteral("Grams"), QStringLiteral("Ounces")};
    if (p == QLatin1String("salt mix"))
        return {QStringLiteral("lbs"), QStringLiteral("kg"), QStringLiteral("Grams"), QStringLiteral("Ounces")};
    // An unknown name gives an empty list, which makes unitsCommaText empty and currentUnit return
    // an empty string.
    return {};
}

QString unitsCommaText(const QString& parameter)
{
    return CommaText::join(unitsOf(parameter));
}

QString currentUnit(const QString& parameter, const QString& storedUnit)
{
    const QStringList units = unitsOf(parameter);
    if (units.contains(storedUnit))
        return storedUnit;
    return units.isEmpty() ? QString() : units.first();
}

QString unitWord(const QString& unit)
{
    QString word = unit;
    word.replace(u'/', QStringLiteral("per"));
    return word;
}
} // namespace Units

} // namespace conditions

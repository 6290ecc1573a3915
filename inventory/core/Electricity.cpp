/*
 * Derives each piece's daily energy as watts times hours running divided by 1000, then sums pieces
 * into a Usage and formats the figures for display. Cost exists only with a price, and a sum keeps
 * a cost only when both parts have one.
 */
#include "inventory/core/Electricity.h"

#include "foundation/FloatFormat.h"

using namespace foundation;

namespace inventory {

namespace Electricity {
double hoursRunning(const Equipment& piece)
{
    // E.g. a 100 W heater at 25% duty runs 24 × 25 / 100 = 6 hours, so 0.6 kWh a day.
    if (piece.kind == EquipmentKind::Heater && piece.dutyPercent)
        return 24.0 * *piece.dutyPercent / 100.0;
    return piece.hoursPerDay;
}

double kwhPerDay(const Equipment& piece)
{
    return piece.watts * hoursRunning(piece) / 1000.0;
}

Usage Usage::operator+(const Usage& other) const
{
    Usage sum{kwhDay + other.kwhDay, std::nullopt};
    if (costDay && other.costDay)
        sum.costDay = *costDay + *other.costDay;
    return sum;
}

Usage usage(const Equipment& piece, std::optional<double> pricePerKwh)
{
    const double kwh = kwhPerDay(piece);
    return {kwh, pricePerKwh ? std::optional(kwh * *pricePerKwh) : std::nullopt};
}

Usage usage(const QList<Equipment>& equipment, std::optional<double> pricePerKwh)
{
    // With a price, the total starts at a cost of 0, so the sum keeps a cost; an empty list gives
    // 0 kWh.
    Usage total{0, pricePerKwh ? std::optional(0.0) : std::nullopt};
    for (const Equipment& piece : equipment)
        total = total + usage(piece, pricePerKwh);
    return total;
}

QString kwhText(double kwh)
{
    return FloatFormat::formatLocale(QStringLiteral("#,##0.00"), kwh);
}

QString costText(const std::optional<double>& cost, const QString& currency)
{
    if (!cost)
        return QStringLiteral("—");
    return currency + FloatFormat::formatLocale(QStringLiteral("#,##0.00"), *cost);
}
} // namespace Electricity

} // namespace inventory

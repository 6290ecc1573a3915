#pragma once

#include "inventory/core/Records.h"

#include <QList>
#include <QString>

#include <optional>

namespace inventory {

// The power a tank's equipment draws and what it costs. A month is a twelfth of a year of
// 365 days. Without a price there is no cost: it shows as "—", never as a zero.
namespace Electricity {
// Hours a day the piece draws its full power: a heater's duty cycle when it has one, else
// its hours per day.
double hoursRunning(const Equipment& piece);
double kwhPerDay(const Equipment& piece);

struct Usage
{
    double kwhDay = 0;
    std::optional<double> costDay; // nothing without a price
    double kwhMonth() const { return kwhDay * 365.0 / 12.0; }
    double kwhYear() const { return kwhDay * 365.0; }
    std::optional<double> costMonth() const { return costDay ? std::optional(*costDay * 365.0 / 12.0) : std::nullopt; }
    std::optional<double> costYear() const { return costDay ? std::optional(*costDay * 365.0) : std::nullopt; }
    Usage operator+(const Usage& other) const;
};

Usage usage(const Equipment& piece, std::optional<double> pricePerKwh);
Usage usage(const QList<Equipment>& equipment, std::optional<double> pricePerKwh);

// "2.94" (kWh with two decimals) and "$0.88" / "—" for what the pages show.
QString kwhText(double kwh);
QString costText(const std::optional<double>& cost, const QString& currency);
} // namespace Electricity

} // namespace inventory

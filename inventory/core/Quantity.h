#pragma once

#include <QString>

#include <optional>

namespace inventory {

// The numbers of the inventory (counts, watts, hours, duty, prices) read through the one
// reading parser of the suite, so "," and "." are both the decimal separator in any locale,
// and then held to the range that makes sense for what they measure.
struct Quantity
{
    const char* caption; // "Count", "Watts", ... for the message
    double minimum;
    double maximum;
    bool whole;

    // The value to the thousandth, or nothing with error set to a message naming the field
    // and the range.
    std::optional<double> read(const QString& text, QString* error = nullptr) const;
    // The stored form: "." separator, no exponent, at most three decimals.
    static QString store(double value);
};

namespace Quantities {
inline constexpr Quantity Count{"Count", 0, 100000, true};
inline constexpr Quantity Watts{"Watts", 0, 100000, false};
inline constexpr Quantity Hours{"Hours per day", 0, 24, false};
inline constexpr Quantity Duty{"Duty cycle (%)", 0, 100, false};
inline constexpr Quantity Price{"Price", 0, 1e9, false};
} // namespace Quantities

} // namespace inventory

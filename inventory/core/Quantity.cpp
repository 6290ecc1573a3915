/*
 * Reads an inventory number, checks its range and wholeness, and formats numbers for the file.
 */
#include "inventory/core/Quantity.h"

#include "conditions/core/ReadingValue.h"
#include "foundation/FloatFormat.h"

#include <cmath>

using namespace foundation;

namespace inventory {

std::optional<double> Quantity::read(const QString& text, QString* error) const
{
    const std::optional<double> value = conditions::ReadingValue::read(text);
    const bool inRange = value && *value >= minimum && *value <= maximum;
    // For a whole quantity such as Count, "3.5" reads but fails here.
    const bool wholeEnough = value && (!whole || std::floor(*value) == *value);
    if (inRange && wholeEnough)
        return std::round(*value * 1000) / 1000; // what the file keeps (store), so it reads back the same
    // For example "25" for Hours gives: Hours per day must be a number from 0 to 24, not "25". The
    // quoted input is cut to 40 characters.
    if (error) {
        const QString range = QStringLiteral("%1 to %2")
                                  .arg(FloatFormat::format(QStringLiteral("0.##"), minimum),
                                       FloatFormat::format(QStringLiteral("#,##0"), maximum));
        *error = QStringLiteral("%1 must be %2 from %3, not \"%4\".")
                     .arg(QLatin1String(caption), whole ? QStringLiteral("a whole number") : QStringLiteral("a number"),
                          range, text.left(40));
    }
    return std::nullopt;
}

QString Quantity::store(double value)
{
    return FloatFormat::format(QStringLiteral("0.###"), value);
}

} // namespace inventory

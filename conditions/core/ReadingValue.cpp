/*
 * Validates and converts the text of reading cells. plain() is the only parser: it accepts an
 * optional leading "-", digits, and one "." or ",". It returns a canonical "." form, and every
 * other function builds on it: read() and value() convert that form to a double, accept() also
 * refuses -999, and normalise() keeps non-readings as they are. toDisplay() and showComputed()
 * swap "." for the locale's decimal point. Computed values are formatted only when finite and
 * below 1e15 in magnitude.
 */
#include "conditions/core/ReadingValue.h"

#include "foundation/FloatFormat.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

using namespace foundation;

namespace conditions {

namespace {
// Readings never reach 10^MaxDigits, so computed values beyond it are not written.
constexpr double Largest = 1e15;

bool storable(double value)
{
    // NaN, infinities and magnitudes of 1e15 or more give false, and the caller then writes an
    // empty cell.
    return std::isfinite(value) && std::fabs(value) < Largest;
}

QString localePoint(QString text)
{
    // Uses the default QLocale. A "." point leaves the text unchanged.
    const QString point = QLocale().decimalPoint();
    if (point != QStringLiteral("."))
        text.replace(u'.', point);
    return text;
}
} // namespace

namespace ReadingValue {
std::optional<QString> plain(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    // Only a leading "-" is allowed. A "+" or a second "-" reaches the else branch and fails.
    const bool negative = t.startsWith(u'-');
    if (negative)
        ++i;
    QString whole;
    QString fraction;
    bool separator = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == u'.' || c == u',') {
            // Either separator counts once, so "1,025.5" has two separators and is refused.
            if (separator)
                return std::nullopt;
            separator = true;
        } else if (c >= u'0' && c <= u'9') {
            (separator ? fraction : whole).append(c);
        } else {
            return std::nullopt;
        }
    }
    // Text of only "-", only a separator, or nothing is refused.
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    // Leading zeros go but one digit stays: "007" gives "7", and "00.5" gives whole "0", fraction
    // "5".
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    // A missing whole part is filled in, so ".5" and ",5" both give "0.5".
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    // Lengths are checked after leading zeros are stripped. Trailing zeros of the fraction still
    // count toward MaxDigits.
    if (whole.size() > MaxDigits || fraction.size() > MaxDigits)
        return std::nullopt;
    QString out = whole;
    if (!fraction.isEmpty())
        out += u'.' + fraction;
    // A value with no digit 1 to 9 is zero, so "-0,00" is stored as "0.00" without a minus.
    const bool zero = std::none_of(out.cbegin(), out.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    if (negative && !zero)
        out.prepend(u'-');
    return out;
}

std::optional<double> read(const QString& text)
{
    const std::optional<QString> p = plain(text);
    if (!p)
        return std::nullopt;
    bool ok = false;
    const double v = p->toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

QString accept(const QString& typed)
{
    const std::optional<QString> p = plain(typed);
    // The comparison is made on the value, so "-999.0" and "-999,00" are refused as well.
    if (!p || p->toDouble() == -999)
        return {};
    return *p;
}

QString toDisplay(const QString& stored)
{
    // The original text is converted, not its plain form, so a stored "7,9" is shown as it stands
    // when the locale point is ".".
    return plain(stored) ? localePoint(stored) : stored;
}

QString normalise(const QString& fromFile)
{
    return plain(fromFile).value_or(fromFile);
}

double value(const QString& stored, double fallback)
{
    return read(stored).value_or(fallback);
}

QString storeComputed(const QString& pattern, double value)
{
    return storable(value) ? FloatFormat::format(pattern, value) : QString();
}

QString showComputed(const QString& pattern, double value)
{
    return localePoint(storeComputed(pattern, value));
}
} // namespace ReadingValue

} // namespace conditions

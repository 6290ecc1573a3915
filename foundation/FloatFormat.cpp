/*
 * Formats doubles with Delphi-style number patterns and reads numbers back from files and from
 * typed text. format() picks the pattern section by the value's sign, or the third section for a
 * value that rounds to zero. parse() turns that section into a Layout of literal text and
 * placeholder counts. roundedDigits() then supplies rounded integer and decimal digits, which
 * format() pads, trims, groups and wraps in the prefix and suffix.
 */
#include "foundation/FloatFormat.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace foundation {

namespace {
struct Layout
{
    QString prefix, suffix;
    int minInt = 0; // '0' placeholders before the point
    int minDec = 0; // '0' placeholders after the point
    int maxDec = 0; // all placeholders after the point
    bool grouping = false;
    bool hasPoint = false;
};

// Only the first block of digits counts; text before it goes to the prefix and text after it to
// the suffix. A comma means grouping only inside that block. For example "$#,##0.00 USD" gives
// prefix "$", grouping, minInt 1, minDec and maxDec 2, and suffix " USD".
Layout parse(const QString& section)
{
    Layout l;
    bool inDigits = false, seenPoint = false, doneDigits = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == u'"' || c == u'\'') {
            const qsizetype end = section.indexOf(c, i + 1);
            const QString lit = section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1);
            (inDigits || doneDigits ? l.suffix : l.prefix) += lit;
            if (inDigits)
                doneDigits = true, inDigits = false;
            i = end < 0 ? section.size() : end;
            continue;
        }
        const bool placeholder = c == u'0' || c == u'#';
        if (!doneDigits && (placeholder || c == u'.' || (c == u',' && inDigits))) {
            inDigits = true;
            if (c == u'.') {
                seenPoint = l.hasPoint = true;
            } else if (c == u',') {
                l.grouping = true;
            } else if (seenPoint) {
                ++l.maxDec;
                if (c == u'0')
                    l.minDec = l.maxDec;
            } else if (c == u'0' || l.minInt > 0) {
                ++l.minInt;
            }
            continue;
        }
        if (inDigits)
            doneDigits = true, inDigits = false;
        (doneDigits ? l.suffix : l.prefix) += c;
    }
    return l;
}

// Decimal digits of |value| rounded half away from zero to `decimals` places, taken
// from its 15-significant-digit form as Delphi does.
QString roundedDigits(double value, int decimals, QString& intPart, QString& decPart)
{
    // Qt's own conversion: the C library's printf follows the process locale (LC_NUMERIC) and
    // would write "1,432e+02" under a German one.
    const QString s = QString::number(std::fabs(value), 'e', 14);
    // For 143.25 the text is "1.43250000000000e+02", so the mantissa is "143250000000000", the
    // exponent is 2 and the point sits after 3 digits.
    QString mantissa = s.left(s.indexOf(u'e')).remove(u'.');
    const int exponent = s.mid(s.indexOf(u'e') + 1).toInt();
    // digits represent 0.d1d2... * 10^(exponent+1)
    int pointPos = exponent + 1;
    // A small value moves the point left: 0.0042 has exponent -3, so two zeros are put in front
    // and the digits read ".0042...".
    if (pointPos < 0) {
        mantissa.prepend(QString(-pointPos, u'0'));
        pointPos = 0;
    }
    // Zeros are added so that the digit after the kept places always exists for the rounding test.
    if (mantissa.size() < pointPos + decimals + 1)
        mantissa.append(QString(pointPos + decimals + 1 - mantissa.size(), u'0'));
    QString kept = mantissa.left(pointPos + decimals);
    // The first dropped digit decides, and carries ripple left: 9.995 at 2 places keeps "999",
    // rounds up to "000" with a leading 1, and gives integer "10" and decimals "00". Working on
    // the absolute value rounds halves away from zero.
    const bool up = mantissa.at(pointPos + decimals) >= u'5';
    if (up) {
        qsizetype k = kept.size() - 1;
        while (k >= 0 && kept.at(k) == u'9')
            kept[k--] = u'0';
        if (k >= 0)
            kept[k] = QChar(kept.at(k).unicode() + 1);
        else
            kept.prepend(u'1'), ++pointPos;
    }
    intPart = kept.left(pointPos);
    decPart = kept.mid(pointPos);
    // Leading zeros go and a lone "0" becomes empty, so only minInt decides whether a "0" shows:
    // "#.00" formats 0.5 as ".50".
    while (intPart.size() > 1 && intPart.startsWith(u'0'))
        intPart.remove(0, 1);
    if (intPart == QLatin1String("0"))
        intPart.clear();
    return kept;
}
} // namespace

namespace FloatFormat {
QString format(const QString& pattern, double value, QChar decimalPoint, QChar thousands)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    const QStringList sections = pattern.split(u';');
    const bool negative = value < 0;
    // A negative value takes the second section only when it exists and is not empty; that section
    // then supplies its own sign text, so no minus is added.
    const bool useNegSection = negative && sections.size() > 1 && !sections.at(1).isEmpty();
    const Layout l = parse(useNegSection ? sections.at(1) : sections.at(0));

    QString intPart, decPart;
    roundedDigits(value, l.maxDec, intPart, decPart);
    // Trailing zeros beyond minDec are dropped: "0.###" on 1.5 gives "1.5".
    while (decPart.size() > l.minDec && decPart.endsWith(u'0'))
        decPart.chop(1);
    // The rounded result is tested, so -0.001 with "0.00" counts as zero: it shows "0.00" without
    // a minus, or the third section when there is one.
    const bool isZero = intPart.isEmpty() && !decPart.contains(QRegularExpression(QStringLiteral("[1-9]")));
    if (isZero && sections.size() > 2 && !sections.at(2).isEmpty())
        return format(sections.at(2), 0.0, decimalPoint, thousands);
    if (intPart.size() < l.minInt)
        intPart.prepend(QString(l.minInt - intPart.size(), u'0'));
    // Separators go in every three digits from the right: "1234567" gives "1,234,567".
    if (l.grouping)
        for (qsizetype at = intPart.size() - 3; at > 0; at -= 3)
            intPart.insert(at, thousands);

    QString out = l.prefix;
    if (negative && !useNegSection && !isZero)
        out.prepend(u'-');
    out += intPart;
    // The point shows only when decimals remain, so "0.##" on 2 gives "2".
    if (!decPart.isEmpty())
        out += decimalPoint + decPart;
    return out + l.suffix;
}

QString formatLocale(const QString& pattern, double value)
{
    // The locale's first separator characters are used, with ',' when the locale has no group
    // separator.
    const QLocale locale = QLocale::system();
    return format(pattern, value, locale.decimalPoint().at(0),
                  (locale.groupSeparator().isEmpty() ? QChar(u',') : locale.groupSeparator().at(0)));
}

QString store(double value)
{
    // Fifteen significant digits with '.', whatever the locale: 0.1 gives "0.1".
    return QString::number(value, 'g', 15);
}

std::optional<double> parseStored(const QString& text)
{
    QString t = text.trimmed();
    // A comma becomes a point, so "1,5" reads as 1.5, while "1,234.5" becomes "1.234.5" and fails.
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    // NaN and infinities are rejected like unreadable text.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double parseStored(const QString& text, double fallback)
{
    return parseStored(text).value_or(fallback);
}

std::optional<double> parseTyped(const QString& text)
{
    bool ok = false;
    // Text the locale cannot read, or reads as infinite, gets the stored-form parse.
    const double v = QLocale::system().toDouble(text.trimmed(), &ok);
    if (ok && std::isfinite(v))
        return v;
    return parseStored(text);
}
} // namespace FloatFormat

} // namespace foundation

/*
 * Converts a Guid to and from its braced text form, and maps status codes to messages. Printing
 * always gives uppercase. Parsing also accepts lowercase and surrounding whitespace, so the two
 * are inverses only on uppercase text.
 */
#include "platform/com/ComTypes.h"

#include <QRegularExpression>

namespace platform {

namespace Com {
QString Guid::toString() const
{
    // Each field is zero-padded to its full width, so data1 = 0x2E012 prints as 0002E012.
    QString s = QStringLiteral("{%1-%2-%3-")
                    .arg(data1, 8, 16, QLatin1Char('0'))
                    .arg(data2, 4, 16, QLatin1Char('0'))
                    .arg(data3, 4, 16, QLatin1Char('0'));
    for (int i = 0; i < 8; ++i) {
        // The first two data4 bytes form the fourth group and the remaining six form the fifth,
        // giving 8-4-4-4-12 digits.
        if (i == 2)
            s += u'-';
        s += QStringLiteral("%1").arg(data4[i], 2, 16, QLatin1Char('0'));
    }
    s += u'}';
    return s.toUpper();
}

std::optional<Guid> Guid::fromString(const QString& text)
{
    static const QRegularExpression form(QStringLiteral(
        "^\\{([0-9A-Fa-f]{8})-([0-9A-Fa-f]{4})-([0-9A-Fa-f]{4})-([0-9A-Fa-f]{4})-([0-9A-Fa-f]{12})\\}$"));
    // Surrounding whitespace is trimmed before matching; the braces and all four hyphens are still
    // required.
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    Guid g;
    g.data1 = m.captured(1).toUInt(nullptr, 16);
    g.data2 = static_cast<std::uint16_t>(m.captured(2).toUInt(nullptr, 16));
    g.data3 = static_cast<std::uint16_t>(m.captured(3).toUInt(nullptr, 16));
    // The last two groups together give 16 hex digits, read two at a time into the eight data4
    // bytes. The pattern guarantees hex digits, so the unchecked conversions cannot fail.
    const QString tail = m.captured(4) + m.captured(5);
    for (int i = 0; i < 8; ++i)
        g.data4[i] = static_cast<std::uint8_t>(tail.mid(i * 2, 2).toUInt(nullptr, 16));
    return g;
}

QString statusText(HResult r)
{
    switch (r) {
    case Ok:
        return QStringLiteral("Success");
    case False:
        return QStringLiteral("Success (false)");
    case NotImplemented:
        return QStringLiteral("Not implemented");
    case NoInterface:
        return QStringLiteral("No such interface supported");
    case Pointer:
        return QStringLiteral("Invalid pointer");
    case Fail:
        return QStringLiteral("Unspecified error");
    case OutOfMemory:
        return QStringLiteral("Out of memory");
    case InvalidArg:
        return QStringLiteral("One or more arguments are invalid");
    case NoAggregation:
        return QStringLiteral("Class does not support aggregation");
    case ClassNotAvailable:
        return QStringLiteral("Class not available from this library");
    case ClassNotRegistered:
        return QStringLiteral("Class not registered");
    case LibraryNotFound:
        return QStringLiteral("The library could not be loaded");
    case ErrorInLibrary:
        return QStringLiteral("The library has no component entry point");
    case RegistryWriteFailed:
        return QStringLiteral("Could not write the registry");
    default:
        // An unknown code shows as eight uppercase hex digits of its unsigned value, so 0x80004004
        // gives "Error 0x80004004".
        return QStringLiteral("Error 0x") +
               QStringLiteral("%1").arg(static_cast<std::uint32_t>(r), 8, 16, QLatin1Char('0')).toUpper();
    }
}
} // namespace Com

} // namespace platform

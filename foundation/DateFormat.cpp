/*
 * Formats dates and times from Delphi-style patterns and converts between dates and day serials.
 * format() builds a Formatter for one call. Its run() walks the pattern from left to right: it
 * copies quoted text, matches am/pm tokens, and otherwise measures a run of one repeated letter
 * and turns that run into a field. The compound fields t, c, ddddd and dddddd format sub-patterns
 * through format() again with the same Names choice. The name functions pick the English tables or
 * the system locale by Names.
 */
#include "foundation/DateFormat.h"

#include <QLocale>
#include <cmath>

namespace foundation {

namespace {
const QDate SerialEpoch(1899, 12, 30);
// 1 January of year 1 and the day after 31 December 9999.
constexpr double FirstSerial = -693593;
constexpr double EndSerial = 2958466;
const char* const EnglishMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
const char* const EnglishDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// Pads to at least two digits without cutting: 7 gives "07" and 123 stays "123".
QString twoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// Near the end of the text mid() returns fewer characters, so the comparison fails there.
bool startsWithCI(const QString& s, qsizetype at, const char* token)
{
    return s.mid(at, qsizetype(strlen(token))).compare(QLatin1String(token), Qt::CaseInsensitive) == 0;
}

// Counts a run of one letter ignoring case: "MMm" gives 3, so case never splits a field.
qsizetype runLength(const QString& s, qsizetype at)
{
    const QChar c = s.at(at).toLower();
    qsizetype n = 0;
    while (at + n < s.size() && s.at(at + n).toLower() == c)
        ++n;
    return n;
}

// Holds references to the pattern and the moment, so it lives only as the temporary built in
// format().
struct Formatter
{
    const QString& pattern;
    const QDateTime& when;
    DateFormat::Names names;
    bool twelveHour = false;

    QString run()
    {
        // Decided once for the whole pattern: any am/pm, a/p or ampm anywhere makes every h field
        // 12-hour.
        twelveHour = pattern.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
                     pattern.contains(QLatin1String("a/p"), Qt::CaseInsensitive) ||
                     pattern.contains(QLatin1String("ampm"), Qt::CaseInsensitive);
        QString out;
        bool lastWasHour = false;
        qsizetype i = 0;
        while (i < pattern.size()) {
            const QChar c = pattern.at(i);
            const QChar lc = c.toLower();
            // Quoted text is copied without its quote marks; an unterminated quote runs to the
            // end, and i then lies past the end, which stops the loop.
            if (c == u'"' || c == u'\'') {
                const qsizetype end = pattern.indexOf(c, i + 1);
                const qsizetype stop = end < 0 ? pattern.size() : end;
                out += pattern.mid(i + 1, stop - i - 1);
                i = stop + 1;
                continue;
            }
            // Every 'a' goes to amPm, which copies a lone 'a' as itself.
            if (lc == u'a') {
                i += amPm(out, i);
                continue;
            }
            const qsizetype n = runLength(pattern, i);
            bool isHour = false;
            switch (lc.unicode()) {
            case u'd':
                out += days(int(n));
                break;
            case u'm':
                // Only one or two m right after an hour mean minutes: in "hh:mm" mm gives minutes,
                // while "mmm" after an hour still gives a month name.
                out += lastWasHour && n <= 2 ? number(when.time().minute(), n) : months(int(n));
                break;
            case u'y':
                // One or two y give the year mod 100 padded, so 2024 gives "24"; three or more
                // give the full year.
                out += n <= 2 ? twoDigits(when.date().year() % 100) : QString::number(when.date().year());
                break;
            case u'h':
                out += number(hour(), n);
                isHour = true;
                break;
            case u'n':
                out += number(when.time().minute(), n);
                break;
            case u's':
                out += number(when.time().second(), n);
                break;
            case u'z':
                // One or two z give the bare milliseconds; three or more pad to three digits, so 5
                // gives "005".
                out += n >= 3 ? QStringLiteral("%1").arg(when.time().msec(), 3, 10, QLatin1Char('0'))
                              : QString::number(when.time().msec());
                break;
            case u't':
                // Both forms carry AM/PM, so the nested call formats in 12-hour time.
                out += DateFormat::format(n >= 2 ? QStringLiteral("hh:nn:ss AM/PM") : QStringLiteral("h:nn AM/PM"),
                                          when, names);
                break;
            case u'c':
                out += days(5) + u' ' + DateFormat::format(QStringLiteral("hh:nn:ss AM/PM"), when, names);
                break;
            default:
                // Any other run, such as "/", ":" or digits, is copied unchanged.
                out += pattern.mid(i, n);
                break;
            }
            // "m" after an hour (with only separators between) means minutes.
            if (isHour)
                lastWasHour = true;
            else if (lc.isLetter())
                lastWasHour = false;
            i += n;
        }
        return out;
    }

    int hour() const
    {
        const int h = when.time().hour();
        if (!twelveHour)
            return h;
        // Both hour 0 and hour 12 show as 12, and hour 13 shows as 1.
        return h % 12 == 0 ? 12 : h % 12;
    }

    static QString number(int v, qsizetype n) { return n >= 2 ? twoDigits(v) : QString::number(v); }

    // Returns how many pattern characters were used. The letter case of the output follows the
    // token's first character only, so "Am/pm" in the afternoon gives "PM".
    qsizetype amPm(QString& out, qsizetype i)
    {
        const bool pm = when.time().hour() >= 12;
        if (startsWithCI(pattern, i, "am/pm")) {
            const QString token = pattern.mid(i, 5);
            const QString word = pm ? QStringLiteral("pm") : QStringLiteral("am");
            out += token.at(0).isUpper() ? word.toUpper() : word;
            return 5;
        }
        if (startsWithCI(pattern, i, "a/p")) {
            const QChar letter = pm ? u'p' : u'a';
            out += pattern.at(i).isUpper() ? letter.toUpper() : letter;
            return 3;
        }
        if (startsWithCI(pattern, i, "ampm")) {
            if (names == DateFormat::Names::English)
                out += pm ? QStringLiteral("PM") : QStringLiteral("AM");
            else
                out += pm ? QLocale::system().pmText() : QLocale::system().amText();
            return 4;
        }
        out += pattern.at(i);
        return 1;
    }

    // The count picks the field: 1 gives "5", 2 gives "05", 3 the short day name, 4 the long name,
    // 5 the short date, and 6 or more the long date. English uses fixed patterns, so no locale
    // change can alter it.
    QString days(int n) const
    {
        const QDate d = when.date();
        switch (n) {
        case 1:
            return QString::number(d.day());
        case 2:
            return twoDigits(d.day());
        case 3:
            return DateFormat::shortDayName(d.dayOfWeek(), names);
        case 4:
            return DateFormat::longDayName(d.dayOfWeek(), names);
        case 5:
            return names == DateFormat::Names::English ? DateFormat::format(QStringLiteral("m/d/yyyy"), when, names)
                                                       : QLocale::system().toString(d, QLocale::ShortFormat);
        default:
            return names == DateFormat::Names::English
                       ? DateFormat::format(QStringLiteral("dddd, mmmm d, yyyy"), when, names)
                       : QLocale::system().toString(d, QLocale::LongFormat);
        }
    }

    // Four or more m give the long month name.
    QString months(int n) const
    {
        const int m = when.date().month();
        switch (n) {
        case 1:
            return QString::number(m);
        case 2:
            return twoDigits(m);
        case 3:
            return DateFormat::shortMonthName(m, names);
        default:
            return DateFormat::longMonthName(m, names);
        }
    }
};
} // namespace

namespace DateFormat {
QString format(const QString& pattern, const QDateTime& when, Names names)
{
    return Formatter{pattern, when, names}.run();
}

QString format(const QString& pattern, const QDate& day, Names names)
{
    // A date has no time zone: in UTC the moment is built without looking up the local zone
    // (which costs a file check per call) and midnight always exists.
    return format(pattern, QDateTime(day, QTime(0, 0), Qt::UTC), names);
}

// A month outside 1 to 12 gives an empty string, and the English short name then takes three
// characters of that empty string.
QString longMonthName(int month, Names names)
{
    if (month < 1 || month > 12)
        return {};
    if (names == Names::English)
        return QLatin1String(EnglishMonths[month - 1]);
    return QLocale::system().monthName(month, QLocale::LongFormat);
}

QString shortMonthName(int month, Names names)
{
    // English short names are the first three letters, so "September" gives "Sep".
    if (names == Names::English)
        return longMonthName(month, names).left(3);
    return QLocale::system().monthName(month, QLocale::ShortFormat);
}

QString longDayName(int dayOfWeek, Names names)
{
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return {};
    if (names == Names::English)
        return QLatin1String(EnglishDays[dayOfWeek - 1]);
    return QLocale::system().dayName(dayOfWeek, QLocale::LongFormat);
}

QString shortDayName(int dayOfWeek, Names names)
{
    if (names == Names::English)
        return longDayName(dayOfWeek, names).left(3);
    return QLocale::system().dayName(dayOfWeek, QLocale::ShortFormat);
}

int toDaySerial(const QDate& day)
{
    // 31 December 1899 gives 1 and 1 January 1900 gives 2; earlier days give negative numbers.
    return int(SerialEpoch.daysTo(day));
}

double toSerial(const QDateTime& when)
{
    // The time is the share of a day: 18:00 is 64800000 / 86400000 = 0.75, so 1 January 1900 at
    // 18:00 gives 2.75.
    const double fraction = when.time().msecsSinceStartOfDay() / 86400000.0;
    return toDaySerial(when.date()) + fraction;
}

QDate fromDaySerial(int serial)
{
    return SerialEpoch.addDays(serial);
}

QDateTime fromSerial(double serial, const QDateTime& fallback)
{
    // Serials from files are checked before any conversion: a value outside the years
    // 1..9999 (or not a number at all) has no day, and casting it to int would be undefined.
    if (!(serial >= FirstSerial && serial < EndSerial))
        return fallback;
    // floor() rounds negative values down: -0.25 gives day -1 (29 December 1899) plus 0.75 of a
    // day, which is 18:00.
    const double whole = std::floor(serial);
    // The fraction is rounded to whole milliseconds; a fraction that rounds to a full day carries
    // into the next day through addMSecs.
    const auto ms = qint64(std::llround((serial - whole) * 86400000.0));
    // The moment is built in local time.
    return QDateTime(fromDaySerial(int(whole)), QTime(0, 0)).addMSecs(ms);
}
} // namespace DateFormat

} // namespace foundation

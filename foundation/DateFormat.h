#pragma once

#include <QDateTime>
#include <QString>

namespace foundation {

// Delphi-style date and time patterns ("mmm d, yyyy", "hh:mm:ss AM/PM", "ddddd"):
// d dd ddd dddd ddddd dddddd, m mm mmm mmmm (minutes right after an hour), yy yyyy,
// h hh, n nn, s ss, z zzz, t tt, c, am/pm a/p ampm, "/" ":" and quoted literals.
namespace DateFormat {
enum class Names
{
    Locale, // shown to the user
    English // inside file names, so a locale change never hides a file
};

QString format(const QString& pattern, const QDateTime& when, Names names = Names::Locale);
QString format(const QString& pattern, const QDate& day, Names names = Names::Locale);

QString shortMonthName(int month, Names names);
QString longMonthName(int month, Names names);
QString shortDayName(int dayOfWeek, Names names); // 1 = Monday
QString longDayName(int dayOfWeek, Names names);

// Day serial numbers: whole days since 30 December 1899, time as the fraction.
double toSerial(const QDateTime& when);
int toDaySerial(const QDate& day);
// A serial outside the years 1..9999, infinite or not a number gives the fallback.
QDateTime fromSerial(double serial, const QDateTime& fallback = QDateTime());
QDate fromDaySerial(int serial);
} // namespace DateFormat

} // namespace foundation

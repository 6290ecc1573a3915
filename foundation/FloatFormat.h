#pragma once

#include <QChar>
#include <QString>
#include <optional>

namespace foundation {

// Delphi-style number patterns ("0.0", "0.00", "#,##0.00", "0.###") with its rounding:
// the value taken to 15 significant digits, then halves rounded away from zero.
namespace FloatFormat {
QString format(const QString& pattern, double value, QChar decimalPoint = u'.', QChar thousands = u',');
// The same pattern shown with the user's locale separators.
QString formatLocale(const QString& pattern, double value);

// Numbers as stored in files: "." written; "." or "," read.
QString store(double value);
std::optional<double> parseStored(const QString& text);
double parseStored(const QString& text, double fallback);
// Numbers as typed by the user: the locale's form first, then the stored form.
std::optional<double> parseTyped(const QString& text);
} // namespace FloatFormat

} // namespace foundation

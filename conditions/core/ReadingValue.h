#pragma once

#include <QString>

#include <optional>

namespace conditions {

// The rules for the text of one reading cell, the same for the grid, Quick Add, doses and
// files. A reading is an optional "-", digits and at most one decimal separator; "," and "."
// are both read as that separator whatever the locale and never as a digit group, so a
// specific gravity of "1,025" is 1.025 and never 1025. Files hold the plain "." form; the
// grid shows the user's decimal point.
namespace ReadingValue {
// Digits allowed before and after the separator. A longer number would print with an
// exponent or hundreds of digits, and no reading of a tank needs one.
constexpr int MaxDigits = 15;

// The stored form of a reading ("." separator, no redundant leading zeros, no "-" on zero),
// or nothing for any other text: two separators, a "+", an exponent, blanks inside.
std::optional<QString> plain(const QString& text);
// The value of a reading, or nothing when the text is not one.
std::optional<double> read(const QString& text);

// A typed cell: the stored text, or empty when the text is not a reading or is -999.
QString accept(const QString& typed);
// Stored text as the grid shows it (the locale's decimal point); other text unchanged.
QString toDisplay(const QString& stored);
// A cell read from a file: a reading in its stored form ("7,9" gives "7.9"); other text
// unchanged (it stays in the cell and is never plotted).
QString normalise(const QString& fromFile);
// The value of a stored cell, or fallback when it is not a reading.
double value(const QString& stored, double fallback);

// A computed value (a conversion, a formula) in a FormatFloat pattern, "." form; empty when
// the value is not finite or too large to be a reading.
QString storeComputed(const QString& pattern, double value);
// The same with the locale's decimal point, for what the windows show.
QString showComputed(const QString& pattern, double value);
} // namespace ReadingValue

} // namespace conditions

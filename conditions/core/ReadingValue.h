#pragma once

#include <QString>

// The rules for the text of one reading cell. Files hold numbers with "." (a "," is read
// too); the grid shows and accepts the user's locale.
namespace ReadingValue
{
// A typed cell: the stored text, or empty when the text is not a number or is -999.
QString accept(const QString& typed);
// Stored text as the grid shows it (locale decimal point); other text unchanged.
QString toDisplay(const QString& stored);
// A cell read from a file in the stored form: "7,9" becomes "7.9"; other text unchanged.
QString normalise(const QString& fromFile);
// The value of a stored cell, or fallback when it is not a number.
double value(const QString& stored, double fallback);
} // namespace ReadingValue

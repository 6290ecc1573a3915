#pragma once

#include <QString>
#include <QStringList>

namespace dayloom {

// Lists made narrow enough for an index card or a phone screen.
namespace WrappedList {

// Card width in characters.
constexpr int Columns = 38;

// One line broken at the last tab, space or hyphen that keeps a piece within columns; a word
// longer than that stays whole.
QStringList wrapLine(const QString& line, int columns = Columns);

// Every line wrapped, broken pieces joined by CR LF, each line prefixed with its 1-based
// number when numbering is on, and one space.
QString wrap(const QStringList& lines, bool numbering);

} // namespace WrappedList

} // namespace dayloom

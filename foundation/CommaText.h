#pragma once

#include <QString>
#include <QStringList>

namespace foundation {

// Lists kept as comma text: commas (and, outside quotes, blanks) separate items; double
// quotes protect blanks and commas; a doubled quote inside quotes is one quote.
namespace CommaText {
QStringList split(const QString& text);
QString join(const QStringList& items);
QString quote(const QString& item);
// Case-insensitive substring test on the raw list text, as list membership is tested.
bool containsText(const QString& commaText, const QString& item);
} // namespace CommaText

} // namespace foundation

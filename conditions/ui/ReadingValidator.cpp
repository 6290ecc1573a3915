#include "conditions/ui/ReadingValidator.h"

#include "conditions/core/ReadingValue.h"

namespace conditions {

ReadingValidator::ReadingValidator(bool negativeAllowed, QObject* parent)
    : QValidator(parent), m_negative(negativeAllowed)
{
}

QValidator::State ReadingValidator::validate(QString& input, int&) const
{
    QString text = input.trimmed();
    if (text.startsWith(u'-')) {
        if (!m_negative)
            return Invalid;
        text.remove(0, 1);
    }
    // What a number starts with: nothing yet, a sign, a lone separator.
    if (text.isEmpty() || text == QStringLiteral(".") || text == QStringLiteral(","))
        return Intermediate;
    return ReadingValue::plain(text) ? Acceptable : Invalid;
}

} // namespace conditions

#pragma once

#include <QValidator>

namespace conditions {

// A number field read like a reading cell: "," and "." are both the decimal separator and
// never a digit group, whatever the locale, so "0,025" is never 25 and "1.025" never 1025.
class ReadingValidator : public QValidator
{
    Q_OBJECT

public:
    ReadingValidator(bool negativeAllowed, QObject* parent);

    State validate(QString& input, int& pos) const override;

private:
    bool m_negative;
};

} // namespace conditions

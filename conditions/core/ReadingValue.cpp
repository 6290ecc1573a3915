#include "ReadingValue.h"

#include "foundation/FloatFormat.h"

#include <QLocale>

namespace ReadingValue {
QString accept(const QString& typed)
{
    const QString text = typed.trimmed();
    const std::optional<double> v = FloatFormat::parseTyped(text);
    if (!v || *v == -999)
        return {};
    // Keep the digits as typed; only the separators change to the stored form.
    const QLocale locale = QLocale::system();
    bool localeForm = false;
    locale.toDouble(text, &localeForm);
    QString stored = text;
    if (localeForm) {
        stored.remove(locale.groupSeparator());
        stored.replace(locale.decimalPoint(), QStringLiteral("."));
    } else {
        stored.replace(u',', u'.');
    }
    if (!FloatFormat::parseStored(stored))
        stored = FloatFormat::store(*v);
    return stored;
}

QString toDisplay(const QString& stored)
{
    const QString dp = QLocale::system().decimalPoint();
    if (dp == QStringLiteral(".") || !FloatFormat::parseStored(stored))
        return stored;
    QString shown = stored;
    shown.replace(u'.', dp);
    return shown;
}

QString normalise(const QString& fromFile)
{
    if (!fromFile.contains(u',') || !FloatFormat::parseStored(fromFile))
        return fromFile;
    QString stored = fromFile;
    stored.replace(u',', u'.');
    return stored;
}

double value(const QString& stored, double fallback)
{
    return FloatFormat::parseStored(stored.trimmed(), fallback);
}
} // namespace ReadingValue

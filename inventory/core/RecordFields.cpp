/*
 * Turns livestock and equipment records into the text of each table cell and reads typed cells
 * back into them. text picks a field by column number and formats it: numbers through
 * Quantity::store, dates as yyyy-MM-dd, and an unset optional as empty. set parses the typed text
 * with the column's Quantity or with TypedDate, and returns an empty string on success or a
 * message for the user. Plain text fields take the typed value as is and never fail. Column
 * numbers are the Column enums, so captions() must keep the same order.
 */
#include "inventory/core/RecordFields.h"

#include "inventory/core/Quantity.h"

#include <QLocale>

namespace inventory {

namespace {
QString dateMessage(const char* field, const QString& typed)
{
    // Only the first 40 characters of what was typed are quoted, so a long paste does not flood
    // the message.
    return QStringLiteral("%1 must be a date such as 2026-12-24, not \"%2\".")
        .arg(QLatin1String(field), typed.left(40));
}

// Reads an optional number: empty clears it.
QString setOptional(std::optional<double>& target, const Quantity& quantity, const QString& typed)
{
    // A blank or whitespace-only cell clears the optional value and succeeds. setNumber has no
    // such case, so a blank required number is passed to Quantity::read.
    if (typed.trimmed().isEmpty()) {
        target.reset();
        return {};
    }
    QString error;
    // When read gives no value, the target keeps its old value and the returned text is whatever
    // read put in error.
    const auto value = quantity.read(typed, &error);
    if (value)
        target = value;
    return error;
}

QString setNumber(double& target, const Quantity& quantity, const QString& typed)
{
    QString error;
    const auto value = quantity.read(typed, &error);
    if (value)
        target = *value;
    return error;
}

QString optionalText(const std::optional<double>& value)
{
    // An unset optional shows as an empty cell, which setOptional reads back as unset.
    return value ? Quantity::store(*value) : QString();
}
} // namespace

namespace TypedDate {
QString text(const QDate& date)
{
    // An invalid (unset) date shows as empty, matching read's rule that empty text clears the
    // date.
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

bool read(const QString& typed, QDate& date)
{
    const QString t = typed.trimmed();
    if (t.isEmpty()) {
        date = QDate();
        return true;
    }
    // The yyyy-MM-dd form is tried first, so 2026-12-24 reads the same in every locale. The
    // current locale's short date format is tried only after that.
    QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        d = QLocale().toDate(t, QLocale::ShortFormat);
    // date is written only on success, so a refused text leaves the record's date as it was.
    if (!d.isValid())
        return false;
    date = d;
    return true;
}
} // namespace TypedDate

namespace LivestockFields {
QStringList captions()
{
    return {QStringLiteral("Common name"), QStringLiteral("Scientific name"),
            QStringLiteral("Count"),       QStringLiteral("Added"),
            QStringLiteral("Source"),      QStringLiteral("Price"),
            QStringLiteral("Notes"),       QStringLiteral("Lost")};
}

QString text(const Livestock& r, int column)
{
    // Column numbers outside the enum fall through to an empty cell.
    switch (column) {
    case CommonName:
        return r.commonName;
    case ScientificName:
        return r.scientificName;
    case Count:
        return QString::number(r.count);
    case Added:
        return TypedDate::text(r.added);
    case Source:
        return r.source;
    case Price:
        return optionalText(r.price);
    case Notes:
        return r.notes;
    case Lost:
        return TypedDate::text(r.lost);
    }
    return {};
}

QString set(Livestock& r, int column, const QString& typed)
{
    switch (column) {
    case CommonName:
        r.commonName = typed;
        return {};
    case ScientificName:
        r.scientificName = typed;
        return {};
    case Count: {
        // Count is read as a double and truncated by int(), so an accepted 3.7 is stored as 3.
        // Starting from the current count keeps it unchanged when the text is refused.
        double count = r.count;
        const QString error = setNumber(count, Quantities::Count, typed);
        r.count = int(count);
        return error;
    }
    case Added:
        return TypedDate::read(typed, r.added) ? QString() : dateMessage("The date added", typed);
    case Source:
        r.source = typed;
        return {};
    case Price:
        return setOptional(r.price, Quantities::Price, typed);
    case Notes:
        r.notes = typed;
        return {};
    case Lost:
        return TypedDate::read(typed, r.lost) ? QString() : dateMessage("The date lost", typed);
    }
    // Reached for any column outside the enum, including ColumnCount and any computed column a
    // page adds after it.
    return QStringLiteral("There is no such field.");
}
} // namespace LivestockFields

namespace EquipmentFields {
QStringList captions()
{
    return {QStringLiteral("Name"),   QStringLiteral("Kind"),   QStringLiteral("Watts"), QStringLiteral("Hours/day"),
            QStringLiteral("Duty %"), QStringLiteral("Bought"), QStringLiteral("Price"), QStringLiteral("Notes")};
}

QString text(const Equipment& r, int column)
{
    switch (column) {
    case Name:
        return r.name;
    case Kind:
        return kindCaption(r.kind);
    case Watts:
        return Quantity::store(r.watts);
    case Hours:
        return Quantity::store(r.hoursPerDay);
    case Duty:
        return optionalText(r.dutyPercent);
    case Bought:
        return TypedDate::text(r.bought);
    case Price:
        return optionalText(r.price);
    case Notes:
        return r.notes;
    }
    return {};
}

QString set(Equipment& r, int column, const QString& typed)
{
    switch (column) {
    case Name:
        r.name = typed;
        return {};
    case Kind: {
        // kindFromName trims the text and ignores case, so " Pump " or "PUMP" both select Pump.
        // The combo box's captions such as "Heater" match the same way.
        const auto kind = kindFromName(typed);
        if (!kind)
            return QStringLiteral("The kind must be heater, light, pump, skimmer, chiller or other, not \"%1\".")
                .arg(typed.left(40));
        r.kind = *kind;
        return {};
    }
    case Watts:
        return setNumber(r.watts, Quantities::Watts, typed);
    case Hours:
        return setNumber(r.hoursPerDay, Quantities::Hours, typed);
    case Duty:
        return setOptional(r.dutyPercent, Quantities::Duty, typed);
    case Bought:
        return TypedDate::read(typed, r.bought) ? QString() : dateMessage("The date bought", typed);
    case Price:
        return setOptional(r.price, Quantities::Price, typed);
    case Notes:
        r.notes = typed;
        return {};
    }
    return QStringLiteral("There is no such field.");
}
} // namespace EquipmentFields

} // namespace inventory

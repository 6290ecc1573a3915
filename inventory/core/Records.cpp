/*
 * Converts categories and equipment kinds to and from their names, and filters a tank's livestock
 * by category.
 */
#include "inventory/core/Records.h"

namespace inventory {

QString categoryName(Category category)
{
    switch (category) {
    case Category::Fish:
        return QStringLiteral("Fish");
    case Category::Corals:
        return QStringLiteral("Corals");
    case Category::Invertebrates:
        return QStringLiteral("Invertebrates");
    case Category::Plants:
        return QStringLiteral("Plants");
    }
    // Reached only for a value outside the enum, which then gets an empty name.
    return {};
}

std::optional<Category> categoryFromName(const QString& name)
{
    // Matching ignores case, so "fish" gives Fish. Unlike kindFromName, the name is not trimmed
    // first.
    for (Category c : Categories)
        if (categoryName(c).compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return std::nullopt;
}

QString kindCaption(EquipmentKind kind)
{
    switch (kind) {
    case EquipmentKind::Heater:
        return QStringLiteral("Heater");
    case EquipmentKind::Light:
        return QStringLiteral("Light");
    case EquipmentKind::Pump:
        return QStringLiteral("Pump");
    case EquipmentKind::Skimmer:
        return QStringLiteral("Skimmer");
    case EquipmentKind::Chiller:
        return QStringLiteral("Chiller");
    case EquipmentKind::Other:
        return QStringLiteral("Other");
    }
    return {};
}

QString kindName(EquipmentKind kind)
{
    // The stored name is the caption lowercased, so the two cannot drift apart.
    return kindCaption(kind).toLower();
}

std::optional<EquipmentKind> kindFromName(const QString& name)
{
    // Kinds are scanned in order and the first match wins. Unknown text gives nullopt.
    for (EquipmentKind k : EquipmentKinds)
        if (kindName(k).compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return k;
    return std::nullopt;
}

QList<Livestock> TankInventory::livestockIn(Category category) const
{
    QList<Livestock> found;
    // Returns copies in list order. Lost records are included, because only the category is
    // checked.
    for (const Livestock& l : livestock)
        if (l.category == category)
            found.append(l);
    return found;
}

} // namespace inventory

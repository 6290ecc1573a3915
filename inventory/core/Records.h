#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace inventory {

// What lives in a tank, in the four groups the report menu lists.
enum class Category
{
    Fish,
    Corals,
    Invertebrates,
    Plants
};
inline constexpr Category Categories[] = {Category::Fish, Category::Corals, Category::Invertebrates, Category::Plants};
// "Fish", "Corals", "Invertebrates", "Plants": the names of the report files too.
QString categoryName(Category category);
std::optional<Category> categoryFromName(const QString& name);

// Fields a file held that this version does not know, written back as they were.
using ExtraFields = QList<QPair<QString, QString>>;

struct Livestock
{
    Category category = Category::Fish;
    QString commonName;
    QString scientificName;
    int count = 1;
    QDate added;
    QString source;
    std::optional<double> price;
    QString notes;
    QString photo; // a file name beside the tank's data file, or empty
    QDate lost;    // when set, the record stays as history and counts no more
    ExtraFields extra;

    bool isLost() const { return lost.isValid(); }
    bool operator==(const Livestock&) const = default;
};

enum class EquipmentKind
{
    Heater,
    Light,
    Pump,
    Skimmer,
    Chiller,
    Other
};
inline constexpr EquipmentKind EquipmentKinds[] = {EquipmentKind::Heater,  EquipmentKind::Light,
                                                   EquipmentKind::Pump,    EquipmentKind::Skimmer,
                                                   EquipmentKind::Chiller, EquipmentKind::Other};
// "heater", "light", ... as stored; kindCaption gives "Heater", "Light", ... as shown.
QString kindName(EquipmentKind kind);
QString kindCaption(EquipmentKind kind);
std::optional<EquipmentKind> kindFromName(const QString& name);

struct Equipment
{
    QString name;
    EquipmentKind kind = EquipmentKind::Other;
    double watts = 0;
    double hoursPerDay = 0;
    // A heater runs for a share of the day: when set it is used instead of hoursPerDay.
    std::optional<double> dutyPercent;
    QDate bought;
    std::optional<double> price;
    QString notes;
    ExtraFields extra;

    bool operator==(const Equipment&) const = default;
};

// Everything kept for one tank. keptLines are lines of its file that were not understood;
// they are written back unchanged so nothing a newer version or a person wrote is lost.
struct TankInventory
{
    QList<Livestock> livestock;
    QList<Equipment> equipment;
    QStringList keptLines;

    bool operator==(const TankInventory&) const = default;
    QList<Livestock> livestockIn(Category category) const;
};

} // namespace inventory

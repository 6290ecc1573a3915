#pragma once

#include "foundation/SaveResult.h"

#include <QString>
#include <QStringList>

namespace tidewell {

// Adding, renaming and deleting tanks: the tank list is the comma text TaskLocations;
// "aquariums.ini" keeps a section name + "_Aquarium" per tank.
namespace TankList {
// Forbidden characters become blanks, then the name is trimmed.
QString cleanName(const QString& typed);
// The tanks of a TaskLocations text without the pseudo-tank "All".
QStringList tanksOf(const QString& taskLocations);
bool contains(const QString& taskLocations, const QString& name); // without regard to case

enum class Check
{
    Ok,
    Blank,     // "Aquarium can not be blank"
    Duplicate, // "An aquarium with this name already exists. Use a different name."
    Unusable   // would leave its folder as a path
};
Check check(const QString& taskLocations, const QString& cleanedName, const QString& except = QString());
QString messageFor(Check check);

// TaskLocations with the tank appended.
QString added(const QString& taskLocations, const QString& name);
// "All" followed by every tank in double quotes.
QString rebuilt(const QStringList& tanks);
// Moves the keys of old + "_Aquarium" to name + "_Aquarium" and erases the old section.
foundation::SaveResult renameSection(const QString& aquariumsIni, const QString& oldName, const QString& newName);
foundation::SaveResult eraseSection(const QString& aquariumsIni, const QString& name);
} // namespace TankList

} // namespace tidewell

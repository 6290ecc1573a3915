/*
 * Text helpers over the comma-separated TaskLocations list, plus two writers for the per-tank
 * "_Aquarium" sections of aquariums.ini. A typed name goes through cleanName before check. added
 * and rebuilt return new list text that the caller saves; nothing here writes the settings.
 */
#include "host/core/TankList.h"

#include "foundation/CommaText.h"
#include "foundation/SafeName.h"
#include "platform/ProfileFile.h"

using namespace foundation;
using namespace platform;

namespace tidewell {

namespace TankList {
QString cleanName(const QString& typed)
{
    QString name = typed;
    // Forbidden characters become blanks rather than being removed, so "a/b" becomes "a b".
    for (QChar& c : name)
        if (QStringLiteral("\\/:?*\"<>|;,").contains(c))
            c = u' ';
    return name.trimmed();
}

QStringList tanksOf(const QString& taskLocations)
{
    QStringList tanks;
    for (const QString& t : CommaText::split(taskLocations))
        if (t != QLatin1String("All"))
            tanks.append(t);
    return tanks;
}

bool contains(const QString& taskLocations, const QString& name)
{
    for (const QString& t : CommaText::split(taskLocations))
        if (t.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

Check check(const QString& taskLocations, const QString& cleanedName, const QString& except)
{
    // Blank is tested first, so an empty name is reported as Blank rather than Unusable.
    if (cleanedName.trimmed().isEmpty())
        return Check::Blank;
    if (!SafeName::isSafe(cleanedName))
        return Check::Unusable;
    // The exception lets a name being renamed match its own entry.
    if (contains(taskLocations, cleanedName) && cleanedName.compare(except, Qt::CaseInsensitive) != 0)
        return Check::Duplicate;
    return Check::Ok;
}

QString messageFor(Check check)
{
    switch (check) {
    case Check::Blank:
        return QStringLiteral("Aquarium can not be blank");
    case Check::Duplicate:
        return QStringLiteral("An aquarium with this name already exists. Use a different name.");
    case Check::Unusable:
        return QStringLiteral("This name cannot be used for a tank. Use letters, digits and blanks.");
    case Check::Ok:
        break;
    }
    return {};
}

QString added(const QString& taskLocations, const QString& name)
{
    const QString quoted = CommaText::quote(name);
    // A blank list becomes just the quoted name, with no leading comma.
    return taskLocations.trimmed().isEmpty() ? quoted : taskLocations + u',' + quoted;
}

QString rebuilt(const QStringList& tanks)
{
    // "All" always comes first and unquoted, and the tanks follow in the given order.
    QStringList parts{QStringLiteral("All")};
    for (const QString& t : tanks)
        parts.append(CommaText::quote(t));
    return parts.join(u',');
}

SaveResult renameSection(const QString& aquariumsIni, const QString& oldName, const QString& newName)
{
    ProfileFile ini(aquariumsIni);
    const QString from = oldName + QStringLiteral("_Aquarium");
    const QString to = newName + QStringLiteral("_Aquarium");
    // A missing old section, or a change of case only, leaves the file untouched and counts as
    // success.
    if (!ini.sectionExists(from) || from.compare(to, Qt::CaseInsensitive) == 0)
        return SaveResult::saved();
    ini.beginUpdate();
    for (const QString& key : ini.keys(from))
        ini.writeString(to, key, ini.readString(from, key));
    ini.eraseSection(from);
    // The copies and the erase are made between beginUpdate and endUpdate, and endUpdate's result
    // decides the outcome.
    return ini.endUpdate() ? SaveResult::saved() : SaveResult::failed(aquariumsIni);
}

SaveResult eraseSection(const QString& aquariumsIni, const QString& name)
{
    ProfileFile ini(aquariumsIni);
    // A failed erase is reported by naming the file.
    return ini.eraseSection(name + QStringLiteral("_Aquarium")) ? SaveResult::saved()
                                                                : SaveResult::failed(aquariumsIni);
}
} // namespace TankList

} // namespace tidewell

/*
 * Keeps four things in step as tanks are added, renamed, deleted and restored: the TaskLocations
 * list in the settings, each tank's "_Aquarium" section of aquariums.ini, its description file and
 * its to-do folder. writeTanks is the one place the list is written. A rename runs the
 * description, the section and the list in that order, undoing earlier steps in reverse when a
 * later one fails. Undoable deletion works in steps: hold(name) copies the list position and
 * section keys into a slot, remove() drops them, and restore() or restoreLeftovers() puts them
 * back.
 */
#include "host/core/TankEditor.h"

#include "foundation/CommaText.h"
#include "host/core/CloudPublish.h"
#include "host/core/TConfig.h"
#include "host/core/TankDescription.h"

#include "foundation/SafeName.h"
#include "platform/ProfileFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace foundation;
using namespace platform;

namespace tidewell {

QStringList TankEditor::tanks() const
{
    return TankList::tanksOf(m_config.TaskLocations);
}

TankList::Check TankEditor::checkTyped(const QString& typed, QString& cleaned, const QString& except) const
{
    // The check runs on the cleaned text, and cleaned is filled even when the check fails. For
    // example, "a/b" is checked as "a b".
    cleaned = TankList::cleanName(typed);
    return TankList::check(m_config.TaskLocations, cleaned, except);
}

SaveResult TankEditor::writeTanks(const QString& taskLocations)
{
    // The old list is kept so that a failed write puts it back, leaving the settings in memory
    // equal to those on the disk.
    const QString before = m_config.TaskLocations;
    m_config.TaskLocations = taskLocations;
    const SaveResult saved = m_config.Write();
    if (!saved)
        m_config.TaskLocations = before;
    return saved;
}

TankEditor::Outcome TankEditor::add(const QString& typed)
{
    QString name;
    const TankList::Check result = checkTyped(typed, name);
    if (result != TankList::Check::Ok)
        return {result, {}};
    // The new name is appended to the current text, so existing entries and their order stay as
    // they are.
    return {result, writeTanks(TankList::added(m_config.TaskLocations, name))};
}

TankEditor::Outcome TankEditor::rename(const QString& oldName, const QString& typed)
{
    QString name;
    // oldName is passed as the exception, so a change of case only, such as "Reef" to "reef", is
    // not refused as a duplicate of itself.
    const TankList::Check result = checkTyped(typed, name, oldName);
    if (result != TankList::Check::Ok)
        return {result, {}};
    QStringList list = tanks();
    const qsizetype at = list.indexOf(oldName);
    // An old name missing from the list ends here with nothing written.
    if (at < 0)
        return {result, {}};
    // tanks() leaves out "All" and rebuilt puts one back at the front, so the renamed tank keeps
    // its place.
    list[at] = name;
    // Each step that went through is undone when a later one cannot be written.
    if (SaveResult moved = moveDescription(oldName, name); !moved)
        return {result, moved};
    if (SaveResult section = TankList::renameSection(m_aquariumsIni, oldName, name); !section) {
        (void)moveDescription(name, oldName);
        return {result, section};
    }
    if (SaveResult saved = writeTanks(TankList::rebuilt(list)); !saved) {
        (void)TankList::renameSection(m_aquariumsIni, name, oldName);
        (void)moveDescription(name, oldName);
        return {result, saved};
    }
    // The reminder finds the lists by the tank's name: they follow it once the rename holds.
    moveTodoLists(oldName, name);
    // moveTodoLists reports nothing, so whether the folder moved does not change the result.
    return {result, SaveResult::saved()};
}

SaveResult TankEditor::moveDescription(const QString& oldName, const QString& newName) const
{
    // With no notes folder there is nothing to move, and that counts as success.
    if (m_notesDir.isEmpty())
        return SaveResult::saved();
    const QString from = TankDescription::pathFor(m_notesDir, oldName);
    const QString to = TankDescription::pathFor(m_notesDir, newName);
    // A description already kept under the new name is never replaced.
    if (from.isEmpty() || to.isEmpty() || from == to || !QFileInfo::exists(from) || QFileInfo::exists(to))
        return SaveResult::saved();
    // Unusable names, equal paths and a missing old file also count as success. Only a rename that
    // fails is reported.
    QFile file(from);
    if (!file.rename(to))
        return SaveResult::failed(
            to, QStringLiteral("The description %1 could not be moved there: %2").arg(from, file.errorString()));
    return SaveResult::saved();
}

void TankEditor::moveTodoLists(const QString& oldName, const QString& newName) const
{
    // With unusable names or no to-do folder, nothing moves and nothing is reported.
    if (m_todoDataDir.isEmpty() || !SafeName::isSafe(oldName) || !SafeName::isSafe(newName))
        return;
    const QString from = SafeName::folderIn(m_todoDataDir, oldName);
    const QString to = SafeName::folderIn(m_todoDataDir, newName);
    // Lists already kept under the new name are never replaced; a change of case only is a
    // rename of the one folder.
    if (from == to || !QFileInfo(from).isDir() ||
        (QFileInfo::exists(to) && oldName.compare(newName, Qt::CaseInsensitive) != 0))
        return;
    // The rename's result is not checked, so a failed move leaves the lists under the old name
    // silently.
    QDir().rename(from, SafeName::childPath(m_todoDataDir, newName));
}

QString TankEditor::renameQuestion(const QString& oldName)
{
    // arg replaces every "%1", so the old name appears in all three places.
    return QStringLiteral("Are you sure you want to rename '%1'. \n\nIts description and its to-do lists move with the "
                          "new name. The other plug-ins' records (readings, calculations) stay filed under '%1' and "
                          "come back if the tank is given the name '%1' again.")
        .arg(oldName);
}

std::optional<SaveResult> TankEditor::remove(const QString& name)
{
    QStringList list = tanks();
    // Removing the last tank is refused with nullopt, and nothing is written.
    if (list.size() <= 1)
        return std::nullopt;
    // removeAll compares exactly, including case; the list is rewritten either way.
    list.removeAll(name);
    // The list first: a section left behind in "aquariums.ini" harms nothing.
    if (SaveResult saved = writeTanks(TankList::rebuilt(list)); !saved)
        return saved;
    // A failure here comes after the list was already saved, so only the section stays behind.
    return TankList::eraseSection(m_aquariumsIni, name);
}

namespace {
// Section keys are stored with the "ini." prefix, so a section key called "index" cannot clash
// with the list position.
const QString IndexKey = QStringLiteral("index");
const QString KeyPrefix = QStringLiteral("ini.");
QString sectionOf(const QString& name)
{
    return name + QStringLiteral("_Aquarium");
}
} // namespace

// The hold lives in a ".deleted/" folder beside aquariums.ini.
DeletionHold TankEditor::hold() const
{
    return DeletionHold(QFileInfo(m_aquariumsIni).absolutePath() + QStringLiteral("/.deleted/"));
}

std::optional<DeletionHold::Slot> TankEditor::hold(const QString& name, QString* error)
{
    const QStringList list = tanks();
    // indexOf gives -1 for a name that is not listed; restore clamps that to the front.
    QMap<QString, QString> values{{IndexKey, QString::number(list.indexOf(name))}};
    const ProfileFile ini(m_aquariumsIni);
    const QString section = sectionOf(name);
    // For example, a section key "Volume" is stored as "ini.Volume".
    for (const QString& key : ini.keys(section))
        values.insert(KeyPrefix + key, ini.readString(section, key));
    return hold().hold(QString::fromLatin1(HeldKind), name, {}, values, error);
}

SaveResult TankEditor::restore(const DeletionHold::Slot& slot)
{
    const QString& name = slot.label;
    // The record may come from a tank file: a name that could not have been typed is refused.
    if (name.isEmpty() || TankList::cleanName(name) != name || !SafeName::isSafe(name))
        return SaveResult::failed(hold().folder() + slot.id, QStringLiteral("It does not name a tank."));
    // The match ignores case, so an existing "reef" keeps "Reef" from being added a second time.
    if (!TankList::contains(m_config.TaskLocations, name)) {
        QStringList list = tanks();
        // A missing or unreadable index reads as 0. The index is clamped to [0, size]: a stored 5
        // with three tanks inserts at 3, and -1 inserts at the front.
        const qsizetype at = std::clamp<qsizetype>(slot.values.value(IndexKey).toLongLong(), 0, list.size());
        list.insert(at, name);
        if (SaveResult saved = writeTanks(TankList::rebuilt(list)); !saved)
            return saved; // the slot stays: nothing is lost, the next start tries again
    }
    ProfileFile ini(m_aquariumsIni);
    const QString section = sectionOf(name);
    // An existing section is kept as it is; an absent one is rebuilt from the "ini." values with
    // the prefix stripped.
    if (!ini.sectionExists(section)) {
        ini.beginUpdate();
        for (auto it = slot.values.cbegin(); it != slot.values.cend(); ++it)
            if (it.key().startsWith(KeyPrefix))
                ini.writeString(section, it.key().mid(KeyPrefix.size()), it.value());
        // Returning before discard keeps the slot, so a later restoreLeftovers can try again.
        if (!ini.endUpdate())
            return SaveResult::failed(m_aquariumsIni);
    }
    (void)hold().discard(slot);
    return SaveResult::saved();
}

QStringList TankEditor::restoreLeftovers()
{
    QStringList restored;
    // Only "tank" slots are restored. A slot whose restore fails stays, and its name is not
    // returned.
    for (const DeletionHold::Slot& slot : hold().leftovers())
        if (slot.kind == QLatin1String(HeldKind) && restore(slot))
            restored.append(slot.label);
    return restored;
}

namespace PreferenceRules {
QString cleanLogName(const QString& typed, const QString& current)
{
    QString name;
    for (QChar c : typed)
        if (c.isLetterOrNumber())
            name.append(c);
    // The name becomes the remote folder: keep only what the uploader accepts there.
    name = CloudPublish::CleanLogName(name);
    // For example, typing "!!" leaves nothing, so the current name stays.
    return name.isEmpty() ? current : name;
}

QString weekdaysText(const QList<bool>& ticked)
{
    QStringList days;
    // Index 0 is day 1, so {true, false, true} gives ",1,3,".
    for (int i = 0; i < ticked.size(); ++i)
        if (ticked.at(i))
            days.append(QString::number(i + 1));
    return u',' + days.join(u',') + u',';
}

QList<bool> weekdaysFrom(const QString& text)
{
    // The result always has seven entries. Pieces that are not numbers from 1 to 7, empty ones
    // included, are skipped, so ",1,3," ticks indexes 0 and 2.
    QList<bool> ticked(7, false);
    for (const QString& piece : CommaText::split(text)) {
        bool ok = false;
        const int day = piece.trimmed().toInt(&ok);
        if (ok && day >= 1 && day <= 7)
            ticked[day - 1] = true;
    }
    return ticked;
}
} // namespace PreferenceRules

} // namespace tidewell

#pragma once

#include "foundation/SaveResult.h"
#include "host/core/TankList.h"
#include "platform/DeletionHold.h"

#include <QString>
#include <optional>

namespace tidewell {

class TConfig;

// Adds, renames and deletes tanks in the settings and "aquariums.ini". A rename also moves
// the tank's description (notesDir + name + ".txt"), which the host owns, and its to-do
// lists (todoDataDir + name + "/"), which the reminder reads by tank name; the other
// plug-ins' records stay filed under the old name. A change whose file could not be written is undone
// as far as it got (a deleted tank's section may stay in "aquariums.ini"), so the settings in
// memory stay those on the disk.
class TankEditor
{
public:
    // What a change came to: a problem with the typed name, or the file that could not be written.
    struct [[nodiscard]] Outcome
    {
        TankList::Check check = TankList::Check::Ok;
        foundation::SaveResult saved;
        bool ok() const { return check == TankList::Check::Ok && saved.ok(); }
    };

    TankEditor(TConfig& config, const QString& aquariumsIni, const QString& notesDir = QString(),
               const QString& todoDataDir = QString())
        : m_config(config), m_aquariumsIni(aquariumsIni), m_notesDir(notesDir), m_todoDataDir(todoDataDir)
    {
    }

    // The tanks the rename and delete windows list (every "All" left out).
    QStringList tanks() const;
    // Checks a typed name as leaving the name field does: the cleaned name, or the problem.
    TankList::Check checkTyped(const QString& typed, QString& cleaned, const QString& except = QString()) const;

    Outcome add(const QString& typed);
    Outcome rename(const QString& oldName, const QString& typed);
    // The question asked before a rename.
    static QString renameQuestion(const QString& oldName);
    // Nothing when it would leave no tank.
    [[nodiscard]] std::optional<foundation::SaveResult> remove(const QString& name);

    // Deleting that can be taken back: hold() keeps the tank's place in the list and its
    // section of "aquariums.ini" in a slot of the hold beside that file (nothing when the
    // slot cannot be written; then the deletion cannot be undone). remove() follows;
    // restore() puts both back and discards the slot, discarding it alone makes the deletion
    // final. A restore keeps a same-named tank or section that exists again as it is.
    platform::DeletionHold hold() const;
    std::optional<platform::DeletionHold::Slot> hold(const QString& name, QString* error = nullptr);
    foundation::SaveResult restore(const platform::DeletionHold::Slot& slot);
    // Brings back the tanks whose deletion a program that ended left pending; their names.
    QStringList restoreLeftovers();
    static constexpr const char* HeldKind = "tank";

private:
    foundation::SaveResult moveDescription(const QString& oldName, const QString& newName) const;
    // Writes the settings with taskLocations; on failure they keep the list they had.
    foundation::SaveResult writeTanks(const QString& taskLocations);
    void moveTodoLists(const QString& oldName, const QString& newName) const;

    TConfig& m_config;
    QString m_aquariumsIni;
    QString m_notesDir;
    QString m_todoDataDir;
};

// The preferences window's small rules.
namespace PreferenceRules {
// Blanks, then everything that is neither a letter nor a digit, removed; the current
// name comes back when nothing is left.
QString cleanLogName(const QString& typed, const QString& current);
// "," + the ticked day numbers (Monday 1) joined by "," + ","; ",," for none.
QString weekdaysText(const QList<bool>& ticked);
QList<bool> weekdaysFrom(const QString& text);
} // namespace PreferenceRules

} // namespace tidewell

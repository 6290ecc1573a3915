#pragma once

#include "host/core/TankList.h"

#include <QString>

namespace tidewell {

class TConfig;

// Adds, renames and deletes tanks in the settings and "aquariums.ini". A rename also moves
// the tank's description (notesDir + name + ".txt"), which the host owns, and its to-do
// lists (todoDataDir + name + "/"), which the reminder reads by tank name; the other
// plug-ins' records stay filed under the old name.
class TankEditor
{
public:
    TankEditor(TConfig& config, const QString& aquariumsIni, const QString& notesDir = QString(),
               const QString& todoDataDir = QString())
        : m_config(config), m_aquariumsIni(aquariumsIni), m_notesDir(notesDir), m_todoDataDir(todoDataDir)
    {
    }

    // The tanks the rename and delete windows list (every "All" left out).
    QStringList tanks() const;
    // Checks a typed name as leaving the name field does: the cleaned name, or the problem.
    TankList::Check checkTyped(const QString& typed, QString& cleaned, const QString& except = QString()) const;

    TankList::Check add(const QString& typed);
    TankList::Check rename(const QString& oldName, const QString& typed);
    // The question asked before a rename.
    static QString renameQuestion(const QString& oldName);
    // False when it would leave no tank.
    bool remove(const QString& name);

private:
    void moveDescription(const QString& oldName, const QString& newName) const;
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

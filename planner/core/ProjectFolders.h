#pragma once

#include "platform/DeletionHold.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace dayloom {

// Folders of one project-list entry under DocumentsDir. An entry is used trimmed; a name
// that would leave DocumentsDir gives empty paths, so nothing is read or written for it.
namespace ProjectFolders {
bool isUsableName(const QString& entry);
QString projectFolder(const QString& documentsDir, const QString& entry); // ends with "/"
QString dataFolder(const QString& documentsDir, const QString& entry);
QString calendarFolder(const QString& documentsDir, const QString& entry);
QString collectFolder(const QString& documentsDir, const QString& entry);
// Creates the folder levels; false when one of them cannot be made.
bool ensureProject(const QString& documentsDir, const QString& entry);  // project and data folders
bool ensureCalendar(const QString& documentsDir, const QString& entry); // project and calendar folders

struct Removal
{
    enum Outcome
    {
        Removed, // gone, or there was nothing to remove
        Refused, // the name does not name a folder right under DocumentsDir
        Failed   // some of it could not be deleted
    };
    Outcome outcome = Removed;
    QString message; // for Refused and Failed
};
// Deletes the entry's folder with everything in it, only when it is a direct child of
// DocumentsDir (compared as canonical paths); links inside are removed, never followed.
Removal removeProject(const QString& documentsDir, const QString& entry);

// Deleting that can be taken back: the entry's folder (when removeProject would delete it)
// moves into the hold inside DocumentsDir (".deleted/", which no folder list shows),
// together with the entry's row in the list. restoreProject() moves the folder back and
// discards the slot; the caller puts the entry back at heldRow(). Discarding the slot makes
// the deletion final.
struct Held
{
    Removal removal; // Refused: as removeProject; Failed: it could not be held (nothing changed)
    std::optional<platform::DeletionHold::Slot> slot;
};
inline constexpr const char* HeldKind = "project";
platform::DeletionHold hold(const QString& documentsDir);
Held holdProject(const QString& documentsDir, const QString& entry, int row);
bool restoreProject(const QString& documentsDir, const platform::DeletionHold::Slot& slot, QString* error = nullptr);
int heldRow(const platform::DeletionHold::Slot& slot);
// entries with entry inserted at row, unless an entry of that name is there already.
QStringList withEntry(const QStringList& entries, const QString& entry, int row);

// Projects whose deletion a program that ended left pending come back, folder and entry.
struct Leftovers
{
    QStringList entries;  // the list with their entries back
    QStringList restored; // their names
    QStringList problems; // why one could not come back (it stays held)
};
Leftovers restoreLeftovers(const QString& documentsDir, const QStringList& entries);

} // namespace ProjectFolders

} // namespace dayloom

#pragma once

#include <QString>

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
} // namespace ProjectFolders

} // namespace dayloom

#pragma once

#include <QString>

// Folders of one project-list entry under DocumentsDir. An entry is used trimmed; a name
// that would leave DocumentsDir gives empty paths, so nothing is read or written for it.
namespace ProjectFolders
{
bool isUsableName(const QString& entry);
QString projectFolder(const QString& documentsDir, const QString& entry);  // ends with "/"
QString dataFolder(const QString& documentsDir, const QString& entry);
QString calendarFolder(const QString& documentsDir, const QString& entry);
QString collectFolder(const QString& documentsDir, const QString& entry);
// Creates the folder levels; false when one of them cannot be made.
bool ensureProject(const QString& documentsDir, const QString& entry);  // project and data folders
bool ensureCalendar(const QString& documentsDir, const QString& entry); // project and calendar folders
} // namespace ProjectFolders

#pragma once

#include "foundation/SaveResult.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace dayloom {

// The project list: entries in order, categories marked by "@", blank spacers.
namespace ProjectList {
QStringList designed(); // the list a fresh install shows
bool isCategory(const QString& entry);
QString displayName(const QString& entry); // trimmed, "@" removed

struct Loaded
{
    QStringList entries;
    QStringList skipped; // unsafe names found in the file, left out
    bool fromFile = false;
    foundation::SaveResult written; // restoreUserBackup: whether Projects.txt took the list
};
// Projects.txt of the Config folder; a missing, blank or unreadable file gives the designed list.
Loaded load(const QString& configDir);
Loaded loadFile(const QString& path);

// Writes Projects.txt (and ProjectsBackup.txt for more than two entries) unless the list is
// blank. A failure names the file that could not be written.
foundation::SaveResult save(const QString& configDir, const QStringList& entries);
bool isBlank(const QStringList& entries);
QString userBackupPath(const QString& configDir);
QString listPath(const QString& configDir);

// Sub-folders of DocumentsDir in the order the file system lists them.
QStringList foundFolders(const QString& documentsDir);
// The list with every sub-folder of DocumentsDir added at its end (names present stay twice).
QStringList rebuilt(const QStringList& entries, const QString& documentsDir);
// The names a user typed that cannot name a folder (trimmed), in order.
QStringList refusedNames(const QStringList& entries);
// Where those names stand in the list (0-based).
QList<int> refusedLines(const QStringList& entries);

// ProjectsUserBackup.txt.
foundation::SaveResult writeUserBackup(const QString& configDir, const QStringList& entries);
// The user backup, also written to Projects.txt; nothing when there is no backup file.
std::optional<Loaded> restoreUserBackup(const QString& configDir);

// The roll-up under a day page: from the selected entry (or the first) to the next category,
// each other entry's day file as "[name]" and its lines.
struct RollUpLine
{
    QString text;
    QString project; // the entry whose file the line comes from (trimmed)
    bool header = false;
};
QList<RollUpLine> rollUp(const QStringList& entries, int selected, const QString& documentsDir, const QDate& day,
                         const QString& ownFile);

// Every entry's day text for a date: "[entry]" CR + trimmed text, blocks joined by CR CR.
QString dayTextOfAll(const QStringList& entries, const QString& documentsDir, const QDate& day);
} // namespace ProjectList

} // namespace dayloom

#pragma once

#include <QString>
#include <QStringList>

namespace dayloom {

// What the Files page does to a project's collect folder. Every name stays inside the
// folder: renames that would leave it are refused with a message saying why.
namespace CollectFolder {
struct Result
{
    bool ok = false;
    QString path;    // what was made, renamed to or copied to
    QString message; // why not, fit to show the user
};

// "New File" + n + ".txt" (n = 1..20), the first that does not exist, holding one space.
// With all twenty present nothing is made (ok false, message empty).
Result newTextFile(const QString& folder);
// Why name cannot be a new name in the folder; empty when it can.
QString renameRefusal(const QString& name);
// Renames folder + item to folder + newName; an existing target is not replaced.
Result rename(const QString& folder, const QString& item, const QString& newName);
// Items the page never renames or deletes.
bool isExcluded(const QString& item);
// Moves folder + item to the trash.
Result moveToTrash(const QString& folder, const QString& item);
// Copies one dropped file into folder, replacing a file of the same name (written beside
// and renamed). A folder, a vanished file or an unreadable one is refused with a message.
Result copyDropped(const QString& source, const QString& folder);
} // namespace CollectFolder

} // namespace dayloom

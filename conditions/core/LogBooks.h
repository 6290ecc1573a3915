#pragma once

#include "platform/DeletionHold.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace conditions {

// The log books (parameters) of a books folder: "*.ini" names without the extension,
// in case-insensitive alphabetical order.
namespace LogBooks {
QStringList list(const QString& booksDir);
// The stored spelling of a name, matched without case; empty when there is none.
QString find(const QString& booksDir, const QString& name);

enum class CreateResult
{
    Created,
    Exists,     // the name exists already (in any case)
    UnsafeName, // would leave the folder, or is empty
    WriteFailed
};
// A new log book is an empty file.
CreateResult create(const QString& booksDir, const QString& name);
// What the settings page says when a log book was not created; empty for Created.
QString createMessage(CreateResult result, const QString& booksDir, const QString& name);

// A typed log-book name made fit for a file name: each of \ / : ? * " < > | ; becomes a
// blank, then every blank goes ("My Tank pH" gives "MyTankpH").
QString cleanName(const QString& typed);
// Deletes the definition file only (the readings stay in the tanks' year folders, where a
// log book made again under the name finds them). False when it exists and stays.
bool remove(const QString& booksDir, const QString& name);
// "Could not delete \n\r" + the file name.
QString removeMessage(const QString& booksDir, const QString& name);

// Deleting that can be taken back: the definition file moves into the hold inside the books
// folder (".deleted/", which no list shows) and comes back from there until the slot is
// discarded. Nothing when it cannot be held; remove() then deletes it for good.
platform::DeletionHold hold(const QString& booksDir);
std::optional<platform::DeletionHold::Slot> removeHeld(const QString& booksDir, const QString& name,
                                                       QString* error = nullptr);
// Puts a held log book back and discards its slot. Refused, the slot kept, while a log book
// of that name (in any case) exists again.
bool restore(const QString& booksDir, const platform::DeletionHold::Slot& slot, QString* error = nullptr);
// Brings back the log books whose deletion a program that ended left pending; their names.
QStringList restoreLeftovers(const QString& booksDir);
inline constexpr const char* HeldKind = "logbook";
} // namespace LogBooks

} // namespace conditions

#pragma once

#include <QString>
#include <QStringList>

// The log books (parameters) of a books folder: "*.ini" names without the extension,
// in case-insensitive alphabetical order.
namespace LogBooks {
QStringList list(const QString& booksDir);
// The stored spelling of a name, matched without case; empty when there is none.
QString find(const QString& booksDir, const QString& name);

enum class CreateResult
{
    Created,
    Exists,      // the name exists already (in any case)
    UnsafeName,  // would leave the folder, or is empty
    WriteFailed
};
// A new log book is an empty file.
CreateResult create(const QString& booksDir, const QString& name);
}

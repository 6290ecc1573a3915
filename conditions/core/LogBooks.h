#pragma once

#include <QStringList>

// The log books (parameters) of a books folder: "*.ini" names without the extension,
// in case-insensitive alphabetical order.
namespace LogBooks {
QStringList list(const QString& booksDir);
}

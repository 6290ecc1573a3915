#pragma once

#include <QByteArray>
#include <QString>

namespace conditions {

// Remembers, per report page, what it was built from and how the file looked after it was
// written, so a rebuild can leave a page alone whose inputs and file are both unchanged.
// Process-wide; a page changed or deleted by anyone else no longer matches.
namespace PageStamps {
// Size and modification time (nanoseconds) of a file; empty when it does not exist.
QByteArray fileStamp(const QString& path);
bool upToDate(const QString& page, const QByteArray& inputs);
void remember(const QString& page, const QByteArray& inputs);
void forget(const QString& page);
} // namespace PageStamps

} // namespace conditions

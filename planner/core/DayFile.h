#pragma once

#include "foundation/SaveResult.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace dayloom {

// One text file per project and date, one to-do item per line.
namespace DayFile {
// "Sep-13-2011.txt": English month names, so a locale change never hides a day file.
QString fileName(const QDate& day);
QString path(const QString& folder, const QDate& day);

// Lines as stored; a lone CR counts as a line end (moves join lines with CR).
std::optional<QStringList> read(const QString& path);
QStringList readOrEmpty(const QString& path);
foundation::SaveResult write(const QString& path, const QStringList& lines);
// True when the file is missing or holds only blank lines.
bool isBlank(const QString& path);
// The lines of a text the way they are saved: trailing blank lines dropped.
QStringList linesOf(const QString& text);
} // namespace DayFile

} // namespace dayloom

#pragma once

#include "foundation/SaveResult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// Text files as the suite stores them: UTF-8 with CR LF written; UTF-8 read,
// falling back to Windows-1252 for files made on Windows; LF, CR LF or a lone CR accepted.
namespace TextFile {
QString decode(const QByteArray& bytes);
QString decodeWindows1252(const QByteArray& bytes);

std::optional<QString> read(const QString& path);
std::optional<QStringList> readLines(const QString& path);
QStringList splitLines(const QString& text);

// Written whole through a temporary file and a rename; a failure names path and says what
// the system said.
foundation::SaveResult write(const QString& path, const QString& text);
foundation::SaveResult writeLines(const QString& path, const QStringList& lines);
foundation::SaveResult writeBytes(const QString& path, const QByteArray& bytes);

// Lines joined with CR LF, the last one ended too.
QString joinLines(const QStringList& lines);
} // namespace TextFile

} // namespace platform

#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

// "access.ini": published with the site (and so public), it names the folder's owner
// by an identifier and a password hash, never the password itself.
namespace AccessFile {
enum class Check
{
    Match,
    Mismatch,
    Unreadable // no "password" in section "pub": not a file this program wrote
};

// The lines in their order; the "date_created=" line only with a created date.
QStringList lines(const QString& folder, const QString& guid, const QString& passwordHash,
                  const QDate& created = QDate());
bool write(const QString& path, const QStringList& lines);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case.
QString newGuid();

// "pbkdf2-sha256:" iterations ":" salt ":" digest, salt and digest in hex.
QString hashPassword(const QString& password);
// Checks a stored value: a hash as above, or a clear password left by older versions.
bool passwordMatches(const QString& stored, const QString& password);
bool isHashed(const QString& stored);

// Checks the password against the content of a fetched access file.
Check check(const QByteArray& content, const QString& password);
} // namespace AccessFile

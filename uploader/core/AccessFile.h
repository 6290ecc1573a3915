#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

namespace skylift {

// "access.ini": published with the site (and so public), it names the folder's owner
// by an identifier and a password hash, never the password itself.
namespace AccessFile {
enum class Check
{
    Match,
    Mismatch,
    Unreadable // no "password" in section "pub", or a hash no version of this program writes
};

// New hashes take this many rounds; stored hashes keep the count they were made with.
constexpr int DefaultIterations = 600'000;
// A stored hash asking for more rounds is damaged or hostile: checking it would stall the run.
constexpr int MaxIterations = 5'000'000;
// An access file is a few lines; one far larger is no access file this program wrote.
constexpr int MaxBytes = 64 * 1024;

// The lines in their order; the "date_created=" line only with a created date.
QStringList lines(const QString& folder, const QString& guid, const QString& passwordHash,
                  const QDate& created = QDate());
bool write(const QString& path, const QStringList& lines);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case.
QString newGuid();

// "pbkdf2-sha256:" iterations ":" salt ":" digest, salt and digest in hex.
QString hashPassword(const QString& password);
// The rounds of new hashes: DefaultIterations unless a test set fewer to stay fast;
// 0 restores the default.
int hashIterations();
void setHashIterations(int iterations);

// Checks a stored value: a hash as above (with its own iteration count), or a clear
// password left by older versions. A malformed hash is Unreadable.
Check verify(const QString& stored, const QString& password);
bool passwordMatches(const QString& stored, const QString& password);
bool isHashed(const QString& stored);
// The iteration count of a well-formed hash, 0 for anything else.
int iterationsOf(const QString& stored);

// Checks the password against the content of a fetched access file (Unreadable when it
// is larger than MaxBytes).
Check check(const QByteArray& content, const QString& password);
// True when the fetched access file should be replaced by one with a new hash: it keeps
// a clear password (older versions) or a hash of fewer rounds than new hashes take.
bool needsNewHash(const QByteArray& content);
} // namespace AccessFile

} // namespace skylift

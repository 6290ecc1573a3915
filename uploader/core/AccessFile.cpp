/*
 * Builds, hashes and checks the password in the published access file. hashPassword salts a
 * password and stretches it with PBKDF2-SHA256 into a four-field text. verify and check read that
 * text back, or a clear password, and compare bytes without stopping at the first difference.
 * needsNewHash tells when a fetched file should be rewritten. The round count for new hashes is
 * one process-wide atomic value that hashPassword, hashIterations and needsNewHash all read, so
 * changing it also changes which stored hashes count as too weak.
 */
#include "uploader/core/AccessFile.h"

#include "foundation/DateFormat.h"
#include "platform/ProfileFile.h"
#include "platform/TextFile.h"

#include <QRandomGenerator>
#include <QUuid>
#include <atomic>
#include <openssl/evp.h>
#include <optional>

using namespace foundation;
using namespace platform;

namespace skylift {

namespace {
const QString Scheme = QStringLiteral("pbkdf2-sha256");
constexpr int DigestLength = 32;
// 0 means no count was chosen, and hashIterations then falls back to DefaultIterations.
std::atomic<int> chosenIterations{0};

struct StoredHash
{
    int iterations = 0;
    QByteArray salt;
    QByteArray digest;
};

// Nothing for a value that is not a hash this program could have written.
std::optional<StoredHash> parseHash(const QString& stored)
{
    // Exactly four colon-separated fields are required: the scheme, the rounds, the salt in hex
    // and the digest in hex.
    const QStringList parts = stored.split(u':');
    if (parts.size() != 4 || parts.at(0) != Scheme)
        return std::nullopt;
    StoredHash hash;
    bool numeric = false;
    hash.iterations = parts.at(1).toInt(&numeric);
    // Bounding the rounds stops a stored value from making derive run for minutes; a zero or
    // negative count is rejected as well.
    if (!numeric || hash.iterations < 1 || hash.iterations > AccessFile::MaxIterations)
        return std::nullopt;
    hash.salt = QByteArray::fromHex(parts.at(2).toLatin1());
    hash.digest = QByteArray::fromHex(parts.at(3).toLatin1());
    // derive always produces 32 bytes, so a digest of any other length could never match.
    if (hash.salt.isEmpty() || hash.digest.size() != DigestLength)
        return std::nullopt;
    return hash;
}

QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    const QByteArray secret = password.toUtf8();
    QByteArray key(DigestLength, Qt::Uninitialized);
    // PKCS5_PBKDF2_HMAC returns 1 on success and fills DigestLength bytes of HMAC-SHA256 output,
    // stretched over the given number of iterations.
    const int ok = PKCS5_PBKDF2_HMAC(
        secret.constData(), int(secret.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
        int(salt.size()), iterations, EVP_sha256(), DigestLength, reinterpret_cast<unsigned char*>(key.data()));
    // A failed derivation matches nothing: an empty key never equals a stored digest.
    return ok == 1 ? key : QByteArray();
}

// Compares without stopping at the first difference.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    // Differing lengths return at once; only equal-length contents go through the full comparison
    // loop.
    if (a.size() != b.size())
        return false;
    uchar diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= uchar(a.at(i)) ^ uchar(b.at(i));
    return diff == 0;
}
} // namespace

namespace AccessFile {
QStringList lines(const QString& folder, const QString& guid, const QString& passwordHash, const QDate& created)
{
    QStringList out;
    // The date line comes before the "[pub]" header, so it lies outside that section.
    if (created.isValid())
        out << QStringLiteral("date_created=") + DateFormat::format(QStringLiteral("mm/dd/yyyy"), created);
    out << QStringLiteral("[pub]") << QStringLiteral("folder=") + folder << QStringLiteral("guid=") + guid
        << QStringLiteral("password=") + passwordHash;
    return out;
}

bool write(const QString& path, const QStringList& content)
{
    return TextFile::writeLines(path, content).ok();
}

QString newGuid()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

QString hashPassword(const QString& password)
{
    QByteArray salt(16, Qt::Uninitialized);
    // The 16 bytes are filled as four 32-bit words (16 / 4) from the system generator.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    const int iterations = hashIterations();
    // A result looks like "pbkdf2-sha256:600000:", then 32 hex digits of salt, ":", then 64 hex
    // digits of digest.
    return Scheme + u':' + QString::number(iterations) + u':' + QString::fromLatin1(salt.toHex()) + u':' +
           QString::fromLatin1(derive(password, salt, iterations).toHex());
}

int hashIterations()
{
    const int chosen = chosenIterations.load();
    return chosen > 0 ? chosen : DefaultIterations;
}

void setHashIterations(int iterations)
{
    // The count is clamped to 0..MaxIterations: -5 stores 0, which restores the default, and
    // 9,000,000 stores 5,000,000.
    chosenIterations = qBound(0, iterations, MaxIterations);
}

int iterationsOf(const QString& stored)
{
    const std::optional<StoredHash> hash = parseHash(stored);
    return hash ? hash->iterations : 0;
}

bool isHashed(const QString& stored)
{
    return stored.startsWith(Scheme + u':');
}

Check verify(const QString& stored, const QString& password)
{
    // A value without the scheme prefix is taken as a clear password and compared as UTF-8 bytes.
    if (!isHashed(stored))
        return sameBytes(stored.toUtf8(), password.toUtf8()) ? Check::Match : Check::Mismatch;
    const std::optional<StoredHash> hash = parseHash(stored);
    // Only a value that has the prefix but the wrong shape is reported as Unreadable.
    if (!hash)
        return Check::Unreadable;
    return sameBytes(derive(password, hash->salt, hash->iterations), hash->digest) ? Check::Match : Check::Mismatch;
}

bool passwordMatches(const QString& stored, const QString& password)
{
    return verify(stored, password) == Check::Match;
}

namespace {
std::optional<QString> storedPassword(const QByteArray& content)
{
    // Content over the size limit is rejected before it is parsed as an INI text.
    if (content.size() > AccessFile::MaxBytes)
        return std::nullopt;
    ProfileFile ini{QString()};
    ini.loadText(TextFile::decode(content));
    if (!ini.valueExists(QStringLiteral("pub"), QStringLiteral("password")))
        return std::nullopt;
    return ini.readString(QStringLiteral("pub"), QStringLiteral("password"));
}
} // namespace

Check check(const QByteArray& content, const QString& password)
{
    const std::optional<QString> stored = storedPassword(content);
    return stored ? verify(*stored, password) : Check::Unreadable;
}

bool needsNewHash(const QByteArray& content)
{
    const std::optional<QString> stored = storedPassword(content);
    // A malformed hash gives iterationsOf 0, so it also asks for a new hash, as does content with
    // no password at all.
    return !stored || !isHashed(*stored) || iterationsOf(*stored) < hashIterations();
}
} // namespace AccessFile

} // namespace skylift

#include "AccessFile.h"

#include "foundation/DateFormat.h"
#include "platform/ProfileFile.h"
#include "platform/TextFile.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QUuid>

namespace {
const QString Scheme = QStringLiteral("pbkdf2-sha256");
constexpr int Iterations = 4096;
constexpr int DigestLength = 32;

QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              DigestLength);
}

// Compares without stopping at the first difference.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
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
    if (created.isValid())
        out << QStringLiteral("date_created=") + DateFormat::format(QStringLiteral("mm/dd/yyyy"), created);
    out << QStringLiteral("[pub]") << QStringLiteral("folder=") + folder << QStringLiteral("guid=") + guid
        << QStringLiteral("password=") + passwordHash;
    return out;
}

bool write(const QString& path, const QStringList& content)
{
    return TextFile::writeLines(path, content);
}

QString newGuid()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

QString hashPassword(const QString& password)
{
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    return Scheme + u':' + QString::number(Iterations) + u':' + QString::fromLatin1(salt.toHex()) + u':' +
           QString::fromLatin1(derive(password, salt, Iterations).toHex());
}

bool isHashed(const QString& stored)
{
    return stored.startsWith(Scheme + u':');
}

bool passwordMatches(const QString& stored, const QString& password)
{
    if (!isHashed(stored))
        return sameBytes(stored.toUtf8(), password.toUtf8());
    const QStringList parts = stored.split(u':');
    bool numeric = false;
    const int iterations = parts.size() == 4 ? parts.at(1).toInt(&numeric) : 0;
    // A damaged or hostile value must not make us spin: cap the work.
    if (!numeric || iterations < 1 || iterations > 10'000'000)
        return false;
    const QByteArray salt = QByteArray::fromHex(parts.at(2).toLatin1());
    const QByteArray digest = QByteArray::fromHex(parts.at(3).toLatin1());
    if (salt.isEmpty() || digest.size() != DigestLength)
        return false;
    return sameBytes(derive(password, salt, iterations), digest);
}

Check check(const QByteArray& content, const QString& password)
{
    ProfileFile ini{QString()};
    ini.loadText(TextFile::decode(content));
    if (!ini.valueExists(QStringLiteral("pub"), QStringLiteral("password")))
        return Check::Unreadable;
    return passwordMatches(ini.readString(QStringLiteral("pub"), QStringLiteral("password")), password)
               ? Check::Match
               : Check::Mismatch;
}
} // namespace AccessFile

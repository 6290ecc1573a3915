#include "uploader/core/AccessRecord.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QSaveFile>

namespace skylift {

namespace {
// Names what the hash is for, so it cannot stand for anything else made with the password.
const QByteArray Purpose = QByteArrayLiteral("skylift access file verified\n");
constexpr qint64 RecordLimit = 1024;
} // namespace

QByteArray AccessRecord::keyedHash(const QByteArray& content, const QString& password)
{
    const QByteArray message = Purpose + QCryptographicHash::hash(content, QCryptographicHash::Sha256);
    return QMessageAuthenticationCode::hash(message, password.toUtf8(), QCryptographicHash::Sha256).toHex();
}

bool AccessRecord::matches(const QByteArray& content, const QString& password) const
{
    QFile file(m_path);
    if (m_path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray stored = file.read(RecordLimit).trimmed();
    const QByteArray expected = keyedHash(content, password);
    if (stored.size() != expected.size())
        return false;
    // Compared without stopping at the first difference.
    uchar diff = 0;
    for (qsizetype i = 0; i < stored.size(); ++i)
        diff |= uchar(stored.at(i)) ^ uchar(expected.at(i));
    return diff == 0;
}

bool AccessRecord::remember(const QByteArray& content, const QString& password) const
{
    if (m_path.isEmpty())
        return false;
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Owner-only before a byte is written, so the record is never readable by others.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray line = keyedHash(content, password) + "\r\n";
    // Flushed first: commit() would put a record cut off by a full disk in place.
    if (file.write(line) != line.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace skylift

#pragma once

#include <QByteArray>
#include <QString>

namespace skylift {

// Remembers, beside the transfer log, which access file last matched the password: a
// keyed hash (HMAC-SHA256 under the password) of the file's exact bytes, never the
// password itself. When the fetched file is byte for byte the one that matched, the slow
// password check is not needed again. The file is private to its owner.
class AccessRecord
{
public:
    explicit AccessRecord(const QString& path) : m_path(path) {}

    // True when content is exactly the access file that last matched this password.
    bool matches(const QByteArray& content, const QString& password) const;
    // Keeps content as the one that matched; false when the record cannot be written.
    bool remember(const QByteArray& content, const QString& password) const;

    const QString& path() const { return m_path; }

    static QByteArray keyedHash(const QByteArray& content, const QString& password);

private:
    QString m_path;
};

} // namespace skylift

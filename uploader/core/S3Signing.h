#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace skylift {

// Version-2 request signing of the storage service: the request date, the string to
// sign, its HMAC-SHA1 signature and the encoding of bucket and key parts.
namespace S3Signing {
// "Tue, 5 Mar 2013 14:02:09 -0500": English names, the local time and its UTC offset.
QString requestDate(const QDateTime& local);

// verb LF content-MD5 LF content type LF date LF resource
QByteArray stringToSign(const QString& verb, const QString& contentMd5, const QString& contentType, const QString& date,
                        const QString& resource);

// Base64 of HMAC-SHA1 over the string to sign under the secret key.
QString signature(const QByteArray& secretKey, const QByteArray& stringToSign);

// "Authorization: AWS " + access key + ":" + signature
QString authorizationLine(const QString& accessKeyId, const QByteArray& secretKey, const QString& verb,
                          const QString& contentType, const QString& date, const QString& resource);

// The same with the date sent as "x-amz-date": signed among the x-amz- headers, with the
// date line of the string to sign left empty.
QByteArray stringToSignAmzDate(const QString& verb, const QString& contentType, const QString& amzDate,
                               const QString& resource);
QString authorizationLineAmzDate(const QString& accessKeyId, const QByteArray& secretKey, const QString& verb,
                                 const QString& contentType, const QString& amzDate, const QString& resource);

// Trims codes 0-32 at both ends, then percent-encodes control bytes, bytes 127-255 and
// the characters that have a meaning in a path or query.
QString encodeKeyPart(const QString& text);
} // namespace S3Signing

} // namespace skylift

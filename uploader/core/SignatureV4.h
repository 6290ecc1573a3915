#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <utility>

namespace skylift {

// Version-4 request signing ("AWS4-HMAC-SHA256") of the storage service: the canonical
// request, the string to sign under a credential scope of date, region and service, the
// derived signing key and the Authorization line.
namespace SignatureV4 {
struct Request
{
    QByteArray method;
    QByteArray canonicalUri;                          // the path as sent, each segment already encoded (encodePath)
    QByteArray canonicalQuery;                        // empty for the uploader's requests
    QList<std::pair<QByteArray, QByteArray>> headers; // every header to sign, any case and order
    QByteArray payloadHash;                           // hex SHA-256 of the body
};

// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as %XX,
// segment by segment; the "/" between segments stay.
QByteArray encodePath(const QByteArray& rawPath);

// "20130524T000000Z" and "20130524", in UTC.
QByteArray amzDate(const QDateTime& when);
QByteArray dateStamp(const QDateTime& when);
QByteArray scope(const QByteArray& dateStamp, const QByteArray& region, const QByteArray& service);

QByteArray hexSha256(const QByteArray& data);
// Lower-case names in order, joined by ";".
QByteArray signedHeaders(const Request& request);
// method LF uri LF query LF canonical headers LF signed headers LF payload hash
QByteArray canonicalRequest(const Request& request);
// "AWS4-HMAC-SHA256" LF date LF scope LF hex SHA-256 of the canonical request
QByteArray stringToSign(const QByteArray& amzDate, const QByteArray& scope, const QByteArray& canonicalRequest);
QByteArray signingKey(const QByteArray& secretKey, const QByteArray& dateStamp, const QByteArray& region,
                      const QByteArray& service);
// Hex HMAC-SHA256 of the string to sign under the signing key.
QByteArray signature(const QByteArray& signingKey, const QByteArray& stringToSign);

// "AWS4-HMAC-SHA256 Credential=key/scope, SignedHeaders=..., Signature=..."
QByteArray authorization(const QByteArray& accessKeyId, const QByteArray& secretKey, const QByteArray& region,
                         const QByteArray& service, const QDateTime& when, const Request& request);

// A region name as the services spell them: lower-case letters, digits and "-".
bool isValidRegion(const QString& region);
} // namespace SignatureV4

} // namespace skylift

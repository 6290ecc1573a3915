/*
 * Builds the version-4 Authorization value from pure functions with no shared state:
 * canonicalHeaders lower-cases, merges and sorts the headers, canonicalRequest lays the request
 * out line by line, stringToSign wraps its SHA-256 with the time and credential scope, and
 * signingKey derives a per-day, per-region, per-service key by chained HMAC-SHA256. authorization
 * feeds all of them from one QDateTime, so the date in the scope and the timestamp in the string
 * to sign fall on the same UTC day.
 */
#include "uploader/core/SignatureV4.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <algorithm>

namespace skylift {

namespace SignatureV4 {
namespace {
const QByteArray Algorithm = QByteArrayLiteral("AWS4-HMAC-SHA256");

// Key first, message second: the reverse of the argument order of
// QMessageAuthenticationCode::hash, which takes the message first.
QByteArray hmac(const QByteArray& key, const QByteArray& message)
{
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256);
}

// Trimmed, and each run of blanks inside made one blank.
QByteArray canonicalValue(const QByteArray& value)
{
    return value.simplified();
}

QList<std::pair<QByteArray, QByteArray>> canonicalHeaders(const Request& request)
{
    QList<std::pair<QByteArray, QByteArray>> sorted;
    // Names are trimmed and lower-cased before they are compared, so "Host" and " host" count as
    // one header.
    for (const auto& [name, value] : request.headers) {
        const QByteArray lower = name.trimmed().toLower();
        const QByteArray clean = canonicalValue(value);
        const auto same = std::find_if(sorted.begin(), sorted.end(), [&](const auto& h) { return h.first == lower; });
        // A header given twice signs as one line of its values, comma-separated.
        if (same != sorted.end())
            same->second += ',' + clean;
        else
            sorted.append({lower, clean});
    }
    // Ordered by the bytes of the lower-case names. The names are unique after the merge, so an
    // unstable sort cannot reorder equal keys. Example: host, x-amz-date, content-type becomes
    // content-type, host, x-amz-date.
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return sorted;
}
} // namespace

QByteArray encodePath(const QByteArray& rawPath)
{
    // A leading "/" gives an empty first segment, which stays empty and so keeps the slash:
    // "/bucket/my file" becomes "/bucket/my%20file".
    QList<QByteArray> segments = rawPath.split('/');
    for (QByteArray& segment : segments)
        segment = segment.toPercentEncoding();
    return segments.join('/');
}

QByteArray amzDate(const QDateTime& when)
{
    return when.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
}

QByteArray dateStamp(const QDateTime& when)
{
    return when.toUTC().toString(QStringLiteral("yyyyMMdd")).toLatin1();
}

QByteArray scope(const QByteArray& date, const QByteArray& region, const QByteArray& service)
{
    return date + '/' + region + '/' + service + "/aws4_request";
}

QByteArray hexSha256(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

QByteArray signedHeaders(const Request& request)
{
    QList<QByteArray> names;
    for (const auto& header : canonicalHeaders(request))
        names.append(header.first);
    return names.join(';');
}

QByteArray canonicalRequest(const Request& request)
{
    QByteArray headers;
    for (const auto& [name, value] : canonicalHeaders(request))
        headers += name + ':' + value + '\n';
    // Each header line already ends in LF, so the added LF leaves one blank line between the
    // headers and the signed-header list.
    return request.method + '\n' + request.canonicalUri + '\n' + request.canonicalQuery + '\n' + headers + '\n' +
           signedHeaders(request) + '\n' + request.payloadHash;
}

QByteArray stringToSign(const QByteArray& date, const QByteArray& credentialScope, const QByteArray& canonical)
{
    return Algorithm + '\n' + date + '\n' + credentialScope + '\n' + hexSha256(canonical);
}

QByteArray signingKey(const QByteArray& secretKey, const QByteArray& date, const QByteArray& region,
                      const QByteArray& service)
{
    // Each step keys the next HMAC with the previous result: the prefixed secret, then date,
    // region, service and the fixed "aws4_request". A derived key therefore fits only one day, one
    // region and one service.
    const QByteArray dateKey = hmac("AWS4" + secretKey, date);
    const QByteArray regionKey = hmac(dateKey, region);
    const QByteArray serviceKey = hmac(regionKey, service);
    return hmac(serviceKey, "aws4_request");
}

QByteArray signature(const QByteArray& key, const QByteArray& toSign)
{
    return hmac(key, toSign).toHex();
}

QByteArray authorization(const QByteArray& accessKeyId, const QByteArray& secretKey, const QByteArray& region,
                         const QByteArray& service, const QDateTime& when, const Request& request)
{
    // One instant feeds both date forms. For example, 2013-05-24 00:00 UTC gives "20130524" for
    // the scope and "20130524T000000Z" for the string to sign.
    const QByteArray date = dateStamp(when);
    const QByteArray credentialScope = scope(date, region, service);
    const QByteArray toSign = stringToSign(amzDate(when), credentialScope, canonicalRequest(request));
    return Algorithm + " Credential=" + accessKeyId + '/' + credentialScope +
           ", SignedHeaders=" + signedHeaders(request) +
           ", Signature=" + signature(signingKey(secretKey, date, region, service), toSign);
}

bool isValidRegion(const QString& region)
{
    // "us-east-1" passes. "US-EAST-1", "-eu", an empty text and any name of 33 characters fail.
    if (region.isEmpty() || region.size() > 32 || region.startsWith(u'-') || region.endsWith(u'-'))
        return false;
    return std::all_of(region.cbegin(), region.cend(),
                       [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-'; });
}
} // namespace SignatureV4

} // namespace skylift

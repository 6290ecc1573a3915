/*
 * Builds the pieces of S3's HMAC-SHA1 request signing: a request date with a numeric zone offset,
 * the newline-joined string to sign, its Base64 signature and the finished "Authorization: AWS
 * id:signature" line. It also percent-encodes object key parts. The AmzDate variants move the date
 * into an "x-amz-date:" header line and leave the Date field empty.
 */
#include "uploader/core/S3Signing.h"

#include "foundation/DateFormat.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

using namespace foundation;

namespace skylift {

namespace {
QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

bool needsEscape(uchar c)
{
    static const QByteArray reserved("\"#%&+/:;<=>?@[\\]^_`{|}~");
    return c <= 32 || c >= 127 || reserved.contains(char(c));
}
} // namespace

namespace S3Signing {
QString requestDate(const QDateTime& local)
{
    // Example: an offset of -3:30 is -210 minutes, absolute 210, written "-0330"; UTC gives
    // "+0000".
    const int offsetMinutes = local.offsetFromUtc() / 60;
    const int absolute = qAbs(offsetMinutes);
    return DateFormat::format(QStringLiteral("ddd, d mmm yyyy hh:nn:ss"), local, DateFormat::Names::English) + u' ' +
           (offsetMinutes >= 0 ? u'+' : u'-') + twoDigits(absolute / 60) + twoDigits(absolute % 60);
}

QByteArray stringToSign(const QString& verb, const QString& contentMd5, const QString& contentType, const QString& date,
                        const QString& resource)
{
    return (verb + u'\n' + contentMd5 + u'\n' + contentType + u'\n' + date + u'\n' + resource).toUtf8();
}

QString signature(const QByteArray& secretKey, const QByteArray& stringToSign)
{
    // QMessageAuthenticationCode hashes keys longer than the block size itself.
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(stringToSign, secretKey, QCryptographicHash::Sha1).toBase64());
}

QString authorizationLine(const QString& accessKeyId, const QByteArray& secretKey, const QString& verb,
                          const QString& contentType, const QString& date, const QString& resource)
{
    // The Content-MD5 field is always left empty in the signed text.
    const QByteArray toSign = stringToSign(verb, QString(), contentType, date, resource);
    return QStringLiteral("Authorization: AWS ") + accessKeyId + u':' + signature(secretKey, toSign);
}

QByteArray stringToSignAmzDate(const QString& verb, const QString& contentType, const QString& amzDate,
                               const QString& resource)
{
    // The date field stays empty, and "x-amz-date:" plus the date becomes a header line just
    // before the resource.
    return stringToSign(verb, QString(), contentType, QString(),
                        QStringLiteral("x-amz-date:") + amzDate + u'\n' + resource);
}

QString authorizationLineAmzDate(const QString& accessKeyId, const QByteArray& secretKey, const QString& verb,
                                 const QString& contentType, const QString& amzDate, const QString& resource)
{
    return QStringLiteral("Authorization: AWS ") + accessKeyId + u':' +
           signature(secretKey, stringToSignAmzDate(verb, contentType, amzDate, resource));
}

QString encodeKeyPart(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size() - 1;
    // Characters with code 32 or less are dropped from both ends; an empty or all-blank text gives
    // an empty result.
    while (first <= last && text.at(first).unicode() <= 32)
        ++first;
    while (last >= first && text.at(last).unicode() <= 32)
        --last;
    const QByteArray bytes = text.mid(first, last - first + 1).toUtf8();
    QString out;
    out.reserve(bytes.size() * 3);
    for (const char ch : bytes) {
        const uchar c = uchar(ch);
        // Each UTF-8 byte is escaped on its own: "a b/é" becomes "a%20b%2F%C3%A9", and "_" becomes
        // "%5F" because it is in the reserved set.
        if (needsEscape(c))
            out += QStringLiteral("%%1").arg(c, 2, 16, QLatin1Char('0')).toUpper();
        else
            out += QChar(c);
    }
    return out;
}
} // namespace S3Signing

} // namespace skylift

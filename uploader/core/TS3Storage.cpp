#include "uploader/core/TS3Storage.h"

#include "foundation/Clock.h"
#include "platform/TextFile.h"
#include "uploader/core/ContentTypes.h"
#include "uploader/core/S3Signing.h"

#include <QIODevice>
#include <curl/curl.h>
#include <mutex>
#include <sys/socket.h>
#include <unistd.h>

using namespace foundation;
using namespace platform;

namespace skylift {

// The state of one request, shared with libcurl's callbacks.
struct TS3Storage::Exchange
{
    TS3Storage* self = nullptr;
    const QByteArray* body = nullptr;
    qsizetype sent = 0;
    QByteArray reply;
    QByteArray reason;
    int statusCode = 0;

    static size_t readBody(char* buffer, size_t size, size_t count, void* data)
    {
        auto* x = static_cast<Exchange*>(data);
        const qsizetype n = qMin(qsizetype(size * count), x->body->size() - x->sent);
        memcpy(buffer, x->body->constData() + x->sent, size_t(n));
        x->sent += n;
        return size_t(n);
    }

    static size_t writeReply(char* buffer, size_t size, size_t count, void* data)
    {
        static_cast<Exchange*>(data)->reply.append(buffer, qsizetype(size * count));
        return size * count;
    }

    // Keeps the status code and reason phrase of the last status line (after any
    // interim "100 Continue").
    static size_t readHeader(char* buffer, size_t size, size_t count, void* data)
    {
        auto* x = static_cast<Exchange*>(data);
        const QByteArray line = QByteArray(buffer, qsizetype(size * count)).trimmed();
        if (line.startsWith("HTTP/")) {
            const QList<QByteArray> parts = line.split(' ');
            x->statusCode = parts.size() > 1 ? parts.at(1).toInt() : 0;
            const qsizetype reasonAt = line.indexOf(' ', line.indexOf(' ') + 1);
            x->reason = reasonAt > 0 ? line.mid(reasonAt + 1).trimmed() : QByteArray();
        }
        return size * count;
    }

    static int progress(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        return static_cast<Exchange*>(data)->self->m_abort.load() ? 1 : 0;
    }

    // Only counts bytes and notes the connection: the traffic itself (which carries the
    // Authorization line) is never passed on. The counts are of the content (the file
    // sent, the object received), not of the request and reply headers around it, so a
    // count shown beside a file is that file's.
    static int debug(CURL*, curl_infotype type, char* text, size_t size, void* data)
    {
        auto* x = static_cast<Exchange*>(data);
        switch (type) {
        case CURLINFO_TEXT:
            if (QByteArray::fromRawData(text, qsizetype(size)).startsWith("Connected to"))
                x->self->status(Connected);
            break;
        case CURLINFO_DATA_OUT:
            x->self->status(BytesWritten, QString::number(size));
            break;
        case CURLINFO_DATA_IN:
            x->self->status(BytesRead, QString::number(size));
            break;
        default:
            break;
        }
        return 0;
    }

    static curl_socket_t openSocket(void* data, curlsocktype, curl_sockaddr* address)
    {
        auto* self = static_cast<TS3Storage*>(data);
        self->status(ResolveEnd);
        const curl_socket_t s = socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
        self->status(s == CURL_SOCKET_BAD ? SocketError : SocketCreated);
        return s;
    }

    static int closeSocket(void* data, curl_socket_t s)
    {
        const int result = close(s);
        static_cast<TS3Storage*>(data)->status(SocketClosed);
        return result;
    }
};

namespace {
void initialiseCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

curl_slist* addHeader(curl_slist* list, const QString& line)
{
    return curl_slist_append(list, line.toUtf8().constData());
}
} // namespace

TS3Storage::TS3Storage(const QString& accessKeyId, const QString& secretKey)
    : AccessKeyId(accessKeyId), Scheme(QStringLiteral("http://")), m_secretKey(secretKey.toUtf8())
{
    initialiseCurlOnce();
}

TS3Storage::~TS3Storage()
{
    ReplyText.clear();
    OnStatus = nullptr;
    if (m_curl)
        curl_easy_cleanup(m_curl);
}

void TS3Storage::SetSecure(bool secure)
{
    Scheme = secure ? QStringLiteral("https://") : QStringLiteral("http://");
}

void TS3Storage::setTimeouts(int connectMs, int idleSeconds)
{
    m_connectMs = connectMs;
    m_idleSeconds = idleSeconds;
}

void TS3Storage::Abort()
{
    m_abort = true;
}

QString TS3Storage::EncodeKeyPart(const QString& text)
{
    return S3Signing::encodeKeyPart(text);
}

QString TS3Storage::ContentTypeFor(const QString& fileName)
{
    return ContentTypes::forFileName(fileName);
}

void TS3Storage::status(int reason, const QString& value)
{
    if (OnStatus)
        OnStatus(this, reason, value);
}

bool TS3Storage::PutObject(const QString& bucket, const QString& key, const QString& contentType, QIODevice* source)
{
    if (!source->isReadable() || (!source->isSequential() && !source->seek(0))) {
        m_statusCode = 0;
        m_transportError = QStringLiteral("The source cannot be read");
        ReplyText = QStringList{QStringLiteral("Http Result: ")};
        return false;
    }
    const QByteArray body = source->readAll();
    QByteArray reply;
    return send(QStringLiteral("PUT"), u'/' + bucket + u'/' + key, contentType, body, reply);
}

bool TS3Storage::GetObject(const QString& bucket, const QString& key, QIODevice* target)
{
    QByteArray reply;
    if (!send(QStringLiteral("GET"), u'/' + bucket + u'/' + key, QString(), QByteArray(), reply))
        return false;
    target->write(reply);
    return true;
}

bool TS3Storage::send(const QString& verb, const QString& resource, const QString& contentType, const QByteArray& body,
                      QByteArray& replyBody)
{
    // One handle for the whole run so that the connection is kept between requests;
    // resetting it clears every option of the previous request.
    if (!m_curl)
        m_curl = curl_easy_init();
    else
        curl_easy_reset(m_curl);
    m_abort = false;
    m_statusCode = 0;
    m_transportError.clear();

    Exchange x;
    x.self = this;
    x.body = &body;

    const QString date = S3Signing::requestDate(Clock::now());
    const bool put = verb == QLatin1String("PUT");

    // Our lines come after libcurl's Host line, in this order.
    curl_slist* headers = nullptr;
    headers = addHeader(headers, QStringLiteral("Content-Length: %1").arg(body.size()));
    if (!contentType.isEmpty())
        headers = addHeader(headers, QStringLiteral("Content-Type: ") + contentType);
    headers = addHeader(headers, QStringLiteral("User-Agent: skylift/1.0"));
    headers = addHeader(headers, QStringLiteral("Connection: keep-alive"));
    headers = addHeader(headers, QStringLiteral("Date: ") + date);
    headers =
        addHeader(headers, S3Signing::authorizationLine(AccessKeyId, m_secretKey, verb, contentType, date, resource));
    if (put)
        headers = addHeader(headers, QStringLiteral("acl: public-read"));
    headers = curl_slist_append(headers, "Accept:");
    headers = curl_slist_append(headers, "Expect:");

    char errorBuffer[CURL_ERROR_SIZE] = {};
    const QByteArray url = (Scheme + m_storageHost + resource).toUtf8();
    CURL* c = m_curl;
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(m_connectMs));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(m_idleSeconds));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Exchange::writeReply);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &x);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &Exchange::readHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &x);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Exchange::progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &x);
    // Verbose output goes to the callback only, which counts bytes and prints nothing.
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &Exchange::debug);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &x);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_OPENSOCKETFUNCTION, &Exchange::openSocket);
    curl_easy_setopt(c, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(c, CURLOPT_CLOSESOCKETFUNCTION, &Exchange::closeSocket);
    curl_easy_setopt(c, CURLOPT_CLOSESOCKETDATA, this);
    if (put) {
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, &Exchange::readBody);
        curl_easy_setopt(c, CURLOPT_READDATA, &x);
        curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(body.size()));
    } else {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    }

    // No "resolving" event here: a kept connection resolves nothing, and libcurl tells
    // of a resolved name only by opening a socket for it.
    const CURLcode code = curl_easy_perform(c);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, nullptr);
    curl_slist_free_all(headers);

    if (code != CURLE_OK) {
        status(SocketError);
        m_transportError = code == CURLE_ABORTED_BY_CALLBACK ? QStringLiteral("The request was aborted")
                           : errorBuffer[0]                  ? QString::fromUtf8(errorBuffer)
                                                             : QString::fromUtf8(curl_easy_strerror(code));
        // A reply cut short is no reply.
        x.reason.clear();
        x.statusCode = 0;
    }
    m_statusCode = x.statusCode;
    const QString reason = QString::fromLatin1(x.reason);
    if (reason.toUpper() == QLatin1String("OK")) {
        ReplyText.clear();
        replyBody = x.reply;
        return true;
    }
    ReplyText = TextFile::splitLines(QString::fromUtf8(x.reply));
    ReplyText.prepend(QStringLiteral("Http Result: ") + reason);
    return false;
}

} // namespace skylift

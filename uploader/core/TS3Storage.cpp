/*
 * Sends PUT and GET requests for bucket objects over one libcurl easy handle kept for the run,
 * signed by the version-2 or version-4 scheme that setOptions chose. send has prepare reset the
 * handle and build a Request whose Exchange holds the body, header list, error buffer and reply,
 * and serves every libcurl callback. After curl_easy_perform, Request::finish turns the transport
 * code and last status line into ok, a status code, an error text and reply lines, which send
 * copies into the object. During a transfer the callbacks report socket events and byte counts to
 * OnStatus, and the progress callback polls the flag Abort sets.
 */
#include "uploader/core/TS3Storage.h"

#include "foundation/Clock.h"
#include "platform/TextFile.h"
#include "uploader/core/ContentTypes.h"
#include "uploader/core/S3Signing.h"
#include "uploader/core/SignatureV4.h"

#include <QFile>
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
    bool events = true; // pass socket events to self's OnStatus
    QByteArray url;
    QByteArray ownBody;
    // Points at ownBody, which prepare fills with the request body; readBody reads through it.
    const QByteArray* body = &ownBody;
    curl_slist* headers = nullptr;
    // libcurl writes its detailed message here. finish prefers it over the generic text for the
    // code, and Request's destructor detaches it before it is freed.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // Bytes of the body already handed to libcurl: the offset where the next readBody starts.
    qsizetype sent = 0;
    QByteArray reply;
    QByteArray reason;
    int statusCode = 0;

    // The header list belongs to the exchange. Request's destructor unhooks it from the handle
    // before this runs.
    ~Exchange() { curl_slist_free_all(headers); }

    void status(int reason, const QString& value = QString()) const
    {
        if (events)
            self->status(reason, value);
    }

    static size_t readBody(char* buffer, size_t size, size_t count, void* data)
    {
        auto* x = static_cast<Exchange*>(data);
        // Copies at most the room libcurl offers, starting where the last call stopped. A
        // 40000-byte body with 16384-byte buffers goes out as 16384, 16384 and 7232 bytes, then 0,
        // which ends the upload.
        const qsizetype n = qMin(qsizetype(size * count), x->body->size() - x->sent);
        memcpy(buffer, x->body->constData() + x->sent, size_t(n));
        x->sent += n;
        return size_t(n);
    }

    static size_t writeReply(char* buffer, size_t size, size_t count, void* data)
    {
        static_cast<Exchange*>(data)->reply.append(buffer, qsizetype(size * count));
        // Returning the full count tells libcurl every byte was taken; any other value would stop
        // the transfer with an error.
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
            // Each status line overwrites the previous one. "HTTP/1.1 100 Continue" followed by
            // "HTTP/1.1 403 Forbidden" leaves 403 and "Forbidden". "HTTP/1.1 200" with no phrase
            // gives an empty reason, because no second space is found.
            x->statusCode = parts.size() > 1 ? parts.at(1).toInt() : 0;
            const qsizetype reasonAt = line.indexOf(' ', line.indexOf(' ') + 1);
            x->reason = reasonAt > 0 ? line.mid(reasonAt + 1).trimmed() : QByteArray();
        }
        return size * count;
    }

    static int progress(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        // A non-zero return makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which finish
        // reports as an aborted request. The flag is read on every progress call, so Abort takes
        // effect at the next one.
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
            // Only informational text beginning "Connected to" becomes an event; all other text is
            // dropped.
            if (QByteArray::fromRawData(text, qsizetype(size)).startsWith("Connected to"))
                x->status(Connected);
            break;
        case CURLINFO_DATA_OUT:
            // Each call reports one chunk, so a listener sums the calls to get a total.
            x->status(BytesWritten, QString::number(size));
            break;
        case CURLINFO_DATA_IN:
            x->status(BytesRead, QString::number(size));
            break;
        default:
            break;
        }
        return 0;
    }

    static curl_socket_t openSocket(void* data, curlsocktype, curl_sockaddr* address)
    {
        // data is this only when the request wants events (see prepare); otherwise it is null and
        // nothing is reported.
        auto* self = static_cast<TS3Storage*>(data);
        if (self)
            self->status(ResolveEnd);
        // Close-on-exec: a program started meanwhile must not inherit the connection.
        const curl_socket_t s = socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
        if (self)
            self->status(s == CURL_SOCKET_BAD ? SocketError : SocketCreated);
        return s;
    }

    static int closeSocket(void* data, curl_socket_t s)
    {
        const int result = close(s);
        if (auto* self = static_cast<TS3Storage*>(data))
            self->status(SocketClosed);
        return result;
    }
};

namespace {
void initialiseCurlOnce()
{
    static std::once_flag once;
    // curl_global_init must run before any handle is made. call_once runs it once and holds back a
    // concurrent second constructor until it has finished.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

curl_slist* addHeader(curl_slist* list, const QString& line)
{
    // libcurl copies each line into the list, so the temporary UTF-8 buffer may go right after the
    // call.
    return curl_slist_append(list, line.toUtf8().constData());
}

curl_slist* addHeader(curl_slist* list, const QByteArray& line)
{
    return curl_slist_append(list, line.constData());
}

// The path as the version-4 scheme signs it: each segment decoded from the uploader's own
// encoding, then encoded the one canonical way, so server and signer see the same bytes.
QByteArray canonicalPath(const QString& resource)
{
    // Example: "/bucket/my%20file(1).txt" decodes to "my file(1).txt" and is encoded again as
    // "my%20file%281%29.txt". prepare puts these same bytes into the URL.
    QList<QByteArray> segments = resource.toUtf8().split('/');
    for (QByteArray& segment : segments)
        segment = QByteArray::fromPercentEncoding(segment);
    return SignatureV4::encodePath(segments.join('/'));
}

bool isCertificateFailure(CURLcode code)
{
    // These codes get the certificate-specific message in finish; every other failure shows
    // libcurl's own detail.
    return code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CACERT_BADFILE ||
           code == CURLE_SSL_CERTPROBLEM || code == CURLE_SSL_CONNECT_ERROR || code == CURLE_SSL_ISSUER_ERROR;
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
    // Cleared first, so that a SocketClosed reported while curl_easy_cleanup closes a kept
    // connection reaches no handler.
    OnStatus = nullptr;
    if (m_curl)
        curl_easy_cleanup(m_curl);
}

void TS3Storage::SetSecure(bool secure)
{
    Scheme = secure ? QStringLiteral("https://") : QStringLiteral("http://");
}

void TS3Storage::setOptions(const StorageOptions& options)
{
    // prepare reads the options on every request, so new options apply from the next send.
    m_options = options;
    SetSecure(options.secure);
}

QString TS3Storage::explainRefusal(const QStringList& replyText)
{
    const QString reply = replyText.join(u'\n');
    const auto element = [&reply](const QString& name) {
        const QString open = u'<' + name + u'>';
        const qsizetype from = reply.indexOf(open);
        const qsizetype to = reply.indexOf(QStringLiteral("</") + name + u'>', from);
        // Takes the text between the first <name> and the </name> after it, up to 200 characters.
        // "<Code>AccessDenied</Code><Message>Access Denied</Message>" yields "The storage said:
        // AccessDenied: Access Denied".
        return from < 0 || to < 0 ? QString() : reply.mid(from + open.size(), to - from - open.size()).left(200);
    };
    const QString code = element(QStringLiteral("Code"));
    if (code == QLatin1String("SignatureDoesNotMatch"))
        return QStringLiteral("The storage refused the request's signature (SignatureDoesNotMatch). The usual causes "
                              "are this computer's clock being wrong, or a wrong secret key (SecretKey in "
                              "deployment.ini, or QUILLFEN_STORAGE_SECRET_KEY).");
    // A reply with no Code element, such as an empty or non-XML body, gives an empty text.
    if (code.isEmpty())
        return QString();
    const QString message = element(QStringLiteral("Message"));
    return QStringLiteral("The storage said: ") + code +
           (message.isEmpty() ? QString() : QStringLiteral(": ") + message);
}

void TS3Storage::setTimeouts(int connectMs, int idleSeconds)
{
    // prepare reads both values. A transfer that stays under one byte a second for idleSeconds is
    // ended by libcurl.
    m_connectMs = connectMs;
    m_idleSeconds = idleSeconds;
}

void TS3Storage::Abort()
{
    // Polled by the progress callback. send clears the flag when it starts, so the flag stops only
    // a request already under way.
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
    // A seekable source is rewound, so its whole content is sent even after earlier reads; a
    // sequential source is read from where it stands. The failure leaves ReplyText in the same
    // "Http Result: " form that finish gives, with an empty reason.
    if (!source->isReadable() || (!source->isSequential() && !source->seek(0))) {
        m_statusCode = 0;
        m_transportError = QStringLiteral("The source cannot be read");
        ReplyText = QStringList{QStringLiteral("Http Result: ")};
        return false;
    }
    // The whole body is held in memory: version 4 hashes it, and readBody hands it out in pieces.
    const QByteArray body = source->readAll();
    QByteArray reply;
    // The reply body of a PUT is dropped; on refusal, ReplyText still holds its lines.
    return send(QStringLiteral("PUT"), u'/' + bucket + u'/' + key, contentType, body, reply);
}

bool TS3Storage::GetObject(const QString& bucket, const QString& key, QIODevice* target)
{
    QByteArray reply;
    if (!send(QStringLiteral("GET"), u'/' + bucket + u'/' + key, QString(), QByteArray(), reply))
        return false;
    // The target gets nothing when the request fails.
    target->write(reply);
    return true;
}

TS3Storage::Request::~Request()
{
    if (m_handle) {
        // The Exchange holding the header list and the error buffer is freed right after this
        // body, while the handle lives on in m_curl. Unhooking both first leaves the handle
        // pointing at no freed memory.
        curl_easy_setopt(m_handle, CURLOPT_HTTPHEADER, nullptr);
        curl_easy_setopt(m_handle, CURLOPT_ERRORBUFFER, nullptr);
    }
}

std::unique_ptr<TS3Storage::Request> TS3Storage::prepare(CURL* c, const QString& verb, const QString& resource,
                                                         const QString& contentType, const QByteArray& body,
                                                         bool withEvents)
{
    std::unique_ptr<Request> request(new Request);
    request->m_handle = c;
    // Every callback's data points at this Exchange, so the returned Request must outlive
    // curl_easy_perform.
    request->m_exchange = std::make_unique<Exchange>();
    Exchange& x = *request->m_exchange;
    x.self = this;
    x.events = withEvents;
    x.ownBody = body;

    const bool put = verb == QLatin1String("PUT");
    const QDateTime now = Clock::now();
    const bool v4 = m_options.signature == StorageOptions::Signature::V4;
    // Version 4 signs and sends the re-encoded path; version 2 signs and sends the resource
    // exactly as given.
    const QByteArray path = v4 ? canonicalPath(resource) : resource.toUtf8();

    // Our lines come after libcurl's Host line (or replace it), in this order.
    curl_slist*& headers = x.headers;
    headers = addHeader(headers, QStringLiteral("Content-Length: %1").arg(body.size()));
    if (!contentType.isEmpty())
        headers = addHeader(headers, QStringLiteral("Content-Type: ") + contentType);
    headers = addHeader(headers, QStringLiteral("User-Agent: skylift/1.0"));
    headers = addHeader(headers, QStringLiteral("Connection: keep-alive"));
    if (v4) {
        const QByteArray host = m_storageHost.toUtf8();
        const QByteArray payloadHash = SignatureV4::hexSha256(body);
        const QByteArray date = SignatureV4::amzDate(now);
        SignatureV4::Request signing;
        signing.method = verb.toLatin1();
        signing.canonicalUri = path;
        signing.payloadHash = payloadHash;
        // The signed set is host, payload hash and date always, plus content type when there is
        // one. Each is also sent below with the same value.
        signing.headers = {{"host", host}, {"x-amz-content-sha256", payloadHash}, {"x-amz-date", date}};
        if (!contentType.isEmpty())
            signing.headers.append({"content-type", contentType.toUtf8()});
        // The Host line is the one signed, whatever libcurl would have made of the address.
        headers = addHeader(headers, "Host: " + host);
        headers = addHeader(headers, "x-amz-content-sha256: " + payloadHash);
        headers = addHeader(headers, "x-amz-date: " + date);
        headers = addHeader(headers, "Authorization: " + SignatureV4::authorization(AccessKeyId.toUtf8(), m_secretKey,
                                                                                    m_options.region.toUtf8(), "s3",
                                                                                    now, signing));
    } else {
        // The date goes in x-amz-date, which the scheme signs among the x-amz- headers
        // (the Date line of the string to sign stays empty then).
        const QString date = S3Signing::requestDate(now);
        headers = addHeader(headers, QStringLiteral("x-amz-date: ") + date);
        headers = addHeader(
            headers, S3Signing::authorizationLineAmzDate(AccessKeyId, m_secretKey, verb, contentType, date, resource));
    }
    // Added after signing and passed to neither signer.
    if (put)
        headers = addHeader(headers, QStringLiteral("acl: public-read"));
    // A header with nothing after the colon removes the one libcurl would add. The request
    // therefore carries no Accept line and does not wait on "Expect: 100-continue" before a PUT
    // body.
    headers = curl_slist_append(headers, "Accept:");
    headers = curl_slist_append(headers, "Expect:");

    x.url = Scheme.toUtf8() + m_storageHost.toUtf8() + path;
    // Reset first so nothing from the previous request carries over; every option needed is set
    // again below.
    curl_easy_reset(c);
    curl_easy_setopt(c, CURLOPT_URL, x.url.constData());
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // An empty proxy string turns off any proxy taken from the environment.
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Stops libcurl from reworking "/../" or "/./" in the path, which would make the sent path
    // differ from the signed one.
    curl_easy_setopt(c, CURLOPT_PATH_AS_IS, 1L);
    // Over HTTPS the certificate and the host name are checked, always.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_options.caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, QFile::encodeName(m_options.caFile).constData());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, x.errorBuffer);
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
    // With events off there is no verbose output, so debug is never called.
    curl_easy_setopt(c, CURLOPT_VERBOSE, withEvents ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_OPENSOCKETFUNCTION, &Exchange::openSocket);
    // Null data here is what keeps openSocket and closeSocket from reporting.
    curl_easy_setopt(c, CURLOPT_OPENSOCKETDATA, withEvents ? this : nullptr);
    curl_easy_setopt(c, CURLOPT_CLOSESOCKETFUNCTION, &Exchange::closeSocket);
    curl_easy_setopt(c, CURLOPT_CLOSESOCKETDATA, withEvents ? this : nullptr);
    if (put) {
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, &Exchange::readBody);
        curl_easy_setopt(c, CURLOPT_READDATA, &x);
        // With the size known, the body goes out under the Content-Length set above.
        curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(body.size()));
    } else {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    }
    return request;
}

void TS3Storage::Request::finish(int curlCode)
{
    Exchange& x = *m_exchange;
    const auto code = CURLcode(curlCode);
    transportError.clear();
    if (code != CURLE_OK) {
        // Any failed transfer reports SocketError when events are on, whatever its cause.
        x.status(SocketError);
        const QString detail =
            x.errorBuffer[0] ? QString::fromUtf8(x.errorBuffer) : QString::fromUtf8(curl_easy_strerror(code));
        if (code == CURLE_ABORTED_BY_CALLBACK)
            transportError = QStringLiteral("The request was aborted");
        else if (isCertificateFailure(code))
            transportError = QStringLiteral("The storage's certificate could not be checked, so nothing was sent "
                                            "to it: ") +
                             detail;
        else
            transportError = detail;
        // A reply cut short is no reply.
        x.reason.clear();
        x.statusCode = 0;
    }
    statusCode = x.statusCode;
    const QString reason = QString::fromLatin1(x.reason);
    // Success is read from the reason phrase, compared without case. "HTTP/1.1 200 OK" succeeds;
    // any other phrase fails, as does the empty phrase left by a transport failure.
    ok = reason.toUpper() == QLatin1String("OK");
    if (ok) {
        replyText.clear();
        replyBody = x.reply;
        return;
    }
    // The reply is split into lines under a first line of "Http Result: " plus the phrase, e.g.
    // "Http Result: Forbidden". explainRefusal reads the XML elements from these lines.
    replyText = TextFile::splitLines(QString::fromUtf8(x.reply));
    replyText.prepend(QStringLiteral("Http Result: ") + reason);
}

bool TS3Storage::send(const QString& verb, const QString& resource, const QString& contentType, const QByteArray& body,
                      QByteArray& replyBody)
{
    // One handle for the whole run so that the connection is kept between requests;
    // prepare resets it, which clears every option of the previous request.
    if (!m_curl)
        m_curl = curl_easy_init();
    // Each send starts with a clear abort flag and no status or error left from the previous
    // request.
    m_abort = false;
    m_statusCode = 0;
    m_transportError.clear();

    const std::unique_ptr<Request> request = prepare(m_curl, verb, resource, contentType, body, true);
    // No "resolving" event here: a kept connection resolves nothing, and libcurl tells
    // of a resolved name only by opening a socket for it.
    request->finish(curl_easy_perform(m_curl));
    // The outcome is copied out because the Request and its buffers go when send returns.
    m_statusCode = request->statusCode;
    m_transportError = request->transportError;
    ReplyText = request->replyText;
    if (request->ok)
        replyBody = request->replyBody;
    return request->ok;
}

} // namespace skylift

#pragma once

#include "uploader/core/StorageOptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

class QIODevice;

namespace skylift {

typedef void CURL;

// The client of the storage service: one signed path-style PUT or GET at a time over
// its REST interface, signed with either scheme (StorageOptions), over HTTP or HTTPS with
// the certificate and host name checked. Used by one worker thread after another; Abort
// may come from any thread. Request lets others (the parallel sender) drive the same
// signed requests on handles of their own.
class TS3Storage
{
public:
    // Socket events forwarded to OnStatus, with the value where one applies.
    enum Reason
    {
        ResolveBegin = 0,
        ResolveEnd = 1,
        SocketCreated = 2,
        SocketClosed = 3,
        SocketBound = 4,
        Connected = 5,
        CanRead = 6,
        CanWrite = 7,
        Listening = 8,
        Accepting = 9,
        BytesRead = 10,
        BytesWritten = 11,
        Waiting = 12,
        SocketError = 13
    };
    using StatusHandler = std::function<void(TS3Storage* sender, int reason, const QString& value)>;

    TS3Storage(const QString& accessKeyId, const QString& secretKey);
    ~TS3Storage();
    TS3Storage(const TS3Storage&) = delete;
    TS3Storage& operator=(const TS3Storage&) = delete;

    void SetSecure(bool secure);
    // Signature scheme, region, HTTPS and CA file; SetSecure follows options.secure.
    void setOptions(const StorageOptions& options);
    const StorageOptions& options() const { return m_options; }
    void setStorageHost(const QString& hostAndPort) { m_storageHost = hostAndPort; }
    // A connection must be made within connectMs; a request that moves no byte for
    // idleSeconds fails.
    void setTimeouts(int connectMs, int idleSeconds);

    bool PutObject(const QString& bucket, const QString& key, const QString& contentType, QIODevice* source);
    bool GetObject(const QString& bucket, const QString& key, QIODevice* target);
    void Abort();

    static QString EncodeKeyPart(const QString& text);
    static QString ContentTypeFor(const QString& fileName);

    // Status code of the last reply, 0 when no reply arrived.
    int statusCode() const { return m_statusCode; }
    // Why no reply arrived (refused, timed out, aborted); empty after a reply.
    QString transportError() const { return m_transportError; }

    struct Exchange;
    // One signed request set up on a libcurl handle, ready to perform (alone or in a
    // multi handle); finish() reads its outcome once libcurl is done with it.
    class Request
    {
    public:
        ~Request();
        Request(const Request&) = delete;
        Request& operator=(const Request&) = delete;

        CURL* handle() const { return m_handle; }
        void finish(int curlCode);

        bool ok = false;
        int statusCode = 0;
        QString transportError;
        QStringList replyText; // "Http Result: reason" and the reply's lines on failure
        QByteArray replyBody;

    private:
        friend class TS3Storage;
        Request() = default;
        std::unique_ptr<Exchange> m_exchange;
        CURL* m_handle = nullptr;
    };
    // The request on handle (reset first): signed now, sent when performed. Without
    // the storage's status events when withEvents is false.
    std::unique_ptr<Request> prepare(CURL* handle, const QString& verb, const QString& resource,
                                     const QString& contentType, const QByteArray& body, bool withEvents);
    // A refusal's reply explained: what SignatureDoesNotMatch usually means, else the
    // error code and message of the reply; empty when it names none.
    static QString explainRefusal(const QStringList& replyText);

    QStringList ReplyText;
    QString AccessKeyId;
    QString Scheme;
    StatusHandler OnStatus;

private:
    bool send(const QString& verb, const QString& resource, const QString& contentType, const QByteArray& body,
              QByteArray& replyBody);
    void status(int reason, const QString& value = QString());

    QByteArray m_secretKey;
    QString m_storageHost;
    StorageOptions m_options;
    CURL* m_curl = nullptr;
    std::atomic<bool> m_abort{false};
    int m_connectMs = 15000;
    int m_idleSeconds = 90;
    int m_statusCode = 0;
    QString m_transportError;
};

} // namespace skylift

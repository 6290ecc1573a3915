#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

class QIODevice;

namespace skylift {

typedef void CURL;

// The client of the storage service: one signed path-style PUT or GET at a time over
// its REST interface. Used by one worker thread after another; Abort may come from any
// thread.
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

    QStringList ReplyText;
    QString AccessKeyId;
    QString Scheme;
    StatusHandler OnStatus;

private:
    struct Exchange;
    bool send(const QString& verb, const QString& resource, const QString& contentType, const QByteArray& body,
              QByteArray& replyBody);
    void status(int reason, const QString& value = QString());

    QByteArray m_secretKey;
    QString m_storageHost;
    CURL* m_curl = nullptr;
    std::atomic<bool> m_abort{false};
    int m_connectMs = 15000;
    int m_idleSeconds = 90;
    int m_statusCode = 0;
    QString m_transportError;
};

} // namespace skylift

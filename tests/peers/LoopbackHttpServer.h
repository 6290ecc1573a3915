#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QThread>
#include <atomic>

// A tiny HTTP server on 127.0.0.1 for tests that need to see the exact bytes a client
// sends or to answer in ways a real server will not (errors, silence, a dropped line).
// Requests are answered one after another with the queued replies, then the default.
class LoopbackHttpServer : public QThread
{
    Q_OBJECT
public:
    struct Reply
    {
        enum Kind
        {
            Respond, // send raw
            Hang,    // read the request, never answer
            Drop     // read the request, send raw (may be a part), close the connection
        };
        Kind kind = Respond;
        QByteArray raw;
    };

    ~LoopbackHttpServer() override;

    static Reply respond(int status, const QByteArray& reason, const QByteArray& body = {},
                         const QByteArray& contentType = "application/xml");

    bool begin(); // listens and starts serving; false when no port could be had
    quint16 port() const { return m_port; }
    void queue(const Reply& reply);
    void setDefaultReply(const Reply& reply);
    void finish(); // stops serving and waits for the thread

    // Every request as it arrived: request line, header lines and body.
    QList<QByteArray> requests() const;

protected:
    void run() override;

private:
    Reply nextReply();

    mutable QMutex m_mutex;
    QList<QByteArray> m_requests;
    QList<Reply> m_queue;
    Reply m_default = respond(200, "OK");
    std::atomic<bool> m_stop{false};
    std::atomic<quint16> m_port{0};
};

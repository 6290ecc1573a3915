/*
 * Serves HTTP on a loopback port from its own thread. begin starts the thread and waits until run
 * has bound a port. run accepts one connection at a time, reads requests with readRequest, records
 * each one and answers with the next queued Reply or the default. Tests queue replies and read the
 * recorded requests from their own thread, so the lists are guarded by m_mutex, while m_stop and
 * m_port are atomics. finish sets m_stop and joins the thread, and the destructor calls it.
 */
#include "tests/peers/LoopbackHttpServer.h"

#include <QDeadlineTimer>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>

namespace {
// Reads one request (header and Content-Length body); empty when the peer went away, or
// when it sits idle on a kept connection while it opens another one (a client may keep a
// connection in its pool and still connect anew; one connection is served at a time).
QByteArray readRequest(QTcpServer& server, QTcpSocket& socket, QByteArray& pending, const std::atomic<bool>& stop)
{
    while (!stop) {
        // A request is complete once the blank line ending the header has arrived and
        // Content-Length body bytes follow it. For example, a header ending at offset 120 with
        // Content-Length: 10 needs 134 bytes buffered.
        const qsizetype end = pending.indexOf("\r\n\r\n");
        if (end >= 0) {
            qsizetype length = 0;
            for (const QByteArray& line : pending.left(end).split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            if (pending.size() >= end + 4 + length) {
                const QByteArray request = pending.left(end + 4 + length);
                // Bytes after this request stay in pending for the next call, so a second request
                // sent right behind it is kept.
                pending.remove(0, request.size());
                return request;
            }
        }
        // A closed socket may still hold unread bytes, so the connection ends only when nothing is
        // left to read.
        if (socket.state() != QAbstractSocket::ConnectedState && socket.bytesAvailable() == 0)
            return QByteArray();
        // Waiting in 100 ms slices lets stop be rechecked often.
        if (socket.waitForReadyRead(100))
            pending += socket.readAll();
        else if (pending.isEmpty() && (server.hasPendingConnections() || server.waitForNewConnection(0)))
            return QByteArray();
    }
    return QByteArray();
}
} // namespace

LoopbackHttpServer::~LoopbackHttpServer()
{
    finish();
}

LoopbackHttpServer::Reply LoopbackHttpServer::respond(int status, const QByteArray& reason, const QByteArray& body,
                                                      const QByteArray& contentType)
{
    QByteArray raw = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    if (!body.isEmpty())
        raw += "Content-Type: " + contentType + "\r\n";
    raw += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    return Reply{Reply::Respond, raw};
}

bool LoopbackHttpServer::begin()
{
    m_stop = false;
    // Cleared before the thread starts, so run does not see a stop left over from an earlier
    // finish.
    start();
    const QDeadlineTimer deadline(10000);
    // run sets m_port once it listens. Polling ends early if the thread has ended because listen
    // failed, and gives up after 10 s.
    while (m_port == 0 && isRunning() && !deadline.hasExpired())
        QThread::msleep(5);
    return m_port != 0;
}

void LoopbackHttpServer::queue(const Reply& reply)
{
    QMutexLocker lock(&m_mutex);
    m_queue.append(reply);
}

void LoopbackHttpServer::setDefaultReply(const Reply& reply)
{
    QMutexLocker lock(&m_mutex);
    m_default = reply;
}

void LoopbackHttpServer::finish()
{
    m_stop = true;
    wait();
}

QList<QByteArray> LoopbackHttpServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

LoopbackHttpServer::Reply LoopbackHttpServer::nextReply()
{
    QMutexLocker lock(&m_mutex);
    // Queued replies are each used once, in order; after the queue empties, the default answers
    // every request.
    return m_queue.isEmpty() ? m_default : m_queue.takeFirst();
}

void LoopbackHttpServer::run()
{
    QTcpServer server;
    // Port 0 lets the system choose. On failure run returns with m_port still 0, which begin
    // reports as false.
    if (!server.listen(QHostAddress::LocalHost, 0))
        return;
    m_port = server.serverPort();
    while (!m_stop) {
        // Waiting in 100 ms slices lets finish be noticed between connections.
        if (!server.hasPendingConnections() && !server.waitForNewConnection(100))
            continue;
        std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
        QByteArray pending;
        bool open = true;
        while (open && !m_stop) {
            const QByteArray request = readRequest(server, *socket, pending, m_stop);
            if (request.isEmpty())
                break;
            {
                QMutexLocker lock(&m_mutex);
                m_requests.append(request);
            }
            const Reply reply = nextReply();
            // Hang records the request but never answers, holding the connection until the client
            // closes it or the server stops.
            if (reply.kind == Reply::Hang) {
                while (!m_stop && socket->state() == QAbstractSocket::ConnectedState)
                    socket->waitForReadyRead(100);
                open = false;
                continue;
            }
            socket->write(reply.raw);
            socket->waitForBytesWritten(2000);
            // Drop closes the socket at once after writing, so the client sees the connection end
            // right after the (possibly partial) reply.
            if (reply.kind == Reply::Drop) {
                socket->abort();
                open = false;
            }
        }
        // Closes a connection the client left open before accepting the next one, waiting up to 1
        // s for the disconnect.
        if (socket->state() == QAbstractSocket::ConnectedState) {
            socket->disconnectFromHost();
            if (socket->state() != QAbstractSocket::UnconnectedState)
                socket->waitForDisconnected(1000);
        }
    }
}

/*
 * Runs one GET or PUT of the shared storage client on a thread of its own and reports on it. run
 * routes the storage's OnStatus events into StatusChanged, calls GetObject or PutObject on Stream,
 * leaves the outcome in Succeeded and ResultText, and detaches the handler again. StatusChanged
 * turns each event into text, keeping running byte totals, and emits at most one text per 50 ms.
 * The destructor aborts a transfer still in progress and waits for the thread to end.
 */
#include "uploader/core/TS3Thread.h"

#include "uploader/core/TS3Storage.h"

#include <exception>

namespace skylift {

TS3Thread::TS3Thread(Operation op, const QString& contentType, TS3Storage* storage, QIODevice* stream,
                     const QString& objectKey, const QString& bucket, QObject* parent)
    : QThread(parent), operation(op), Bucket(bucket), ObjectKey(objectKey), ContentType(contentType), Stream(stream),
      Storage(storage)
{
}

TS3Thread::~TS3Thread()
{
    if (isRunning()) {
        // Nobody waits for its status any more, so the worker cannot block on us.
        disconnect(this, &TS3Thread::statusChanged, nullptr, nullptr);
        // Abort ends the storage's request from this thread, so run returns and wait does not last
        // a whole transfer.
        Storage->Abort();
        wait();
    }
}

QString TS3Thread::operationName(Operation op)
{
    switch (op) {
    case Get:
        return QStringLiteral("GET");
    case GetFile:
        return QStringLiteral("GETFILE");
    case Put:
        return QStringLiteral("PUT");
    case PutFile:
        return QStringLiteral("PUTFILE");
    }
    // Reached only for a value outside the four operations, which gets an empty name.
    return QString();
}

QString TS3Thread::statusTextFor(int reason, const QString& value, qint64& bytesRead, qint64& bytesWritten)
{
    switch (reason) {
    case TS3Storage::ResolveBegin:
        return QStringLiteral("Resolving...");
    case TS3Storage::ResolveEnd:
        return QStringLiteral("Resolved");
    case TS3Storage::SocketCreated:
        return QStringLiteral("Socket created");
    case TS3Storage::SocketClosed:
        return QStringLiteral("Socket closed");
    case TS3Storage::SocketBound:
        return QStringLiteral("Socket bound");
    case TS3Storage::Connected:
        return QStringLiteral("Socket connected");
    case TS3Storage::CanRead:
        return QStringLiteral("Read OK");
    case TS3Storage::CanWrite:
        return QStringLiteral("Write OK");
    case TS3Storage::Listening:
        return QStringLiteral("Listening");
    case TS3Storage::Accepting:
        return QStringLiteral("Accepting connection");
    case TS3Storage::BytesRead:
        // Totals add up across events: after 2048 bytes, an event with value "1024" gives "Bytes
        // read: 3072"; a value that is not a number adds 0.
        bytesRead += value.toLongLong();
        return QStringLiteral("Bytes read: %1").arg(bytesRead);
    case TS3Storage::BytesWritten:
        bytesWritten += value.toLongLong();
        return QStringLiteral("Bytes written: %1").arg(bytesWritten);
    case TS3Storage::Waiting:
        return QStringLiteral("Waiting: ") + value;
    case TS3Storage::SocketError:
        return QStringLiteral("Error");
    default:
        return QStringLiteral("Unknown status");
    }
}

void TS3Thread::StatusChanged(int reason, const QString& value)
{
    // The text is kept for every event, so StatusText always holds the latest one; only the signal
    // is throttled, and the first event passes because the timer has not been started yet.
    StatusText = statusTextFor(reason, value, BytesRead, BytesWritten);
    // Events at 0, 20 and 60 ms: the first emits and starts the timer, the second is dropped (20 <
    // 50), and the third emits.
    if (m_sinceStatus.isValid() && m_sinceStatus.elapsed() < 50)
        return;
    m_sinceStatus.start();
    emit statusChanged(StatusText);
}

void TS3Thread::run()
{
    setObjectName(QStringLiteral("S3Thread"));
    // Called on the worker thread; the handler is cleared at the end, so the storage keeps no
    // callback into this object once run returns.
    Storage->OnStatus = [this](TS3Storage*, int reason, const QString& value) { StatusChanged(reason, value); };
    try {
        bool ok = false;
        // Get and GetFile both read into Stream, and Put and PutFile both send from it; the kinds
        // differ only to the caller.
        if (operation == Get || operation == GetFile)
            ok = Storage->GetObject(Bucket, ObjectKey, Stream);
        else
            ok = Storage->PutObject(Bucket, ObjectKey, ContentType, Stream);
        Succeeded = ok;
        ResultText = ok ? QStringLiteral("Succeeded") : QStringLiteral("Error");
    } catch (const std::exception& e) {
        // Nothing leaves the thread: the run reports the request as failed, with the reason.
        Succeeded = false;
        ResultText = QStringLiteral("Error: ") + QString::fromUtf8(e.what());
        qWarning("S3Thread caught: %s", e.what());
    } catch (...) {
        Succeeded = false;
        ResultText = QStringLiteral("Error: unexpected failure");
        qWarning("S3Thread caught an unknown exception");
    }
    Storage->OnStatus = nullptr;
}

} // namespace skylift

#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QThread>

class QIODevice;

namespace skylift {

class TS3Storage;

// One transfer on a thread of its own. Socket events become status texts for the
// main thread (statusChanged): the first of the transfer, then at most one every 50 ms
// (a small file makes a dozen events in a millisecond; nobody reads them that fast).
class TS3Thread : public QThread
{
    Q_OBJECT
public:
    enum Operation
    {
        Get,
        GetFile,
        Put,
        PutFile
    };

    TS3Thread(Operation operation, const QString& contentType, TS3Storage* storage, QIODevice* stream,
              const QString& objectKey, const QString& bucket, QObject* parent = nullptr);
    ~TS3Thread() override;

    const Operation operation;
    const QString Bucket;
    const QString ObjectKey;
    const QString ContentType;
    QIODevice* const Stream; // owned by whoever started the transfer
    TS3Storage* const Storage;

    qint64 BytesRead = 0;
    qint64 BytesWritten = 0;
    bool Succeeded = false;
    QString ResultText; // "Succeeded", "Error", or empty when the transfer raised
    QString StatusText;

    static QString operationName(Operation operation);
    static QString statusTextFor(int reason, const QString& value, qint64& bytesRead, qint64& bytesWritten);

signals:
    void statusChanged(const QString& text);

protected:
    void run() override;

private:
    void StatusChanged(int reason, const QString& value);

    QElapsedTimer m_sinceStatus;
};

} // namespace skylift

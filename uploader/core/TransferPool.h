#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace skylift {

class TS3Storage;

// Sends up to N uploads at once on N kept-alive connections (libcurl's multi interface),
// on a thread of its own. Each upload's outcome comes back on the owner's thread, in the
// order the uploads finish, never before its own request has ended.
class TransferPool : public QObject
{
    Q_OBJECT
public:
    struct Job
    {
        int id = 0;
        QString resource; // "/bucket/key", as the storage client takes it
        QString contentType;
        QByteArray body;
    };
    struct Result
    {
        int id = 0;
        bool ok = false;
        int statusCode = 0;
        QString transportError;
        QStringList replyText;
    };

    // storage signs the requests; it must outlive the pool.
    TransferPool(TS3Storage& storage, int transfers, QObject* parent = nullptr);
    ~TransferPool() override; // unfinished uploads are aborted; their results never come

    void add(Job job);
    // Uploads not yet started are dropped (no result comes for them); the others finish.
    void dropWaiting();
    // Added and not yet reported back.
    int outstanding() const { return m_outstanding; }

signals:
    void finished(const skylift::TransferPool::Result& result);

private:
    void work();
    void deliver(const Result& result);

    TS3Storage& m_storage;
    const int m_transfers;
    int m_outstanding = 0; // owner's thread only

    std::mutex m_mutex;
    std::deque<Job> m_waiting;
    bool m_stop = false;
    void* m_multi = nullptr; // CURLM, for waking the worker
    std::thread m_worker;
};

} // namespace skylift

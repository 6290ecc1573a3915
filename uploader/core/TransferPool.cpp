/*
 * Uploads jobs in parallel through one libcurl multi handle that a worker thread drives. add,
 * dropWaiting and the destructor run on the owner's thread; they share m_waiting and m_stop under
 * m_mutex and wake the worker with curl_multi_wakeup. The worker moves waiting jobs onto free easy
 * handles, has the storage sign each PUT and performs them. For each one that finishes it posts a
 * Result to deliver on the owner's thread, which lowers m_outstanding and emits finished.
 */
#include "uploader/core/TransferPool.h"

#include "uploader/core/TS3Storage.h"

#include <QMetaObject>
#include <curl/curl.h>
#include <map>
#include <memory>
#include <vector>

namespace skylift {

// A transfer count of 0 or less still gives one connection.
TransferPool::TransferPool(TS3Storage& storage, int transfers, QObject* parent)
    : QObject(parent), m_storage(storage), m_transfers(qMax(1, transfers))
{
    // Created before the worker starts, because work reads m_multi at once.
    m_multi = curl_multi_init();
    // One connection per transfer, each kept alive for the next upload.
    curl_multi_setopt(m_multi, CURLMOPT_MAX_HOST_CONNECTIONS, long(m_transfers));
    curl_multi_setopt(m_multi, CURLMOPT_MAXCONNECTS, long(m_transfers));
    m_worker = std::thread([this] { work(); });
}

TransferPool::~TransferPool()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_waiting.clear();
    }
    // Ends a curl_multi_poll of up to 200 ms, so the worker sees m_stop at once; the join has to
    // come before cleanup, which frees the handle the worker polls.
    curl_multi_wakeup(m_multi);
    m_worker.join();
    curl_multi_cleanup(m_multi);
}

void TransferPool::add(Job job)
{
    ++m_outstanding;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_waiting.push_back(std::move(job));
    }
    curl_multi_wakeup(m_multi);
}

void TransferPool::dropWaiting()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Only jobs not yet on a handle are in m_waiting; those already sent stay counted until their
    // result is delivered.
    m_outstanding -= int(m_waiting.size());
    m_waiting.clear();
}

void TransferPool::deliver(const Result& result)
{
    --m_outstanding;
    emit finished(result);
}

void TransferPool::work()
{
    CURLM* multi = m_multi;
    struct Running
    {
        int id = 0;
        std::unique_ptr<TS3Storage::Request> request;
    };
    // One easy handle per transfer, made on the worker and reused; running keeps each busy
    // handle's job id and its Request alive until libcurl is done with it.
    std::vector<CURL*> idle;
    for (int i = 0; i < m_transfers; ++i)
        idle.push_back(curl_easy_init());
    std::map<CURL*, Running> running;

    for (;;) {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stop)
                break;
            while (!idle.empty() && !m_waiting.empty()) {
                Job job = std::move(m_waiting.front());
                m_waiting.pop_front();
                CURL* handle = idle.back();
                idle.pop_back();
                Running& slot = running[handle];
                slot.id = job.id;
                slot.request =
                    m_storage.prepare(handle, QStringLiteral("PUT"), job.resource, job.contentType, job.body, false);
                curl_multi_add_handle(multi, handle);
            }
        }
        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            CURL* handle = message->easy_handle;
            const CURLcode code = message->data.result;
            curl_multi_remove_handle(multi, handle);
            const auto it = running.find(handle);
            if (it == running.end())
                continue;
            // The outcome is copied into Result, so the Request can be destroyed now and its
            // handle returned to the idle list for the next job.
            it->second.request->finish(code);
            Result result;
            result.id = it->second.id;
            result.ok = it->second.request->ok;
            result.statusCode = it->second.request->statusCode;
            result.transportError = it->second.request->transportError;
            result.replyText = it->second.request->replyText;
            running.erase(it);
            idle.push_back(handle);
            // Reported on the owner's thread; dropped if the pool is gone by then.
            QMetaObject::invokeMethod(
                this, [this, result] { deliver(result); }, Qt::QueuedConnection);
        }
        // Sleeps until there is socket activity, a wakeup from add or the destructor, or 200 ms
        // have passed.
        curl_multi_poll(multi, nullptr, 0, 200, nullptr);
    }
    // After a stop, transfers still in progress are detached unfinished and no result is posted
    // for them; their requests are destroyed before the handles are cleaned up.
    for (auto& [handle, slot] : running) {
        curl_multi_remove_handle(multi, handle);
        slot.request.reset();
        idle.push_back(handle);
    }
    running.clear();
    for (CURL* handle : idle)
        curl_easy_cleanup(handle);
}

} // namespace skylift

#pragma once

#include <QString>
#include <functional>

namespace skylift {

class UploaderContext;
class UploadRun;

// One publish: prepares the run with its transfer
// log and status lines, lets the caller show it, then saves the transfer log.
class Publisher
{
public:
    explicit Publisher(UploaderContext& context) : m_context(context) {}

    struct Request
    {
        QString localFolder;
        QString remoteFolder;
        QString password;
        QString options;
        bool sendAll = false;
        int connectTimeoutMs = 15000;
        int idleTimeoutSeconds = 90;
    };

    // False (after a message) when the request was refused before anything was sent.
    bool Publish(const Request& request, const std::function<void(UploadRun&)>& show);

    // Why a request is refused, or empty.
    static QString refusal(const Request& request);

private:
    UploaderContext& m_context;
};

} // namespace skylift

#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

typedef void CURL;
typedef void CURLM;

namespace tidewell {

// What the client needs to log in. host may carry ":port".
struct FtpOptions
{
    QString user;
    QString password;
    bool passive = true;
    bool useProxy = false; // an HTTP proxy, tunnelled (the one kind libcurl speaks for FTP)
    QString proxyHost;
    int proxyPort = 0;
    QString proxyUser;
    QString proxyPassword;
    QString caFile; // extra certificate authority (a server with its own certificate)
    // The user agreed to log in to this server without TLS; otherwise the login waits for
    // TLS and a server without it is refused before the password is sent.
    bool allowPlainLogin = false;
};

// One FTP control connection on libcurl, kept open and reused for every command. TLS is
// asked for first and used when the server offers it. Calls block; they are meant for a
// worker thread, and cancel() from any thread ends the running one at libcurl's next
// progress call. Folders are tracked as absolute paths from the login folder ("~").
class FtpClient
{
public:
    FtpClient();
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    void setOptions(const FtpOptions& options) { m_options = options; }
    void allowPlainLogin(bool allowed) { m_options.allowPlainLogin = allowed; }
    // Protocol lines as sent and received, the password never among them. Called on the
    // thread that runs the command.
    void setProtocolSink(std::function<void(const QString&)> sink) { m_sink = std::move(sink); }
    void setProgressSink(std::function<void(qint64 sent, qint64 total)> sink) { m_progress = std::move(sink); }

    void cancel() { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled; }

    bool connectTo(const QString& host);
    bool isConnected() const { return m_connected; }
    bool isEncrypted() const { return m_encrypted; }
    QString host() const { return m_host; }
    QString entryPath() const { return m_entry; }
    QString currentDir() const { return m_current; }

    // "~" and "~/x" name the login folder; other relative paths start at the current folder.
    QString absolute(const QString& path) const;
    bool changeDir(const QString& path);
    bool makeDir(const QString& path);
    // LIST lines of the current folder, or names only.
    bool list(QStringList& lines, bool namesOnly);
    bool storeFile(const QString& localPath, const QString& name);
    void disconnect();

    // Why the last command failed.
    QString errorString() const { return m_error; }
    // The last connect failed because the server offers no TLS (nothing was logged in).
    bool tlsRefused() const { return m_tlsRefused; }

private:
    bool perform(const QString& url);
    void prepare();
    QString urlFor(const QString& absoluteDir, const QString& name = QString()) const;
    static int debugCallback(CURL*, int type, char* data, size_t size, void* self);
    static int progressCallback(void* self, qint64 dltotal, qint64 dlnow, qint64 ultotal, qint64 ulnow);
    static size_t writeCallback(char* data, size_t size, size_t count, void* self);

    CURL* m_curl = nullptr;
    CURLM* m_multi = nullptr;
    FtpOptions m_options;
    std::function<void(const QString&)> m_sink;
    std::function<void(qint64, qint64)> m_progress;
    std::atomic<bool> m_cancelled{false};
    bool m_connected = false;
    bool m_encrypted = false;
    bool m_authSent = false;
    bool m_tlsRefused = false;
    QString m_host;
    QString m_entry = QStringLiteral("/");
    QString m_current = QStringLiteral("/");
    QString m_error;
    QByteArray m_received;
    QByteArray m_partialLine;
};

} // namespace tidewell

#include "host/core/FtpClient.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <curl/curl.h>

namespace tidewell {

namespace {
// Its constructor runs libcurl's global setup. Held as a function-local static in initCurlOnce(),
// it is built only for the first client, and C++ makes that first construction thread-safe.
struct CurlGlobal
{
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

void initCurlOnce()
{
    static CurlGlobal global;
}

// A name or path with a line end or NUL would smuggle a second command onto the line.
bool safeForCommand(const QString& text)
{
    return !text.contains(u'\r') && !text.contains(u'\n') && !text.contains(QChar(0));
}

// Putting a slash in front and cleaning makes any path absolute and drops "." and ".." parts, so
// "a/../b" becomes "/b". A leading "//" that cleanPath may keep is cut down to one slash, so "//x"
// gives "/x".
QString cleanAbsolute(const QString& path)
{
    QString clean = QDir::cleanPath(u'/' + path);
    while (clean.startsWith(QStringLiteral("//")))
        clean.remove(0, 1);
    return clean;
}

// Read callback for uploads: it fills libcurl's buffer from the QFile passed as READDATA.
// Returning 0 at the end of the file ends the upload, and a read error aborts the transfer instead
// of sending a short file.
size_t readFile(char* buffer, size_t size, size_t count, void* file)
{
    const qint64 n = static_cast<QFile*>(file)->read(buffer, qint64(size * count));
    return n < 0 ? CURL_READFUNC_ABORT : size_t(n);
}
} // namespace

// Each client owns one easy handle, which carries the command, and one multi handle, which holds
// the connection; the destructor frees both.
FtpClient::FtpClient()
{
    initCurlOnce();
    m_curl = curl_easy_init();
    m_multi = curl_multi_init();
}

FtpClient::~FtpClient()
{
    if (m_curl)
        curl_easy_cleanup(m_curl);
    if (m_multi)
        curl_multi_cleanup(m_multi);
}

// Backslashes become slashes first. "~" or "~/x" resolve against the login folder from
// connectTo(), a leading slash is kept as is, and anything else is appended to the current folder.
// For example, with current "/web" the path "site\img" becomes "/web/site/img".
QString FtpClient::absolute(const QString& path) const
{
    QString p = path;
    p.replace(u'\\', u'/');
    if (p == u'~' || p.startsWith(QStringLiteral("~/")))
        return cleanAbsolute(m_entry + u'/' + p.mid(1));
    if (p.startsWith(u'/'))
        return cleanAbsolute(p);
    return cleanAbsolute(m_current + u'/' + p);
}

QString FtpClient::urlFor(const QString& absoluteDir, const QString& name) const
{
    // "%2F" starts the path at the server's root; one CWD per folder (SINGLECWD).
    QString url = QStringLiteral("ftp://") + m_host + QStringLiteral("/%2F");
    const QStringList parts = absoluteDir.split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts)
        url += QString::fromLatin1(QUrl::toPercentEncoding(part)) + u'/';
    if (!name.isEmpty())
        url += QString::fromLatin1(QUrl::toPercentEncoding(name));
    return url;
}

// Must run before every command. The easy handle keeps options such as NOBODY, UPLOAD, QUOTE and
// DIRLISTONLY from the previous command, so without this a listing after an upload would try to
// upload again. It also empties the listing buffer.
void FtpClient::prepare()
{
    // Reset keeps the open connection; every option is set again below.
    curl_easy_reset(m_curl);
    // Without the keeper's leave, a server that refuses TLS is left before the login is sent.
    // (Requiring TLS for the data connections too would refuse servers that protect only
    // the login; the pages sent are public anyway.)
    curl_easy_setopt(m_curl, CURLOPT_USE_SSL, long(m_options.allowPlainLogin ? CURLUSESSL_TRY : CURLUSESSL_CONTROL));
    // Sends no CCC, so the control connection stays encrypted after the login.
    curl_easy_setopt(m_curl, CURLOPT_FTP_SSL_CCC, long(CURLFTPSSL_CCC_NONE));
    // Asks for TLS with "AUTH TLS"; debugCallback watches for that command to learn whether the
    // session became encrypted.
    curl_easy_setopt(m_curl, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    curl_easy_setopt(m_curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    if (!m_options.caFile.isEmpty())
        curl_easy_setopt(m_curl, CURLOPT_CAINFO, QFile::encodeName(m_options.caFile).constData());
    // libcurl copies string options, so the temporary UTF-8 buffers may be dropped right after
    // each call.
    curl_easy_setopt(m_curl, CURLOPT_USERNAME, m_options.user.toUtf8().constData());
    curl_easy_setopt(m_curl, CURLOPT_PASSWORD, m_options.password.toUtf8().constData());
    // FTPPORT "-" makes libcurl use active mode on the default interface. After the reset the
    // option is unset, which means passive mode.
    if (!m_options.passive)
        curl_easy_setopt(m_curl, CURLOPT_FTPPORT, "-");
    // The proxy is tunnelled with CONNECT, so the FTP commands reach the server unchanged.
    if (m_options.useProxy && !m_options.proxyHost.isEmpty()) {
        curl_easy_setopt(m_curl, CURLOPT_PROXY, m_options.proxyHost.toUtf8().constData());
        curl_easy_setopt(m_curl, CURLOPT_PROXYTYPE, long(CURLPROXY_HTTP));
        curl_easy_setopt(m_curl, CURLOPT_HTTPPROXYTUNNEL, 1L);
        if (m_options.proxyPort > 0)
            curl_easy_setopt(m_curl, CURLOPT_PROXYPORT, long(m_options.proxyPort));
        curl_easy_setopt(m_curl, CURLOPT_PROXYUSERNAME, m_options.proxyUser.toUtf8().constData());
        curl_easy_setopt(m_curl, CURLOPT_PROXYPASSWORD, m_options.proxyPassword.toUtf8().constData());
    } else {
        // An empty proxy string turns off any proxy that libcurl would otherwise take from the
        // environment.
        curl_easy_setopt(m_curl, CURLOPT_PROXY, "");
    }
    curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, 20L);
    // A server that stops answering counts as a dropped connection.
    curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // A transfer is ended when it moves less than 1 byte per second for 30 seconds.
    curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME, 30L);
    curl_easy_setopt(m_curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, 30L);
    // The client runs on worker threads, where libcurl must not use signals for its timeouts.
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    // Verbose output goes only to debugCallback, which filters it before it reaches the protocol
    // sink.
    curl_easy_setopt(m_curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(m_curl, CURLOPT_DEBUGFUNCTION, &FtpClient::debugCallback);
    curl_easy_setopt(m_curl, CURLOPT_DEBUGDATA, this);
    // Progress calls must be switched on for progressCallback to run; its non-zero return is how
    // cancel() stops a transfer.
    curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, &FtpClient::progressCallback);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &FtpClient::writeCallback);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, this);
    m_received.clear();
}

// Returns true and clears m_error on success. On failure m_error holds libcurl's message, or the
// code's text when the buffer is empty, and the TLS-refused flag is updated. A cancel that is
// already set fails the call before anything is sent.
bool FtpClient::perform(const QString& url)
{
    if (m_cancelled) {
        m_error = QStringLiteral("cancelled");
        return false;
    }
    curl_easy_setopt(m_curl, CURLOPT_URL, url.toUtf8().constData());
    char buffer[CURL_ERROR_SIZE] = {};
    // The error buffer lives on this stack frame, so it is detached again before the function
    // returns.
    curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, buffer);
    // Driven on a multi handle (which keeps the open connection between commands) with short
    // waits: a cancel is seen within one wait, and libcurl 7.88 sometimes waits a whole
    // second before opening a data connection when left to its own timers.
    CURLcode code = CURLE_OK;
    curl_multi_add_handle(m_multi, m_curl);
    // Each pass lets libcurl advance and then drains its messages; the transfer's CURLMSG_DONE
    // carries the command's result code.
    for (bool done = false; !done;) {
        int running = 0;
        // A failure of the multi handle has no per-transfer code, so it is reported as a failed
        // init.
        if (curl_multi_perform(m_multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(m_multi, &queued)) {
            if (message->msg == CURLMSG_DONE) {
                code = message->data.result;
                done = true;
            }
        }
        if (done)
            break;
        if (m_cancelled) {
            code = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        // Waits at most 2 ms for socket activity, so the cancel check above runs every few
        // milliseconds.
        curl_multi_poll(m_multi, nullptr, 0, 2, nullptr);
    }
    curl_multi_remove_handle(m_multi, m_curl);
    curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, nullptr);
    if (code == CURLE_OK) {
        m_error.clear();
        return true;
    }
    m_error = QString::fromUtf8(buffer[0] ? buffer : curl_easy_strerror(code)).trimmed();
    // Set on every failure, so it stays true only when the latest command failed because TLS was
    // refused.
    m_tlsRefused = code == CURLE_USE_SSL_FAILED;
    return false;
}

// Clears the session flags before any check, so a failed connect never leaves a stale connected or
// encrypted state. A host with '/' or '@' would change the URL's path or user part, so it is
// refused. NOBODY on the root URL logs in without transferring anything.
bool FtpClient::connectTo(const QString& host)
{
    m_connected = false;
    m_encrypted = false;
    m_authSent = false;
    m_tlsRefused = false;
    m_host = host;
    if (!safeForCommand(host) || host.contains(u'/') || host.contains(u'@') || host.trimmed().isEmpty()) {
        m_error = QStringLiteral("not a host name: ") + host;
        return false;
    }
    prepare();
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    // A fresh connection: a dropped or other host's connection is not reused.
    curl_easy_setopt(m_curl, CURLOPT_FRESH_CONNECT, 1L);
    if (!perform(QStringLiteral("ftp://") + host + u'/'))
        return false;
    char* entry = nullptr;
    curl_easy_getinfo(m_curl, CURLINFO_FTP_ENTRY_PATH, &entry);
    // The entry path is the folder the server reports after the login; when there is none, the
    // root is used.
    m_entry = cleanAbsolute(entry ? QString::fromUtf8(entry) : QStringLiteral("/"));
    m_current = m_entry;
    m_connected = true;
    return true;
}

// The folder becomes current only after the server accepted it. With NOBODY on a folder URL,
// libcurl only changes into it.
bool FtpClient::changeDir(const QString& path)
{
    const QString target = absolute(path);
    if (!safeForCommand(target)) {
        m_error = QStringLiteral("not a folder name");
        return false;
    }
    prepare();
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    if (!perform(urlFor(target)))
        return false;
    m_current = target;
    return true;
}

// The server's root is refused as a target. m_current is left unchanged, so callers change into
// the new folder themselves.
bool FtpClient::makeDir(const QString& path)
{
    const QString target = absolute(path);
    if (!safeForCommand(target) || target == u'/') {
        m_error = QStringLiteral("not a folder name");
        return false;
    }
    prepare();
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    // The command runs before libcurl changes folder, so it names the folder in full.
    curl_slist* commands = curl_slist_append(nullptr, (QStringLiteral("MKD ") + target).toUtf8().constData());
    // libcurl uses the quote list by pointer, not a copy, so the option is unset before the list
    // is freed.
    curl_easy_setopt(m_curl, CURLOPT_QUOTE, commands);
    const bool ok = perform(urlFor(m_current));
    curl_easy_setopt(m_curl, CURLOPT_QUOTE, nullptr);
    curl_slist_free_all(commands);
    return ok;
}

// The listing arrives through writeCallback in m_received. It is split on '\n', each line is
// trimmed, which also removes '\r', and empty lines are skipped. On failure lines keeps its old
// contents.
bool FtpClient::list(QStringList& lines, bool namesOnly)
{
    prepare();
    if (namesOnly)
        curl_easy_setopt(m_curl, CURLOPT_DIRLISTONLY, 1L);
    if (!perform(urlFor(m_current)))
        return false;
    lines.clear();
    for (const QByteArray& line : m_received.split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (!text.isEmpty())
            lines.append(text);
    }
    return true;
}

// Only a bare name is accepted, because the file goes into the current folder, so a '/' is
// refused. INFILESIZE gives progressCallback its total. The QFile must stay open until perform()
// returns, because readFile reads it by pointer.
bool FtpClient::storeFile(const QString& localPath, const QString& name)
{
    if (!safeForCommand(name) || name.contains(u'/') || name.isEmpty()) {
        m_error = QStringLiteral("not a file name: ") + name;
        return false;
    }
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return false;
    }
    prepare();
    curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(m_curl, CURLOPT_READFUNCTION, &readFile);
    curl_easy_setopt(m_curl, CURLOPT_READDATA, &file);
    curl_easy_setopt(m_curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
    return perform(urlFor(m_current, name));
}

// The easy handle is kept; the next connectTo() opens a fresh connection, helped by FRESH_CONNECT.
void FtpClient::disconnect()
{
    // Cleaning the multi handle closes the open connection (with QUIT); new ones are made
    // for later use.
    if (m_multi)
        curl_multi_cleanup(m_multi);
    m_multi = curl_multi_init();
    m_connected = false;
    m_encrypted = false;
}

// Only text and header lines are passed on, prefixed '>' when sent, '<' when received and '*' for
// libcurl's own notes. A sent PASS line or proxy credentials are masked before they reach the
// sink.
int FtpClient::debugCallback(CURL*, int type, char* data, size_t size, void* self)
{
    auto* client = static_cast<FtpClient*>(self);
    if (type != CURLINFO_HEADER_IN && type != CURLINFO_HEADER_OUT && type != CURLINFO_TEXT)
        return 0;
    const QString text = QString::fromUtf8(data, qsizetype(size)).trimmed();
    if (text.isEmpty())
        return 0;
    for (QString line : text.split(u'\n')) {
        line = line.trimmed();
        if (type == CURLINFO_HEADER_OUT) {
            if (line.startsWith(QStringLiteral("PASS"), Qt::CaseInsensitive))
                line = QStringLiteral("PASS ********");
            else if (line.startsWith(QStringLiteral("Proxy-Authorization"), Qt::CaseInsensitive))
                line = QStringLiteral("Proxy-Authorization: ********");
            if (line.startsWith(QStringLiteral("AUTH "), Qt::CaseInsensitive))
                client->m_authSent = true;
            line = QStringLiteral("> ") + line;
        } else if (type == CURLINFO_HEADER_IN) {
            // 234: the server took "AUTH TLS"; the rest of the session is encrypted.
            if (client->m_authSent && line.startsWith(QStringLiteral("234")))
                client->m_encrypted = true;
            line = QStringLiteral("< ") + line;
        } else {
            line = QStringLiteral("* ") + line;
        }
        if (client->m_sink)
            client->m_sink(line);
    }
    return 0;
}

// Reports upload progress only when a total is known, so listings, whose upload total is 0, send
// none. Returning 1 makes libcurl abort the transfer after cancel().
int FtpClient::progressCallback(void* self, qint64, qint64, qint64 ultotal, qint64 ulnow)
{
    auto* client = static_cast<FtpClient*>(self);
    if (client->m_progress && ultotal > 0)
        client->m_progress(ulnow, ultotal);
    return client->m_cancelled ? 1 : 0;
}

// Collects listing output. Once more than 16 MiB has arrived, returning 0 makes libcurl fail the
// transfer with a write error.
size_t FtpClient::writeCallback(char* data, size_t size, size_t count, void* self)
{
    auto* client = static_cast<FtpClient*>(self);
    // A listing is small; one that runs away is cut off.
    if (client->m_received.size() > 16 * 1024 * 1024)
        return 0;
    client->m_received.append(data, qsizetype(size * count));
    return size * count;
}

} // namespace tidewell

/*
 * Sends a text as one HTML mail through libcurl's SMTP client. send copies the server settings
 * into a worker QThread that runs sendNow, and the result comes back through finished on the
 * owning thread. sendNow parses the recipients, builds the message with message and htmlBody, and
 * drives one blocking curl transfer; failureText turns its failure codes into readable text.
 * serverFor chooses between the user's own server and the deployment's service, and settingsReady
 * decides beforehand whether there is anyone to send to.
 */
#include "planner/core/TEmail.h"

#include "foundation/Clock.h"
#include "foundation/Deployment.h"
#include "planner/core/TConfig.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QThread>
#include <QUuid>

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

using namespace foundation;

namespace dayloom {

namespace {
const QString PlannerMail = QStringLiteral("PlannerMail");

void initCurl()
{
    // call_once keeps the global setup to one run even when sends start on several threads.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter
{
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter
{
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// Hands the prepared message to libcurl piece by piece.
struct Upload
{
    const QByteArray* data;
    qsizetype sent = 0;
};

// A 100-byte message read into 64 bytes of room goes as 64, then 36, then 0, which ends the
// upload.
size_t readMessage(char* buffer, size_t size, size_t count, void* user)
{
    auto* upload = static_cast<Upload*>(user);
    const size_t room = size * count;
    const size_t left = size_t(upload->data->size() - upload->sent);
    const size_t n = std::min(room, left);
    std::memcpy(buffer, upload->data->constData() + upload->sent, n);
    upload->sent += qsizetype(n);
    return n;
}

// A header value as an RFC 2047 word when it is not plain ASCII; line breaks never survive.
QByteArray headerText(const QString& text)
{
    QString clean = text;
    // Runs of CR and LF become one space, so no text can start a new header line.
    clean.replace(QRegularExpression(QStringLiteral("[\\r\\n]+")), QStringLiteral(" "));
    bool ascii = true;
    for (QChar c : clean)
        ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7f;
    if (ascii)
        return clean.toLatin1();
    return "=?UTF-8?B?" + clean.toUtf8().toBase64() + "?=";
}

// A non-empty list keeps its head, and resetting the unique_ptr to its own pointer would free the
// list, so ownership is released first. On a null return the address is left out.
void addList(std::unique_ptr<curl_slist, ListDeleter>& list, const QByteArray& line)
{
    curl_slist* grown = curl_slist_append(list.get(), line.constData());
    if (grown) {
        (void)list.release();
        list.reset(grown);
    }
}

QString failureText(CURLcode code, const MailServer& server, const char* detail, long response)
{
    // The error buffer starts zeroed, so an empty detail falls back to libcurl's text for the
    // code.
    const QString why = QString::fromUtf8(*detail ? detail : curl_easy_strerror(code));
    switch (code) {
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Error connecting to ") + server.host;
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("The mail server ") + server.host +
               QStringLiteral(" does not offer an encrypted connection (STARTTLS), so the password was not sent and "
                              "neither was the message. To send through it anyway, tick \"Allow a login without "
                              "encryption to this server\" under the \"Email && SMS\" tab.");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
        return QStringLiteral("The mail server ") + server.host +
               QStringLiteral(" could not prove who it is; the message was not sent.\n") + why;
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("The mail server ") + server.host + QStringLiteral(" refused the login of ") +
               server.user + QStringLiteral("; the message was not sent.");
    default:
        break;
    }
    QString text = QStringLiteral("The message was not sent: ") + why;
    // A reply code is added only when one arrived, as in "(the server answered 550)".
    if (response > 0)
        text += QStringLiteral(" (the server answered %1)").arg(response);
    return text;
}
} // namespace

TEmail::TEmail(const MailServer& server, QObject* parent) : QObject(parent), m_server(server)
{
}

TEmail::~TEmail()
{
    // A window closing mid-send waits for the server rather than leave a thread behind.
    if (m_thread) {
        m_thread->wait();
        // The queued finished handler no longer runs once this object is being destroyed, so the
        // thread is deleted here.
        delete m_thread;
    }
}

void TEmail::send(const QString& recipient, const QString& subject, const QString& body)
{
    // A second send while busy is dropped without a signal.
    if (m_thread)
        return;
    const MailServer server = m_server;
    m_thread = QThread::create(
        [this, server, recipient, subject, body] { m_result = sendNow(server, recipient, subject, body); });
    // The handler runs on this object's thread after the worker has ended, so m_result is complete
    // when read. m_thread is cleared first, so a handler of finished may send again.
    connect(m_thread, &QThread::finished, this, [this] {
        m_thread->deleteLater();
        m_thread = nullptr;
        emit finished(m_result);
    });
    m_thread->start();
}

MailResult TEmail::sendNow(const MailServer& server, const QString& recipient, const QString& subject,
                           const QString& body)
{
    MailResult result;
    // Rejected addresses stay in skipped even when the rest are sent; with none left, no server is
    // contacted.
    const QStringList to = parseRecipients(recipient, &result.skipped);
    if (to.isEmpty()) {
        result.message = QStringLiteral("The message was not sent: no recipient address in \"") + recipient + u'"';
        return result;
    }
    initCurl();
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl) {
        result.message = QStringLiteral("The message was not sent: the mail client could not start");
        return result;
    }
    CURL* c = curl.get();
    // failureText prefers the detail libcurl writes here.
    char error[CURL_ERROR_SIZE] = {};
    const QByteArray url = "smtp://" + server.host.trimmed().toUtf8() + ':' + QByteArray::number(server.port);
    const QByteArray user = server.user.toUtf8();
    const QByteArray password = server.password.toUtf8();
    const QByteArray from = '<' + server.sender.trimmed().toUtf8() + '>';
    const QByteArray caFile = server.caFile.toUtf8();

    std::unique_ptr<curl_slist, ListDeleter> rcpt;
    for (const QString& a : to)
        addList(rcpt, '<' + a.toUtf8() + '>');
    const QByteArray mail = message(server, to, subject, body, Clock::now());
    // The recipient list and the upload state go to libcurl by pointer, so they must live until
    // curl_easy_perform returns.
    Upload upload{&mail};

    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    // NOSIGNAL keeps libcurl's timeouts from using signals, as a worker thread needs.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // With CURLUSESSL_ALL, a server without STARTTLS fails before the login; CURLUSESSL_TRY
    // continues unencrypted only for the host the user allowed.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(server.allowPlainLogin ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    if (!user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
    // One refused recipient must not cost the others their message.
#if LIBCURL_VERSION_NUM >= 0x080200
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT_ALLOWFAILS, 1L);
#else
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT_ALLLOWFAILS, 1L);
#endif
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readMessage);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    // These bound the transfer, and with it a closing window's wait, to 180 seconds.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 180L);

    const CURLcode code = curl_easy_perform(c);
    if (code == CURLE_OK) {
        result.sent = true;
        return result;
    }
    long response = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response);
    result.message = failureText(code, server, error, response);
    return result;
}

QByteArray TEmail::message(const MailServer& server, const QStringList& to, const QString& subject, const QString& body,
                           const QDateTime& now)
{
    const QByteArray sender = server.sender.trimmed().toUtf8();
    const qsizetype at = sender.lastIndexOf('@');
    const QByteArray domain = at >= 0 && at + 1 < sender.size() ? sender.mid(at + 1) : QByteArray("dayloom.invalid");
    QByteArray from = "From: ";
    if (!server.senderName.trimmed().isEmpty())
        from += '"' + headerText(server.senderName.trimmed()).replace('"', "'") + "\" ";
    from += '<' + sender + '>';
    // The list is one text/html part, with no multipart wrapper around it.
    const QList<QByteArray> headers = {
        "Date: " + now.toString(Qt::RFC2822Date).toLatin1(),
        from,
        "To: " + to.join(QStringLiteral(", ")).toUtf8(),
        "Subject: " + headerText(subject),
        "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@' + domain + '>',
        "MIME-Version: 1.0",
        "Content-Type: text/html; charset=UTF-8",
        "Content-Transfer-Encoding: base64",
        "X-Priority: 3",
    };
    QByteArray out;
    for (const QByteArray& h : headers)
        out += h + "\r\n";
    // The blank line ends the headers; the base64 body follows in lines of 76 characters, each
    // ending in CR LF.
    out += "\r\n";
    const QByteArray encoded = htmlBody(body).toUtf8().toBase64();
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + "\r\n";
    return out;
}

QStringList TEmail::parseRecipients(const QString& list, QStringList* bad)
{
    // One "@" with text on both sides, and no spaces, angle brackets, commas, semicolons, quotes,
    // parentheses, square brackets or backslashes: "a@b" passes, "<a@b>" does not.
    static const QRegularExpression address(QStringLiteral("^[^@\\s<>,;\"()\\[\\]\\\\]+@[^@\\s<>,;\"()\\[\\]\\\\]+$"));
    QStringList good;
    for (const QString& raw : list.split(QRegularExpression(QStringLiteral("[,;]")))) {
        const QString a = raw.trimmed();
        if (a.isEmpty())
            continue;
        // A leading or trailing dot also rejects the address; when bad is null, rejects are
        // dropped.
        if (address.match(a).hasMatch() && !a.startsWith(u'.') && !a.endsWith(u'.'))
            good.append(a);
        else if (bad)
            bad->append(a);
    }
    return good;
}

QString TEmail::htmlBody(const QString& text)
{
    QString html = text.toHtmlEscaped();
    // A CR LF pair becomes "<br>" followed by the LF.
    html.replace(u'\r', QStringLiteral("<br>"));
    return html;
}

int TEmail::portOf(const QString& text)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    // "0", "70000" and "abc" all give 25.
    return ok && port > 0 && port < 65536 ? port : 25;
}

MailServer TEmail::serverFor(const TConfig& config, const QString& installDir)
{
    MailServer s;
    if (config.smtpCustom) {
        s.host = config.smtpHost.trimmed();
        s.port = portOf(config.smtpPort);
        s.user = config.smtpUserId;
        s.password = config.smtpPassword;
        s.sender = config.smtpEmailAddress;
        s.senderName = config.smtpYourName;
        // An empty host never matches, so the blank defaults allow no plain login.
        s.allowPlainLogin =
            !s.host.isEmpty() && s.host.compare(config.smtpPlainLoginHost.trimmed(), Qt::CaseInsensitive) == 0;
    } else {
        // The deployment's service sends as its user, with no sender name and no plain login.
        const auto value = [&](const char* key) {
            return Deployment::value(installDir, PlannerMail, QString::fromLatin1(key)).trimmed();
        };
        s.host = value("Host");
        s.port = portOf(value("Port"));
        s.user = value("User");
        s.password = value("Password");
        s.sender = s.user;
    }
    // Read in both cases; it is empty when the variable is unset.
    s.caFile = qEnvironmentVariable("QUILLFEN_MAIL_CA_FILE");
    return s;
}

const QStringList& TEmail::sampleAddresses()
{
    static const QStringList samples = {QStringLiteral("you@example.com"), QStringLiteral("1234567890@txt.att.net")};
    return samples;
}

QString TEmail::sampleHost()
{
    return QStringLiteral("smtp.example.com");
}

bool TEmail::settingsReady(const TConfig& config, Sender sender)
{
    const QString recipient = config.shopList.trimmed();
    // The whole text is compared ignoring case, so a sample followed by another address counts as
    // set.
    if (recipient.isEmpty() || sampleAddresses().contains(recipient, Qt::CaseInsensitive))
        return false;
    const QString host = config.smtpHost.trimmed();
    if (config.smtpCustom && host.isEmpty())
        return false;
    // Only the day page refuses the sample host; a non-custom server's host is not checked.
    if (sender == Sender::DayPage && host.compare(sampleHost(), Qt::CaseInsensitive) == 0)
        return false;
    return true;
}

QString TEmail::notSetMessage()
{
    return QStringLiteral("Email address or Text Message recipients phone number is not set. Set it under the "
                          "\"Email && SMS\" tab.");
}

} // namespace dayloom

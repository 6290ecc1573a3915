#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

class QThread;

namespace dayloom {

class TConfig;

// Where and as whom a message goes out.
struct MailServer
{
    QString host;
    int port = 25;
    QString user;
    QString password;
    QString sender;
    QString senderName;
    // The user allowed a login without STARTTLS to this host; otherwise a server that does
    // not offer it is refused before anything is sent.
    bool allowPlainLogin = false;
    // Certificates to trust besides the system's (a deployment's own, or a test's).
    QString caFile;
};

struct MailResult
{
    bool sent = false;
    QString message;     // why it failed; empty when sent
    QStringList skipped; // recipients that were not addresses
};

// One message: built, sent off the window thread, then reported through finished(). Make
// one for each send and let it go once finished() arrived.
class TEmail : public QObject
{
    Q_OBJECT

public:
    explicit TEmail(const MailServer& server, QObject* parent = nullptr);
    ~TEmail() override;

    // Starts sending; finished() follows on this object's thread.
    void send(const QString& recipient, const QString& subject, const QString& body);
    bool isBusy() const { return m_thread != nullptr; }

    // Blocking send: recipient is the setting's address list, body the list's text (its
    // line ends become "<br>").
    static MailResult sendNow(const MailServer& server, const QString& recipient, const QString& subject,
                              const QString& body);

    // The whole message as it goes to the server: headers (with Date and Message-ID) and one
    // text/html part, base64-encoded, lines ending in CR LF.
    static QByteArray message(const MailServer& server, const QStringList& to, const QString& subject,
                              const QString& body, const QDateTime& now);
    // A body larger than this is sent only after the user said so.
    static constexpr qsizetype LargeBodyBytes = 2 * 1024 * 1024;
    static qsizetype bodyBytes(const QString& text) { return htmlBody(text).toUtf8().size(); }

    // Addresses separated by commas or semicolons; blanks dropped; anything that is not one
    // address (no "@", spaces, angle brackets, line breaks) goes to bad.
    static QStringList parseRecipients(const QString& list, QStringList* bad = nullptr);
    // The text with HTML characters escaped and each CR made "<br>".
    static QString htmlBody(const QString& text);
    // smtp_port as a number; anything else is 25.
    static int portOf(const QString& text);
    // The user's server when smtp_custom is on, else the planner's own service from
    // "deployment.ini" ([PlannerMail]).
    static MailServer serverFor(const TConfig& config, const QString& installDir);

    enum class Sender
    {
        Window,  // menus, agenda, midnight
        DayPage, // also refuses the sample host of the settings
    };
    // A recipient that is set and not one of the samples, and a server to send through.
    static bool settingsReady(const TConfig& config, Sender sender);
    static QString notSetMessage();

    // Samples the settings show, which count as "not set".
    static const QStringList& sampleAddresses();
    static QString sampleHost();

signals:
    void finished(const dayloom::MailResult& result);

private:
    MailServer m_server;
    QThread* m_thread = nullptr;
    MailResult m_result;
};

} // namespace dayloom

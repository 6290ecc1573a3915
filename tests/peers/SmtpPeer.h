#pragma once

#include "tests/peers/PeerTools.h"

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// An aiosmtpd server on 127.0.0.1 and a free port. It offers STARTTLS with a certificate
// made for the run (trusted through caFile()) unless told not to; what it accepted is read
// back through messages().
class SmtpPeer
{
public:
    struct Options
    {
        bool startTls = true;
        bool refuseData = false;
        QString login; // "user:password" the server requires; empty: no login
    };

    SmtpPeer();
    ~SmtpPeer();
    SmtpPeer(const SmtpPeer&) = delete;
    SmtpPeer& operator=(const SmtpPeer&) = delete;

    // False with errorString() when python3-aiosmtpd or openssl is missing or it did not come up.
    bool start(const Options& options);
    bool start() { return start(Options()); }
    void stop();

    QString errorString() const { return m_error; }
    quint16 port() const { return m_port; }
    QString caFile() const;
    // Accepted messages in arrival order: from, to (array), subject, header_from,
    // header_to, html, content_type (of the whole message), parts (the message and its
    // parts), message_id, date, tls, authenticated.
    QList<QJsonObject> messages() const;

private:
    bool makeCertificate();

    std::unique_ptr<QTemporaryDir> m_dir;
    QProcess m_process;
    QString m_error;
    quint16 m_port = 0;
};

#define SMTP_PEER_START_OR_SKIP(peer, options) PEER_START_OR_SKIP(peer, "aiosmtpd", options)

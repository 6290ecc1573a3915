#pragma once

#include "tests/peers/PeerTools.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A pyftpdlib server (tests/peers/ftp_peer.py) on 127.0.0.1 and a free port, serving a
// temporary folder, with TLS offered under a certificate made for the run.
class FtpPeer
{
public:
    struct Options
    {
        bool tls = true;
        int dropAfter = 0; // close the control connection after this many stored files
        QString readOnly;  // a folder of the root that refuses writes
        bool silent = false;
    };

    FtpPeer();
    ~FtpPeer();
    FtpPeer(const FtpPeer&) = delete;
    FtpPeer& operator=(const FtpPeer&) = delete;

    bool start(const Options& options);
    bool start() { return start(Options()); }
    void stop();

    QString errorString() const { return m_error; }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    quint16 port() const { return m_port; }
    QString root() const { return m_dir->path() + QStringLiteral("/root/"); }
    // The certificate to trust (QUILLFEN_FTP_CA_FILE, FtpOptions::caFile).
    QString caFile() const { return m_dir->path() + QStringLiteral("/ca.pem"); }
    QString log() const;
    static QString user() { return QStringLiteral("keeper"); }
    static QString password() { return QStringLiteral("s3cret=Pass"); }

private:
    bool makeCertificate();

    std::unique_ptr<QTemporaryDir> m_dir;
    QProcess m_process;
    QString m_error;
    quint16 m_port = 0;
};

#define FTPPEER_START_OR_SKIP(peer, options) PEER_START_OR_SKIP(peer, "the FTP peer", options)

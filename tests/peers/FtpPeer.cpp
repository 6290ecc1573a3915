/*
 * Runs ftp_peer.py under the system python3 as a child process that serves a fresh temporary
 * folder on a loopback port. start checks that python3 can import pyftpdlib and OpenSSL, then
 * prepares the root and, if asked, a read-only subfolder. When TLS is on it also makes a
 * certificate. It then launches the script and polls the port until it accepts a connection,
 * trying up to three ports. stop ends the process, and log reads the server's log from the
 * temporary folder, so it relies on an earlier start.
 */
#include "tests/peers/FtpPeer.h"

#include "tests/peers/PeerTools.h"

#include "tests/peers/S3rverPeer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <QThread>

namespace {
// An absolute path rather than a PATH lookup, so the interpreter probed for its modules is the
// same one that runs the script.
const QString Python = QStringLiteral("/usr/bin/python3");
}

FtpPeer::FtpPeer() = default;

FtpPeer::~FtpPeer()
{
    // Keeps the child process from outliving the helper.
    stop();
}

QString FtpPeer::log() const
{
    // Returns empty when the file cannot be opened, for example before the server has written it.
    QFile file(m_dir->path() + QStringLiteral("/server.log"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool FtpPeer::makeCertificate()
{
    const QString dir = m_dir->path();
    // openssl writes the key and the certificate as two files, while the script takes one with
    // --cert, so below they are joined into server.pem, key first.
    if (!PeerTools::makeCertificate(dir + QStringLiteral("/key.pem"), caFile(), &m_error))
        return false;
    QFile both(dir + QStringLiteral("/server.pem"));
    QFile key(dir + QStringLiteral("/key.pem"));
    QFile cert(caFile());
    if (!both.open(QIODevice::WriteOnly) || !key.open(QIODevice::ReadOnly) || !cert.open(QIODevice::ReadOnly))
        return false;
    both.write(key.readAll() + cert.readAll());
    return true;
}

bool FtpPeer::start(const Options& options)
{
    // Stopping any earlier run first lets start be called again on the same helper.
    stop();
    if (!QFileInfo::exists(Python)) {
        m_error = Python + QStringLiteral(" is missing");
        return false;
    }
    QProcess probe;
    // Imports both modules in a throwaway interpreter; a non-zero exit, or no exit within 30 s, is
    // taken to mean they are missing.
    probe.start(Python, {QStringLiteral("-c"), QStringLiteral("import pyftpdlib, OpenSSL")});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0) {
        m_error = QStringLiteral("python3-pyftpdlib (with python3-openssl) is not installed");
        return false;
    }
    m_dir = std::make_unique<QTemporaryDir>();
    QDir().mkpath(root());
    if (!options.readOnly.isEmpty())
        QDir().mkpath(root() + options.readOnly);
    if (options.tls && !makeCertificate())
        return false;
    // Up to three attempts, each with a newly probed port, since a port found free may be taken
    // before the script binds it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        m_port = PeerTools::freePort();
        QStringList arguments{QStringLiteral(PEERS_DIR "/ftp_peer.py"),
                              QStringLiteral("--root"),
                              root(),
                              QStringLiteral("--port"),
                              QString::number(m_port),
                              QStringLiteral("--user"),
                              user(),
                              QStringLiteral("--password"),
                              password(),
                              QStringLiteral("--log"),
                              m_dir->path() + QStringLiteral("/server.log")};
        if (options.tls)
            arguments << QStringLiteral("--cert") << m_dir->path() + QStringLiteral("/server.pem");
        if (options.dropAfter > 0)
            arguments << QStringLiteral("--drop-after") << QString::number(options.dropAfter);
        if (!options.readOnly.isEmpty())
            arguments << QStringLiteral("--readonly") << options.readOnly;
        m_process.setProgram(Python);
        m_process.setArguments(arguments);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        // Unless silent, stderr is kept in stderr.txt in the temporary folder, so a failed run
        // leaves its output there.
        m_process.setStandardErrorFile(options.silent ? QProcess::nullDevice()
                                                      : m_dir->path() + QStringLiteral("/stderr.txt"));
        m_process.start();
        if (!m_process.waitForStarted(10000)) {
            m_error = m_process.errorString();
            continue;
        }
        const QDeadlineTimer deadline(20000);
        // Polls for up to 20 s, 50 ms apart plus up to 500 ms per connect, and stops early if the
        // process exits; a successful TCP connect counts as ready.
        while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, m_port);
            if (socket.waitForConnected(500))
                return true;
            QThread::msleep(50);
        }
        m_error = QStringLiteral("the FTP peer did not listen on port %1").arg(m_port);
        // After a failed attempt the temporary folder is replaced, which deletes the old one, and
        // the root and certificate are made again for the next try.
        stop();
        m_dir = std::make_unique<QTemporaryDir>();
        QDir().mkpath(root());
        if (options.tls && !makeCertificate())
            return false;
    }
    return false;
}

void FtpPeer::stop()
{
    // Asks the process to terminate and waits 5 s; if it is still running, kills it and waits
    // again.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
}

/*
 * Runs smtp_peer.py under the system python3 as a child process on a loopback port and collects
 * received mail as JSON files in a temporary folder. start prepares the folder and, for STARTTLS,
 * a certificate. Then, up to three times, it launches the script on a probed port and waits for a
 * READY line on stdout. messages reads the stored JSON files in numeric order of their names. stop
 * ends the process but keeps the folder, so messages can still be read after stop, until the next
 * start or destruction.
 */
#include "tests/peers/SmtpPeer.h"

#include "tests/peers/PeerTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTcpServer>

#include <algorithm>

namespace {
QString script()
{
    return QStringLiteral(PEERS_DIR "/smtp_peer.py");
}

// Debian's python3 has aiosmtpd; another python3 may come first on PATH.
QString python()
{
    return QStringLiteral("/usr/bin/python3");
}
} // namespace

SmtpPeer::SmtpPeer() = default;

SmtpPeer::~SmtpPeer()
{
    stop();
}

QString SmtpPeer::caFile() const
{
    return m_dir ? m_dir->filePath(QStringLiteral("cert.pem")) : QString();
}

bool SmtpPeer::makeCertificate()
{
    return PeerTools::makeCertificate(m_dir->filePath(QStringLiteral("key.pem")), caFile(), &m_error);
}

bool SmtpPeer::start(const Options& options)
{
    stop();
    if (!QFileInfo::exists(python())) {
        m_error = python() + QStringLiteral(" is missing");
        return false;
    }
    m_dir = std::make_unique<QTemporaryDir>();
    // The mail folder must exist before launch because the script is given it with --dir.
    QDir(m_dir->path()).mkpath(QStringLiteral("mail"));
    // The certificate is made once, before the loop, and reused by every attempt.
    if (options.startTls && !makeCertificate())
        return false;
    // A port picked free may be taken before the server binds it: try a few.
    for (int attempt = 0; attempt < 3; ++attempt) {
        m_port = PeerTools::freePort();
        QStringList args = {script(), QStringLiteral("--port"), QString::number(m_port), QStringLiteral("--dir"),
                            m_dir->filePath(QStringLiteral("mail"))};
        if (options.startTls)
            args << QStringLiteral("--cert") << m_dir->filePath(QStringLiteral("cert.pem")) << QStringLiteral("--key")
                 << m_dir->filePath(QStringLiteral("key.pem"));
        else
            args << QStringLiteral("--no-starttls");
        if (options.refuseData)
            args << QStringLiteral("--refuse-data");
        if (!options.login.isEmpty())
            args << QStringLiteral("--login") << options.login;
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(python(), args);
        if (!m_process.waitForStarted(10000)) {
            m_error = m_process.errorString();
            continue;
        }
        // Blocks until the script prints a full line on stdout or exits; that first line must read
        // READY.
        while (m_process.state() == QProcess::Running && !m_process.canReadLine())
            m_process.waitForReadyRead(30000);
        if (m_process.readLine().trimmed() == "READY")
            return true;
        // On failure stderr gives the reason, and the process is stopped before the next port is
        // tried.
        m_error = QString::fromLocal8Bit(m_process.readAllStandardError());
        stop();
    }
    return false;
}

void SmtpPeer::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Closes the process's stdin and waits up to 10 s for it to exit, then kills it.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QList<QJsonObject> SmtpPeer::messages() const
{
    QList<QJsonObject> out;
    if (!m_dir)
        return out;
    QDir mail(m_dir->filePath(QStringLiteral("mail")));
    QStringList names = mail.entryList({QStringLiteral("*.json")}, QDir::Files);
    // Sorts by the number before the first dot, so 10.json comes after 9.json, where plain name
    // order would put it first.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.section(u'.', 0, 0).toInt() < b.section(u'.', 0, 0).toInt();
    });
    for (const QString& name : names) {
        QFile f(mail.filePath(name));
        // Files that fail to open are skipped; content that is not a JSON object gives an empty
        // object.
        if (f.open(QIODevice::ReadOnly))
            out.append(QJsonDocument::fromJson(f.readAll()).object());
    }
    return out;
}

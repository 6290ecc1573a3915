/*
 * Helpers shared by the loopback peers: whether CI requires peers to run, a free-port probe, and a
 * self-signed certificate made by the openssl command.
 */
#include "tests/peers/PeerTools.h"

#include <QProcess>
#include <QTcpServer>

namespace PeerTools {

bool mustRun()
{
    // Only the exact value "true" counts; unset or any other value means a failed start skips
    // instead.
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

quint16 freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    // The probe server closes when it leaves scope, freeing the port for the caller, though
    // another process may take it meanwhile.
    return probe.serverPort();
}

bool makeCertificate(const QString& keyFile, const QString& certFile, QString* error)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), keyFile,
                   QStringLiteral("-out"), certFile, QStringLiteral("-days"), QStringLiteral("2"),
                   QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")});
    // Allows 60 s because generating an RSA key can be slow. The error text joins openssl's stderr
    // with QProcess's own error string.
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("openssl could not make a test certificate: ") +
                     QString::fromLocal8Bit(openssl.readAllStandardError()) + openssl.errorString();
        return false;
    }
    return true;
}

} // namespace PeerTools

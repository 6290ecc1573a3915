/*
 * Keeps one program per data root. The constructor derives a socket path and a lock name from a
 * hash of the cleaned root path. claim() takes the lock, clears any stale socket and starts
 * listening, and answer() replies "ok" to each "raise" line by emitting raiseRequested. A later
 * program whose claim() failed calls handOver() to send "raise" and wait for "ok".
 */
#include "host/core/SingleInstance.h"

#include "platform/NamedLock.h"
#include "platform/StandardFolders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

using namespace platform;

namespace tidewell {

namespace {
const QByteArray Raise = QByteArrayLiteral("raise\n");
const QByteArray Done = QByteArrayLiteral("ok\n");
constexpr int WaitMs = 5000;

// The path is made absolute and cleaned first, so "data/../data" and "data" give the same key: the
// first 16 hex characters of its SHA-1.
QString keyOf(const QString& dataRoot)
{
    const QString root = QDir::cleanPath(QDir(dataRoot).absolutePath());
    return QString::fromLatin1(QCryptographicHash::hash(root.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}
} // namespace

SingleInstance::SingleInstance(const QString& dataRoot, QObject* parent)
    : QObject(parent),
      m_socket(StandardFolders::runtime() + QStringLiteral("tidewell-") + keyOf(dataRoot) + QStringLiteral(".socket")),
      m_lock(std::make_unique<NamedLock>(QStringLiteral("tidewell-root-") + keyOf(dataRoot)))
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::question()
{
    return QStringLiteral("Tidewell is already running with your aquarium data.\n\nBring that window forward? "
                          "(No starts a second window on the same data.)");
}

bool SingleInstance::claim()
{
    // Only the lock decides who is first; the socket is set up after it.
    if (!m_lock->tryLock())
        return false;
    // The lock is ours, so a socket left by a program that crashed is stale.
    QLocalServer::removeServer(m_socket);
    m_server = new QLocalServer(this);
    // Only the same user may connect.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::answer);
    m_server->listen(m_socket);
    return true;
}

void SingleInstance::answer()
{
    // Drains every pending connection, since one signal can stand for several.
    while (QLocalSocket* client = m_server->nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QLocalSocket::readyRead, this, [this, client] {
            if (!client->canReadLine())
                return;
            if (client->readLine(64) == Raise) {
                emit raiseRequested();
                client->write(Done);
                client->flush();
            }
            // Any complete line ends the exchange; the disconnected handler then deletes the
            // socket.
            client->disconnectFromServer();
        });
    }
}

// Each of the three waits may take up to WaitMs. A timeout at any step gives false, as does a
// reply other than "ok".
bool SingleInstance::handOver()
{
    QLocalSocket socket;
    socket.connectToServer(m_socket);
    if (!socket.waitForConnected(WaitMs))
        return false;
    socket.write(Raise);
    if (!socket.waitForBytesWritten(WaitMs))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(WaitMs))
            return false;
    }
    return socket.readLine(64) == Done;
}

} // namespace tidewell

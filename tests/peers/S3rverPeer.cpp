/*
 * Runs the s3rver npm package under node as a child process on a loopback port, with one bucket
 * configured and storage in a temporary folder. start checks for node and the script. Then, up to
 * three times, it makes a fresh folder and port (plus a certificate if asked), launches the server
 * and waits until it accepts connections and has made the bucket folder. The inspection methods
 * map each key to s3rver's object or metadata file under that folder, and snapshot with
 * keysWrittenSince compares modification times between two points of a test. stop ends the process
 * and deletes the folder, so stored objects can be read only between start and stop.
 */
#include "tests/peers/S3rverPeer.h"

#include "tests/peers/PeerTools.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {
// s3rver stores each object as a file named by its key plus this suffix; stripping the suffix
// yields the key.
const QString ObjectSuffix = QStringLiteral("._S3rver_object");

QString script()
{
    return QStringLiteral(PEERS_DIR "/node_modules/s3rver/bin/s3rver.js");
}
} // namespace

S3rverPeer::S3rverPeer() = default;

S3rverPeer::~S3rverPeer()
{
    stop();
}

quint16 S3rverPeer::freePort()
{
    return PeerTools::freePort();
}

QString S3rverPeer::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

bool S3rverPeer::start(const QString& bucket, const Options& options)
{
    stop();
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty()) {
        m_error = QStringLiteral("node is not on PATH");
        return false;
    }
    if (!QFileInfo::exists(script())) {
        m_error = script() + QStringLiteral(" is missing (run ./dev test once to install the peers)");
        return false;
    }
    // Stored for bucketDir, which both the readiness check and the inspection methods use.
    m_bucket = bucket;
    // A port picked free may be taken before s3rver binds it: try a few.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Each attempt gets a new temporary folder; stop in a failed attempt has already deleted
        // the previous one.
        m_dir = std::make_unique<QTemporaryDir>();
        m_port = freePort();
        QStringList arguments{script(),
                              QStringLiteral("--address"),
                              QStringLiteral("127.0.0.1"),
                              QStringLiteral("--port"),
                              QString::number(m_port),
                              QStringLiteral("--directory"),
                              m_dir->path() + QStringLiteral("/store"),
                              QStringLiteral("--silent"),
                              QStringLiteral("--no-vhost-buckets"),
                              QStringLiteral("--configure-bucket"),
                              bucket};
        // Lets the server accept requests whose signature does not match, for tests that only look
        // at what arrives.
        if (!options.checkSignatures)
            arguments << QStringLiteral("--allow-mismatched-signatures");
        if (options.tls) {
            const QString key = m_dir->path() + QStringLiteral("/key.pem");
            // The certificate is written straight to caFile, so the file the server presents is
            // the file tests are told to trust.
            if (!PeerTools::makeCertificate(key, caFile(), &m_error))
                return false;
            arguments << QStringLiteral("--key") << key << QStringLiteral("--cert") << caFile();
        }
        m_process.setProgram(node);
        m_process.setArguments(arguments);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        // Separate channels keep stderr apart, so it can be read into the error message when the
        // server never becomes ready.
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
        if (!m_process.waitForStarted(10000)) {
            m_error = m_process.errorString();
            continue;
        }
        if (waitUntilListening(30000))
            return true;
        m_error = QStringLiteral("s3rver did not listen on port %1: %2")
                      .arg(m_port)
                      .arg(QString::fromUtf8(m_process.readAllStandardError()).trimmed());
        stop();
    }
    return false;
}

bool S3rverPeer::waitUntilListening(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // A process that has exited ends the wait at once instead of after the full timeout.
        if (m_process.state() != QProcess::Running)
            return false;
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, m_port);
        // The bucket folder appears once s3rver has configured it, after it listens.
        if (probe.waitForConnected(500) && QFileInfo(bucketDir()).isDir())
            return true;
        QThread::msleep(50);
    }
    return false;
}

void S3rverPeer::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    // Resetting deletes the folder with everything stored in it; bucketDir and caFile then return
    // empty.
    m_dir.reset();
}

QString S3rverPeer::bucketDir() const
{
    // Empty while m_dir is null, that is before start and after stop.
    return m_dir ? m_dir->path() + QStringLiteral("/store/") + m_bucket : QString();
}

QStringList S3rverPeer::keys() const
{
    return snapshot().keys();
}

bool S3rverPeer::hasObject(const QString& key) const
{
    return QFileInfo::exists(bucketDir() + u'/' + key + ObjectSuffix);
}

QByteArray S3rverPeer::object(const QString& key) const
{
    QFile file(bucketDir() + u'/' + key + ObjectSuffix);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString S3rverPeer::contentType(const QString& key) const
{
    // content-type comes from the JSON file s3rver writes beside the object; empty when that file
    // cannot be opened.
    QFile file(bucketDir() + u'/' + key + QStringLiteral("._S3rver_metadata.json"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("content-type")).toString();
}

S3rverPeer::Snapshot S3rverPeer::snapshot() const
{
    Snapshot result;
    const QString root = bucketDir() + u'/';
    // Subfolders are searched because a key containing '/' is stored in nested folders; hidden
    // files are included as well.
    QDirIterator it(bucketDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(ObjectSuffix))
            result.insert(path.mid(root.size()).chopped(ObjectSuffix.size()), it.fileInfo().lastModified());
    }
    return result;
}

QStringList S3rverPeer::keysWrittenSince(const Snapshot& before) const
{
    QStringList written;
    const Snapshot now = snapshot();
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (!before.contains(it.key()) || before.value(it.key()) != it.value())
            written.append(it.key());
    return written;
}

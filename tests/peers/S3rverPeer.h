#pragma once

#include "tests/peers/PeerTools.h"

#include <QDateTime>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// An s3rver (npm) on 127.0.0.1 and a free port, with one bucket, its objects kept in a
// temporary folder that the helper reads to see what arrived. It checks the signatures of
// the original scheme (it accepts any version-4 signature of a known key: its own check of
// that scheme is not built), and speaks HTTPS under a certificate made for the run when
// asked to.
class S3rverPeer
{
public:
    struct Options
    {
        bool tls = false;
        bool checkSignatures = true;
        static Options https() { return {true, true}; }
    };

    S3rverPeer();
    ~S3rverPeer();
    S3rverPeer(const S3rverPeer&) = delete;
    S3rverPeer& operator=(const S3rverPeer&) = delete;

    // False with errorString() when node or s3rver is missing or it did not come up.
    bool start(const QString& bucket, const Options& options);
    bool start(const QString& bucket) { return start(bucket, Options()); }
    void stop();

    QString errorString() const { return m_error; }
    quint16 port() const { return m_port; }
    QString hostAndPort() const;
    static QString accessKey() { return QStringLiteral("S3RVER"); }
    static QString secretKey() { return QStringLiteral("S3RVER"); }
    // The certificate to trust when started with tls (QUILLFEN_STORAGE_CA_FILE).
    QString caFile() const { return m_dir ? m_dir->path() + QStringLiteral("/ca.pem") : QString(); }

    // Stored objects by key ("F/index.html"), read from s3rver's folder.
    QStringList keys() const;
    bool hasObject(const QString& key) const;
    QByteArray object(const QString& key) const;
    QString contentType(const QString& key) const;

    // Modification times of the stored objects; keysWrittenSince names those written
    // (or rewritten) after the snapshot.
    using Snapshot = QMap<QString, QDateTime>;
    Snapshot snapshot() const;
    QStringList keysWrittenSince(const Snapshot& before) const;

    // In CI a missing peer is a failure; elsewhere a test may skip.
    // A loopback port with nothing listening on it.
    static quint16 freePort();

private:
    QString bucketDir() const;
    bool waitUntilListening(int timeoutMs);

    std::unique_ptr<QTemporaryDir> m_dir;
    QProcess m_process;
    QString m_bucket;
    QString m_error;
    quint16 m_port = 0;
};

// In a test function: starts the peer (bucket[, options]) or fails (CI) / skips (elsewhere)
// with its reason.
#define S3RVER_START_OR_SKIP(peer, ...) PEER_START_OR_SKIP(peer, "s3rver", __VA_ARGS__)

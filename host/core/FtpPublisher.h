#pragma once

#include "host/core/FtpClient.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QThread;

namespace foundation {
class TDir;
}

namespace tidewell {

// What the publish editor hands to the FTP window.
struct FtpPublishSettings
{
    bool monster = false; // "Monster FTP" chosen; both engines run on the same client
    QString host;
    QString user;
    QString password;
    bool passive = true;
    QString remoteFolder; // the editor's "Path:"
    bool useProxy = false;
    QString proxyHost;
    QString proxyUser;
    QString proxyPassword;
    int proxyPort = 0;
    QString proxyType = QStringLiteral("None");
    QString caFile;
    QStringList tanks; // the tanks the uploaded menu lists
};

// The proxy types the editor offers, and whether libcurl can speak each for FTP (only an
// HTTP proxy that tunnels the connections; the FTP gateway logins it cannot).
namespace ProxyTypes {
QStringList all();
bool supported(const QString& type);
} // namespace ProxyTypes

// Publishing by FTP: connection with host variants, remote folder checks and creation, the
// upload of the report folders, folder listing and path suggestions. The steps run on the
// main thread as the window drives them; each network command runs on a worker thread
// while a local event loop keeps the windows answering, so cancel() takes effect at once.
// Questions go through platform::Dialogs.
class FtpPublisher : public QObject
{
    Q_OBJECT
public:
    FtpPublisher(const foundation::TDir& dir, const FtpPublishSettings& settings, QObject* parent = nullptr);
    ~FtpPublisher() override;

    static QString NormalizePath(const QString& path);
    static QStringList hostCandidates(const QString& host);
    // The host as ConnectTo uses it: doubled prefixes folded.
    static QString foldPrefixes(const QString& host);
    // The suggestions for a listing (SuggestPaths), added to existing without doubles.
    static QStringList suggestedPaths(const QStringList& listing, const QStringList& existing);
    // Sub-folder names in LIST lines, sorted.
    static QStringList folderNames(const QStringList& listing);

    const FtpPublishSettings& settings() const { return m_settings; }
    QString host() const { return m_settings.host; }
    QString remoteFolder() const { return m_settings.remoteFolder; }
    void setRemoteFolder(const QString& folder) { m_settings.remoteFolder = folder; }
    QString currentPath() const { return m_currentPath; }
    void setCurrentPath(const QString& path) { m_currentPath = path; }
    QString currentFolder() const { return m_client.currentDir(); }
    bool isConnected() const { return m_client.isConnected(); }
    bool isEncrypted() const { return m_client.isEncrypted(); }
    bool isCancelled() const { return m_cancelled; }
    void cancel();

    bool IsCurrent(const QString& path) const;
    bool ConnectWithVariants();
    bool ConnectTo(const QString& host);
    bool ChangeDir(const QString& path);
    bool MakeDir(const QString& path);
    bool ChangeOrCreate(const QString& path);
    bool MakePath(const QString& path);
    bool ChangeToRemote(const QString& folder);
    bool ConfirmTarget(const QString& folder);
    bool UploadSite(const QString& root);
    bool UploadFolder(const QString& localFolder, const QString& remotePath);
    bool SendFtpFile(const QString& localPath, const QString& name);
    // Lists the current folder and returns the editor's path list with suggestions added.
    QStringList SuggestPaths(const QStringList& paths);
    // Sub-folders of a remote folder ("could not change or list directory" on failure).
    bool listFolders(const QString& path, QStringList& names);
    void Disconnect();

    // Files sent and files that failed, for the status view and tests.
    int filesSent() const { return m_sent; }
    QStringList failedFiles() const { return m_failed; }

signals:
    void statusLine(const QString& line);   // the status list
    void protocolLine(const QString& line); // the client's own message view
    void sending(const QString& localPath, const QString& remotePath);
    void progressChanged(int percent);
    void fileProgress(qint64 sent, qint64 total);

private:
    void AddLine(const QString& text);
    void addPlainLine(const QString& text);
    bool run(const std::function<bool()>& command);
    void waitForWorker();

    const foundation::TDir& m_dir;
    FtpPublishSettings m_settings;
    FtpClient m_client;
    QString m_currentPath;
    bool m_cancelled = false;
    int m_sent = 0;
    QStringList m_failed;
    QThread* m_worker = nullptr;
};

} // namespace tidewell

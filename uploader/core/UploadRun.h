#pragma once

#include "uploader/core/AccessFile.h"
#include "uploader/core/TS3Storage.h"
#include "uploader/core/TS3Thread.h"
#include "uploader/core/TTranLog.h"
#include "uploader/core/TransferPool.h"

#include <QBuffer>
#include <QDate>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <memory>

namespace foundation {
class TLevelLog;
}

namespace skylift {

struct UploadSettings
{
    QString siteHost;    // the public site, also the bucket
    QString storageHost; // host or host:port of the storage service
    QString accessKeyId;
    QString secretKey;
    StorageOptions storage;
    int transfers = 1;    // files sent at once
    QString buildDir;     // the local site folder, ending with "/"
    QString remoteFolder; // checked to be one safe segment before it gets here
    QString password;
    // The access file made when the folder has none or an outdated one.
    QString accessGuid;
    QDate accessCreated;      // written as "date_created" when valid
    QString accessRecordPath; // see AccessRecord; empty: none kept
    bool sendAll = false;
    int connectTimeoutMs = 15000;
    int idleTimeoutSeconds = 90;
};

// One publish of a site folder: checks the remote access file, sends a new one only when
// the folder has none or an outdated one, then sends the changed files of the folder and
// of its "images" and "theme" folders, one worker at a time, while the caller's event
// loop keeps running. Windows listen to its signals.
class UploadRun : public QObject
{
    Q_OBJECT
public:
    enum Access
    {
        Publish = 1,
        CheckFailed = 2, // the storage could not say whether the folder is taken
        BadPassword = 3
    };

    UploadRun(const UploadSettings& settings, const foundation::TLevelLog* log, QObject* parent = nullptr);
    ~UploadRun() override;

    void OpenTransferLog(const QString& path);
    void CloseTransferLog();

    // The whole run: CheckAccess, then PublishAll or the message that says why not; it
    // ends with a status line that sums up the outcome.
    void Run();
    Access CheckAccess();
    bool FetchAccessFile(const QString& remoteFolder);
    void PublishAll();
    void SendFolder(const QString& localFolder, const QString& remoteFolder);
    void SendFile(const QString& path, const QString& name, const QString& remoteFolder);
    QString ObjectKey(const QString& remoteFolder, const QString& fileName) const;
    void AddStatus(const QString& text);

    // The file in progress still finishes; nothing after it is sent.
    void Cancel() { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled; }
    bool IsIdle() const { return m_worker == nullptr; }
    bool isRunning() const { return m_running; }
    bool folderDone() const { return m_folderDone; }
    // Every file was sent or found unchanged: the run was neither refused nor stopped.
    bool succeeded() const;

    const UploadSettings& settings() const { return m_settings; }
    const QStringList& statusLines() const { return m_statusLines; }
    const QStringList& errorText() const { return m_errorText; }
    QString message() const { return m_message; }
    QString checkError() const { return m_checkError; }
    int sentCount() const { return m_sent; }
    int failedCount() const { return m_failed; }
    int unchangedCount() const { return m_unchanged; }
    int skippedCount() const { return m_skipped; }
    // How many password derivations the run made (checks and new hashes).
    int derivationCount() const { return m_derivations; }
    // The last line of the run: what it sent, or why it stopped.
    QString summary() const;
    QString refusedMessage() const;
    TS3Storage& storage() { return *m_storage; }
    TTranLog& transferLog() { return m_tranLog; }

    static QString badPasswordMessage();
    static QString failedFilesMessage(int failed);

signals:
    void statusLineAdded(const QString& line);
    void statusReplaced(const QStringList& lines);
    void messageChanged(const QString& text);
    void fileNameChanged(const QString& name);
    void fileAddressChanged(const QString& address);
    void progressChanged(int position, int maximum);
    void errorTextChanged(const QStringList& lines);
    void transferFinished();
    void finished();

private:
    bool startWorker(TS3Thread::Operation operation, const QString& contentType, const QString& key);
    void ThreadDone(TS3Thread* worker);
    // Several files at once (Transfers > 1): handed to the pool, recorded as each arrives.
    void queueFile(const QString& name, const QString& entry, const QString& signature, const QString& contentType,
                   const QString& key, const QByteArray& content);
    void PoolDone(const TransferPool::Result& result);
    void waitForPool(int atMost);
    void waitFor(const bool& flag);
    void setMessage(const QString& text);
    void setErrorText(const QStringList& lines);
    QString logName(const QString& remoteFolder, const QString& fileName) const;
    void fileFailed(const QString& name, const QString& why);
    AccessFile::Check checkPassword();
    bool SendAccessFile();
    template <typename Work> auto offMainThread(Work work);

    UploadSettings m_settings;
    const foundation::TLevelLog* m_log;
    std::unique_ptr<TS3Storage> m_storage;
    TTranLog m_tranLog;
    TS3Thread* m_worker = nullptr;
    std::unique_ptr<QBuffer> m_stream;
    std::unique_ptr<TransferPool> m_pool;
    struct Pending
    {
        QString name;      // as shown in the status
        QString entry;     // the transfer log's name
        QString signature; // recorded once the upload succeeded
    };
    QHash<int, Pending> m_poolPending;
    int m_nextJob = 0;

    bool m_cancelled = false;
    bool m_running = false;
    bool m_fileDone = false;
    bool m_accessDone = false;
    bool m_accessFailed = false;
    bool m_folderDone = false;
    bool m_accessMissing = false;
    bool m_accessNeeded = false; // the folder gets a new access file
    Access m_access = CheckFailed;
    QByteArray m_accessContent;
    QString m_pendingName;      // the file being sent and the signature to record
    QString m_pendingSignature; // once its upload succeeded

    QStringList m_statusLines;
    QStringList m_errorText;
    QString m_message;
    QString m_checkError;
    int m_sent = 0;
    int m_failed = 0;
    int m_unchanged = 0;
    int m_skipped = 0;
    int m_derivations = 0;
};

} // namespace skylift

/*
 * Publishes a local site folder to a remote folder of the storage, behind a password-checked
 * access file. Run fetches the folder's access file and checks the password. When publishing is
 * allowed, it sends a new access file if one is needed, then walks the top folder, images/ and
 * theme/, sending each file whose content signature differs from the transfer log. Single
 * transfers run on a TS3Thread while the main thread spins local event loops until ThreadDone sets
 * the flag they wait on; with more than one transfer set, files go through a TransferPool and come
 * back in PoolDone. The counters and flags these set feed summary and succeeded.
 */
#include "uploader/core/UploadRun.h"

#include "foundation/Clock.h"
#include "foundation/CommaText.h"
#include "foundation/DateFormat.h"
#include "foundation/FolderOps.h"
#include "foundation/TLevelLog.h"
#include "platform/Dialogs.h"
#include "platform/TextFile.h"
#include "uploader/core/AccessRecord.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <future>

using namespace foundation;
using namespace platform;

namespace skylift {

namespace {
const QString AccessName = QStringLiteral("access.ini");
}

UploadRun::UploadRun(const UploadSettings& settings, const TLevelLog* log, QObject* parent)
    : QObject(parent), m_settings(settings), m_log(log),
      m_storage(std::make_unique<TS3Storage>(settings.accessKeyId, settings.secretKey))
{
    // The client is set up before any request is made; each run has its own.
    m_storage->setStorageHost(settings.storageHost);
    m_storage->setOptions(settings.storage);
    m_storage->setTimeouts(settings.connectTimeoutMs, settings.idleTimeoutSeconds);
    if (m_log)
        m_log->Status(QStringLiteral("frmS3"));
}

UploadRun::~UploadRun()
{
    // Aborting first lets a single transfer in progress end soon, so deleting the worker, whose
    // destructor waits for its thread, returns quickly; resetting the pool joins the pool's own
    // thread.
    m_storage->Abort();
    m_pool.reset();
    // Its destructor stops the transfer and waits for the thread.
    delete m_worker;
    m_worker = nullptr;
}

QString UploadRun::badPasswordMessage()
{
    return QStringLiteral("Bad Password. You can not publish because the password does not match for this folder name");
}

QString UploadRun::failedFilesMessage(int failed)
{
    return QStringLiteral("%1 file(s) could not be published. They will be sent again at the next publish.")
        .arg(failed);
}

QString UploadRun::refusedMessage() const
{
    return QStringLiteral("Nothing was published: the access file of the folder \"%1\" could not be checked.")
        .arg(m_settings.remoteFolder);
}

bool UploadRun::succeeded() const
{
    // m_folderDone is set only when a folder loop runs to its end, so a run cancelled before or
    // during the first folder never counts as a success.
    return m_access == Publish && m_folderDone && !m_cancelled && m_failed == 0;
}

QString UploadRun::summary() const
{
    // Checked in this order: access outcome, then failures, then an incomplete run; 3 sent and 10
    // unchanged gives "Published: 3 file(s) sent, 10 unchanged."
    if (m_access == BadPassword)
        return badPasswordMessage();
    if (m_access == CheckFailed)
        return refusedMessage();
    if (m_failed > 0)
        return failedFilesMessage(m_failed);
    if (!succeeded())
        return QStringLiteral("Stopped after %1 file(s) were sent. The others are sent at the next publish.")
            .arg(m_sent);
    return QStringLiteral("Published: %1 file(s) sent, %2 unchanged.").arg(m_sent).arg(m_unchanged);
}

void UploadRun::OpenTransferLog(const QString& path)
{
    m_tranLog.Open(path);
}

void UploadRun::CloseTransferLog()
{
    m_tranLog.Save();
}

void UploadRun::setMessage(const QString& text)
{
    m_message = text;
    emit messageChanged(text);
}

void UploadRun::setErrorText(const QStringList& lines)
{
    m_errorText = lines;
    emit errorTextChanged(lines);
}

void UploadRun::AddStatus(const QString& text)
{
    // An empty text adds an empty line and clears the message; any other text is prefixed with the
    // time of day.
    const QString line =
        text.isEmpty() ? QString() : DateFormat::format(QStringLiteral("hh:mm:ss :"), Clock::now()) + text;
    m_statusLines.append(line);
    emit statusLineAdded(line);
    setMessage(text);
}

QString UploadRun::ObjectKey(const QString& remoteFolder, const QString& fileName) const
{
    // Only the file name is encoded; the folder goes in as given.
    return remoteFolder + u'/' + TS3Storage::EncodeKeyPart(fileName);
}

QString UploadRun::logName(const QString& remoteFolder, const QString& fileName) const
{
    // Files of "images" and "theme" keep their folder so that same-named files do not
    // share one entry.
    const QString& root = m_settings.remoteFolder;
    // With root "site": folder "site/images" and "a.png" give "images/a.png", and folder "site"
    // gives "a.png".
    if (remoteFolder.size() > root.size() && remoteFolder.startsWith(root + u'/'))
        return remoteFolder.mid(root.size() + 1) + u'/' + fileName;
    return fileName;
}

void UploadRun::Run()
{
    m_running = true;
    if (m_log)
        m_log->Info(QStringLiteral("Upload.start ") + m_settings.remoteFolder);
    m_access = CheckAccess();
    switch (m_access) {
    case Publish:
        // The access file is sent only when needed; if that fails, no file is published and the
        // summary reports the failure.
        if (!m_accessNeeded || SendAccessFile())
            PublishAll();
        // Also reached when the access file could not be sent.
        AddStatus(summary());
        break;
    case BadPassword:
        if (m_log)
            m_log->Error(QStringLiteral("Upload.bad password for ") + m_settings.remoteFolder);
        AddStatus(badPasswordMessage());
        Dialogs::instance().message(Dialogs::Error, QStringLiteral("Skylift"), badPasswordMessage());
        break;
    case CheckFailed: {
        if (m_log)
            m_log->Error(QStringLiteral("Upload.access check failed: ") + m_checkError);
        const QString refused = refusedMessage();
        AddStatus(refused);
        Dialogs::instance().message(Dialogs::Error, QStringLiteral("Skylift"), refused + u'\n' + m_checkError);
        break;
    }
    }
    if (m_log) {
        if (m_access == Publish)
            m_log->Info(summary());
        m_log->Info(QStringLiteral("Upload.end sent=%1 failed=%2").arg(m_sent).arg(m_failed));
    }
    // Shown after any earlier dialog; the access file counts among the failures.
    if (m_failed > 0)
        Dialogs::instance().message(Dialogs::Warning, QStringLiteral("Skylift"), failedFilesMessage(m_failed));
    m_running = false;
    emit finished();
}

bool UploadRun::FetchAccessFile(const QString& remoteFolder)
{
    setMessage(QString());
    // Reset here and set by ThreadDone when the fetch ends.
    m_accessDone = false;
    m_accessFailed = false;
    m_accessMissing = false;
    m_accessContent.clear();
    // If a worker is still running, the fetch cannot start; m_accessMissing stays false, so
    // CheckAccess refuses the run.
    if (!startWorker(TS3Thread::GetFile, QStringLiteral("text/plain"), ObjectKey(remoteFolder, AccessName)))
        return false;
    waitFor(m_accessDone);
    return !m_accessFailed;
}

UploadRun::Access UploadRun::CheckAccess()
{
    m_checkError.clear();
    m_accessNeeded = false;
    if (FetchAccessFile(m_settings.remoteFolder)) {
        const AccessRecord record(m_settings.accessRecordPath);
        AccessFile::Check check = AccessFile::Check::Match;
        // The very file that matched last time needs no new derivation.
        if (!record.matches(m_accessContent, m_settings.password)) {
            check = checkPassword();
            if (check == AccessFile::Check::Match)
                record.remember(m_accessContent, m_settings.password);
        }
        switch (check) {
        case AccessFile::Check::Match:
            // Even with a match, the file may need a new hash, which Run then sends.
            m_accessNeeded = AccessFile::needsNewHash(m_accessContent);
            return Publish;
        case AccessFile::Check::Mismatch:
            return BadPassword;
        case AccessFile::Check::Unreadable:
            m_checkError = QStringLiteral("The folder's access file is damaged.");
            return CheckFailed;
        }
    }
    // Only a folder that surely has no access file is new; any other failure could
    // hide someone else's folder.
    if (m_accessMissing) {
        m_accessNeeded = true;
        return Publish;
    }
    // After a reply, its first line, which ThreadDone put into m_errorText; without a reply, the
    // reason the transport failed.
    QString why = m_storage->statusCode() != 0 ? m_errorText.value(0) : m_storage->transportError();
    const QString explained = TS3Storage::explainRefusal(m_errorText);
    if (!explained.isEmpty())
        why += u'\n' + explained;
    m_checkError = why.isEmpty() ? QStringLiteral("The storage did not answer.") : why;
    return CheckFailed;
}

template <typename Work> auto UploadRun::offMainThread(Work work)
{
    // A derivation takes a good part of a second by design; the window stays painted meanwhile.
    auto pending = std::async(std::launch::async, std::move(work));
    // Polls every 20 ms and processes events between polls; get returns the result or rethrows
    // whatever the work threw.
    while (pending.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return pending.get();
}

AccessFile::Check UploadRun::checkPassword()
{
    setMessage(QStringLiteral("Checking the password"));
    ++m_derivations;
    // The lambda takes copies, so the other thread reads nothing the main thread may change while
    // events are processed.
    return offMainThread(
        [content = m_accessContent, password = m_settings.password] { return AccessFile::check(content, password); });
}

bool UploadRun::SendAccessFile()
{
    setMessage(QStringLiteral("Preparing the access file"));
    ++m_derivations;
    // The password hash is derived on another thread from a copy of the password.
    const QString hash = offMainThread([password = m_settings.password] { return AccessFile::hashPassword(password); });
    const QStringList lines =
        AccessFile::lines(m_settings.remoteFolder, m_settings.accessGuid, hash, m_settings.accessCreated);
    // The site folder keeps a copy of what was published.
    const QString local = m_settings.buildDir + AccessName;
    // The local copy is written first; if it cannot be written, nothing is sent and Run publishes
    // no file.
    if (!AccessFile::write(local, lines)) {
        AddStatus(QStringLiteral("Error Sending :  ") + AccessName);
        fileFailed(AccessName, QStringLiteral("can not create guid"));
        return false;
    }
    const QByteArray content = TextFile::joinLines(lines).toUtf8();
    m_fileDone = false;
    // An empty pending name tells ThreadDone this is the access file: it is counted as sent but
    // not written to the transfer log.
    m_pendingName.clear();
    m_stream = std::make_unique<QBuffer>();
    m_stream->setData(content);
    m_stream->open(QIODevice::ReadOnly);
    // ThreadDone raises m_sent only for a successful put, so an unchanged count means the store
    // failed.
    const int sentBefore = m_sent;
    if (!startWorker(TS3Thread::PutFile, TS3Storage::ContentTypeFor(AccessName),
                     ObjectKey(m_settings.remoteFolder, AccessName))) {
        fileFailed(AccessName, QStringLiteral("Multiple thread instances not allowed"));
        return false;
    }
    waitFor(m_fileDone);
    if (m_sent == sentBefore)
        return false;
    // The next run finds exactly these bytes and needs no derivation to trust them.
    AccessRecord(m_settings.accessRecordPath).remember(content, m_settings.password);
    return true;
}

void UploadRun::PublishAll()
{
    const QString& local = m_settings.buildDir;
    const QString& remote = m_settings.remoteFolder;
    // The pool is used only with more than one transfer; its results come back through PoolDone.
    if (m_settings.transfers > 1 && !m_pool) {
        m_pool = std::make_unique<TransferPool>(*m_storage, m_settings.transfers);
        connect(m_pool.get(), &TransferPool::finished, this, &UploadRun::PoolDone);
    }
    SendFolder(local, remote);
    SendFolder(local + QStringLiteral("images/"), remote + QStringLiteral("/images"));
    SendFolder(local + QStringLiteral("theme/"), remote + QStringLiteral("/theme"));
    if (m_pool) {
        // Files already on their way still finish; none waiting starts after a stop.
        if (m_cancelled)
            m_pool->dropWaiting();
        // Waits until every added upload has reported, so all their log records and failures are
        // in before Run builds the summary.
        waitForPool(0);
    }
}

void UploadRun::queueFile(const QString& name, const QString& entry, const QString& signature,
                          const QString& contentType, const QString& key, const QByteArray& content)
{
    // A few files wait beside those on their way, so no connection idles; no more, so a
    // site of large pictures is not read into memory whole.
    waitForPool(2 * m_settings.transfers - 1);
    // A stop may arrive while the wait above processes events.
    if (m_cancelled)
        return;
    const int id = m_nextJob++;
    // Results arrive in the order the uploads finish, so each one is matched back to its file by
    // id.
    m_poolPending.insert(id, Pending{name, entry, signature});
    TransferPool::Job job;
    job.id = id;
    // The same bucket TS3Thread uses: the encoded site host, then the key, which already starts
    // with the remote folder.
    job.resource = u'/' + TS3Storage::EncodeKeyPart(m_settings.siteHost) + u'/' + key;
    job.contentType = contentType;
    job.body = content;
    m_pool->add(std::move(job));
}

void UploadRun::PoolDone(const TransferPool::Result& result)
{
    // take removes the entry; an id with no entry gives empty names and an empty signature.
    const Pending pending = m_poolPending.take(result.id);
    if (result.ok) {
        ++m_sent;
        // Recorded only now that its own request succeeded, in whatever order they finish.
        m_tranLog.Record(pending.entry, pending.signature);
    } else {
        AddStatus(QStringLiteral("Error Sending :  ") + pending.name);
        // The reply's lines when there are any, otherwise the transport error alone.
        setErrorText(result.replyText.isEmpty() ? QStringList{result.transportError} : result.replyText);
        fileFailed(pending.entry, result.replyText.value(0) + u' ' + result.transportError);
    }
    // Wakes the loop in waitForPool so it can check the count again.
    emit transferFinished();
}

void UploadRun::waitForPool(int atMost)
{
    // A fresh loop runs each round; any transferFinished, from the pool or from a single worker,
    // ends it, and then the count is tested again.
    while (m_pool && m_pool->outstanding() > atMost) {
        QEventLoop loop;
        connect(this, &UploadRun::transferFinished, &loop, &QEventLoop::quit);
        // Checked once more after connecting, so the loop is not entered when the count has
        // already fallen.
        if (m_pool->outstanding() > atMost)
            loop.exec();
    }
}

void UploadRun::SendFolder(const QString& localFolder, const QString& remoteFolder)
{
    if (m_cancelled)
        return;
    // The listing comes as quoted comma text and is split into names.
    const QStringList names = CommaText::split(FolderOps::listFilesQuoted(localFolder, QStringLiteral("*")));
    // The range runs from 0 to the last index: 5 files give 0 to 4.
    if (!names.isEmpty())
        emit progressChanged(0, int(names.size()) - 1);
    // The folder's own access file is sent by the run itself, and only when it is new.
    const bool top = remoteFolder == m_settings.remoteFolder;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (m_cancelled)
            return;
        emit progressChanged(int(i), int(names.size()) - 1);
        // Only the top folder's access file is skipped; a file of that name in images/ or theme/
        // is sent like any other.
        if (top && names.at(i) == AccessName)
            continue;
        SendFile(localFolder + names.at(i), names.at(i), remoteFolder);
        // Lets the window repaint and a stop request arrive between files.
        QCoreApplication::processEvents();
    }
    m_folderDone = true;
}

void UploadRun::fileFailed(const QString& name, const QString& why)
{
    ++m_failed;
    if (m_log)
        m_log->Error(QStringLiteral("Error Sending :  ") + name + QStringLiteral(" : ") + why);
}

void UploadRun::SendFile(const QString& path, const QString& name, const QString& remoteFolder)
{
    QCoreApplication::processEvents();
    const QFileInfo info(path);
    const QString fileName = info.fileName();
    // The transfer log's entry name, which keeps the images/ or theme/ prefix.
    const QString entry = logName(remoteFolder, fileName);
    if (!TTranLog::isLoggable(entry)) {
        // Such a name would split its line in the transfer log: it is left out, and said so.
        ++m_skipped;
        QString shown = name;
        shown.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
        AddStatus(QStringLiteral("Skipped (a line break in the name):  ") + shown);
        if (m_log)
            m_log->Error(QStringLiteral("Skipped, line break in the name: ") + shown);
        return;
    }
    emit fileNameChanged(fileName);
    // What the last file's transfer said does not stand beside this one.
    setMessage(QString());

    // The file is read once: its signature is taken from exactly the bytes that are sent.
    QFile file(path);
    QByteArray content;
    // Symbolic links are refused; the whole file is read into memory once.
    bool readable = !info.isSymLink() && file.open(QIODevice::ReadOnly);
    if (readable) {
        content = file.readAll();
        // readAll alone does not show a failed read, so the file's error state decides.
        readable = file.error() == QFile::NoError;
    }
    if (!readable) {
        AddStatus(QStringLiteral("Error Sending :  ") + name);
        fileFailed(name, info.isSymLink() ? QStringLiteral("a symbolic link is not published") : file.errorString());
        return;
    }
    const QString signature = TTranLog::signatureOf(content);
    // With sendAll, every file is sent; otherwise an entry holding the same signature means the
    // file is skipped and nothing is recorded.
    if (!m_settings.sendAll && !m_tranLog.HasChanged(entry, signature)) {
        ++m_unchanged;
        emit fileAddressChanged(QString());
        return;
    }

    emit fileAddressChanged(QStringLiteral("http://") + m_settings.siteHost + u'/' + remoteFolder + u'/' + fileName);
    // An access file sent from images/ or theme/ gets no "Sending" line.
    if (fileName != AccessName)
        AddStatus(QStringLiteral("Sending :  ") + name);

    // Looked up from the lowercased name, so "Logo.PNG" gets the same type as "logo.png".
    const QString contentType = TS3Storage::ContentTypeFor(fileName.toLower());
    if (m_pool) {
        queueFile(name, entry, signature, contentType, ObjectKey(remoteFolder, fileName), content);
        return;
    }
    m_fileDone = false;
    // A non-empty entry marks a site file for ThreadDone, which records this signature once the
    // put succeeds.
    m_pendingName = entry;
    m_pendingSignature = signature;
    m_stream = std::make_unique<QBuffer>();
    m_stream->setData(content);
    m_stream->open(QIODevice::ReadOnly);
    if (!startWorker(TS3Thread::PutFile, contentType, ObjectKey(remoteFolder, fileName))) {
        AddStatus(QStringLiteral("Error Sending :  ") + name);
        fileFailed(name, QStringLiteral("Multiple thread instances not allowed"));
        return;
    }
    waitFor(m_fileDone);
}

bool UploadRun::startWorker(TS3Thread::Operation operation, const QString& contentType, const QString& key)
{
    // Only one worker runs at a time: it is cleared in ThreadDone, so a start before then fails.
    if (m_worker)
        return false;
    // A fetch gets a fresh buffer to write the reply into; a put uses the buffer its caller
    // filled.
    if (operation == TS3Thread::Get || operation == TS3Thread::GetFile) {
        m_stream = std::make_unique<QBuffer>();
        m_stream->open(QIODevice::WriteOnly);
    }
    m_worker = new TS3Thread(operation, contentType, m_storage.get(), m_stream.get(), key,
                             TS3Storage::EncodeKeyPart(m_settings.siteHost), this);
    TS3Thread* worker = m_worker;
    // Status texts are queued, in order, ahead of the completion handler; the worker does
    // not stop to wait for the window at every socket event.
    connect(worker, &TS3Thread::statusChanged, this, &UploadRun::setMessage, Qt::QueuedConnection);
    // ThreadDone runs on the main thread and is given the worker it reports on.
    connect(
        worker, &QThread::finished, this, [this, worker] { ThreadDone(worker); }, Qt::QueuedConnection);
    worker->start();
    return true;
}

void UploadRun::ThreadDone(TS3Thread* worker)
{
    const bool ok = worker->Succeeded;
    const bool fetch = worker->operation == TS3Thread::GetFile;
    // Only a fetch answered with 404 counts as missing; any other failure, including one with no
    // reply, does not.
    const bool missing = fetch && !ok && m_storage->statusCode() == 404;
    // A fetched access file is not yet a success: the password check that follows may
    // refuse the run. A folder without one is the normal first publish, not an error.
    const bool accessSent = ok && worker->operation == TS3Thread::PutFile && m_pendingName.isEmpty();
    AddStatus(missing       ? QStringLiteral("New folder: no access file yet")
              : fetch && ok ? QStringLiteral("Access file fetched")
              : accessSent  ? QStringLiteral("Access file stored")
                            : worker->ResultText);
    // The reply's lines are shown for every failure except a missing access file.
    if (!ok && !missing)
        setErrorText(m_storage->ReplyText);

    switch (worker->operation) {
    case TS3Thread::Get:
        if (ok) {
            // A plain Get replaces the status lines with the fetched text, one line each.
            m_statusLines = QString::fromUtf8(m_stream->data()).split(u'\n');
            emit statusReplaced(m_statusLines);
        }
        break;
    case TS3Thread::Put:
        break;
    case TS3Thread::PutFile:
        if (ok) {
            ++m_sent;
            // Kept on disk at once: a run that is killed later does not send this file again.
            if (!m_pendingName.isEmpty())
                m_tranLog.Record(m_pendingName, m_pendingSignature);
        } else if (m_pendingName.isEmpty()) {
            // An empty pending name means the failed put was the access file.
            fileFailed(AccessName, m_storage->ReplyText.value(0) + u' ' + m_storage->transportError());
        } else {
            fileFailed(m_pendingName, m_storage->ReplyText.value(0) + u' ' + m_storage->transportError());
        }
        m_fileDone = true;
        break;
    case TS3Thread::GetFile:
        if (ok)
            m_accessContent = m_stream->data();
        else
            m_accessFailed = true;
        // Set on every fetch, so a success also clears it.
        m_accessMissing = missing;
        m_accessDone = true;
        break;
    }
    // m_worker is cleared before transferFinished, so the caller it wakes can start the next
    // worker; deleteLater is used because this runs from the thread's own finished signal.
    m_stream.reset();
    m_worker = nullptr;
    worker->deleteLater();
    emit transferFinished();
}

void UploadRun::waitFor(const bool& flag)
{
    // The event loop keeps the window painted and lets the completion handler run.
    while (!flag) {
        QEventLoop loop;
        connect(this, &UploadRun::transferFinished, &loop, &QEventLoop::quit);
        // Re-checked after connecting; exec returns on any transferFinished, and the outer loop
        // then tests the flag again.
        if (!flag)
            loop.exec();
    }
}

} // namespace skylift

/*
 * Publishes the report site to a server over FTP on top of FtpClient. run() wraps each blocking
 * client call: it runs the call on a fresh worker thread while a local event loop keeps the
 * windows answering, so the public steps can be called one after another from the GUI thread. The
 * steps go in this order: ConnectWithVariants() tries spellings of the host until one logs in,
 * ChangeToRemote() or ConfirmTarget() settles the target folder, UploadSite() sends the files, and
 * Disconnect() closes the connection. Progress, protocol and status lines leave only as signals.
 * The sent count and the failed list build up across uploads, and once the cancel flag is set,
 * run() refuses every later command.
 */
#include "host/core/FtpPublisher.h"

#include "foundation/CommaText.h"
#include "foundation/FolderOps.h"
#include "foundation/SafeName.h"
#include "foundation/TDir.h"
#include "host/core/PlainLogins.h"
#include "host/core/ReportSite.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTime>

#include <atomic>

using namespace foundation;
using namespace platform;

namespace tidewell {

namespace {
// Compares ignoring case, so "FTP.x" and "ftp.x" count as one candidate.
void addOnce(QStringList& list, const QString& item)
{
    if (!list.contains(item, Qt::CaseInsensitive))
        list.append(item);
}

QString replacedIgnoringCase(QString text, const QString& from, const QString& to)
{
    return text.replace(from, to, Qt::CaseInsensitive);
}

bool okAnswer(Dialogs::Answer answer)
{
    return answer == Dialogs::Ok || answer == Dialogs::Yes;
}

bool isThumbs(const QString& name)
{
    return name.compare(QStringLiteral("Thumbs.db"), Qt::CaseInsensitive) == 0;
}

// Collapses doubled slashes from the join, so "site/" and "theme/" give "site/theme/".
QString joinRemote(const QString& base, const QString& sub)
{
    return FtpPublisher::NormalizePath(base + u'/' + sub);
}
} // namespace

namespace ProxyTypes {
// supported() accepts only the first two. The others can still be chosen; they lead to a
// connection without the proxy and a note in the log.
QStringList all()
{
    return {QStringLiteral("None"),     QStringLiteral("Http Proxy With Ftp"), QStringLiteral("Open"),
            QStringLiteral("Site"),     QStringLiteral("Transparent"),         QStringLiteral("User Pass"),
            QStringLiteral("User Site")};
}

bool supported(const QString& type)
{
    return type == QLatin1String("None") || type == QLatin1String("Http Proxy With Ftp");
}
} // namespace ProxyTypes

// The proxy is passed on only for the tunnelled HTTP type and only when the monster setting is
// off; any other setup connects directly. Protocol lines are re-emitted from whichever thread runs
// the command, so Qt's automatic connection queues them for receivers on the GUI thread.
FtpPublisher::FtpPublisher(const TDir& dir, const FtpPublishSettings& settings, QObject* parent)
    : QObject(parent), m_dir(dir), m_settings(settings)
{
    FtpOptions options;
    options.user = settings.user;
    options.password = settings.password;
    options.passive = settings.passive;
    options.useProxy =
        settings.useProxy && !settings.monster && settings.proxyType == QLatin1String("Http Proxy With Ftp");
    options.proxyHost = settings.proxyHost;
    options.proxyPort = settings.proxyPort;
    options.proxyUser = settings.proxyUser;
    options.proxyPassword = settings.proxyPassword;
    options.caFile = settings.caFile;
    m_client.setOptions(options);
    m_client.setProtocolSink([this](const QString& line) { emit protocolLine(line); });
}

// Cancelling first lets a running command end at libcurl's next check instead of blocking the
// destructor.
FtpPublisher::~FtpPublisher()
{
    m_client.cancel();
    waitForWorker();
}

// Only turns backslashes into slashes and collapses runs of slashes. "." and ".." are kept and no
// leading slash is added, so "a\b//c" gives "a/b/c".
QString FtpPublisher::NormalizePath(const QString& path)
{
    QString out = path;
    out.replace(u'\\', u'/');
    while (out.contains(QStringLiteral("//")))
        out.replace(QStringLiteral("//"), QStringLiteral("/"));
    return out;
}

QStringList FtpPublisher::hostCandidates(const QString& host)
{
    const QString www = QStringLiteral("www.");
    const QString ftp = QStringLiteral("ftp.");
    QStringList list;
    addOnce(list, host);
    addOnce(list, replacedIgnoringCase(host, www, ftp));
    addOnce(list, replacedIgnoringCase(host, ftp, www));
    addOnce(list, replacedIgnoringCase(host, www, QString()));
    addOnce(list, replacedIgnoringCase(host, ftp, QString()));
    if (!host.contains(ftp, Qt::CaseInsensitive) && !host.contains(www, Qt::CaseInsensitive))
        addOnce(list, ftp + host);
    return list;
}

QString FtpPublisher::foldPrefixes(const QString& host)
{
    QString h = host;
    h.replace(QStringLiteral("ftp.ftp."), QStringLiteral("ftp."), Qt::CaseInsensitive);
    h.replace(QStringLiteral("www.www."), QStringLiteral("www."), Qt::CaseInsensitive);
    h.replace(QStringLiteral("www.ftp."), QStringLiteral("www."), Qt::CaseInsensitive);
    h.replace(QStringLiteral("ftp.www."), QStringLiteral("ftp."), Qt::CaseInsensitive);
    return h;
}

// A line counts as a folder when it starts with 'd' or contains "dir". Its last word gets
// "/tidewell/" appended without doubling, so a line ending "public_html" adds
// "public_html/tidewell/". Existing entries come first and repeats are skipped.
QStringList FtpPublisher::suggestedPaths(const QStringList& listing, const QStringList& existing)
{
    QStringList paths = existing;
    for (const QString& line : listing) {
        if (!line.startsWith(u'd') && !line.toLower().contains(QStringLiteral("dir")))
            continue;
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        QString path = words.last() + QStringLiteral("/tidewell/");
        path.replace(QStringLiteral("//"), QStringLiteral("/"));
        path.replace(QStringLiteral("/tidewell/tidewell/"), QStringLiteral("/tidewell/"));
        path = NormalizePath(path);
        if (!paths.contains(path))
            paths.append(path);
    }
    return paths;
}

// Needs Unix-style lines of at least nine words. The name is everything from the ninth word on,
// joined with single blanks, so runs of blanks inside a name come back as one. "." and ".." are
// skipped, and the result is sorted ignoring case.
QStringList FtpPublisher::folderNames(const QStringList& listing)
{
    QStringList names;
    for (const QString& line : listing) {
        if (!line.startsWith(u'd'))
            continue;
        // "drwxr-xr-x 2 owner group 4096 Jan 01 12:00 name with blanks"
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        if (words.size() < 9)
            continue;
        const QString name = words.mid(8).join(u' ');
        if (name != QLatin1String(".") && name != QLatin1String(".."))
            names.append(name);
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

// An empty text is emitted as an empty line with no time stamp; any other text gets "hh:mm:ss :"
// in front.
void FtpPublisher::AddLine(const QString& text)
{
    emit statusLine(text.isEmpty() ? QString() : QTime::currentTime().toString(QStringLiteral("hh:mm:ss :")) + text);
}

void FtpPublisher::addPlainLine(const QString& text)
{
    emit statusLine(text);
}

// Sets both flags: the publisher's own flag stops further steps and loops, and the client's flag
// ends the running libcurl call.
void FtpPublisher::cancel()
{
    m_cancelled = true;
    m_client.cancel();
}

// Blocks until the thread has finished, then deletes it.
void FtpPublisher::waitForWorker()
{
    if (m_worker) {
        m_worker->wait();
        delete m_worker;
        m_worker = nullptr;
    }
}

// Runs one client call on a new thread and spins a local event loop until that thread finishes, so
// it returns only when the command is done. The result lives in a shared heap atomic that both the
// worker lambda and this frame own. A cancel during the call makes the result false even if the
// command itself succeeded.
bool FtpPublisher::run(const std::function<bool()>& command)
{
    waitForWorker();
    if (m_cancelled)
        return false;
    auto result = std::make_shared<std::atomic<bool>>(false);
    m_worker = QThread::create([command, result] { *result = command(); });
    QEventLoop loop;
    // finished is connected before start(), so even a command that ends at once still quits the
    // loop.
    connect(m_worker, &QThread::finished, &loop, &QEventLoop::quit);
    m_worker->start();
    // The windows keep answering meanwhile; cancel() makes libcurl give up at once.
    loop.exec();
    waitForWorker();
    return *result && !m_cancelled;
}

// Adds slashes on both ends and collapses them, so "/site", "site/" and "/site/" all match a
// current folder "/site". The path is also compared after the client's absolute() resolves it.
bool FtpPublisher::IsCurrent(const QString& path) const
{
    const QString current = NormalizePath(u'/' + m_client.currentDir() + u'/');
    if (current == NormalizePath(u'/' + path + u'/'))
        return true;
    // A relative path names a folder below the login folder.
    return current == NormalizePath(u'/' + m_client.absolute(path) + u'/');
}

// The stored answer for this server decides whether the first try may log in without TLS. The
// question is asked and stored only when TLS was refused and the keeper was never asked before; a
// yes retries once with the plain login. Every outcome ends with a "Connected to" or "Failed
// Connecting to" line.
bool FtpPublisher::ConnectTo(const QString& candidate)
{
    const QString host = foldPrefixes(candidate);
    AddLine(QStringLiteral("Connecting to ") + host);
    PlainLogins answers(m_dir.FtpConfigDir);
    m_client.allowPlainLogin(answers.answer(host) == PlainLogins::Allowed);
    bool ok = run([this, host] { return m_client.connectTo(host); });
    // No TLS on offer: nothing was sent yet. The keeper decides once per server.
    if (!ok && !m_cancelled && m_client.tlsRefused() && answers.answer(host) == PlainLogins::NotAsked) {
        const bool plain = Dialogs::instance().question(
                               QString(), QStringLiteral("The server %1 does not encrypt the login; send the password "
                                                         "unencrypted?")
                                              .arg(host)) == Dialogs::Yes;
        answers.remember(host, plain);
        if (plain) {
            m_client.allowPlainLogin(true);
            ok = run([this, host] { return m_client.connectTo(host); });
        }
    }
    if (!ok && !m_cancelled && m_client.tlsRefused())
        AddLine(QStringLiteral("The server %1 does not encrypt the login; the password was not sent").arg(host));
    else if (!ok && !m_cancelled)
        AddLine(m_client.errorString());
    AddLine((ok ? QStringLiteral("Connected to ") : QStringLiteral("Failed Connecting to ")) + host);
    return ok;
}

// A failed candidate moves the loop to the next one. The first that logs in replaces the host in
// the settings, so later steps use the working name. A cancel stops the loop before the next try,
// and the error dialog appears only when every candidate failed without a cancel.
bool FtpPublisher::ConnectWithVariants()
{
    addPlainLine((m_settings.monster ? QStringLiteral("Using mFTP v4.7: ") : QStringLiteral("Using Indy FTP: ")) +
                 (m_settings.passive ? QStringLiteral("(passive mode)") : QStringLiteral("(regular mode)")));
    AddLine(QString());
    AddLine(QString());
    if (m_settings.useProxy && !ProxyTypes::supported(m_settings.proxyType))
        AddLine(QStringLiteral("The proxy type ") + m_settings.proxyType +
                QStringLiteral(" is not available; connecting without the proxy"));
    const QString host = m_settings.host;
    for (const QString& candidate : hostCandidates(host)) {
        if (m_cancelled)
            return false;
        if (!ConnectTo(candidate))
            continue;
        if (candidate != host)
            m_settings.host = candidate;
        AddLine(QStringLiteral("connected OK"));
        AddLine(m_client.isEncrypted()
                    ? QStringLiteral("The connection is encrypted (TLS)")
                    : QStringLiteral("The connection is NOT encrypted: the server did not offer TLS"));
        return true;
    }
    if (!m_cancelled)
        Dialogs::instance().error(
            QStringLiteral("Could not connect. Check that the ftp hostname, username and password are correct. "));
    return false;
}

bool FtpPublisher::ChangeDir(const QString& path)
{
    AddLine(QStringLiteral("Changing directory ") + path);
    return run([this, path] { return m_client.changeDir(path); });
}

bool FtpPublisher::MakeDir(const QString& path)
{
    const bool ok = run([this, path] { return m_client.makeDir(path); });
    if (!ok && !m_cancelled)
        AddLine(m_client.errorString());
    return ok;
}

// Tries to enter the folder first; only when that fails is it created, and the change is repeated
// unless the folder is already current. The current folder is logged either way.
bool FtpPublisher::ChangeOrCreate(const QString& path)
{
    bool ok = ChangeDir(path);
    if (!ok && !m_cancelled)
        ok = MakeDir(path) && (IsCurrent(path) || ChangeDir(path));
    AddLine(QStringLiteral("Current Dir:") + m_client.currentDir());
    return ok;
}

// Walks a path one folder at a time, creating the missing ones. When the path starts with the
// current folder, only the rest is walked: with current "/web", "/web/site/img" walks "site" then
// "img". Otherwise an absolute path starts from "/" and a "~" path from the login folder. Each
// part is relative to the folder reached so far.
bool FtpPublisher::MakePath(const QString& path)
{
    QString rest = NormalizePath(path);
    const QString current = m_client.currentDir();
    if (current != u'/' && rest.startsWith(current))
        rest = rest.mid(current.size());
    else if (rest.startsWith(u'/') && !ChangeDir(QStringLiteral("/")))
        return false;
    else if (rest.startsWith(u'~') && !ChangeDir(QStringLiteral("~")))
        return false;
    if (rest.startsWith(u'~'))
        rest = rest.mid(1);
    for (const QString& part : NormalizePath(rest).split(u'/', Qt::SkipEmptyParts)) {
        if (m_cancelled || !ChangeOrCreate(part))
            return false;
    }
    return true;
}

// Settles m_currentPath, the folder the upload targets; an empty path or "/" keeps wherever the
// client already is. When the change fails and the path names no web root, the listing is searched
// for a web-root folder and the change is retried below it. Failing that, the keeper is asked to
// create the path, or else to upload into the current folder anyway; a yes to the latter still
// records p.
bool FtpPublisher::ChangeToRemote(const QString& folder)
{
    QString p = NormalizePath(folder);
    if (p.isEmpty() || p == u'/') {
        m_currentPath = m_client.currentDir();
        return true;
    }
    bool entered = ChangeDir(p);
    if (!entered && !m_cancelled) {
        // A web root in the login folder: "site" becomes "public_html/site".
        const QStringList roots{QStringLiteral("webroot"), QStringLiteral("www"), QStringLiteral("public_html")};
        const bool hasRoot = std::any_of(roots.begin(), roots.end(),
                                         [&p](const QString& root) { return p.contains(root, Qt::CaseInsensitive); });
        QStringList lines;
        if (!hasRoot && run([this, &lines] { return m_client.list(lines, false); })) {
            QString withRoot;
            for (const QString& name : folderNames(lines)) {
                for (const QString& root : roots) {
                    if (withRoot.isEmpty() && name.contains(root, Qt::CaseInsensitive))
                        withRoot = NormalizePath(root + u'/' + p);
                }
            }
            if (!withRoot.isEmpty() && withRoot != p) {
                p = withRoot;
                entered = ChangeDir(p);
            }
        }
    }
    if (entered) {
        m_currentPath = p;
        return true;
    }
    if (m_cancelled)
        return false;
    Dialogs& dialogs = Dialogs::instance();
    if (!okAnswer(dialogs.question(QString(), QStringLiteral("Remote Path: '") + p +
                                                  QStringLiteral("' does not exist, would you like to create it ?"))))
        return false;
    // MakePath's result is ignored; what counts is whether the client ended up in the folder.
    MakePath(p);
    if (IsCurrent(p)) {
        m_currentPath = p;
        return true;
    }
    if (m_cancelled)
        return false;
    if (okAnswer(dialogs.question(QString(), QStringLiteral("Sorry I could not create this remote path : '") + p +
                                                 QStringLiteral("'\r Would you like to try uploading the todo to "
                                                                "the current directory: ") +
                                                 m_client.currentDir()))) {
        m_currentPath = p;
        return true;
    }
    dialogs.info(QStringLiteral("Try clicking on \"Browse button\" to pick a different directory "));
    return false;
}

// Returns true at once when the client is already in that folder; otherwise the keeper confirms
// uploading into the client's current folder.
bool FtpPublisher::ConfirmTarget(const QString& folder)
{
    if (IsCurrent(NormalizePath(folder)))
        return true;
    return okAnswer(
        Dialogs::instance().question(QString(), QStringLiteral("Upload files to ") + m_client.currentDir()));
}

// Sends the report folder's top-level files into the current folder, then theme and Images, then
// each of the three report folders with their theme and images subfolders, emitting progress from
// 0 to 100 on the way. A failed file or folder is recorded in m_failed and does not stop the
// upload; only a cancel makes this return false.
bool FtpPublisher::UploadSite(const QString& root)
{
    if (m_cancelled)
        return false;
    emit progressChanged(0);
    m_currentPath = root;
    const QString report = m_dir.ReportDir;
    // The server gets the report folders inside the site's folder, so its menu links there;
    // the data root keeps its own menu.
    QTemporaryDir menuFolder(m_dir.TempDir + QStringLiteral("menu-XXXXXX"));
    const QString menu = menuFolder.filePath(QStringLiteral("menu.html"));
    const bool ownMenu = menuFolder.isValid() &&
                         ReportSite::WriteReportMenu(m_dir, m_settings.tanks, menu, ReportSite::SiteForm::Folder);
    for (const QString& name : CommaText::split(FolderOps::listFilesQuoted(report, QStringLiteral("*")))) {
        if (m_cancelled)
            break;
        if (name.isEmpty() || isThumbs(name))
            continue;
        // When the site menu was written, it replaces the report folder's own menu.html on the
        // server.
        SendFtpFile(ownMenu && name == QLatin1String("menu.html") ? menu : report + name, name);
    }
    emit progressChanged(10);
    const QString base = m_settings.remoteFolder;
    emit progressChanged(20);
    UploadFolder(SafeName::folderIn(report, QStringLiteral("theme")), joinRemote(base, QStringLiteral("theme/")));
    UploadFolder(SafeName::folderIn(report, QStringLiteral("Images")), joinRemote(base, QStringLiteral("Images/")));
    const struct
    {
        QString local;
        QString remote;
        int progress;
    } folders[] = {{m_dir.InventoryReportDir, QStringLiteral("inventory_report"), 30},
                   {m_dir.TodoReportDir, QStringLiteral("todo_report"), 40},
                   {m_dir.ConditionsReportDir, QStringLiteral("conditions_report"), 70}};
    for (const auto& folder : folders) {
        emit progressChanged(folder.progress);
        // The folder's name as the menu spells it (its name on disk).
        const QString name = QDir(folder.local).dirName();
        const QString remote =
            joinRemote(base, (folder.local.isEmpty() || name.isEmpty() ? folder.remote : name) + u'/');
        UploadFolder(folder.local, remote);
        UploadFolder(SafeName::folderIn(folder.local, QStringLiteral("theme")), remote + QStringLiteral("theme/"));
        UploadFolder(SafeName::folderIn(folder.local, QStringLiteral("images")), remote + QStringLiteral("images/"));
    }
    emit progressChanged(100);
    AddLine(QStringLiteral("Files sent: %1").arg(m_sent));
    if (!m_failed.isEmpty())
        AddLine(QStringLiteral("Files NOT sent (%1): ").arg(m_failed.size()) + m_failed.join(QStringLiteral(", ")));
    if (m_cancelled)
        AddLine(QStringLiteral("Cancelled: the remaining files were not sent"));
    return !m_cancelled;
}

bool FtpPublisher::UploadFolder(const QString& localFolder, const QString& remotePath)
{
    if (m_cancelled)
        return false;
    // A missing local folder counts as success, so the site upload goes on.
    if (localFolder.isEmpty() || !QFileInfo(localFolder).isDir())
        return true; // nothing to send from a missing report folder
    // Remote paths start at the login folder: "~/site/theme/" for a remote folder "site".
    if (!ChangeOrCreate(NormalizePath(QStringLiteral("~/") + remotePath))) {
        if (!m_cancelled) {
            const QString message =
                QStringLiteral("did not upload ") + localFolder + QStringLiteral(" to ") + remotePath;
            AddLine(message);
            // The trailing '*' marks a whole folder in the list of files not sent.
            m_failed.append(localFolder + QStringLiteral("*"));
            Dialogs::instance().error(message);
        }
        return false;
    }
    // Each entry is cut at its last '='; the part before it is the file name.
    for (const QString& entry : CommaText::split(FolderOps::listFilesDated(localFolder, QStringLiteral("*")))) {
        if (m_cancelled)
            return false;
        const QString name = entry.left(entry.lastIndexOf(u'='));
        if (name.isEmpty() || isThumbs(name))
            continue;
        // The folder and the name are joined without a separator, so localFolder must end in one.
        SendFtpFile(localFolder + name, name);
    }
    return true;
}

// Stores the file under its bare name in the client's current folder. A success increases m_sent;
// a failure adds the full remote path to m_failed.
bool FtpPublisher::SendFtpFile(const QString& localPath, const QString& name)
{
    emit sending(localPath, m_client.currentDir() + u'/' + name);
    AddLine(QStringLiteral("Sent file :  ") + name);
    const bool ok = run([this, localPath, name] { return m_client.storeFile(localPath, name); });
    if (ok) {
        ++m_sent;
        return true;
    }
    AddLine(QStringLiteral("Error Sending :  ") + name);
    if (!m_cancelled)
        AddLine(m_client.errorString());
    m_failed.append(NormalizePath(m_client.currentDir() + u'/' + name));
    return false;
}

// Lists the current server folder, names only when the monster setting is on, and turns the
// listing into suggestions. A failed listing yields an empty list but still shows the same
// message.
QStringList FtpPublisher::SuggestPaths(const QStringList& paths)
{
    Q_UNUSED(paths);
    AddLine(QStringLiteral("Looking for directories on your server "));
    QStringList lines;
    const bool names = m_settings.monster;
    if (!run([this, &lines, names] { return m_client.list(lines, names); }))
        AddLine(QStringLiteral("could not change or list directory"));
    // The list is emptied and filled with what the server suggests.
    const QStringList suggested = suggestedPaths(lines, {});
    Dialogs::instance().info(QStringLiteral("I added some possible paths the \"Remote Path\" dropdown list, pick one! "
                                            "\rThis is the path of the folder where the todo will be uploaded. "));
    return suggested;
}

// Changes into path first, so the client stays there afterwards; names receives the sorted folder
// names from the Unix-style listing.
bool FtpPublisher::listFolders(const QString& path, QStringList& names)
{
    QStringList lines;
    if (!ChangeDir(path) || !run([this, &lines] { return m_client.list(lines, false); })) {
        AddLine(QStringLiteral("could not change or list directory"));
        return false;
    }
    AddLine(m_client.currentDir());
    names = folderNames(lines);
    return true;
}

// Waits for any worker first, so no command is running on the client while the connection is
// closed.
void FtpPublisher::Disconnect()
{
    AddLine(QStringLiteral("Disconnecting ..."));
    waitForWorker();
    if (m_client.isConnected())
        m_client.disconnect();
}

} // namespace tidewell

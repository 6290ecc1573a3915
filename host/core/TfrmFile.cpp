/*
 * Tracks which data root the program works in: the default folder, or a working folder under
 * TempDir holding the unpacked user_data of a tank file. OpenFile and NewFile get a folder from
 * MakeWorkDir, whose lock waits in m_madeLock until SwitchTo adopts it as m_workLock and tells the
 * host through the dataRootChanged hook. Named locks on each tank file's canonical path let only
 * one running program write a file; a program that cannot take the lock works on a read-only copy.
 * A hash of the working folder, taken after each open, start or save, is what hasChanges compares
 * against. The five most recent files are kept in application.ini.
 */
#include "host/core/TfrmFile.h"

#include "foundation/FolderOps.h"
#include "foundation/SafeName.h"
#include "foundation/TDir.h"
#include "foundation/TLog.h"
#include "host/core/TConfig.h"
#include "host/core/TankArchive.h"
#include "platform/Dialogs.h"
#include "platform/NamedLock.h"
#include "platform/ProfileFile.h"
#include "platform/Shell.h"
#include "platform/StandardFolders.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace foundation;
using namespace platform;

namespace tidewell {

TfrmFile::TfrmFile(TDir& dir, TLog& log, Hooks hooks) : m_dir(dir), m_log(log), m_hooks(std::move(hooks))
{
    // WorkDir is set directly rather than through SwitchTo, so construction runs no data-root hook
    // and takes no work lock.
    WorkDir = m_dir.UserAppDir;
    loadRecent();
}

TfrmFile::~TfrmFile() = default;

QString TfrmFile::recentFile() const
{
    // The same application.ini under UserDataDir's config folder is where
    // QuickInstall::disabledSetting reads its [Plugins] value.
    return SafeName::folderIn(m_dir.UserDataDir, QStringLiteral("config")) + QStringLiteral("application.ini");
}

void TfrmFile::loadRecent()
{
    ProfileFile ini(recentFile());
    Recent.clear();
    // Keys Reopen1 to Reopen5 in [Application]; empty and repeated values are skipped, so Recent
    // keeps file order without duplicates, Reopen1 first.
    for (int i = 1; i <= 5; ++i) {
        const QString p = ini.readString(QStringLiteral("Application"), QStringLiteral("Reopen%1").arg(i));
        if (!p.isEmpty() && !Recent.contains(p))
            Recent.append(p);
    }
}

void TfrmFile::RememberRecent(const QString& path)
{
    // An empty path only rewrites the stored list. Otherwise the path moves to the front: with
    // Recent [a, b, c], remembering b gives [b, a, c], and a sixth entry drops the oldest.
    if (!path.isEmpty()) {
        Recent.removeAll(path);
        Recent.prepend(path);
        while (Recent.size() > 5)
            Recent.removeLast();
    }
    ProfileFile ini(recentFile());
    ini.beginUpdate();
    // All five keys are written every time; Recent.value(i) gives an empty string past the end,
    // which clears keys left over from a longer list.
    for (int i = 0; i < 5; ++i)
        ini.writeString(QStringLiteral("Application"), QStringLiteral("Reopen%1").arg(i + 1), Recent.value(i));
    ini.endUpdate();
}

void TfrmFile::Forget()
{
    CurrentPath.clear();
    CurrentName.clear();
    ReadOnly = false;
    // Dropping the lock lets another running program claim the file this one had open; WorkDir and
    // HasFile are left to the caller.
    m_fileLock.reset();
    m_fileLockName.clear();
}

void TfrmFile::SwitchTo(const QString& base, bool tellPlugins)
{
    WorkDir = StandardFolders::withSlash(base);
    // The working folder now in use keeps its lock; the one left is free for others.
    if (m_madeLock && WorkDir == m_madePath)
        m_workLock = std::move(m_madeLock);
    else if (WorkDir == m_dir.UserAppDir)
        m_workLock.reset();
    // Switching to a folder that was neither just made nor the default keeps the current work
    // lock. A folder MakeWorkDir made but that was not adopted here loses its lock, so another
    // program may claim or clear it.
    m_madeLock.reset();
    m_dir.SetDataRoot(WorkDir);
    // The hook runs after the data root has moved and gets an empty base for the default folder.
    if (m_hooks.dataRootChanged)
        m_hooks.dataRootChanged(WorkDir == m_dir.UserAppDir ? QString() : WorkDir, tellPlugins);
}

void TfrmFile::UseDefault(bool tellPlugins)
{
    SwitchTo(m_dir.UserAppDir, tellPlugins);
    HasFile = false;
    // With HasFile false and no saved state, hasChanges is false for the default folder.
    m_savedState.clear();
    Forget();
    m_label = QStringLiteral("File:Default");
    // An empty path rewrites the stored list unchanged.
    RememberRecent(QString());
}

QString TfrmFile::workDirName(const QString& path) const
{
    // completeBaseName drops only the last suffix, so "Reef.v2.aqu" gives "Reef.v2"; a name
    // SafeName rejects falls back to "Aquarium".
    const QString name = QFileInfo(path).completeBaseName();
    return SafeName::isSafe(name) ? name : QStringLiteral("Aquarium");
}

std::unique_ptr<NamedLock> TfrmFile::lockWorkDir(const QString& folderName)
{
    // One lock per working folder name: a folder another running program holds is in use,
    // and a lock left by a program that crashed is taken over.
    auto lock = std::make_unique<NamedLock>(QStringLiteral("tidewell-work-") + folderName);
    // A lock another running program holds gives nullptr.
    if (!lock->tryLock())
        return nullptr;
    return lock;
}

QString TfrmFile::MakeWorkDir(const QString& requested)
{
    const QString name = SafeName::isSafe(requested) ? requested : QStringLiteral("Aquarium");
    QString path = m_dir.TempDir + name + u'/';
    std::unique_ptr<NamedLock> lock = lockWorkDir(name);
    // A name another program holds is logged and its folder left untouched; the loop below then
    // picks a numbered sibling.
    if (!lock)
        m_log.Info(QStringLiteral("dir.in use: ") + path);
    // Only a folder this program now holds is cleared. Three ways are tried in turn: deleting the
    // tree, moving it to the trash and deleting it flat, and each later one runs only if the
    // folder is still there.
    if (lock && QFileInfo::exists(path)) {
        if (!FolderOps::deleteTree(path))
            m_log.Error(QStringLiteral("Zapdir1.could not clear directory:") + path);
        if (QFileInfo::exists(path) && !Shell::moveToTrash(path))
            m_log.Error(QStringLiteral("Zapdir2.could not clear directory:") + path);
        if (QFileInfo::exists(path) && !FolderOps::deleteFolderFlat(path))
            m_log.Error(QStringLiteral("Zapdir3.could not clear directory:") + path);
        if (QFileInfo::exists(path))
            m_log.Error(QStringLiteral("MakeTempDir.could not clear directory after 3 tries:") + path);
    }
    // Repeats while no lock is held or the folder still exists. Each try draws a suffix from 0 to
    // 999, so "Aquarium" might become "Aquarium417"; attempts 0 to 50 run, so 51 numbered names
    // are tried before an empty string is returned.
    for (int attempt = 0; !lock || QFileInfo::exists(path); ++attempt) {
        if (attempt > 50)
            return {};
        const QString numbered = name + QString::number(QRandomGenerator::global()->bounded(1000));
        path = m_dir.TempDir + numbered + u'/';
        // Assigning the new lock releases the one from the previous try, such as a lock whose
        // folder could not be cleared.
        lock = lockWorkDir(numbered);
        if (!lock)
            continue;
        // Held by nobody: whatever an earlier run left there can go.
        if (QFileInfo::exists(path) && !FolderOps::deleteTree(path))
            m_log.Error(QStringLiteral("MakeTempDir.could not clear directory:") + path);
    }
    // mkpath also makes TempDir when it is missing.
    if (!QDir().mkpath(path))
        return {};
    // The lock waits here until SwitchTo adopts the folder; a later MakeWorkDir, or a SwitchTo to
    // another folder, releases it.
    m_madeLock = std::move(lock);
    m_madePath = path;
    m_log.Info(QStringLiteral("dir.open is ") + path);
    return path;
}

QString TfrmFile::lockNameOf(const QString& path)
{
    const QFileInfo info(path);
    // An existing file's canonical path resolves links and "..", so two paths to one file share a
    // lock. A file not yet written, such as a save target, uses its cleaned absolute path.
    const QString where = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
    // Hashing gives a lock name of fixed length, 40 hex digits, whatever characters the path
    // holds.
    return QStringLiteral("tidewell-file-") +
           QString::fromLatin1(QCryptographicHash::hash(where.toUtf8(), QCryptographicHash::Sha1).toHex());
}

bool TfrmFile::claimTankFile(const QString& path, std::unique_ptr<NamedLock>& taken) const
{
    const QString name = lockNameOf(path);
    // When this program already holds the file's lock, the result is true and taken stays empty;
    // callers use the empty taken to tell this case from a newly taken lock.
    if (m_fileLock && m_fileLockName == name)
        return true;
    auto lock = std::make_unique<NamedLock>(name);
    if (!lock->tryLock())
        return false;
    taken = std::move(lock);
    return true;
}

QByteArray TfrmFile::workState() const
{
    const QString root = WorkDir + QStringLiteral("user_data");
    QStringList entries;
    // Walks user_data recursively, hidden and system entries included.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        // One tab-separated line per entry: the path relative to user_data, the size (-1 for a
        // folder) and the modification time in milliseconds (0 for a folder).
        entries.append(path.mid(root.size()) + u'\t' + QString::number(info.isDir() ? -1 : info.size()) + u'\t' +
                       QString::number(info.isDir() ? 0 : info.lastModified().toMSecsSinceEpoch()));
    }
    // Sorting makes the hash independent of the order the iterator visits entries. A missing
    // user_data hashes like an empty one.
    entries.sort();
    return QCryptographicHash::hash(entries.join(u'\n').toUtf8(), QCryptographicHash::Sha256);
}

bool TfrmFile::hasChanges() const
{
    // Without an open file there is never anything to save.
    return HasFile && workState() != m_savedState;
}

void TfrmFile::markUnchanged()
{
    m_savedState = HasFile ? workState() : QByteArray();
}

bool TfrmFile::OpenFile(const QString& path)
{
    // Checked before the lock and any dialog, so a path that is not a file fails without a
    // message.
    if (!QFileInfo(path).isFile())
        return false;
    // Another running program has the file open: two windows saving over each other would
    // lose one's work, so this one may only look at a copy.
    std::unique_ptr<NamedLock> taken;
    // mine is true when this program already holds the file, with taken left empty, or when it has
    // just taken the lock into taken.
    const bool mine = claimTankFile(path, taken);
    const QString fileName = QFileInfo(path).fileName();
    // Only Yes goes on, and the file then opens read-only.
    if (!mine && Dialogs::instance().question(QString(), QStringLiteral("%1 is open in another window; open a copy "
                                                                        "read-only, or cancel?")
                                                             .arg(fileName)) != Dialogs::Yes)
        return false;
    // The destructor ends the wait window on every return below, the early failures included.
    struct Busy
    {
        const Hooks& h;
        Busy(const Hooks& hooks, const QString& text) : h(hooks)
        {
            if (h.busy)
                h.busy(text);
        }
        ~Busy()
        {
            if (h.busy)
                h.busy(QString());
        }
    } busy(m_hooks, QStringLiteral("Loading ...") + path);

    // Unpack beside the working folders first: the current data root stays as it is
    // until the whole archive has arrived.
    QDir().mkpath(m_dir.TempDir);
    // QTemporaryDir removes the staging folder and what is left in it when this function returns;
    // user_data is moved out before then.
    QTemporaryDir staging(m_dir.TempDir + QStringLiteral("open-XXXXXX"));
    TankArchive::Limits limits;
    // Both limits come from the config folder under UserDataDir and go to the extractor along with
    // the progress hook, which can cancel.
    limits.maxTotal = TConfig::TankFileLimit(m_dir.UserDataDir + QStringLiteral("config/"));
    limits.maxEntries = TConfig::TankFileEntryLimit(m_dir.UserDataDir + QStringLiteral("config/"));
    const TankArchive::Result unpacked = TankArchive::extract(path, staging.path(), limits, m_hooks.progress);
    // A cancel shows no message and leaves the data root and the open file as they were.
    if (unpacked.cancelled)
        return false;
    if (!unpacked.ok) {
        // The message says what is wrong with the file; opening it again would not help.
        m_log.Error(QStringLiteral("File_Open.Unzip. First attempt failed: ") + unpacked.message);
        Dialogs::instance().error(QStringLiteral("Problems opening file: ") + unpacked.message);
        return false;
    }
    // The lookup ignores case, so an archive holding "User_Data" is accepted too.
    const QString userData = SafeName::findCaseInsensitive(staging.path(), QStringLiteral("user_data"));
    if (!QFileInfo(userData).isDir()) {
        m_log.Error(QStringLiteral("File_Open.not a tank file: ") + path);
        Dialogs::instance().error(
            QStringLiteral("\"%1\" is not a tank file: it holds no user_data folder.").arg(QFileInfo(path).fileName()));
        return false;
    }
    // The working folder is named after the file, so "Reef.aqu" gives TempDir + "Reef/", or a
    // numbered sibling when another program holds that name.
    QString work = MakeWorkDir(workDirName(path));
    if (work.isEmpty()) {
        work = MakeWorkDir(QStringLiteral("Default"));
        m_log.Error(QStringLiteral("File_Open.MakeTempDir.Failed: Using default folder"));
    }
    m_log.Error(QStringLiteral("File_Open.Unziping.to:") + work);
    // rename moves the unpacked folder without copying it, since both lie under TempDir. On
    // failure the made folder's lock is released so another program may use it.
    if (work.isEmpty() || !QDir().rename(userData, work + QStringLiteral("user_data"))) {
        m_madeLock.reset();
        Dialogs::instance().error(QStringLiteral("Problems opening file: could not prepare a working folder for it.") +
                                  QStringLiteral("\n\r") +
                                  QStringLiteral(" Try restarting and opening the file again. . "));
        return false;
    }
    m_log.Error(QStringLiteral("File_Open.Unziping.completed"));
    // Opened again: the lock this program holds on it stays.
    if (mine && !taken)
        taken = std::move(m_fileLock);
    // Order matters: Forget clears the old file's fields, SwitchTo adopts the new folder's lock
    // and tells plug-ins, and markUnchanged runs last so the freshly unpacked folder is the
    // baseline.
    Forget();
    SwitchTo(work, true);
    RememberRecent(path);
    HasFile = true;
    CurrentPath = path;
    CurrentName = fileName;
    ReadOnly = !mine;
    // A read-only copy holds no file lock, and Save sends it to SaveAs.
    m_fileLockName = mine ? lockNameOf(path) : QString();
    m_fileLock = std::move(taken);
    m_label = ReadOnly ? CurrentName + QStringLiteral(" (read-only)") : CurrentName;
    markUnchanged();
    return true;
}

bool TfrmFile::OpenDialog()
{
    // The dialog starts in the current file's folder, or in Documents when no file has a path.
    const QString start = CurrentPath.isEmpty() ? StandardFolders::documents() : QFileInfo(CurrentPath).absolutePath();
    const QString picked = Dialogs::instance().openFileName(QStringLiteral("Select a file to open"), start,
                                                            QStringLiteral("Aquarium Files (*.aqu)"));
    if (picked.isEmpty() || !QFileInfo(picked).isFile())
        return false;
    return OpenFile(picked);
}

bool TfrmFile::NewFile()
{
    const QString current = CurrentName.isEmpty() ? QStringLiteral("default file") : CurrentName;
    // Cancel stops, Yes saves first, and any other answer discards the changes.
    const auto answer = Dialogs::instance().question(
        QString(), QStringLiteral("Do you want to save changes to '%1' first ?").arg(current), true);
    if (answer == Dialogs::Cancel)
        return false;
    // A save that failed or was cancelled stops here: the work stays where it is.
    if (answer == Dialogs::Yes && !Save())
        return false;
    // Forget runs before the new folder is made, so the old file's lock is released by then.
    Forget();
    QDir().mkpath(m_dir.TempDir);
    const QString work = MakeWorkDir(QStringLiteral("AquariumFile"));
    if (work.isEmpty()) {
        Dialogs::instance().error(QStringLiteral("Could not make a working folder for the new file."));
        return false;
    }
    // The new file has no path until its first save, so Save goes to SaveAs.
    SwitchTo(work, true);
    HasFile = true;
    m_label = QStringLiteral("new file");
    markUnchanged();
    return true;
}

SaveResult TfrmFile::Save()
{
    // The current file is written in place only when it is this program's and still exists. A
    // read-only copy, a new file, or a file removed since then goes to the dialog.
    if (!ReadOnly && !CurrentPath.isEmpty() && QFileInfo(CurrentPath).isFile())
        return WriteTo(CurrentPath);
    return SaveAs();
}

SaveResult TfrmFile::SaveAs()
{
    const QString start = CurrentPath.isEmpty() ? StandardFolders::documents() : CurrentPath;
    QString path = Dialogs::instance().saveFileName(QStringLiteral("Save As"), start,
                                                    QStringLiteral("Project Files (*.aqu);;All Files (*)"));
    if (path.isEmpty()) {
        Dialogs::instance().info(SaveResult::cancelled().message());
        return SaveResult::cancelled();
    }
    // Only a name with no suffix gets ".aqu": "Reef" becomes "Reef.aqu", while "Reef.bak" is kept
    // as typed.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".aqu");
        // The dialog checked the name as typed; the file that would be replaced is this one.
        if (QFileInfo::exists(path) &&
            Dialogs::instance().question(QString(), QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                                        .arg(QFileInfo(path).fileName())) != Dialogs::Yes) {
            Dialogs::instance().info(SaveResult::cancelled().message());
            return SaveResult::cancelled();
        }
    }
    return WriteTo(path);
}

SaveResult TfrmFile::WriteTo(const QString& path)
{
    // Never over a tank file another running program has open (the one this copy came from too).
    std::unique_ptr<NamedLock> taken;
    // For a file already held, claimTankFile succeeds with taken empty; for any other target the
    // lock is taken now.
    if (!claimTankFile(path, taken)) {
        const SaveResult refused = SaveResult::failed(
            path, QStringLiteral("It is open in another window; save this copy under another name."));
        Dialogs::instance().error(refused.message());
        return refused;
    }
    if (m_hooks.busy)
        m_hooks.busy(QStringLiteral("Saving ...") + path);
    // Packs the working folder's user_data into path, with the progress hook able to cancel.
    const SaveResult written = TankArchive::pack(WorkDir + QStringLiteral("user_data"), path, m_hooks.progress);
    if (m_hooks.busy)
        m_hooks.busy(QString());
    if (written.Cancelled) {
        Dialogs::instance().info(written.message());
        return written;
    }
    if (!written) {
        m_log.Error(QStringLiteral("File_Save.failed: ") + written.message());
        Dialogs::instance().error(written.message() + QStringLiteral("\nAny earlier copy of it is unchanged."));
        return written;
    }
    CurrentPath = path;
    CurrentName = QFileInfo(path).fileName();
    m_label = CurrentName;
    ReadOnly = false;
    // The file written is this program's while it shows it.
    if (HasFile && taken) {
        m_fileLockName = lockNameOf(path);
        m_fileLock = std::move(taken);
    }
    // The folder just written becomes the baseline for hasChanges.
    markUnchanged();
    return written;
}

} // namespace tidewell

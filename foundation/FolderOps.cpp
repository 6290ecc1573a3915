/*
 * Lists, copies and deletes folder contents for callers that keep lists as comma text. Every
 * listing goes through entries(), copies go through Shell::copyFolderContents after a check of the
 * source, and problems are reported through Dialogs::instance().
 */
#include "foundation/FolderOps.h"

#include "foundation/CommaText.h"
#include "foundation/DateFormat.h"
#include "foundation/FloatFormat.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace platform;

namespace foundation {

namespace {
QFileInfoList entries(const QString& folder, const QString& mask, QDir::Filters filters)
{
    QDir dir(folder);
    // Hidden and system entries are included and "." and ".." left out, sorted by name without
    // regard to case.
    return dir.entryInfoList(QStringList{mask}, filters | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                             QDir::Name | QDir::IgnoreCase);
}

QString withoutSlash(const QString& path)
{
    // Only one trailing slash goes, and "/" itself stays.
    return path.endsWith(u'/') && path.size() > 1 ? path.chopped(1) : path;
}

// Every trailing "/" gone: "link/" would name the folder a link points to, not the link.
QString withoutSlashes(const QString& path)
{
    QString out = path;
    while (out.size() > 1 && out.endsWith(u'/'))
        out.chop(1);
    return out;
}
} // namespace

namespace FolderOps {
void createIfMissing(const QString& folder)
{
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        QDir().mkdir(folder);
}

bool copyFolder(const QString& source, const QString& target, bool confirm)
{
    const QString from = withoutSlash(source);
    if (!QFileInfo(from).isDir()) {
        Dialogs::instance().info(QStringLiteral("Did not find this dir ") + source);
        return false;
    }
    // The copy lands under the source's own name: "/a/src/" copied to "/b" gives "/b/src".
    const QString into = withoutSlash(target) + u'/' + QFileInfo(from).fileName();
    // The question comes only when the destination exists, and any answer but Yes cancels.
    if (confirm && QFileInfo::exists(into) &&
        Dialogs::instance().question(QString(), QStringLiteral("Replace the files in \"%1\"?").arg(into)) !=
            Dialogs::Yes)
        return false;
    return Shell::copyFolderContents(from, into);
}

bool seedFolder(const QString& source, const QString& target)
{
    if (!QFileInfo(withoutSlash(source)).isDir()) {
        Dialogs::instance().info(QStringLiteral("Did not find this dir ") + source);
        return false;
    }
    return Shell::copyFolderContents(withoutSlash(source), withoutSlash(target));
}

QString listFiles(const QString& folder, const QString& mask)
{
    QStringList names;
    for (const QFileInfo& info : entries(folder, mask, QDir::AllEntries))
        names.append(info.fileName().remove(QStringLiteral(".css")));
    // These names are joined without quotes, unlike the other lists.
    return names.join(u',');
}

QString listFilesQuoted(const QString& folder, const QString& mask)
{
    QStringList names;
    for (const QFileInfo& info : entries(folder, mask, QDir::Files))
        names.append(CommaText::quote(info.fileName()));
    return names.join(u',');
}

QString listFilesDated(const QString& folder, const QString& mask)
{
    QStringList names;
    for (const QFileInfo& info : entries(folder, mask, QDir::Files)) {
        const QDateTime utc = info.lastModified().toUTC();
        // The UTC clock fields are put into a local QDateTime, so the serial counts UTC time: a
        // file changed at 12:00 UTC gets fraction 0.5 in any zone.
        const QDateTime asLocal(utc.date(), utc.time());
        names.append(CommaText::quote(info.fileName() + u'=' + FloatFormat::store(DateFormat::toSerial(asLocal))));
    }
    return names.join(u',');
}

QString listFolders(const QString& folder, const QString& mask)
{
    QStringList names;
    for (const QFileInfo& info : entries(folder, mask, QDir::Dirs))
        names.append(CommaText::quote(info.fileName()));
    return names.join(u',');
}

bool deleteFileForced(const QString& file)
{
    // A file that is already gone also counts as deleted.
    if (QFile::remove(file) || !QFileInfo::exists(file))
        return true;
    // The message appears before the retry, even when the retry then succeeds.
    Dialogs::instance().info(QStringLiteral("can not delete ") + file);
    // Permissions of a link's target are never touched: the target may be anyone's file.
    if (!QFileInfo(file).isSymLink())
        QFile::setPermissions(file, QFile::permissions(file) | QFile::WriteOwner);
    const QString parent = QFileInfo(file).absolutePath();
    // Removing an entry needs write permission on its folder, so the parent folder is made
    // owner-writable.
    QFile::setPermissions(parent, QFile::permissions(parent) | QFile::WriteOwner);
    return QFile::remove(file);
}

bool deleteFolderFlat(const QString& folder)
{
    const QString root = withoutSlashes(folder);
    // A link in place of the folder goes itself; what it points to is left alone.
    if (QFileInfo(root).isSymLink())
        return QFile::remove(root);
    QDir dir(root);
    for (const QFileInfo& info :
         dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        // Names starting with a dot stay, so the folder cannot be removed and the call returns
        // false.
        if (info.fileName().startsWith(u'.'))
            continue;
        // Sub-folders are removed only when empty, and links to folders are removed as files.
        if (info.isDir() && !info.isSymLink())
            QDir().rmdir(info.filePath());
        else
            deleteFileForced(info.filePath());
    }
    // A folder that is already gone also counts as removed.
    return QDir().rmdir(root) || !QFileInfo::exists(root);
}

bool deleteTree(const QString& folder)
{
    // Shell::deleteTree gets a callback that runs pending application events each time it is
    // called.
    return Shell::deleteTree(folder, [] { QCoreApplication::processEvents(); });
}
} // namespace FolderOps

} // namespace foundation

#include "FolderOps.h"

#include "CommaText.h"
#include "DateFormat.h"
#include "FloatFormat.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace
{
QFileInfoList entries(const QString& folder, const QString& mask, QDir::Filters filters)
{
    QDir dir(folder);
    return dir.entryInfoList(QStringList{mask}, filters | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                             QDir::Name | QDir::IgnoreCase);
}

QString withoutSlash(const QString& path)
{
    return path.endsWith(u'/') && path.size() > 1 ? path.chopped(1) : path;
}
} // namespace

namespace FolderOps
{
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
    const QString into = withoutSlash(target) + u'/' + QFileInfo(from).fileName();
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
    if (QFile::remove(file) || !QFileInfo::exists(file))
        return true;
    Dialogs::instance().info(QStringLiteral("can not delete ") + file);
    QFile::setPermissions(file, QFile::permissions(file) | QFile::WriteOwner);
    QFile::setPermissions(QFileInfo(file).absolutePath(),
                          QFile::permissions(QFileInfo(file).absolutePath()) | QFile::WriteOwner);
    return QFile::remove(file);
}

bool deleteFolderFlat(const QString& folder)
{
    QDir dir(folder);
    for (const QFileInfo& info : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (info.fileName().startsWith(u'.'))
            continue;
        if (info.isDir() && !info.isSymLink())
            QDir().rmdir(info.filePath());
        else
            deleteFileForced(info.filePath());
    }
    return QDir().rmdir(withoutSlash(folder)) || !QFileInfo::exists(folder);
}

bool deleteTree(const QString& folder)
{
    bool ok = true;
    const QString root = withoutSlash(folder);
    if (!QFileInfo::exists(root))
        return true;
    QDirIterator files(root, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    QStringList dirs;
    while (files.hasNext()) {
        const QString path = files.next();
        QCoreApplication::processEvents();
        if (ok && !QFile::remove(path))
            ok = false;
    }
    QDirIterator subdirs(root, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (subdirs.hasNext())
        dirs.append(subdirs.next());
    // Deepest first.
    std::sort(dirs.begin(), dirs.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& d : dirs) {
        const QFileInfo info(d);
        if (ok && !(info.isSymLink() ? QFile::remove(d) : QDir().rmdir(d)))
            ok = false;
    }
    return ok && QDir().rmdir(root);
}
} // namespace FolderOps

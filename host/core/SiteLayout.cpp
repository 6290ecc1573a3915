#include "host/core/SiteLayout.h"

#include "foundation/FolderOps.h"
#include "foundation/SafeName.h"
#include "foundation/TDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace foundation;

namespace tidewell {

namespace {
QString withSlash(const QString& path)
{
    return path.endsWith(u'/') ? path : path + u'/';
}

// The folder as the system resolves it (links followed), with a trailing "/", so that
// "a/b/" is inside "a/" but "a/bc/" is not inside "a/b/".
QString resolved(const QString& folder)
{
    const QFileInfo info(folder);
    const QString real = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
    return withSlash(real);
}

bool inside(const QString& inner, const QString& outer)
{
    return inner.startsWith(outer);
}

QStringList reportFolders(const TDir& dir)
{
    return {dir.ReportDir, dir.InventoryReportDir, dir.TodoReportDir, dir.ConditionsReportDir};
}

bool isDir(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// Replaces a file; the copy is made beside the target first so a failure leaves it whole.
bool replaceFile(const QString& source, const QString& target)
{
    const QString temporary = target + QStringLiteral(".copying");
    QFile::remove(temporary);
    if (!QFile::copy(source, temporary))
        return false;
    QFile::setPermissions(temporary, QFile::permissions(temporary) | QFile::WriteOwner);
    if (QFile::exists(target) && !QFile::remove(target)) {
        QFile::remove(temporary);
        return false;
    }
    return QFile::rename(temporary, target);
}

void copyMenu(const QString& folder)
{
    const QString menu2 = folder + QStringLiteral("menu2.html");
    if (QFileInfo(menu2).isFile())
        replaceFile(menu2, folder + QStringLiteral("menu.html"));
}
} // namespace

bool TFileCopier::copyTree(const QString& source, const QString& target)
{
    const QDir from(source);
    const QFileInfoList subFolders = from.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& sub : subFolders) {
        if (sub.isSymLink())
            continue;
        const QString into = SafeName::folderIn(withSlash(target), sub.fileName());
        if (QFileInfo(into).exists() || !QDir().mkdir(into))
            continue;
        if (!copyTree(withSlash(sub.filePath()), into))
            return false;
    }
    for (const QFileInfo& file : from.entryInfoList(QDir::Files, QDir::Name)) {
        if (file.isSymLink())
            continue;
        if (!replaceFile(file.filePath(), withSlash(target) + file.fileName()))
            return false;
        ++m_files;
    }
    return true;
}

void TFileCopier::CopyReportTree(const QString& source, const QString& target)
{
    const QString from = withSlash(source);
    const QString to = withSlash(target);
    if (isDir(from) && isDir(to))
        copyTree(from, to);
    for (const QString& name : {QStringLiteral("theme"), QStringLiteral("images")}) {
        const QString sub = SafeName::folderIn(from, name);
        const QString into = SafeName::folderIn(to, name);
        if (isDir(sub) && isDir(into))
            copyTree(sub, into);
    }
}

namespace SiteLayout {
QString overlapMessage(const TDir& dir, const QString& target)
{
    const QString to = resolved(target);
    for (const QString& source : reportFolders(dir)) {
        if (source.isEmpty() || !QFileInfo(source).isDir())
            continue;
        const QString from = resolved(source);
        if (inside(to, from) || inside(from, to))
            return QStringLiteral("The folder ") + QDir::toNativeSeparators(target) +
                   QStringLiteral(" overlaps the report folder ") + source +
                   QStringLiteral(". Choose a folder outside the report folders.");
    }
    return QString();
}

QString BuildWebFolder(const TDir& dir, const QString& webFolder)
{
    if (webFolder.trimmed().isEmpty())
        return QStringLiteral("No web folder was given.");
    const QString web = withSlash(webFolder);
    if (const QString refused = overlapMessage(dir, web); !refused.isEmpty())
        return refused;
    // Only the files at the top go: "theme" and "images" keep what they hold.
    FolderOps::deleteFolderFlat(web);
    QDir().mkpath(web);
    if (!QFileInfo(web).isDir())
        return QStringLiteral("unable to create directory ") + web;
    QDir().mkdir(SafeName::folderIn(web, QStringLiteral("theme")));
    QDir().mkdir(SafeName::folderIn(web, QStringLiteral("images")));
    TFileCopier copier;
    for (const QString& source : reportFolders(dir))
        copier.CopyReportTree(source, web);
    copyMenu(web);
    return QString();
}

QString publishedReportDir(const TDir& dir, const QString& target)
{
    const QString name = QDir(dir.ReportDir).dirName();
    return SafeName::folderIn(withSlash(target), name.isEmpty() ? QStringLiteral("Report") : name);
}

QString PublishToFolder(const TDir& dir, const QString& target)
{
    if (target.trimmed().isEmpty())
        return QStringLiteral("Choose a folder to publish into.");
    const QString to = withSlash(target);
    if (const QString refused = overlapMessage(dir, to); !refused.isEmpty())
        return refused;
    if (!QFileInfo(to).isDir() && !QDir().mkpath(to))
        return QStringLiteral("unable to create directory ") + to;
    if (!QFileInfo(to).isWritable())
        return QStringLiteral("Cannot write into ") + to;
    const QString report = publishedReportDir(dir, to);
    if (!isDir(dir.ReportDir) || !FolderOps::copyFolder(dir.ReportDir, to, false))
        return QStringLiteral("Could not copy ") + dir.ReportDir + QStringLiteral(" to ") + to;
    for (const QString& source : {dir.InventoryReportDir, dir.TodoReportDir, dir.ConditionsReportDir}) {
        if (isDir(source) && !FolderOps::copyFolder(source, report, false))
            return QStringLiteral("Could not copy ") + source + QStringLiteral(" to ") + report;
    }
    copyMenu(report);
    return QString();
}
} // namespace SiteLayout

} // namespace tidewell

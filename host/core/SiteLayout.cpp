/*
 * Copies report folders for publishing without writing through links in the target. TFileCopier
 * walks a source tree in two passes per folder: sub-folders recursively, then files. Each file is
 * replaced by a temporary copy and a rename, and each link is either rebuilt relative inside the
 * copy or skipped with a note. SiteLayout uses it two ways. PublishToFolder merges the report
 * folder, and the other three report folders inside it, into target and writes a folder-form menu.
 * BuildWebFolder flattens all four into one web folder with a flat menu. The checks resolve paths
 * through existing links so a target cannot overlap a report folder.
 */
#include "host/core/SiteLayout.h"

#include "foundation/FolderOps.h"
#include "foundation/SafeName.h"
#include "foundation/TDir.h"
#include "host/core/ReportSite.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

using namespace foundation;

namespace tidewell {

namespace {
QString withSlash(const QString& path)
{
    return path.endsWith(u'/') ? path : path + u'/';
}

// The slashes stop "/a/bc" counting as inside "/a/b". Equal paths count as inside.
bool inside(const QString& inner, const QString& outer)
{
    return withSlash(inner).startsWith(withSlash(outer));
}

QStringList reportFolders(const TDir& dir)
{
    return {dir.ReportDir, dir.InventoryReportDir, dir.TodoReportDir, dir.ConditionsReportDir};
}

bool isDir(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// Replaces a file; the copy is made beside the target first so a failure leaves it whole,
// and the rename replaces a link at target rather than writing through it.
bool replaceFile(const QString& source, const QString& target)
{
    // A temporary left by an earlier failure is removed first. WriteOwner is added so a copy of a
    // read-only file can be replaced next time.
    const QString temporary = target + QStringLiteral(".copying");
    QFile::remove(temporary);
    if (!QFile::copy(source, temporary))
        return false;
    QFile::setPermissions(temporary, QFile::permissions(temporary) | QFile::WriteOwner);
    // When the rename fails the target is removed and the rename tried again. If that fails too,
    // the temporary is removed and the target is gone.
    if (!QFile::rename(temporary, target)) {
        // QFile::rename does not replace an existing file on every system.
        if (!QFile::remove(target) || !QFile::rename(temporary, target)) {
            QFile::remove(temporary);
            return false;
        }
    }
    return true;
}

// QDir drops a trailing slash, so "/d/Report/" gives "Report". An empty name or "." gives
// fallback.
QString folderName(const QString& folder, const QString& fallback)
{
    const QString name = QDir(folder).dirName();
    return name.isEmpty() || name == QLatin1String(".") ? fallback : name;
}
} // namespace

void TFileCopier::setProgress(const CopyProgress& progress, int total)
{
    m_progress = progress;
    m_total = total;
}

int TFileCopier::countFiles(const QString& folder)
{
    if (!isDir(folder))
        return 0;
    int count = 0;
    // System includes broken links, so they are counted like files.
    QDirIterator it(folder, QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

void TFileCopier::setRoots(const QString& source, const QString& target)
{
    // The source is canonical so link targets can be compared with it. The target may not exist
    // yet, so it is only made absolute and cleaned.
    m_sourceRoot = QFileInfo(source).canonicalFilePath();
    m_targetRoot = QDir::cleanPath(QFileInfo(target).absoluteFilePath());
}

// True when there is no link at path or it was removed.
bool TFileCopier::clearLink(const QString& path)
{
    if (!QFileInfo(path).isSymLink())
        return true;
    if (QFile::remove(path)) {
        m_notes.append(QStringLiteral("Replaced the link ") + path);
        return true;
    }
    m_notes.append(QStringLiteral("Could not remove the link ") + path + QStringLiteral(", left it as it was"));
    return false;
}

// Creates one level only; the parent must already exist. False when a file, or a link that could
// not be removed, is in the way.
bool TFileCopier::realFolder(const QString& target)
{
    if (!clearLink(target))
        return false;
    if (!QFileInfo::exists(target))
        QDir().mkdir(target);
    return QFileInfo(target).isDir();
}

// Returns false only when QFile::link fails. Each skip leaves a note and returns true, so the copy
// goes on.
bool TFileCopier::copyLink(const QString& link, const QString& target)
{
    const QString points = QFileInfo(link).canonicalFilePath();
    if (points.isEmpty() || m_sourceRoot.isEmpty() || !inside(points, m_sourceRoot)) {
        m_notes.append(QStringLiteral("Skipped the link ") + link + QStringLiteral(": it points outside ") +
                       m_sourceRoot);
        return true;
    }
    if (!clearLink(target))
        return true;
    if (QFileInfo::exists(target) && !QFile::remove(target)) {
        m_notes.append(QStringLiteral("Skipped the link ") + link + QStringLiteral(": ") + target +
                       QStringLiteral(" is in the way"));
        return true;
    }
    // The same place inside the copy, reached from the link's own folder.
    const QString mapped = m_targetRoot + QDir(m_sourceRoot).relativeFilePath(points).prepend(u'/');
    const QString text = QFileInfo(target).absoluteDir().relativeFilePath(QDir::cleanPath(mapped));
    return QFile::link(text, target);
}

// Returns false at the first file or link that cannot be written. A sub-folder that cannot be made
// real is skipped without ending the copy.
bool TFileCopier::copyEntries(const QString& source, const QString& target, bool merge)
{
    const QString to = withSlash(target);
    const QDir from(source);
    // Broken links count as "System" entries.
    const QFileInfoList entries =
        from.entryInfoList(QDir::Dirs | QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        // In this pass only folders and links matter; plain files wait for the second pass.
        if (!entry.isSymLink() && !entry.isDir())
            continue;
        const QString into = SafeName::folderIn(to, entry.fileName());
        if (entry.isSymLink()) {
            // A link to a folder is rebuilt as a link. A link to a file, or a broken link, is left
            // for the file pass.
            if (entry.isDir() && !copyLink(entry.filePath(), QDir::cleanPath(into)))
                return false;
            continue;
        }
        // A link at into does not count as an existing folder; realFolder replaces it.
        const bool existed = QFileInfo(into).isDir() && !QFileInfo(QDir::cleanPath(into)).isSymLink();
        if (existed && !merge)
            continue;
        if (!realFolder(QDir::cleanPath(into)))
            continue;
        if (!copyEntries(withSlash(entry.filePath()), into, merge))
            return false;
    }
    for (const QFileInfo& entry : entries) {
        // isDir follows links, so folder links were already handled in the first pass.
        if (entry.isDir())
            continue;
        const QString file = to + entry.fileName();
        const bool ok = entry.isSymLink() ? copyLink(entry.filePath(), file)
                                          : entry.isFile() && clearLink(file) && replaceFile(entry.filePath(), file);
        if (!ok)
            return false;
        ++m_files;
        if (m_progress)
            m_progress(m_files, std::max(m_total, m_files));
    }
    return true;
}

bool TFileCopier::copyTree(const QString& source, const QString& target)
{
    setRoots(source, target);
    return realFolder(QDir::cleanPath(target)) && copyEntries(withSlash(source), target, false);
}

bool TFileCopier::mergeTree(const QString& source, const QString& target)
{
    setRoots(source, target);
    return realFolder(QDir::cleanPath(target)) && copyEntries(withSlash(source), target, true);
}

// Return values are ignored. Because copyEntries runs without merge, sub-folders that already
// exist in target, such as the pre-made "theme" and "images", are filled only by the loop below. A
// linked "theme" or "images" in the source is left out.
void TFileCopier::CopyReportTree(const QString& source, const QString& target)
{
    const QString from = withSlash(source);
    const QString to = withSlash(target);
    if (!isDir(from) || !isDir(to))
        return;
    setRoots(from, to);
    copyEntries(from, to, false);
    for (const QString& name : {QStringLiteral("theme"), QStringLiteral("images")}) {
        const QString sub = SafeName::folderIn(from, name);
        const QString into = SafeName::folderIn(to, name);
        if (isDir(sub) && !QFileInfo(QDir::cleanPath(sub)).isSymLink() && realFolder(QDir::cleanPath(into)))
            copyEntries(sub, into, false);
    }
}

namespace SiteLayout {
QString resolvedPath(const QString& path)
{
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList rest;
    // Climbs until a part exists, stopping at "/" or an empty path. Example: if /home/u/link is a
    // link to /data, then "/home/u/link/new/site" keeps "new" and "site", and the result is
    // /data/new/site.
    while (!QFileInfo::exists(existing) && existing != QLatin1String("/") && !existing.isEmpty()) {
        rest.prepend(QFileInfo(existing).fileName());
        existing = QFileInfo(existing).absolutePath();
    }
    QString real = QFileInfo(existing).canonicalFilePath();
    if (real.isEmpty())
        real = existing;
    for (const QString& part : rest)
        real = withSlash(real) + part;
    return QDir::cleanPath(real);
}

QString defaultPublishFolder()
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    return withSlash(documents) + QStringLiteral("Tidewell Site");
}

bool insideFolder(const QString& path, const QString& folder)
{
    // A blank path or folder is never inside anything.
    if (path.trimmed().isEmpty() || folder.trimmed().isEmpty())
        return false;
    return inside(resolvedPath(path), resolvedPath(folder));
}

QString overlapMessage(const TDir& dir, const QString& target)
{
    const QString to = resolvedPath(target);
    for (const QString& source : reportFolders(dir)) {
        if (source.isEmpty() || !QFileInfo(source).isDir())
            continue;
        const QString from = resolvedPath(source);
        if (inside(to, from) || inside(from, to))
            return QStringLiteral("The folder ") + QDir::toNativeSeparators(target) +
                   QStringLiteral(" overlaps the report folder ") + source +
                   QStringLiteral(". Choose a folder outside the report folders.");
    }
    return QString();
}

QString BuildWebFolder(const TDir& dir, const QStringList& tanks, const QString& webFolder)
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
    TFileCopier copier;
    // These exist before copying, so each CopyReportTree's first pass skips them and its own
    // "theme" and "images" step fills them.
    for (const QString& name : {QStringLiteral("theme"), QStringLiteral("images")})
        copier.realFolder(QDir::cleanPath(SafeName::folderIn(web, name)));
    // All four folders land in the same flat folder; a later folder's file replaces an earlier one
    // with the same name.
    for (const QString& source : reportFolders(dir))
        copier.CopyReportTree(source, web);
    const QString menu = web + QStringLiteral("menu.html");
    if (!ReportSite::WriteReportMenu(dir, tanks, menu, ReportSite::SiteForm::Flat))
        return QStringLiteral("Could not write ") + menu;
    return QString();
}

QString publishedReportDir(const TDir& dir, const QString& target)
{
    // Example: with ReportDir "/d/Report/" and target "/t", this is "Report" inside "/t/" as
    // SafeName::folderIn spells it.
    return SafeName::folderIn(withSlash(target), folderName(dir.ReportDir, QStringLiteral("Report")));
}

PublishResult PublishToFolder(const TDir& dir, const QStringList& tanks, const QString& target,
                              const CopyProgress& progress)
{
    PublishResult result;
    if (target.trimmed().isEmpty()) {
        // A blank target is answered before any check and nothing is written.
        result.saved = SaveResult{QString(), QStringLiteral("Choose a folder to publish into."), true};
        return result;
    }
    const QString to = withSlash(target);
    // Returns a copy of result with saved set to the failure.
    const auto refuse = [&result, &to](const QString& why) {
        result.saved = SaveResult::failed(to, why);
        return result;
    };
    if (const QString refused = overlapMessage(dir, to); !refused.isEmpty())
        return refuse(refused);
    if (!isDir(dir.ReportDir))
        return refuse(QStringLiteral("There is no report folder to publish: ") + dir.ReportDir);
    if (!QFileInfo(to).isDir() && !QDir().mkpath(to))
        return refuse(QStringLiteral("unable to create directory ") + to);
    if (!QFileInfo(to).isWritable())
        return refuse(QStringLiteral("Cannot write into ") + to);
    const QString report = publishedReportDir(dir, to);
    TFileCopier copier;
    // The total spans all four folders, because one copier and one count of copied files serve the
    // four copies.
    int total = 0;
    for (const QString& source : reportFolders(dir))
        total += TFileCopier::countFiles(source);
    copier.setProgress(progress, total);
    // Merging refreshes existing sub-folders when publishing again over an earlier copy.
    bool copied = copier.mergeTree(dir.ReportDir, report);
    if (!copied)
        result.saved =
            SaveResult::failed(to, QStringLiteral("Could not copy ") + dir.ReportDir + QStringLiteral(" to ") + to);
    // Each folder goes into a sub-folder of the report copy named after itself. The first failure
    // stops the rest.
    for (const QString& source : {dir.InventoryReportDir, dir.TodoReportDir, dir.ConditionsReportDir}) {
        if (!copied)
            break;
        if (isDir(source) && !copier.mergeTree(source, withSlash(report) + folderName(source, QString()))) {
            copied = false;
            result.saved = SaveResult::failed(report, QStringLiteral("Could not copy ") + source +
                                                          QStringLiteral(" to ") + report);
        }
    }
    const QString menu = withSlash(report) + QStringLiteral("menu.html");
    // The menu is written only when every copy succeeded.
    if (copied && !ReportSite::WriteReportMenu(dir, tanks, menu, ReportSite::SiteForm::Folder))
        result.saved = SaveResult::failed(menu);
    // The count and notes are returned even after a failure.
    result.files = copier.filesCopied();
    result.notes = copier.notes();
    return result;
}
} // namespace SiteLayout

} // namespace tidewell

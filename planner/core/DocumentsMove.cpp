/*
 * Checks and carries out the copy of the documents folder. relation compares real paths that end
 * in a slash, refusal turns nested cases into a message, and filesInBoth lists the clashes to ask
 * the user about. copy lists every entry and sums file sizes first, then copies each entry to a
 * hidden staged name through a Staging object while reporting percentages. Only at the end does it
 * rename the staged files into place. Staging's destructor removes whatever was not renamed, plus
 * the folders it made, on every early return.
 */
#include "planner/core/DocumentsMove.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

using namespace foundation;

namespace dayloom {

namespace {
// canonicalFilePath resolves links but is empty for a path that does not exist yet, as a new
// target may not. The cleaned absolute path is used in that case.
QString realLocation(const QString& folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    QString path = canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
    // The trailing slash makes the prefix tests match whole folder names, so "/docs/" does not
    // count as inside "/docs2/".
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

// What one copy made in the target, removed again when it does not finish.
class Staging
{
public:
    // This runs on every return from copy. After a successful finish both lists are empty, so
    // nothing is removed. Folders are removed newest first, and rmdir only removes empty ones.
    ~Staging()
    {
        for (const auto& file : m_files)
            QFile::remove(file.first);
        for (auto folder = m_folders.crbegin(); folder != m_folders.crend(); ++folder)
            QDir().rmdir(*folder);
    }
    bool folder(const QString& path)
    {
        // Walks up from path and collects each ancestor that does not exist yet, outermost first,
        // so only folders this copy made are recorded. A dangling link counts as existing.
        QStringList missing;
        for (QString at = QDir::cleanPath(path); !QFileInfo::exists(at) && !QFileInfo(at).isSymLink();
             at = QFileInfo(at).absolutePath())
            missing.prepend(at);
        m_folders.append(missing);
        return QDir().mkpath(path);
    }
    // A hidden name beside place; one an earlier copy that was killed left there goes first.
    QString stage(const QString& place)
    {
        const QFileInfo info(place);
        // For example, "/t/a.txt" is staged as "/t/.a.txt.moving".
        const QString staged = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".moving");
        QFile::remove(staged);
        // The file is recorded before anything is copied to it, so even a half-written staged file
        // is removed on failure.
        m_files.append({staged, place});
        return staged;
    }
    // Every staged file takes its name; a failure names the first that could not.
    SaveResult finish()
    {
        // On failure the failing file and every file after it remain in m_files, so the destructor
        // removes their staged copies.
        while (!m_files.isEmpty()) {
            const auto [staged, place] = m_files.first();
            if (::rename(QFile::encodeName(staged).constData(), QFile::encodeName(place).constData()) != 0)
                return SaveResult::failed(place, QString::fromLocal8Bit(std::strerror(errno)));
            m_files.removeFirst();
        }
        // Clearing m_folders keeps the destructor from trying to remove folders that now hold
        // files.
        m_folders.clear();
        return SaveResult::saved();
    }

private:
    QList<std::pair<QString, QString>> m_files; // staged, place
    QStringList m_folders;
};

bool stageLink(const QString& link, const QString& staged)
{
    std::error_code ec;
    // Copies the link itself: the link's target text is read and a new link with the same text is
    // made at the staged name, without following it.
    const fs::path points = fs::read_symlink(QFile::encodeName(link).toStdString(), ec);
    if (!ec)
        fs::create_symlink(points, QFile::encodeName(staged).toStdString(), ec);
    return !ec;
}
} // namespace

namespace DocumentsMove {
Relation relation(const QString& current, const QString& target)
{
    const QString from = realLocation(current);
    const QString to = realLocation(target);
    // Two paths are the same when their real paths match, for example when one is a link to the
    // current folder.
    if (from == to)
        return Relation::Same;
    // Current "/d/" with target "/d/sub/" gives TargetInside.
    if (to.startsWith(from))
        return Relation::TargetInside;
    if (from.startsWith(to))
        return Relation::TargetHolds;
    return Relation::Apart;
}

QString refusal(Relation relation, const QString& current, const QString& target)
{
    switch (relation) {
    case Relation::TargetInside:
        return QStringLiteral("The planner's documents cannot move to \"%1\": that folder is inside the current "
                              "documents folder \"%2\", so the copy would copy itself over and over.\n"
                              "Choose a folder outside \"%2\".")
            .arg(target, current);
    case Relation::TargetHolds:
        return QStringLiteral("The planner's documents cannot move to \"%1\": that folder holds the current "
                              "documents folder \"%2\".\nChoose a folder outside \"%2\" that does not contain it.")
            .arg(target, current);
    case Relation::Apart:
    case Relation::Same:
        break;
    }
    return {};
}

QStringList filesInBoth(const QString& current, const QString& target)
{
    QStringList both;
    const QDir from(current);
    const QDir to(target);
    // Only files are walked, hidden ones included. A path in the target counts as a clash even if
    // it is a folder.
    QDirIterator it(current, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = from.relativeFilePath(it.next());
        if (QFileInfo::exists(to.filePath(relative)))
            both.append(relative);
    }
    both.sort();
    return both;
}

SaveResult copy(const QString& current, const QString& target, bool replaceExisting, const platform::Progress& progress)
{
    if (!QFileInfo(current).isDir())
        return SaveResult::failed(target, current + QStringLiteral(" is not a folder"));
    // What there is to copy, and how many bytes, before anything is written.
    const QDir from(current);
    const QDir to(target);
    QFileInfoList entries;
    // Symbolic links add no bytes to the total because they are copied as links.
    qint64 total = 0;
    QDirIterator it(current, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // The whole list is taken before anything is written, so nothing the copy makes is ever
        // listed.
        it.next();
        entries.append(it.fileInfo());
        if (it.fileInfo().isFile() && !it.fileInfo().isSymLink())
            total += it.fileInfo().size();
    }
    Staging staging;
    // The target and any missing parents are recorded so that they are removed again on failure.
    if (!staging.folder(target))
        return SaveResult::failed(target);
    qint64 done = 0;
    int told = -1;
    for (const QFileInfo& entry : entries) {
        const QString place = to.filePath(from.relativeFilePath(entry.absoluteFilePath()));
        // A link to a folder is not descended into; it is copied as a link further down.
        if (entry.isDir() && !entry.isSymLink()) {
            if (!staging.folder(place))
                return SaveResult::failed(place);
            continue;
        }
        if (!entry.isFile() && !entry.isSymLink())
            continue; // sockets, pipes, devices
        const QFileInfo there(place);
        if ((there.exists() || there.isSymLink()) && !replaceExisting)
            continue;
        const QString staged = staging.stage(place);
        const bool copied = entry.isSymLink() ? stageLink(entry.absoluteFilePath(), staged)
                                              : QFile::copy(entry.absoluteFilePath(), staged);
        if (!copied)
            return SaveResult::failed(place, QStringLiteral("it could not be copied from ") + entry.absoluteFilePath());
        done += entry.isSymLink() ? 0 : entry.size();
        // 300 of 1200 bytes gives 25, and a tree with no bytes reports 100.
        const int percent = total > 0 ? int(done * 100 / total) : 100;
        // progress is called only when the whole percentage changes. A false answer cancels the
        // copy, and the Staging destructor then removes what was made.
        if (progress && percent != told) {
            told = percent;
            if (!progress(percent))
                return SaveResult::cancelled();
        }
    }
    // Renames only from here: quick, and not to be stopped half-way.
    return staging.finish();
}
} // namespace DocumentsMove

} // namespace dayloom

#include "planner/core/DatabaseBackup.h"

#include "foundation/ZipWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

using namespace foundation;

namespace dayloom {

namespace {
// Every entry of the folders, the first folder's winning a name both hold. The target and
// anything beside it that the save makes are skipped, should a folder hold them.
QList<ZipWriter::Entry> collect(const QStringList& folders, const QString& target)
{
    QList<ZipWriter::Entry> entries;
    QSet<QString> names;
    const QString targetPath = QFileInfo(target).absoluteFilePath();
    for (const QString& folder : folders) {
        const QFileInfo root(folder);
        if (!root.isDir() || root.isSymLink())
            continue;
        const QDir base(root.absoluteFilePath());
        QDirIterator it(base.absolutePath(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        QList<ZipWriter::Entry> found;
        while (it.hasNext()) {
            const QString path = it.next();
            const QFileInfo info = it.fileInfo();
            if (info.isSymLink() || path.startsWith(targetPath))
                continue;
            if (!info.isDir() && !info.isFile())
                continue; // sockets, pipes, devices
            const bool isFolder = info.isDir();
            const QString name = base.relativeFilePath(path) + (isFolder ? QStringLiteral("/") : QString());
            found.append({path, name, isFolder});
        }
        std::sort(found.begin(), found.end(),
                  [](const ZipWriter::Entry& a, const ZipWriter::Entry& b) { return a.name < b.name; });
        for (const ZipWriter::Entry& e : found)
            if (!names.contains(e.name)) {
                names.insert(e.name);
                entries.append(e);
            }
    }
    return entries;
}

} // namespace

namespace DatabaseBackup {

Result create(const QString& target, const QStringList& folders, const platform::Progress& progress)
{
    if (QFileInfo(target).isDir())
        return Result{SaveResult::failed(target, QStringLiteral("a folder of that name exists"))};
    const QList<ZipWriter::Entry> entries = collect(folders, target);
    // Written beside target and renamed, readable by the owner only: the backup holds every
    // note and setting.
    if (SaveResult written = ZipWriter::write(target, entries, progress); !written)
        return Result{written};
    const auto files =
        std::count_if(entries.begin(), entries.end(), [](const ZipWriter::Entry& e) { return !e.folder; });
    return Result{SaveResult::saved(), int(files)};
}

} // namespace DatabaseBackup

} // namespace dayloom

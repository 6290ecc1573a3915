#include "host/core/FolderStamp.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>

namespace tidewell {

FolderStamp FolderStamp::take(const QString& folder)
{
    FolderStamp stamp;
    if (folder.isEmpty())
        return stamp;
    // Links are not followed: they are not packed into a tank file either.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink())
            continue;
        ++stamp.m_files;
        // A sum of per-file hashes does not depend on the order the folder lists its files in.
        stamp.m_sum += qHashMulti(0x5eed, info.filePath(), info.size(), info.lastModified().toMSecsSinceEpoch());
    }
    return stamp;
}

} // namespace tidewell

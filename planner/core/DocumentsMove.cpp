#include "planner/core/DocumentsMove.h"

#include "platform/Shell.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

using namespace platform;

namespace dayloom {

namespace {
QString realLocation(const QString& folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    QString path = canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}
} // namespace

namespace DocumentsMove {
Relation relation(const QString& current, const QString& target)
{
    const QString from = realLocation(current);
    const QString to = realLocation(target);
    if (from == to)
        return Relation::Same;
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

bool copy(const QString& current, const QString& target, bool replaceExisting)
{
    return Shell::copyFolderContents(current, target, replaceExisting);
}
} // namespace DocumentsMove

} // namespace dayloom

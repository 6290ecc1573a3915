/*
 * Performs file operations on one collect folder: creating a numbered text file, renaming, moving
 * to the trash and copying a dropped file in. Each returns a Result holding success, the path
 * concerned and a message for the user, while excluded items and exhausted names give a default
 * Result. Item paths are built by SafeName::childPath, and an empty path from it is treated as a
 * failure. newTextFile joins names directly to folder, so there folder must already end with a
 * separator.
 */
#include "planner/core/CollectFolder.h"

#include "foundation/SafeName.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace foundation;
using namespace platform;

namespace dayloom {

namespace CollectFolder {

Result newTextFile(const QString& folder)
{
    // Tries "New File1.txt" up to "New File20.txt" and takes the first free name.
    for (int n = 1; n <= 20; ++n) {
        const QString path = folder + QStringLiteral("New File") + QString::number(n) + QStringLiteral(".txt");
        if (QFileInfo::exists(path))
            continue;
        // A single space is written, so the new file is never empty.
        if (!TextFile::writeBytes(path, QByteArrayLiteral(" ")))
            return {false, path, QStringLiteral("not saved: ") + path};
        return {true, path, {}};
    }
    // All 20 names are taken, so a default Result is returned.
    return {};
}

QString renameRefusal(const QString& name)
{
    // Checks run in order, so only the first failing rule is reported.
    if (name.trimmed().isEmpty())
        return QStringLiteral("Enter a name.");
    if (name.contains(u'/') || name.contains(u'\\'))
        return QStringLiteral("A name cannot contain \"/\" or \"\\\": the file stays in this folder.");
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("A name cannot be \".\" or \"..\".");
    if (!SafeName::isSafe(name))
        return QStringLiteral("\"") + name + QStringLiteral("\" cannot be used as a file name.");
    return {};
}

bool isExcluded(const QString& item)
{
    // Matched against the whole item name, except the last rule, which catches any name containing
    // it in any letter case.
    return item.isEmpty() || item == QLatin1String("Control Panel") || item == QLatin1String("Recycle Bin") ||
           item.contains(QLatin1String("nethood"), Qt::CaseInsensitive);
}

Result rename(const QString& folder, const QString& item, const QString& newName)
{
    if (isExcluded(item))
        return {};
    const QString from = SafeName::childPath(folder, item);
    if (from.isEmpty() || !QFileInfo(from).exists())
        return {false, {}, QStringLiteral("Not found: ") + folder + item};
    if (const QString why = renameRefusal(newName); !why.isEmpty())
        return {false, {}, why};
    const QString to = SafeName::childPath(folder, newName);
    // Renaming to the same name succeeds without touching the disk, but only after the name passed
    // every check.
    if (newName == item)
        return {true, to, {}};
    // isSymLink also catches a link whose target is gone, which exists() reports as missing, so
    // such a link is never overwritten.
    if (QFileInfo(to).exists() || QFileInfo(to).isSymLink())
        return {false, {}, QStringLiteral("\"") + newName + QStringLiteral("\" already exists.")};
    if (!QDir().rename(from, to))
        return {false, {}, QStringLiteral("Could not rename ") + item + QStringLiteral(" to ") + newName};
    return {true, to, {}};
}

Result moveToTrash(const QString& folder, const QString& item)
{
    if (isExcluded(item))
        return {};
    const QString path = SafeName::childPath(folder, item);
    // A dangling symbolic link counts as present, so it can still be trashed.
    if (path.isEmpty() || !(QFileInfo(path).exists() || QFileInfo(path).isSymLink()))
        return {false, {}, QStringLiteral("Not found: ") + folder + item};
    if (!QFile::moveToTrash(path))
        return {false, {}, QStringLiteral("Could not move ") + path + QStringLiteral(" to the trash.")};
    return {true, path, {}};
}

Result copyDropped(const QString& source, const QString& folder)
{
    const QFileInfo info(source);
    if (info.isDir())
        return {false, {}, QStringLiteral("Folders are not copied: ") + source};
    if (!info.exists())
        return {false, {}, QStringLiteral("Not copied, the file is gone: ") + source};
    const QString target = SafeName::childPath(folder, info.fileName());
    if (target.isEmpty())
        return {false, {}, QStringLiteral("Not copied: ") + source};
    // A file dropped onto its own place counts as copied, with nothing written.
    if (QFileInfo(target).absoluteFilePath() == info.absoluteFilePath())
        return {true, target, {}};
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return {false, {}, QStringLiteral("Not copied, the file is gone or cannot be read: ") + source};
    // The folder is created if missing, before QSaveFile opens the target inside it.
    QDir().mkpath(folder);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // copy leaves any existing target unchanged.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return {false, {}, QStringLiteral("Could not copy ") + source + QStringLiteral(": ") + out.errorString()};
    // The file is copied in 64 KiB reads.
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    while (true) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        // read returns -1 on error and 0 at end of file.
        if (n < 0) {
            out.cancelWriting();
            return {false, {}, QStringLiteral("Could not read ") + source + QStringLiteral(": ") + in.errorString()};
        }
        if (n == 0)
            break;
        if (out.write(buffer.constData(), n) != n) {
            out.cancelWriting();
            return {false, {}, QStringLiteral("Could not copy ") + source + QStringLiteral(": ") + out.errorString()};
        }
    }
    // Flushed first: commit() would put a copy cut off by a full disk in place.
    if (!out.flush() || !out.commit()) {
        const QString why = out.errorString();
        out.cancelWriting();
        return {false, {}, QStringLiteral("Could not copy ") + source + QStringLiteral(": ") + why};
    }
    return {true, target, {}};
}

} // namespace CollectFolder

} // namespace dayloom

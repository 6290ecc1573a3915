/*
 * Takes files out of the way instead of deleting them, so a deletion can be undone. Each hold gets
 * its own slot folder inside the hold folder, named by time, with a manifest of the kind, label,
 * original paths and extra values. hold writes the manifest before moving anything, and putBack
 * moves items back only after checking every one. discard removes a slot, and leftovers rebuilds
 * slots from the manifests still on disk. Every original must pass isBeside: it must be a direct
 * child of the folder that contains the hold folder.
 */
#include "platform/DeletionHold.h"

#include "platform/ProfileFile.h"
#include "platform/Shell.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>

namespace platform {

namespace {
const QString Manifest = QStringLiteral("slot.ini");
const QString SlotSection = QStringLiteral("slot");
const QString ValuesSection = QStringLiteral("values");

bool present(const QString& path)
{
    const QFileInfo info(path);
    // exists() follows a link, so a link whose target is gone is only caught by isSymLink.
    return info.exists() || info.isSymLink();
}

// A link is moved as the link: rename never follows it.
bool move(const QString& from, const QString& to)
{
    return QDir().rename(from, to);
}
} // namespace

DeletionHold::DeletionHold(const QString& folder) : m_folder(folder)
{
}

bool DeletionHold::isBeside(const QString& path) const
{
    // A slot's record may come from someone else's data (a tank file holds its config
    // folder): what it names must be a direct child of the folder the hold sits in, never
    // a place elsewhere on the disk.
    const QFileInfo info(path);
    const QString name = info.fileName();
    // m_folder ends in a separator, so chopped(1) gives the hold folder itself. Its name is
    // excluded so that the hold cannot be moved into itself.
    const QString holdName = QFileInfo(m_folder.chopped(1)).fileName();
    // cleanPath(path) == path rejects paths with "." or ".." parts or doubled separators, so a
    // path cannot pass the parent comparison by how it is spelled.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && name != holdName &&
           info.isAbsolute() && QDir::cleanPath(path) == path &&
           QDir::cleanPath(info.absolutePath()) == QDir::cleanPath(QFileInfo(m_folder.chopped(1)).absolutePath());
}

QString DeletionHold::slotFolder(const QString& id) const
{
    return m_folder + id + u'/';
}

QString DeletionHold::heldPath(const QString& slotFolder, qsizetype index)
{
    // Item i is stored as item<i>, matching the path<i> entry in the manifest.
    return slotFolder + QStringLiteral("item") + QString::number(index);
}

std::optional<DeletionHold::Slot> DeletionHold::hold(const QString& kind, const QString& label,
                                                     const QStringList& paths, const QMap<QString, QString>& values,
                                                     QString* error)
{
    // Stores the reason in error when one was given, and yields an empty optional for the caller
    // to return.
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // Names sort by the time they were made, so leftovers come back oldest first.
    Slot slot{QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-hhmmsszzz-")) +
                  QString::number(QRandomGenerator::global()->bounded(100000, 999999)),
              kind,
              label,
              {},
              values};
    // The random part is always six digits, so names stay the same length for sorting, and two
    // holds made in the same millisecond still get different folders.
    const QString folder = slotFolder(slot.id);
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("Could not make the folder ") + folder);
    for (const QString& path : paths) {
        // Paths are made absolute and cleaned before the check, so a relative path is judged by
        // where it points.
        slot.originals.append(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
        if (!isBeside(slot.originals.last())) {
            // rmdir removes only empty folders, so a refused path takes away the new slot folder,
            // and the hold folder too when nothing else is in it.
            QDir().rmdir(folder);
            QDir().rmdir(m_folder);
            return fail(path + QStringLiteral(" is not in the folder of ") + m_folder);
        }
    }

    // What to put back is on the disk before the first thing moves.
    ProfileFile manifest(folder + Manifest);
    manifest.beginUpdate();
    manifest.writeString(SlotSection, QStringLiteral("kind"), kind);
    manifest.writeString(SlotSection, QStringLiteral("label"), label);
    manifest.writeInteger(SlotSection, QStringLiteral("count"), int(slot.originals.size()));
    for (qsizetype i = 0; i < slot.originals.size(); ++i)
        manifest.writeString(SlotSection, QStringLiteral("path") + QString::number(i), slot.originals.at(i));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        manifest.writeString(ValuesSection, it.key(), it.value());
    if (!manifest.endUpdate()) {
        // Nothing has moved yet, so the whole slot can go.
        Shell::deleteTree(folder.chopped(1));
        QDir().rmdir(m_folder);
        return fail(QStringLiteral("Could not write ") + folder + Manifest);
    }

    for (qsizetype i = 0; i < slot.originals.size(); ++i) {
        const QString& original = slot.originals.at(i);
        // A missing original is left as is and gets no item in the slot; putBack later skips it.
        if (!present(original) || move(original, heldPath(folder, i)))
            continue;
        const QString why = QStringLiteral("Could not move %1 to %2").arg(original, folder);
        // Items already moved are put back, and the slot is removed only when that worked, so held
        // files are not deleted with it.
        if (putBack(slot))
            discard(slot);
        return fail(why);
    }
    return slot;
}

bool DeletionHold::putBack(const Slot& slot, QString* error) const
{
    const QString folder = slotFolder(slot.id);
    QList<qsizetype> held;
    for (qsizetype i = 0; i < slot.originals.size(); ++i) {
        if (!present(heldPath(folder, i)))
            continue; // never held, or back already
        // The slot may have been read back from disk by leftovers, so every path is checked again
        // before anything moves.
        if (!isBeside(slot.originals.at(i))) {
            if (error)
                *error = slot.originals.at(i) + QStringLiteral(" is not in the folder of ") + m_folder +
                         QStringLiteral(", so nothing is put there. It is kept in ") + folder;
            return false;
        }
        if (present(slot.originals.at(i))) {
            if (error)
                *error = slot.originals.at(i) +
                         QStringLiteral(" exists again, so what was deleted there cannot "
                                        "come back. It is kept in ") +
                         folder;
            return false;
        }
        // Every check runs before any move, so a refusal leaves all items held and a later try can
        // still put every one back.
        held.append(i);
    }
    // A failed move stops here. Items moved before it stay in place and are skipped next time,
    // since they are no longer held.
    for (qsizetype i : held) {
        const QString& original = slot.originals.at(i);
        if (!move(heldPath(folder, i), original)) {
            if (error)
                *error = QStringLiteral("Could not move %1 back to %2").arg(heldPath(folder, i), original);
            return false;
        }
    }
    return true;
}

bool DeletionHold::discard(const Slot& slot) const
{
    // An empty id would name the hold folder itself, so it is treated as already gone.
    const bool gone = slot.id.isEmpty() || Shell::deleteTree(slotFolder(slot.id).chopped(1));
    QDir().rmdir(m_folder); // only when nothing else waits in it
    return gone;
}

QList<DeletionHold::Slot> DeletionHold::leftovers() const
{
    QList<Slot> found;
    // Hidden folders are listed too, and sorting by name returns the oldest slot first.
    const QStringList ids = QDir(m_folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString& id : ids) {
        const QString folder = slotFolder(id);
        if (!QFileInfo::exists(folder + Manifest)) {
            // Nothing is moved before the slot is written: a slot without one holds nothing.
            discard(Slot{id, {}, {}, {}, {}});
            continue;
        }
        const ProfileFile manifest(folder + Manifest);
        Slot slot{id,
                  manifest.readString(SlotSection, QStringLiteral("kind")),
                  manifest.readString(SlotSection, QStringLiteral("label")),
                  {},
                  {}};
        // A damaged count must not run for ever; no deletion holds this many paths.
        const int count = std::clamp(manifest.readInteger(SlotSection, QStringLiteral("count"), 0), 0, 1000);
        for (int i = 0; i < count; ++i)
            slot.originals.append(manifest.readString(SlotSection, QStringLiteral("path") + QString::number(i)));
        for (const QString& key : manifest.keys(ValuesSection))
            slot.values.insert(key, manifest.readString(ValuesSection, key));
        found.append(slot);
    }
    return found;
}

} // namespace platform

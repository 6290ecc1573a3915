/*
 * Maps a project-list entry to its folders under the documents folder, creates them on demand, and
 * deletes or holds them. Every path comes from projectFolder(), so when SafeName::childPath
 * refuses a name, each derived folder is empty too and ensure() fails. Deleting and holding share
 * deletableFolder(), which refuses anything not directly inside the documents folder. holdProject
 * moves the folder into the ".deleted/" hold together with the entry's row. restoreProject and
 * restoreLeftovers move it back, and withEntry reinserts the entry.
 */
#include "planner/core/ProjectFolders.h"

#include "foundation/SafeName.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace foundation;
using namespace platform;

namespace dayloom {

namespace ProjectFolders {
namespace {
bool ensure(const QString& folder)
{
    return !folder.isEmpty() && (QFileInfo(folder).isDir() || QDir().mkpath(folder));
}
} // namespace

bool isUsableName(const QString& entry)
{
    return SafeName::isSafe(entry.trimmed());
}

QString projectFolder(const QString& documentsDir, const QString& entry)
{
    const QString path = SafeName::childPath(documentsDir, entry.trimmed());
    return path.isEmpty() ? QString() : path + u'/';
}

QString dataFolder(const QString& documentsDir, const QString& entry)
{
    const QString p = projectFolder(documentsDir, entry);
    return p.isEmpty() ? p : p + QStringLiteral("data/");
}

QString calendarFolder(const QString& documentsDir, const QString& entry)
{
    const QString p = projectFolder(documentsDir, entry);
    return p.isEmpty() ? p : p + QStringLiteral("calendar/");
}

QString collectFolder(const QString& documentsDir, const QString& entry)
{
    const QString p = projectFolder(documentsDir, entry);
    return p.isEmpty() ? p : p + QStringLiteral("collect/");
}

bool ensureProject(const QString& documentsDir, const QString& entry)
{
    return ensure(projectFolder(documentsDir, entry)) && ensure(dataFolder(documentsDir, entry));
}

bool ensureCalendar(const QString& documentsDir, const QString& entry)
{
    return ensure(projectFolder(documentsDir, entry)) && ensure(calendarFolder(documentsDir, entry));
}
namespace {
// The entry's folder when it may go (empty when there is none); refusal says why it may not.
QString deletableFolder(const QString& documentsDir, const QString& entry, Removal& refusal)
{
    const QString name = entry.trimmed();
    if (!isUsableName(name)) {
        refusal = {Removal::Refused,
                   QStringLiteral("\"") + name + QStringLiteral("\" is not a project folder and cannot be deleted.")};
        return {};
    }
    // The trailing slash is dropped so QFileInfo names the folder itself; with the slash,
    // fileName() below would be empty and never match.
    const QString folder = projectFolder(documentsDir, name).chopped(1);
    const QFileInfo info(folder);
    // A dangling link still counts as something to handle; when nothing is there at all, an empty
    // path with no refusal means nothing to delete.
    if (!info.exists() && !info.isSymLink())
        return {};
    const QString home = QFileInfo(documentsDir).canonicalFilePath();
    // Only the parent is canonicalised, so a link named like the entry is judged by where it
    // stands; an empty home also refuses.
    if (home.isEmpty() || QFileInfo(info.absolutePath()).canonicalFilePath() != home || info.fileName() != name) {
        refusal = {Removal::Refused,
                   folder + QStringLiteral(" is not inside ") + documentsDir + QStringLiteral(" and is not deleted.")};
        return {};
    }
    return folder;
}

const QString RowKey = QStringLiteral("row");
} // namespace

Removal removeProject(const QString& documentsDir, const QString& entry)
{
    Removal removal;
    const QString folder = deletableFolder(documentsDir, entry, removal);
    // An empty folder without a refusal means nothing exists, which is reported as Removed.
    if (removal.outcome == Removal::Refused || folder.isEmpty())
        return removal;
    if (!Shell::deleteTree(folder))
        return {Removal::Failed, QStringLiteral("Could not delete all of ") + folder};
    return {};
}

DeletionHold hold(const QString& documentsDir)
{
    return DeletionHold(documentsDir + QStringLiteral(".deleted/"));
}

Held holdProject(const QString& documentsDir, const QString& entry, int row)
{
    Held held;
    const QString folder = deletableFolder(documentsDir, entry, held.removal);
    if (held.removal.outcome == Removal::Refused)
        return held;
    QString why;
    // With no folder on disk, the slot holds no paths but still records the name and row, so the
    // entry alone can come back.
    held.slot =
        hold(documentsDir)
            .hold(QString::fromLatin1(HeldKind), entry.trimmed(),
                  folder.isEmpty() ? QStringList() : QStringList{folder}, {{RowKey, QString::number(row)}}, &why);
    if (!held.slot)
        held.removal = {Removal::Failed, why};
    return held;
}

bool restoreProject(const QString& documentsDir, const DeletionHold::Slot& slot, QString* error)
{
    const DeletionHold projects = hold(documentsDir);
    if (!projects.putBack(slot, error))
        return false;
    (void)projects.discard(slot);
    return true;
}

int heldRow(const DeletionHold::Slot& slot)
{
    // A missing or non-numeric row reads as 0, the top of the list.
    return slot.values.value(RowKey).toInt();
}

QStringList withEntry(const QStringList& entries, const QString& entry, int row)
{
    for (const QString& e : entries)
        if (e.trimmed() == entry.trimmed())
            return entries;
    QStringList result = entries;
    // The row is clamped, so a row past the end appends: row 9 into 3 entries inserts at index 3.
    result.insert(std::clamp<qsizetype>(row, 0, result.size()), entry);
    return result;
}

Leftovers restoreLeftovers(const QString& documentsDir, const QStringList& entries)
{
    Leftovers found{entries, {}, {}};
    for (const DeletionHold::Slot& slot : hold(documentsDir).leftovers()) {
        // Slots of other kinds share the hold and are left where they are.
        if (slot.kind != QLatin1String(HeldKind))
            continue;
        QString why;
        if (!isUsableName(slot.label)) {
            found.problems.append(hold(documentsDir).folder() + slot.id + QStringLiteral(" names no project folder."));
            continue;
        }
        if (!restoreProject(documentsDir, slot, &why)) {
            found.problems.append(why);
            continue;
        }
        // Entries are threaded through found.entries, so each restored entry is inserted into the
        // list the earlier ones already changed.
        found.entries = withEntry(found.entries, slot.label, heldRow(slot));
        found.restored.append(slot.label);
    }
    return found;
}
} // namespace ProjectFolders

} // namespace dayloom

/*
 * Keeps one tank's category lists in memory as slots, each pairing a parsed category with its file
 * path, the bytes last seen on disk and whether that file exists. load builds the slots from the
 * folder's ".txt" files plus the shipped names or "Remind Me". Every task change runs find, then
 * writable (which refuses, or rereads a file that changed meanwhile), then edits the slot's
 * TaskList, then save. materialize writes empty files for slots not yet on disk before any write.
 * Category changes write, rename or remove a file and then call load again; syncCompleted turns
 * the reminder's new history lines into done "Remind Me" tasks.
 */
#include "todo/core/TankTasks.h"

#include "foundation/SafeName.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <numeric>

using namespace foundation;
using namespace platform;

namespace todo {

namespace {
const QString Suffix = QStringLiteral(".txt");
const QString CompletedName = QStringLiteral("Completed");
// Holds the history's line count at the last syncCompleted; it does not end in ".txt", so load
// never takes it for a category.
const QString SeenName = QStringLiteral("Completed.seen");
// A name becomes "<name>.txt" inside the tank's folder: room for both within a file name.
constexpr int MaxNameBytes = 200;

// Every category lookup, duplicate check and history name check goes through this, so names that
// differ only in case count as one.
bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The bytes of a file that is small enough and text; nullopt-like empty with a problem otherwise.
QByteArray readCapped(const QString& path, QString& problem)
{
    // Cleared first so that an empty result with an empty problem means a missing or empty file,
    // which callers treat as an empty list.
    problem.clear();
    const QFileInfo info(path);
    // A missing file is no problem: a shipped category that has not been written yet reads as an
    // empty list.
    if (!info.exists())
        return {};
    if (!info.isFile()) {
        problem = QStringLiteral("This is not a file: %1").arg(path);
        return {};
    }
    if (info.size() > TaskList::MaxFileBytes) {
        problem = QStringLiteral("This list is larger than %1 KB and is left as it is: %2")
                      .arg(TaskList::MaxFileBytes / 1024)
                      .arg(path);
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("Could not read %1: %2").arg(path, file.errorString());
        return {};
    }
    // One byte more than the cap is asked for, so a file that grew after the size check above is
    // still caught.
    const QByteArray bytes = file.read(TaskList::MaxFileBytes + 1);
    // A NUL byte is taken as a sign of a file that is not text.
    if (bytes.size() > TaskList::MaxFileBytes || bytes.contains('\0')) {
        problem = QStringLiteral("This list is not text and is left as it is: %1").arg(path);
        return {};
    }
    return bytes;
}

TankTasks::Outcome refused(const QString& message)
{
    return {TankTasks::Outcome::Refused, message};
}

// Whether a history line's items (after " > ", joined by ", ") hold the text as one item.
bool holdsItem(const QString& items, const QString& text)
{
    // Without this an empty text would match an empty item list and mark a task done for a history
    // line that names nothing.
    if (text.isEmpty())
        return false;
    const QString sep = QStringLiteral(", ");
    // Only whole items match: for items "Water, Feed fish" the text "Feed fish" matches through
    // endsWith(", Feed fish"), while "Feed" matches none of the four tests.
    return items == text || items.startsWith(text + sep) || items.endsWith(sep + text) ||
           items.contains(sep + text + sep);
}
} // namespace

// A refused tank name leaves m_folder empty, and every other method checks that before touching
// files.
TankTasks::TankTasks(const QString& dataDir, const QString& tank, const QStringList& shipped)
    : m_tank(tank), m_shipped(shipped)
{
    if (tankProblem(tank).isEmpty())
        m_folder = SafeName::folderIn(dataDir, tank);
    // Prepending puts "Remind Me" at shipped rank 0, so load always lists it and lists it first.
    if (!m_shipped.contains(RemindMe))
        m_shipped.prepend(RemindMe);
}

QString TankTasks::tankProblem(const QString& tank)
{
    // Blank names are refused as well as names SafeName rejects; the byte limit leaves room for
    // "<name>.txt" under the folder.
    if (!SafeName::isSafe(tank) || tank.trimmed().isEmpty())
        return QStringLiteral("This name cannot be used for a tank's to-do lists: %1").arg(tank);
    if (tank.toUtf8().size() > MaxNameBytes)
        return QStringLiteral("This tank name is too long for a folder of to-do lists.");
    return {};
}

void TankTasks::read(Slot& slot)
{
    // The tasks are reset before reading, so a file with a problem shows as an empty, read-only
    // category; disk keeps what readCapped returned, which is empty then.
    slot.exists = QFileInfo::exists(slot.path);
    slot.cat.Tasks = TaskList();
    slot.disk = readCapped(slot.path, slot.cat.Problem);
    if (slot.cat.Problem.isEmpty())
        slot.cat.Tasks = TaskList::parse(slot.disk);
}

void TankTasks::load()
{
    // The slots are rebuilt from scratch, so any Slot pointer taken before a load is no longer
    // valid afterwards.
    m_slots.clear();
    if (m_folder.isEmpty())
        return;
    QStringList names;
    QStringList files;
    if (QFileInfo(m_folder).isDir()) {
        // Hidden files are listed too, so a hidden ".txt" list still shows as a category.
        for (const QString& f : QDir(m_folder).entryList(QDir::Files | QDir::Hidden)) {
            if (!f.endsWith(Suffix, Qt::CaseInsensitive))
                continue;
            const QString name = f.chopped(Suffix.size());
            // "Completed.txt" is the reminder's history, not a category; a file named just ".txt"
            // gives an empty name and is skipped.
            if (sameName(name, CompletedName) || name.isEmpty())
                continue;
            names.append(name);
            files.append(f);
        }
    }
    // A folder that holds no list but "Remind Me" (one the reminder's history made, or a list
    // written by hand) was never set up: it shows the shipped categories too.
    const bool setUp = std::any_of(names.begin(), names.end(), [](const QString& n) { return !sameName(n, RemindMe); });
    // Names added here have no file yet: read marks them as not existing, and materialize writes
    // them with the first change.
    const QStringList wanted = setUp ? QStringList{RemindMe} : m_shipped;
    for (const QString& n : wanted)
        if (std::none_of(names.begin(), names.end(), [&](const QString& have) { return sameName(have, n); })) {
            names.append(n);
            files.append(n + Suffix);
        }
    // Shipped categories in their order, then the user's own, alphabetically.
    auto rank = [this](const QString& n) {
        for (int i = 0; i < m_shipped.size(); ++i)
            if (sameName(m_shipped[i], n))
                return i;
        return int(m_shipped.size());
    };
    QList<int> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int ra = rank(names[a]), rb = rank(names[b]);
        if (ra != rb)
            return ra < rb;
        return names[a].compare(names[b], Qt::CaseInsensitive) < 0;
    });
    for (int i : order) {
        Slot slot;
        slot.cat.Name = names[i];
        slot.path = m_folder + files[i];
        read(slot);
        m_slots.append(slot);
    }
}

QStringList TankTasks::categories() const
{
    QStringList names;
    for (const Slot& s : m_slots)
        names.append(s.cat.Name);
    return names;
}

// Matching ignores case. The pointer points into m_slots and stays valid only until the next load.
TankTasks::Slot* TankTasks::find(const QString& name)
{
    for (Slot& s : m_slots)
        if (sameName(s.cat.Name, name))
            return &s;
    return nullptr;
}

const TankTasks::Slot* TankTasks::find(const QString& name) const
{
    // Reuses the non-const search; nothing is changed through the cast.
    return const_cast<TankTasks*>(this)->find(name);
}

const TankTasks::Category* TankTasks::category(const QString& name) const
{
    const Slot* s = find(name);
    return s ? &s->cat : nullptr;
}

// Compares existence, problem and bytes on disk with what the slot last saw. On any difference the
// slot is read again, which drops its unsaved in-memory tasks, and false is returned.
bool TankTasks::fresh(Slot& slot)
{
    QString problem;
    const bool exists = QFileInfo::exists(slot.path);
    const QByteArray now = readCapped(slot.path, problem);
    if (exists == slot.exists && problem == slot.cat.Problem && now == slot.disk)
        return true;
    read(slot);
    return false;
}

TankTasks::Outcome TankTasks::writable(Slot* slot)
{
    // The checks run in this order, so a refused tank or a missing category is reported before any
    // file is read.
    if (m_folder.isEmpty())
        return refused(tankProblem(m_tank));
    if (!slot)
        return refused(QStringLiteral("There is no such category."));
    if (slot->cat.readOnly())
        return refused(slot->cat.Problem);
    if (!fresh(*slot))
        return {Outcome::Reloaded,
                QStringLiteral("\"%1\" was changed by another program and has been read again. Nothing was changed.")
                    .arg(slot->cat.Name)};
    // A default Outcome is Done, which lets the caller go ahead with its change.
    return {};
}

bool TankTasks::materialize(QString& failed)
{
    // As long as every shown category has a file, nothing is created.
    if (std::all_of(m_slots.begin(), m_slots.end(), [](const Slot& s) { return s.exists; }))
        return true;
    if (!QDir().mkpath(m_folder)) {
        failed = m_folder;
        return false;
    }
    // Empty files are written for every shown category that is missing. Because of this, a folder
    // set up by its first change keeps the shipped categories that load only adds while no user
    // list exists. A failure stops at the first file that cannot be written; files already made
    // stay, and their slots are marked existing.
    for (Slot& s : m_slots) {
        if (s.exists)
            continue;
        if (!TextFile::writeBytes(s.path, QByteArray())) {
            failed = s.path;
            return false;
        }
        s.exists = true;
        s.disk.clear();
    }
    return true;
}

// Every shown category gets its file before this one is written, then the list is written only if
// it differs from the file.
TankTasks::Outcome TankTasks::save(Slot& slot)
{
    QString failed;
    if (!materialize(failed))
        return {Outcome::Failed, QStringLiteral("Could not save: ") + failed};
    const QByteArray bytes = slot.cat.Tasks.toBytes();
    // A list that reads the same as its file is not written: the file keeps its own line ends.
    if (slot.exists && (bytes == slot.disk || TaskList::parse(slot.disk).toBytes() == bytes))
        return {};
    if (const foundation::SaveResult saved = TextFile::writeBytes(slot.path, bytes); !saved)
        return {Outcome::Failed, saved.message()};
    slot.exists = true;
    // The written bytes become the new reference for fresh, so this program's own write is not
    // taken for another writer's change.
    slot.disk = bytes;
    return {};
}

TankTasks::Outcome TankTasks::addTask(const QString& category, const Task& task)
{
    Slot* slot = find(category);
    Outcome check = writable(slot);
    if (!check.ok())
        return check;
    // The text is cleaned before it is normalized, so a typed text ending in " @YYYY-MM-DD" with a
    // valid date becomes a due date when the task has none.
    const Task clean = TaskList::normalized({TaskList::cleanText(task.Text), task.Due, task.Done});
    // Checked after cleaning, so a text of blanks and line breaks only is refused.
    if (clean.Text.trimmed().isEmpty())
        return refused(QStringLiteral("A task needs a text."));
    slot->cat.Tasks.append(clean);
    return save(*slot);
}

TankTasks::Outcome TankTasks::changeTask(const QString& category, int index, const Task& task)
{
    Slot* slot = find(category);
    Outcome check = writable(slot);
    if (!check.ok())
        return check;
    // The index counts tasks only, not the other lines the file keeps.
    if (index < 0 || index >= slot->cat.Tasks.count())
        return refused(QStringLiteral("There is no such task."));
    const Task clean = TaskList::normalized({TaskList::cleanText(task.Text), task.Due, task.Done});
    if (clean.Text.trimmed().isEmpty())
        return refused(QStringLiteral("A task needs a text."));
    slot->cat.Tasks.replace(index, clean);
    return save(*slot);
}

TankTasks::Outcome TankTasks::removeTask(const QString& category, int index)
{
    Slot* slot = find(category);
    Outcome check = writable(slot);
    if (!check.ok())
        return check;
    if (index < 0 || index >= slot->cat.Tasks.count())
        return refused(QStringLiteral("There is no such task."));
    slot->cat.Tasks.remove(index);
    return save(*slot);
}

TankTasks::Outcome TankTasks::moveTask(const QString& from, int index, const QString& to)
{
    Slot* source = find(from);
    Slot* target = find(to);
    // Both lists must pass writable before anything changes; a missing target is refused like a
    // missing source.
    Outcome check = writable(source);
    if (check.ok())
        check = writable(target);
    if (!check.ok())
        return check;
    // Moving within one list is done at once and changes nothing.
    if (source == target)
        return {};
    if (index < 0 || index >= source->cat.Tasks.count())
        return refused(QStringLiteral("There is no such task."));
    // The target is written first: a failure in between leaves the task in both lists,
    // never in neither.
    target->cat.Tasks.append(source->cat.Tasks.at(index));
    const Outcome added = save(*target);
    if (!added.ok()) {
        // The task is taken back out of the target's in-memory list, so after a failed write the
        // target shows only what it had before.
        target->cat.Tasks.remove(target->cat.Tasks.count() - 1);
        return added;
    }
    source->cat.Tasks.remove(index);
    // If this write fails, the task is in the target's file and is missing only from the source's
    // in-memory list.
    return save(*source);
}

TankTasks::Outcome TankTasks::reorder(const QString& category, const QList<int>& order)
{
    Slot* slot = find(category);
    Outcome check = writable(slot);
    if (!check.ok())
        return check;
    // order must list every current task index exactly once; TaskList refuses anything else and
    // leaves the list unchanged.
    if (!slot->cat.Tasks.reorder(order))
        return refused(QStringLiteral("The tasks could not be put in that order."));
    return save(*slot);
}

QString TankTasks::checkCategoryName(const QString& typed, QString& cleaned, const QString& except) const
{
    // Path and list characters and control characters become blanks before trimming, so
    // "Fish/Food" is cleaned to "Fish Food".
    cleaned = typed;
    for (QChar& c : cleaned)
        if (QStringLiteral("\\/:?*\"<>|;,").contains(c) || c.unicode() < 32)
            c = u' ';
    cleaned = cleaned.trimmed();
    if (cleaned.isEmpty())
        return QStringLiteral("A category needs a name.");
    if (!SafeName::isSafe(cleaned) || cleaned.startsWith(u'.'))
        return QStringLiteral("This name cannot be used for a category. Use letters, digits and blanks.");
    // Both limits apply: at most MaxNameLength characters and at most MaxNameBytes bytes as UTF-8.
    if (cleaned.size() > MaxNameLength || cleaned.toUtf8().size() > MaxNameBytes)
        return QStringLiteral("A category name can have at most %1 characters.").arg(MaxNameLength);
    if (sameName(cleaned, CompletedName))
        return QStringLiteral("\"Completed\" is the reminder's history and cannot be a category.");
    // except is the name being renamed, so a category may keep its name or change only its case
    // without counting as a duplicate of itself.
    if (find(cleaned) && !sameName(cleaned, except))
        return QStringLiteral("A category with this name already exists.");
    return {};
}

TankTasks::Outcome TankTasks::addCategory(const QString& typed)
{
    if (m_folder.isEmpty())
        return refused(tankProblem(m_tank));
    QString name;
    const QString problem = checkCategoryName(typed, name);
    if (!problem.isEmpty())
        return refused(problem);
    QString failed;
    // Shipped categories are written first: after the new file exists, load treats the folder as
    // set up and would drop any shipped category without a file.
    if (!materialize(failed))
        return {Outcome::Failed, QStringLiteral("Could not save: ") + failed};
    const QString path = m_folder + name + Suffix;
    // The disk is checked too, for a file that is not shown as a category, such as one whose name
    // ignores case differently.
    if (QFileInfo::exists(path))
        return refused(QStringLiteral("A category with this name already exists."));
    if (const foundation::SaveResult saved = TextFile::writeBytes(path, QByteArray()); !saved)
        return {Outcome::Failed, saved.message()};
    // Reloading places the new category in its sorted place and gives it a fresh slot.
    load();
    return {};
}

TankTasks::Outcome TankTasks::renameCategory(const QString& name, const QString& typed)
{
    // "Remind Me" is refused before anything is read, since the reminder needs that file name.
    if (sameName(name, RemindMe))
        return refused(QStringLiteral("\"Remind Me\" is read by the reminder and keeps its name."));
    Slot* slot = find(name);
    Outcome check = writable(slot);
    if (!check.ok())
        return check;
    QString newName;
    const QString problem = checkCategoryName(typed, newName, name);
    if (!problem.isEmpty())
        return refused(problem);
    // Only an identical name is skipped; a change of case goes on to the rename.
    if (newName == slot->cat.Name)
        return {};
    QString failed;
    // As in addCategory, the shipped categories get their files so the reload after the rename
    // keeps them.
    if (!materialize(failed))
        return {Outcome::Failed, QStringLiteral("Could not save: ") + failed};
    const QString target = m_folder + newName + Suffix;
    // Only a change of case may meet its own file under the new name.
    if (QFileInfo::exists(target) && !sameName(newName, slot->cat.Name))
        return refused(QStringLiteral("A category with this name already exists."));
    const QString from = slot->path;
    if (!QFile::rename(from, target))
        return {Outcome::Failed, QStringLiteral("Could not rename %1 to %2").arg(from, target)};
    load();
    return {};
}

TankTasks::Outcome TankTasks::removeCategory(const QString& name)
{
    if (sameName(name, RemindMe))
        return refused(QStringLiteral("\"Remind Me\" is read by the reminder and cannot be removed."));
    Slot* slot = find(name);
    if (m_folder.isEmpty())
        return refused(tankProblem(m_tank));
    if (!slot)
        return refused(QStringLiteral("There is no such category."));
    // A list another program changed since it was read is read again rather than deleted unseen.
    if (!fresh(*slot))
        return {Outcome::Reloaded,
                QStringLiteral("\"%1\" was changed by another program and has been read again. Nothing was changed.")
                    .arg(slot->cat.Name)};
    QString failed;
    // Other shown categories are written first, so the reload after the removal keeps them.
    if (!materialize(failed))
        return {Outcome::Failed, QStringLiteral("Could not save: ") + failed};
    if (QFileInfo::exists(slot->path) && !QFile::remove(slot->path))
        return {Outcome::Failed, QStringLiteral("Could not remove ") + slot->path};
    load();
    return {};
}

QString TankTasks::completedPath() const
{
    // The history file is looked up without regard to case; with no folder the path is empty.
    return m_folder.isEmpty() ? QString() : SafeName::findCaseInsensitive(m_folder, CompletedName + Suffix);
}

// Lines come from the top of the history, where the host puts the newest entry. A missing,
// too-large or non-text history gives no entries, since its problem is ignored here.
QStringList TankTasks::completedEntries(int count) const
{
    QStringList entries;
    if (m_folder.isEmpty())
        return entries;
    QString problem;
    const QByteArray bytes = readCapped(completedPath(), problem);
    for (const QString& line : TextFile::splitLines(TextFile::decode(bytes))) {
        if (entries.size() >= count)
            break;
        if (line.startsWith(QLatin1String("T=")) && !line.mid(2).trimmed().isEmpty())
            entries.append(line.mid(2));
    }
    return entries;
}

TankTasks::Outcome TankTasks::syncCompleted()
{
    // A tank whose folder does not exist has nothing to sync, and no "Completed.seen" is written
    // for it.
    if (m_folder.isEmpty() || !QFileInfo(m_folder).isDir())
        return {};
    QString problem;
    const QByteArray bytes = readCapped(completedPath(), problem);
    if (!problem.isEmpty())
        return refused(problem);
    const QStringList lines = TextFile::splitLines(TextFile::decode(bytes));
    // The host puts each new entry on top: what came since the last look is the lines above
    // those counted then. A history that shrank was edited by hand; nothing in it is new.
    const QString seenPath = m_folder + SeenName;
    QString seenProblem;
    bool known = false;
    // A missing or unreadable seen file leaves known false, and then every history line counts as
    // new.
    const int seen = QString::fromLatin1(readCapped(seenPath, seenProblem)).trimmed().toInt(&known);
    const qsizetype newLines = known ? std::max<qsizetype>(0, lines.size() - seen) : lines.size();

    QStringList items;
    for (qsizetype i = 0; i < newLines; ++i) {
        const QString& line = lines[i];
        // Only "T=" lines with a " > " give items; what follows the separator is the comma-joined
        // item list that holdsItem searches.
        const qsizetype at = line.indexOf(QLatin1String(" > "));
        if (line.startsWith(QLatin1String("T=")) && at >= 0)
            items.append(line.mid(at + 3).trimmed());
    }
    Outcome outcome;
    Slot* remind = find(RemindMe);
    if (!items.isEmpty() && remind && !remind->cat.readOnly()) {
        // "Remind Me" is read again if another program changed it, so that program's tasks are not
        // written over; the result is not needed, since the loop works on the slot either way.
        fresh(*remind);
        bool changed = false;
        for (int i = 0; i < remind->cat.Tasks.count(); ++i) {
            Task task = remind->cat.Tasks.at(i);
            if (task.Done)
                continue;
            // The reminder drops double quotes from what it stores.
            const QString text = TaskList::reminderText(task).remove(u'"');
            if (std::any_of(items.begin(), items.end(), [&](const QString& it) { return holdsItem(it, text); })) {
                task.Done = true;
                remind->cat.Tasks.replace(i, task);
                changed = true;
            }
        }
        if (changed)
            outcome = save(*remind);
    }
    const QByteArray count = QByteArray::number(lines.size());
    // The count is written only when marking succeeded, so after a failed save the same lines are
    // checked again next time; an unchanged count is not written.
    if (outcome.ok() && (!known || seen != lines.size()) && !TextFile::writeBytes(seenPath, count))
        outcome = {Outcome::Failed, QStringLiteral("Could not save: ") + seenPath};
    return outcome;
}

} // namespace todo

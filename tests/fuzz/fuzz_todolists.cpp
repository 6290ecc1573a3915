#include "tests/fuzz/FuzzTargets.h"

#include "todo/core/TankTasks.h"
#include "todo/core/TaskList.h"
#include "todo/core/TodoReport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace todo;

namespace Fuzz {
namespace {
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// A category file of the to-do plug-in read, changed and written, the same bytes taken as
// the reminder's history and as a category name, and the report page written from it.
int todoLists(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString root = freshFolder(QStringLiteral("todolists"));
    const QString dataDir = root + QStringLiteral("todo_data/");
    const QString folder = dataDir + QStringLiteral("Reef/");
    QDir().mkpath(folder);
    writeBytes(folder + QStringLiteral("Daily.txt"), data, size);
    writeBytes(folder + QStringLiteral("Completed.txt"), data, size);

    // Reading is stable: what is written reads back as the same list.
    const TaskList list = TaskList::parse(bytes);
    const QByteArray once = list.toBytes();
    FUZZ_CHECK(TaskList::parse(once).toBytes() == once);
    FUZZ_CHECK(list.count() + list.keptLines().size() <= bytes.count('\n') + bytes.count('\r') + 1);
    for (int i = 0; i < list.count(); ++i)
        FUZZ_CHECK(!list.at(i).Text.trimmed().isEmpty());

    TankTasks tasks(dataDir, QStringLiteral("Reef"), {QStringLiteral("Remind Me"), QStringLiteral("Daily")});
    tasks.load();
    const TankTasks::Category* daily = tasks.category(QStringLiteral("Daily"));
    FUZZ_CHECK(daily);
    FUZZ_CHECK(daily->readOnly() || daily->Tasks.toBytes() == once);
    const TankTasks::Outcome added = tasks.addTask(QStringLiteral("Daily"), {QStringLiteral("new"), {}, false});
    const QByteArray after = readAll(folder + QStringLiteral("Daily.txt"));
    if (daily->readOnly()) {
        // A file that is no list is never written over.
        FUZZ_CHECK(!added.ok() && after == bytes);
    } else {
        FUZZ_CHECK(added.ok());
        const TaskList reread = TaskList::parse(after);
        FUZZ_CHECK(reread.keptLines() == list.keptLines());
        FUZZ_CHECK(reread.count() == list.count() + 1);
        FUZZ_CHECK(reread.at(reread.count() - 1).Text == QLatin1String("new"));
    }
    tasks.syncCompleted();
    FUZZ_CHECK(tasks.completedEntries(20).size() <= 20);
    QDir().mkpath(root + QStringLiteral("todo_report"));
    FUZZ_CHECK(TodoReport::write(tasks, root + QStringLiteral("todo_report/"), QDate(2026, 12, 13), QString()));

    // Whatever a category is called, its file stays inside the tank's folder.
    const QString typed = QString::fromUtf8(bytes.left(bytes.indexOf('\n')));
    if (tasks.addCategory(typed).ok()) {
        for (const QString& entry : QDir(dataDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            FUZZ_CHECK(entry == QLatin1String("Reef"));
        FUZZ_CHECK(QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    }
    // Nothing is made outside "todo_data/" and the report folder.
    const QStringList top = QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    FUZZ_CHECK(top == QStringList({QStringLiteral("todo_data"), QStringLiteral("todo_report")}));
    return 0;
}
} // namespace Fuzz

#include "tests/fuzz/FuzzTargets.h"

#include "host/core/Reminder.h"

#include <QDir>
#include <QFile>

using namespace tidewell;

namespace Fuzz {
namespace {
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// A tank's "Remind Me" list read for the reminder, its items stored as completed on top of
// a history holding the same bytes, and the first line of the input taken as a tank name.
int todoFile(const uint8_t* data, size_t size)
{
    const QString userData = freshFolder(QStringLiteral("todo")) + QStringLiteral("user_data/");
    const QString todo = userData + QStringLiteral("todo_data/");
    QDir().mkpath(todo + QStringLiteral("Reef"));
    const QString remind = TodoFiles::remindFile(userData, QStringLiteral("Reef"));
    const QString history = TodoFiles::completedFile(userData, QStringLiteral("Reef"));
    writeBytes(remind, data, size);
    writeBytes(history, data, size);

    const TodoFiles::ReminderList list = TodoFiles::reminderList(userData, QStringLiteral("All,Reef,Lagoon"), nullptr);
    FUZZ_CHECK(list.Items.size() <= TodoFiles::MaxItemsPerTank);
    for (const ReminderItem& item : list.Items) {
        FUZZ_CHECK(item.Tank == QLatin1String("Reef"));
        FUZZ_CHECK(!item.Text.isEmpty() && item.Text == item.Text.trimmed());
        FUZZ_CHECK(!item.Text.contains(u'\n') && !item.Text.contains(u'\r'));
    }

    const QDate day(2026, 12, 12);
    FUZZ_CHECK(TodoFiles::storeCompleted(userData, QStringLiteral("All,Reef,Lagoon"), list.Items, day).ok());
    const QByteArray before(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray after = readAll(history);
    if (list.Items.isEmpty()) {
        FUZZ_CHECK(after == before);
    } else {
        QStringList texts;
        for (const ReminderItem& item : list.Items)
            texts.append(item.Text);
        const QString line = TodoFiles::completedLine(day, texts);
        FUZZ_CHECK(line.startsWith(QLatin1String("T=Dec 12, 2026 > ")));
        FUZZ_CHECK(!line.contains(u'\n') && !line.contains(u'\r') && !line.contains(u'"'));
        // The history below the new line is kept byte for byte.
        FUZZ_CHECK(after == line.toUtf8() + "\r\n" + before);
    }
    FUZZ_CHECK(!QFile::exists(todo + QStringLiteral("Lagoon")));

    // Whatever a tank is called, its to-do folder stays inside "todo_data/".
    const QString name = QString::fromUtf8(before.left(before.indexOf('\n')));
    const QString folder = TodoFiles::tankFolder(userData, name);
    if (!folder.isEmpty()) {
        const QString clean = QDir::cleanPath(folder);
        FUZZ_CHECK(clean.startsWith(todo) && clean.size() > todo.size());
        FUZZ_CHECK(!clean.mid(todo.size()).contains(u'/'));
    }
    return 0;
}
} // namespace Fuzz

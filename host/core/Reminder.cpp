/*
 * Decides when the to-do reminder fires, and reads and writes each tank's to-do files.
 * ReminderSchedule compares the clock's hour and minute with a serial time and a weekday list.
 * check remembers the last minute it fired, so several timer ticks inside one minute give a single
 * true. reminderList walks the tanks of TaskLocations in case-insensitive order, finds each tank's
 * "Remind Me.txt" through tankFolder, and gathers open items and read problems. storeCompleted
 * walks the same order and puts one history line per tank on top of its "Completed.txt"; tank
 * names SafeName rejects never reach a path.
 */
#include "host/core/Reminder.h"

#include "foundation/Clock.h"
#include "foundation/CommaText.h"
#include "foundation/DateFormat.h"
#include "foundation/SafeName.h"
#include "foundation/TLog.h"
#include "host/core/TankEditor.h"
#include "host/core/TankList.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace foundation;
using namespace platform;

namespace tidewell {

QTime ReminderSchedule::timeOf(double reminderTime)
{
    // Only the time of day counts; a whole serial (date and time) keeps its time.
    const QDateTime when = DateFormat::fromSerial(reminderTime, QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    return when.time();
}

bool ReminderSchedule::isDue(const QDateTime& now, double reminderTime, const QString& weekdays)
{
    const QTime set = timeOf(reminderTime);
    // Seconds are ignored, so a time set to 07:30 is due from 07:30:00 through 07:30:59.
    if (now.time().hour() != set.hour() || now.time().minute() != set.minute())
        return false;
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so Wednesday gives index 2. value(..., false)
    // treats an index past the end of the list as an unset day.
    return PreferenceRules::weekdaysFrom(weekdays).value(now.date().dayOfWeek() - 1, false);
}

bool ReminderSchedule::check(double reminderTime, const QString& weekdays)
{
    const QDateTime now = Clock::now();
    if (!isDue(now, reminderTime, weekdays))
        return false;
    // Cut down to the minute so two ticks at 07:30:10 and 07:30:40 compare equal. The same minute
    // on the next day differs by date and fires again. The default m_lastFired is a null
    // QDateTime, so the first due tick always fires.
    const QDateTime minute(now.date(), QTime(now.time().hour(), now.time().minute()));
    if (minute == m_lastFired)
        return false;
    m_lastFired = minute;
    return true;
}

namespace TodoFiles {
namespace {
const QString RemindMe = QStringLiteral("Remind Me.txt");
const QString Completed = QStringLiteral("Completed.txt");

QStringList sortedTanks(const QString& taskLocations)
{
    QStringList tanks = TankList::tanksOf(taskLocations);
    // Stable, so names equal apart from case keep their TaskLocations order; reminderList and
    // storeCompleted share this order.
    std::stable_sort(tanks.begin(), tanks.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return tanks;
}

QString fileIn(const QString& userDataDir, const QString& tank, const QString& name)
{
    // An unsafe tank name gives an empty folder and so an empty path, which readOpenItems treats
    // as a missing file.
    const QString folder = tankFolder(userDataDir, tank);
    if (folder.isEmpty())
        return {};
    return SafeName::findCaseInsensitive(folder, name);
}
} // namespace

QString tankFolder(const QString& userDataDir, const QString& tank)
{
    if (!SafeName::isSafe(tank))
        return {};
    return SafeName::folderIn(SafeName::folderIn(userDataDir, QStringLiteral("todo_data")), tank);
}

QString remindFile(const QString& userDataDir, const QString& tank)
{
    return fileIn(userDataDir, tank, RemindMe);
}

QString completedFile(const QString& userDataDir, const QString& tank)
{
    return fileIn(userDataDir, tank, Completed);
}

QStringList openItems(const QStringList& lines)
{
    QStringList items;
    for (const QString& line : lines) {
        // Done items stay done; only the marker of an open item is taken off, so an item
        // keeps whatever else it says (colons and "=" signs included).
        if (line.startsWith(QLatin1String("T=")))
            continue;
        // A line with no marker counts as an open item as a whole, and surrounding blanks go: "F=
        // Buy salt " gives "Buy salt".
        const QString text = (line.startsWith(QLatin1String("F=")) ? line.mid(2) : line).trimmed();
        // An "F=" line with nothing after it ends up empty here and is dropped.
        if (text.isEmpty() || text == QLatin1String("T"))
            continue;
        items.append(text);
    }
    return items;
}

ReadResult readOpenItems(const QString& path)
{
    ReadResult result;
    const QFileInfo info(path);
    // A tank that has no list is silent: no items and no Problem.
    if (!info.exists())
        return result;
    if (!info.isFile()) {
        result.Problem = QStringLiteral("The to-do file is not a file: %1").arg(path);
        return result;
    }
    if (info.size() > MaxFileBytes) {
        result.Problem = QStringLiteral("The to-do file is larger than %1 KB and was skipped: %2")
                             .arg(MaxFileBytes / 1024)
                             .arg(path);
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.Problem = QStringLiteral("Could not open the to-do file %1: %2").arg(path, file.errorString());
        return result;
    }
    // The read is capped at one byte past the limit even though the size was checked, so a file
    // that grew after the check is still bounded.
    const QByteArray bytes = file.read(MaxFileBytes + 1);
    // A NUL byte is taken as the sign of a binary file.
    if (bytes.contains('\0')) {
        result.Problem = QStringLiteral("The to-do file is not text and was skipped: %1").arg(path);
        return result;
    }
    result.Items = openItems(TextFile::splitLines(TextFile::decode(bytes)));
    // The first MaxItemsPerTank items are kept together with the Problem, so the caller gets both.
    if (result.Items.size() > MaxItemsPerTank) {
        result.Items.resize(MaxItemsPerTank);
        result.Problem =
            QStringLiteral("Only the first %1 items of the to-do file are offered: %2").arg(MaxItemsPerTank).arg(path);
    }
    return result;
}

ReminderList reminderList(const QString& userDataDir, const QString& taskLocations, const TLog* log)
{
    ReminderList list;
    for (const QString& tank : sortedTanks(taskLocations)) {
        // Unsafe names are reported here; storeCompleted skips the same names without a word.
        if (!SafeName::isSafe(tank)) {
            list.Problems.append(
                QStringLiteral("The tank name cannot be a to-do folder and was skipped: %1").arg(tank));
            continue;
        }
        const ReadResult read = readOpenItems(remindFile(userDataDir, tank));
        if (!read.Problem.isEmpty())
            list.Problems.append(read.Problem);
        for (const QString& text : read.Items)
            list.Items.append({tank, text});
    }
    // Logging happens after every tank is read; Problems is returned whether or not a log is
    // given.
    if (log)
        for (const QString& problem : std::as_const(list.Problems))
            log->Error(problem);
    return list;
}

QString completedLine(const QDate& date, const QStringList& texts)
{
    QStringList values;
    for (QString text : texts) {
        // One history line per reminder, whatever the item holds.
        text.replace(u'\r', u' ').replace(u'\n', u' ');
        // A leading blank on each value gives ", " between the items once quotes are gone.
        values.append(u' ' + text);
    }
    // Every double quote is stripped, including any that were inside an item's own text.
    const QString joined = CommaText::join(values).remove(u'"').trimmed();
    const QString day = DateFormat::format(QStringLiteral("mmm d, yyyy"), date, DateFormat::Names::English);
    // The outer trimmed drops the blank after " > " when joined is empty.
    return QStringLiteral("T=") + (day + QStringLiteral(" > ") + joined).trimmed();
}

SaveResult storeCompleted(const QString& userDataDir, const QString& taskLocations,
                          const QList<ReminderItem>& completed, const QDate& date)
{
    SaveResult result;
    // Only tanks listed in TaskLocations are written, and item.Tank must match the name exactly,
    // case included.
    for (const QString& tank : sortedTanks(taskLocations)) {
        if (!SafeName::isSafe(tank))
            continue;
        QStringList texts;
        for (const ReminderItem& item : completed)
            if (item.Tank == tank)
                texts.append(item.Text);
        if (texts.isEmpty())
            continue;
        const QString path = completedFile(userDataDir, tank);
        // The history is kept byte for byte below the new line: nothing in it is rewritten.
        QByteArray history;
        if (QFileInfo::exists(path)) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                // Only the first failure is kept, and the remaining tanks are still tried.
                if (result.ok())
                    result = SaveResult::failed(path, file.errorString());
                continue;
            }
            history = file.readAll();
        }
        // The result of mkpath is not checked; a folder that cannot be made shows up as the write
        // failure.
        QDir().mkpath(QFileInfo(path).absolutePath());
        // The new line and CRLF go in front of the old bytes, which keeps the history newest
        // first.
        if (SaveResult saved = TextFile::writeBytes(path, completedLine(date, texts).toUtf8() + "\r\n" + history);
            !saved && result.ok())
            result = saved;
    }
    return result;
}
} // namespace TodoFiles

} // namespace tidewell

/*
 * Converts a category file's lines to tasks and back, keeping each line that is not a task as an
 * entry with its raw text so it is written back in place. m_entries holds all lines in file order,
 * and m_taskAt maps each task index to its entry position. index() rebuilds that map after every
 * insert or removal, and all task-indexed methods go through it. at, replace and remove expect an
 * index in range; of the index-taking methods, only reorder checks what it is given.
 */
#include "todo/core/TaskList.h"

#include "platform/TextFile.h"

#include <QRegularExpression>

#include <algorithm>

using namespace platform;

namespace todo {

namespace {
const QString OpenMark = QStringLiteral("F=");
const QString DoneMark = QStringLiteral("T=");
} // namespace

bool TaskList::parseLine(const QString& line, Task& task)
{
    // The markers are matched with case, so "f=" lines are kept as plain lines.
    const bool open = line.startsWith(OpenMark);
    if (!open && !line.startsWith(DoneMark))
        return false;
    QString text = line.mid(2);
    // "F=" or "T=" alone is no task; the reminder skips such a line too, so it is only kept.
    if (text.trimmed().isEmpty())
        return false;
    // The date must end the line, after a blank. A calendar date that does not exist (month 13)
    // stays part of the text, and so does a date with no text before it, so " @YYYY-MM-DD" alone
    // is a task whose text is the date.
    static const QRegularExpression due(QStringLiteral(" @(\\d{4})-(\\d{2})-(\\d{2})$"));
    QDate date;
    const QRegularExpressionMatch m = due.match(text);
    if (m.hasMatch()) {
        date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (date.isValid() && !text.left(m.capturedStart()).trimmed().isEmpty())
            text.truncate(m.capturedStart());
        else
            date = QDate();
    }
    task = Task{text, date, !open};
    return true;
}

QString TaskList::lineOf(const Task& task)
{
    // This is the inverse of parseLine: the marker, the text, then the due date in ISO form when
    // there is one.
    QString line = (task.Done ? DoneMark : OpenMark) + task.Text;
    if (task.Due.isValid())
        line += QStringLiteral(" @") + task.Due.toString(Qt::ISODate);
    return line;
}

QString TaskList::reminderText(const Task& task)
{
    return lineOf(task).mid(2).trimmed();
}

Task TaskList::normalized(const Task& task)
{
    Task out = task;
    // parseLine leaves out unchanged when the text is blank, so such a task comes back as it was
    // given.
    parseLine(lineOf(task), out);
    return out;
}

QString TaskList::cleanText(const QString& typed)
{
    QString text = typed;
    for (QChar& c : text)
        if (c == u'\r' || c == u'\n' || c.unicode() == 0 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    return text.trimmed();
}

TaskList TaskList::parse(const QByteArray& bytes)
{
    TaskList list;
    for (const QString& line : TextFile::splitLines(TextFile::decode(bytes))) {
        Entry entry;
        entry.isTask = parseLine(line, entry.task);
        if (!entry.isTask)
            entry.raw = line;
        list.m_entries.append(entry);
    }
    list.index();
    return list;
}

QByteArray TaskList::toBytes() const
{
    QStringList lines;
    lines.reserve(m_entries.size());
    for (const Entry& e : m_entries)
        lines.append(e.isTask ? lineOf(e.task) : e.raw);
    // An empty list gives empty bytes rather than a lone line end.
    return lines.isEmpty() ? QByteArray() : TextFile::joinLines(lines).toUtf8();
}

void TaskList::index()
{
    m_taskAt.clear();
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].isTask)
            m_taskAt.append(i);
}

const Task& TaskList::at(int index) const
{
    return m_entries[m_taskAt[index]].task;
}

QStringList TaskList::keptLines() const
{
    QStringList kept;
    for (const Entry& e : m_entries)
        if (!e.isTask)
            kept.append(e.raw);
    return kept;
}

void TaskList::append(const Task& task)
{
    Entry entry;
    entry.isTask = true;
    entry.task = task;
    m_entries.append(entry);
    index();
}

void TaskList::replace(int index, const Task& task)
{
    m_entries[m_taskAt[index]].task = task;
}

void TaskList::remove(int index)
{
    m_entries.removeAt(m_taskAt[index]);
    this->index();
}

bool TaskList::reorder(const QList<int>& order)
{
    QList<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    // After sorting, an order is valid only as 0, 1, 2 and so on: a duplicate or an index out of
    // range breaks the sequence.
    for (int i = 0; i < sorted.size(); ++i)
        if (sorted[i] != i)
            return false;
    if (sorted.size() != count())
        return false;
    QList<Task> tasks;
    // Tasks are copied out first, so writing them back cannot overwrite a task that is still to be
    // read. Only task contents move; kept lines keep their positions.
    for (int i : order)
        tasks.append(at(i));
    for (int i = 0; i < tasks.size(); ++i)
        m_entries[m_taskAt[i]].task = tasks[i];
    return true;
}

QList<int> TaskList::shownOrder() const
{
    QList<int> order;
    for (int i = 0; i < count(); ++i)
        if (!at(i).Done)
            order.append(i);
    for (int i = 0; i < count(); ++i)
        if (at(i).Done)
            order.append(i);
    return order;
}

} // namespace todo

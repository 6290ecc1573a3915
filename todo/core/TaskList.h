#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace todo {

// One task: its text, an optional due date and whether it is done.
struct Task
{
    QString Text;
    QDate Due; // invalid when the task has none
    bool Done = false;
    bool operator==(const Task&) const = default;
};

// The tasks of one category file, one a line: "F=" + text for an open task, "T=" + text
// for a done one (the layout the host's reminder reads), a due date as a trailing
// " @YYYY-MM-DD" (which the reminder shows as part of the text). Lines of any other shape are
// kept where they are and written back unchanged.
class TaskList
{
public:
    // A category file larger than this is not a list anyone typed: it is not read and never
    // written over.
    static constexpr qint64 MaxFileBytes = 1024 * 1024;

    // Tasks and kept lines of a file's bytes (UTF-8, or Windows-1252 from older files).
    static TaskList parse(const QByteArray& bytes);
    // UTF-8 with CR LF line ends.
    QByteArray toBytes() const;

    // One line: the task, or nothing for a line of another shape.
    static bool parseLine(const QString& line, Task& task);
    static QString lineOf(const Task& task);
    // What the reminder offers for the task: its line without the marker, trimmed.
    static QString reminderText(const Task& task);
    // The task as it reads back from its line (a text typed with a trailing " @YYYY-MM-DD"
    // gets that due date).
    static Task normalized(const Task& task);
    // A typed text as a task keeps it: line breaks and NUL become blanks, ends trimmed.
    static QString cleanText(const QString& typed);

    int count() const { return int(m_taskAt.size()); }
    const Task& at(int index) const;
    QStringList keptLines() const;

    void append(const Task& task);
    void replace(int index, const Task& task);
    void remove(int index);
    // The tasks put in the order given as their current indices (a permutation of them);
    // kept lines stay where they are. False, and nothing changed, for anything else.
    bool reorder(const QList<int>& order);
    // The order a page shows them: open tasks first, then the done ones, each in file order.
    QList<int> shownOrder() const;

    bool operator==(const TaskList& other) const { return toBytes() == other.toBytes(); }

private:
    struct Entry
    {
        bool isTask = false;
        Task task;
        QString raw; // the line as read, for a line that is not a task
    };
    void index();

    QList<Entry> m_entries;
    QList<int> m_taskAt; // entry position of each task
};

} // namespace todo

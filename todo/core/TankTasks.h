#pragma once

#include "todo/core/TaskList.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace todo {

// The to-do lists of one tank: the folder "todo_data/<tank>/" with one file per category
// (category + ".txt"; "Completed.txt" beside them is the host reminder's history). A tank
// without lists of its own (none, or only "Remind Me") shows the shipped categories; their
// files are made with the first change. "Remind Me" is always there. Every change is written at once, atomically, and
// only the files it changed.
//
// Two programs may keep one list open: before a change the file is compared with what was
// read, and when another writer changed it, it is read again and the change is refused
// (Outcome::Reloaded), so neither writer's tasks are lost.
class TankTasks
{
public:
    static inline const QString RemindMe = QStringLiteral("Remind Me");
    static constexpr int MaxNameLength = 100;

    struct Category
    {
        QString Name;
        TaskList Tasks;
        QString Problem; // why the file is shown empty and never written (too large, not text)
        bool readOnly() const { return !Problem.isEmpty(); }
    };

    struct Outcome
    {
        enum Kind
        {
            Done,
            Refused,  // the message says why; nothing changed
            Reloaded, // another program changed the file: read again, nothing changed
            Failed    // a file could not be written; the change is kept and written next time
        };
        Kind kind = Done;
        QString message;
        bool ok() const { return kind == Done; }
    };

    // dataDir: the plug-in's "todo_data/"; shipped: the categories a new tank starts with.
    TankTasks(const QString& dataDir, const QString& tank, const QStringList& shipped);

    // Why a tank name cannot have lists (it would leave "todo_data/" or cannot be a folder
    // name); empty when it can.
    static QString tankProblem(const QString& tank);
    const QString& tank() const { return m_tank; }
    const QString& folder() const { return m_folder; } // empty for a refused name

    // Reads every category; a refused tank name has none.
    void load();
    QStringList categories() const;
    const Category* category(const QString& name) const; // without regard to case

    Outcome addTask(const QString& category, const Task& task);
    Outcome changeTask(const QString& category, int index, const Task& task);
    Outcome removeTask(const QString& category, int index);
    Outcome moveTask(const QString& from, int index, const QString& to);
    Outcome reorder(const QString& category, const QList<int>& order);

    // The cleaned name in cleaned, and the refusal (empty when the name can be used).
    QString checkCategoryName(const QString& typed, QString& cleaned, const QString& except = QString()) const;
    Outcome addCategory(const QString& typed);
    Outcome renameCategory(const QString& name, const QString& typed);
    Outcome removeCategory(const QString& name);

    // Open "Remind Me" tasks that the reminder's window stored as completed since the last
    // look become done. What was looked at is kept in "Completed.seen".
    Outcome syncCompleted();
    // The newest entries of "Completed.txt" without their "T=", at most count.
    QStringList completedEntries(int count) const;

private:
    struct Slot
    {
        Category cat;
        QString path;
        QByteArray disk; // the bytes last read or written
        bool exists = false;
    };
    Slot* find(const QString& name);
    const Slot* find(const QString& name) const;
    static void read(Slot& slot);
    bool fresh(Slot& slot);
    Outcome writable(Slot* slot);
    bool materialize(QString& failed);
    Outcome save(Slot& slot);
    QString completedPath() const;

    QString m_tank;
    QString m_folder;
    QStringList m_shipped;
    QList<Slot> m_slots;
};

} // namespace todo

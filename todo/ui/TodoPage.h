#pragma once

#include "todo/core/TankTasks.h"

#include <QDate>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace foundation {
class TLevelLog;
}

namespace todo {

class TaskView;

// The docked page "To Do" of one tank: its categories on the left, the tasks of the chosen
// one on the right, with the controls to add, date, move and delete tasks. Every change goes
// straight to the tank's files through TankTasks; what went wrong shows in the status line.
class TodoPage : public QWidget
{
    Q_OBJECT
public:
    // dataDir: the plug-in's "todo_data/"; today gives the date overdue is measured against.
    TodoPage(const QString& dataDir, const QString& tank, const QStringList& shipped, foundation::TLevelLog* log,
             QWidget* parent = nullptr);

    void setToday(std::function<QDate()> today) { m_today = std::move(today); }
    // Reads the files again (the reminder may have completed items meanwhile).
    void reload();
    QString currentCategory() const;
    void selectCategory(const QString& name);
    const TankTasks& tasks() const { return m_tasks; }

private:
    void build();
    void fillCategories();
    void fillTasks();
    void apply(const TankTasks::Outcome& outcome);
    void addTask();
    void setDue(bool clear);
    void moveTask();
    void deleteTask();
    void addCategory();
    void renameCategory();
    void removeCategory();
    void updateButtons();

    TankTasks m_tasks;
    foundation::TLevelLog* m_log;
    std::function<QDate()> m_today;
    QLabel* m_title = nullptr;
    QLabel* m_status = nullptr;
    QListWidget* m_categories = nullptr;
    TaskView* m_view = nullptr;
    QLineEdit* m_newText = nullptr;
    QCheckBox* m_newHasDue = nullptr;
    QDateEdit* m_newDue = nullptr;
    QDateEdit* m_due = nullptr;
    QComboBox* m_moveTo = nullptr;
    QPushButton* m_renameCategory = nullptr;
    QPushButton* m_removeCategory = nullptr;
    QPushButton* m_setDue = nullptr;
    QPushButton* m_clearDue = nullptr;
    QPushButton* m_move = nullptr;
    QPushButton* m_delete = nullptr;
};

} // namespace todo

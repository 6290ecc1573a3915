#pragma once

#include <QList>
#include <QTreeWidget>

namespace todo {

class TaskList;

// The tasks of one category: a tick for done, the text (edited in place), the due date.
// Open tasks come first, done ones greyed below; dragging a task reorders the list.
class TaskView : public QTreeWidget
{
    Q_OBJECT
public:
    static constexpr int IndexRole = Qt::UserRole + 1;

    explicit TaskView(QWidget* parent = nullptr);

    void fill(const TaskList& tasks, const QDate& today);
    // The task index of an item, -1 for none.
    static int indexOf(const QTreeWidgetItem* item);
    int currentTask() const { return indexOf(currentItem()); }
    void selectTask(int index);

signals:
    // The task indices in the order the user dragged them into.
    void reordered(const QList<int>& order);
    void textEdited(int index, const QString& text);
    void doneToggled(int index, bool done);

protected:
    void dropEvent(QDropEvent* event) override;

private:
    void itemEdited(QTreeWidgetItem* item, int column);
    bool m_filling = false;
};

} // namespace todo

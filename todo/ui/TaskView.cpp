/*
 * Shows one category's tasks in two columns and turns user actions into signals the page applies.
 * fill rebuilds every row from a TaskList in its shown order. Each row stores its task's list
 * index under IndexRole, so any row maps back to the list whatever its position. itemChanged
 * becomes doneToggled or textEdited, and a drop becomes reordered with the full index order.
 * m_filling keeps fill's own changes from being reported as edits.
 */
#include "todo/ui/TaskView.h"

#include "todo/core/TaskList.h"

#include <QDropEvent>
#include <QHeaderView>

namespace todo {

TaskView::TaskView(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("tvTasks"));
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("Task"), QStringLiteral("Due")});
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAlternatingRowColors(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::SelectedClicked);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    connect(this, &QTreeWidget::itemChanged, this, &TaskView::itemEdited);
}

void TaskView::fill(const TaskList& tasks, const QDate& today)
{
    // fill's setText and setCheckState calls fire itemChanged; the flag makes itemEdited ignore
    // them.
    m_filling = true;
    // The selection is kept by task index and restored after the rebuild; if that index is no
    // longer shown, nothing is selected.
    const int current = currentTask();
    clear();
    for (int i : tasks.shownOrder()) {
        const Task& task = tasks.at(i);
        auto* item = new QTreeWidgetItem(this);
        // Not a drop target itself: a dragged task lands between tasks, never inside one.
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsUserCheckable |
                       Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren);
        // Stores the list index, not the row: with done tasks listed below, row 0 may hold, say,
        // index 3.
        item->setData(0, IndexRole, i);
        item->setText(0, task.Text.trimmed());
        item->setCheckState(0, task.Done ? Qt::Checked : Qt::Unchecked);
        if (task.Due.isValid()) {
            // A done task is never marked overdue; a task due today is not late.
            const bool late = !task.Done && task.Due < today;
            item->setText(1, task.Due.toString(Qt::ISODate) + (late ? QStringLiteral("  overdue") : QString()));
            if (late)
                item->setForeground(1, QColor(0xb0, 0x20, 0x20));
        }
        if (task.Done) {
            // The strike-out font also records the done state that itemEdited reads back.
            QFont font = item->font(0);
            font.setStrikeOut(true);
            item->setFont(0, font);
            for (int c = 0; c < 2; ++c)
                item->setForeground(c, palette().color(QPalette::Disabled, QPalette::Text));
        }
    }
    selectTask(current);
    m_filling = false;
}

int TaskView::indexOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, IndexRole).toInt() : -1;
}

void TaskView::selectTask(int index)
{
    for (int row = 0; row < topLevelItemCount(); ++row)
        if (indexOf(topLevelItem(row)) == index) {
            setCurrentItem(topLevelItem(row));
            return;
        }
}

void TaskView::dropEvent(QDropEvent* event)
{
    // The base class moves the row first; the order is then read from the rows.
    QTreeWidget::dropEvent(event);
    QList<int> order;
    for (int row = 0; row < topLevelItemCount(); ++row)
        order.append(indexOf(topLevelItem(row)));
    // Rows showing indices 2, 0, 1, with 1 dragged to the top, emit [1, 2, 0].
    emit reordered(order);
}

void TaskView::itemEdited(QTreeWidgetItem* item, int column)
{
    if (m_filling || column != 0)
        return;
    const int index = indexOf(item);
    const bool done = item->checkState(0) == Qt::Checked;
    // The strike-out is the state at the last fill. A check that differs from it is a toggle;
    // anything else in column 0 is a text edit. A second change before the next fill is compared
    // against that same state.
    const bool wasDone = item->font(0).strikeOut();
    if (done != wasDone)
        emit doneToggled(index, done);
    else
        emit textEdited(index, item->text(0));
}

} // namespace todo

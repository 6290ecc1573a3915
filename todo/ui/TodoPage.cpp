/*
 * Builds and drives the to-do page for one tank. The categories list sits on the left, the
 * TaskView and task controls on the right, and a status line at the bottom. Every edit goes to
 * m_tasks, and its Outcome is passed to apply. apply shows the message, logs failures and shows
 * them in a dialog, then rebuilds the categories and tasks from m_tasks. reload rereads the tank's
 * lists, takes over completed reminder items and disables the page when the tank has a problem.
 * The current category is kept by name across every rebuild.
 */
#include "todo/ui/TodoPage.h"

#include "foundation/TLevelLog.h"
#include "platform/Dialogs.h"
#include "todo/ui/TaskView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace foundation;
using namespace platform;

namespace todo {

namespace {
// The list item's text may carry an open count, so the bare category name is kept under this role.
constexpr int NameRole = Qt::UserRole + 1;

QPushButton* button(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}
} // namespace

TodoPage::TodoPage(const QString& dataDir, const QString& tank, const QStringList& shipped, TLevelLog* log,
                   QWidget* parent)
    : QWidget(parent), m_tasks(dataDir, tank, shipped), m_log(log), m_today([] { return QDate::currentDate(); })
{
    setObjectName(QStringLiteral("frmTodo"));
    // Widgets must exist before reload fills them.
    build();
    reload();
}

void TodoPage::build()
{
    auto* outer = new QVBoxLayout(this);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lblTodoTank"));
    QFont big = m_title->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    m_title->setFont(big);
    // Plain text so a tank name is never read as markup.
    m_title->setTextFormat(Qt::PlainText);
    outer->addWidget(m_title);

    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);

    auto* left = new QGroupBox(QStringLiteral("Categories"), this);
    auto* leftLayout = new QVBoxLayout(left);
    m_categories = new QListWidget(left);
    m_categories->setObjectName(QStringLiteral("lstCategories"));
    leftLayout->addWidget(m_categories, 1);
    auto* categoryButtons = new QGridLayout;
    auto* add = button(QStringLiteral("Add..."), QStringLiteral("btnAddCategory"), left);
    m_renameCategory = button(QStringLiteral("Rename..."), QStringLiteral("btnRenameCategory"), left);
    m_removeCategory = button(QStringLiteral("Remove"), QStringLiteral("btnRemoveCategory"), left);
    categoryButtons->addWidget(add, 0, 0);
    categoryButtons->addWidget(m_renameCategory, 0, 1);
    categoryButtons->addWidget(m_removeCategory, 1, 1);
    leftLayout->addLayout(categoryButtons);
    // The categories box is held between 180 and 260 pixels; otherwise the two boxes share width 1
    // to 3.
    left->setMinimumWidth(180);
    left->setMaximumWidth(260);
    body->addWidget(left, 1);

    auto* right = new QGroupBox(QStringLiteral("Tasks"), this);
    auto* rightLayout = new QVBoxLayout(right);
    m_view = new TaskView(right);
    rightLayout->addWidget(m_view, 1);

    // A date shown whole, whatever the style's arrows take.
    auto dateEdit = [this, right](const QString& name) {
        auto* edit = new QDateEdit(m_today(), right);
        edit->setObjectName(name);
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        // Minimum width: the width of "0000-00-00" in the edit's font plus 48 pixels for the arrow
        // and popup button.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 48);
        return edit;
    };
    auto* addRow = new QHBoxLayout;
    m_newText = new QLineEdit(right);
    m_newText->setObjectName(QStringLiteral("edtNewTask"));
    m_newText->setPlaceholderText(QStringLiteral("New task"));
    auto* addTask = button(QStringLiteral("Add Task"), QStringLiteral("btnAddTask"), right);
    addRow->addWidget(m_newText, 1);
    addRow->addWidget(addTask);
    rightLayout->addLayout(addRow);

    auto* grid = new QGridLayout;
    m_newHasDue = new QCheckBox(QStringLiteral("Due"), right);
    m_newHasDue->setObjectName(QStringLiteral("chkNewDue"));
    m_newDue = dateEdit(QStringLiteral("dtNewDue"));
    // Stays disabled until the Due box is ticked, through the toggled connection below.
    m_newDue->setEnabled(false);
    m_due = dateEdit(QStringLiteral("dtDue"));
    m_setDue = button(QStringLiteral("Set Date"), QStringLiteral("btnSetDue"), right);
    m_clearDue = button(QStringLiteral("No Date"), QStringLiteral("btnClearDue"), right);
    m_moveTo = new QComboBox(right);
    m_moveTo->setObjectName(QStringLiteral("cmbMoveTo"));
    m_moveTo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_moveTo->setMinimumContentsLength(10);
    m_move = button(QStringLiteral("Move"), QStringLiteral("btnMoveTask"), right);
    m_delete = button(QStringLiteral("Delete"), QStringLiteral("btnDeleteTask"), right);
    grid->addWidget(m_newHasDue, 0, 0);
    grid->addWidget(m_newDue, 0, 1);
    auto* selectedLabel = new QLabel(QStringLiteral("Selected task:"), right);
    grid->addWidget(selectedLabel, 1, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Due:"), right), 2, 0);
    grid->addWidget(m_due, 2, 1);
    grid->addWidget(m_setDue, 2, 2);
    grid->addWidget(m_clearDue, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Move to:"), right), 3, 0);
    grid->addWidget(m_moveTo, 3, 1);
    grid->addWidget(m_move, 3, 2);
    grid->addWidget(m_delete, 3, 3);
    // The empty fifth column takes the spare width, so the buttons keep their natural size.
    grid->setColumnStretch(4, 1);
    rightLayout->addLayout(grid);
    body->addWidget(right, 3);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblTodoStatus"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    outer->addWidget(m_status);

    // Any change of category refills the task view.
    connect(m_categories, &QListWidget::currentRowChanged, this, [this] { fillTasks(); });
    connect(m_view, &QTreeWidget::currentItemChanged, this, [this] { updateButtons(); });
    connect(m_view, &TaskView::reordered, this,
            [this](const QList<int>& order) { apply(m_tasks.reorder(currentCategory(), order)); });
    connect(m_view, &TaskView::textEdited, this, [this](int index, const QString& text) {
        const TankTasks::Category* c = m_tasks.category(currentCategory());
        // The index is checked against the category's list again before it is used.
        if (!c || index < 0 || index >= c->Tasks.count())
            return;
        // changeTask takes the whole task, so the stored one is copied and only one field is
        // changed.
        Task task = c->Tasks.at(index);
        task.Text = text;
        apply(m_tasks.changeTask(currentCategory(), index, task));
    });
    connect(m_view, &TaskView::doneToggled, this, [this](int index, bool done) {
        const TankTasks::Category* c = m_tasks.category(currentCategory());
        if (!c || index < 0 || index >= c->Tasks.count())
            return;
        Task task = c->Tasks.at(index);
        task.Done = done;
        apply(m_tasks.changeTask(currentCategory(), index, task));
    });
    connect(m_newHasDue, &QCheckBox::toggled, m_newDue, &QWidget::setEnabled);
    connect(m_newText, &QLineEdit::returnPressed, this, &TodoPage::addTask);
    connect(addTask, &QPushButton::clicked, this, &TodoPage::addTask);
    connect(m_setDue, &QPushButton::clicked, this, [this] { setDue(false); });
    connect(m_clearDue, &QPushButton::clicked, this, [this] { setDue(true); });
    connect(m_move, &QPushButton::clicked, this, &TodoPage::moveTask);
    connect(m_delete, &QPushButton::clicked, this, &TodoPage::deleteTask);
    connect(add, &QPushButton::clicked, this, &TodoPage::addCategory);
    connect(m_renameCategory, &QPushButton::clicked, this, &TodoPage::renameCategory);
    connect(m_removeCategory, &QPushButton::clicked, this, &TodoPage::removeCategory);
}

void TodoPage::reload()
{
    // Read before loading. A non-empty problem disables the whole page and is shown as the status,
    // though the lists are still loaded.
    const QString problem = TankTasks::tankProblem(m_tasks.tank());
    m_title->setText(m_tasks.tank() + QStringLiteral(" - To Do"));
    m_tasks.load();
    // A failed takeover of completed items is only logged, not shown in a dialog.
    const TankTasks::Outcome synced = m_tasks.syncCompleted();
    if (!synced.ok() && m_log)
        m_log->Error(synced.message);
    m_status->setText(problem);
    setEnabled(problem.isEmpty());
    fillCategories();
}

QString TodoPage::currentCategory() const
{
    const QListWidgetItem* item = m_categories->currentItem();
    // An empty name when nothing is selected; fillTasks clears the view when no category is found.
    return item ? item->data(NameRole).toString() : QString();
}

void TodoPage::selectCategory(const QString& name)
{
    for (int row = 0; row < m_categories->count(); ++row)
        if (m_categories->item(row)->data(NameRole).toString().compare(name, Qt::CaseInsensitive) == 0)
            m_categories->setCurrentRow(row);
}

void TodoPage::fillCategories()
{
    const QString current = currentCategory();
    // Blocks currentRowChanged while the list is rebuilt, so the tasks are filled once at the end,
    // not on every change.
    const QSignalBlocker block(m_categories);
    m_categories->clear();
    m_moveTo->clear();
    for (const QString& name : m_tasks.categories()) {
        const TankTasks::Category* c = m_tasks.category(name);
        int open = 0;
        // Counts open tasks. A category with 3 tasks, 1 of them done, shows "Shopping  (2)"; one
        // with none open shows only its name.
        for (int i = 0; i < c->Tasks.count(); ++i)
            open += c->Tasks.at(i).Done ? 0 : 1;
        auto* item = new QListWidgetItem(open ? QStringLiteral("%1  (%2)").arg(name).arg(open) : name, m_categories);
        item->setData(NameRole, name);
        m_moveTo->addItem(name);
    }
    // The first row is the fallback when the previous category is gone, for example after a
    // remove.
    m_categories->setCurrentRow(0);
    if (!current.isEmpty())
        selectCategory(current);
    fillTasks();
}

void TodoPage::fillTasks()
{
    const TankTasks::Category* c = m_tasks.category(currentCategory());
    if (!c) {
        m_view->clear();
        updateButtons();
        return;
    }
    m_view->fill(c->Tasks, m_today());
    // The status is replaced only for a read-only category; otherwise it keeps the last message.
    if (c->readOnly())
        m_status->setText(c->Problem);
    // The RemindMe category, matched without regard to case, can be neither renamed nor removed.
    const bool protectedName = c->Name.compare(TankTasks::RemindMe, Qt::CaseInsensitive) == 0;
    m_renameCategory->setEnabled(!protectedName);
    m_removeCategory->setEnabled(!protectedName);
    m_view->setEnabled(!c->readOnly());
    updateButtons();
}

void TodoPage::updateButtons()
{
    // Task buttons need both a selected task and an enabled view; a read-only category disables
    // the view.
    const bool task = m_view->currentTask() >= 0 && m_view->isEnabled();
    for (QWidget* w : {static_cast<QWidget*>(m_setDue), static_cast<QWidget*>(m_clearDue),
                       static_cast<QWidget*>(m_move), static_cast<QWidget*>(m_delete)})
        w->setEnabled(task);
}

void TodoPage::apply(const TankTasks::Outcome& outcome)
{
    // Every outcome sets the status, so an empty message clears the previous one.
    m_status->setText(outcome.message);
    if (outcome.kind == TankTasks::Outcome::Failed && m_log)
        m_log->Error(outcome.message);
    // A failure is logged, when there is a log, and also shown in a dialog.
    if (outcome.kind == TankTasks::Outcome::Failed)
        Dialogs::instance().error(outcome.message);
    // Rebuilds after every outcome, so the widgets always show what m_tasks holds.
    fillCategories();
}

void TodoPage::addTask()
{
    // Without the Due box ticked, the task gets a null QDate; new tasks always start not done.
    const Task task{m_newText->text(), m_newHasDue->isChecked() ? m_newDue->date() : QDate(), false};
    const TankTasks::Outcome outcome = m_tasks.addTask(currentCategory(), task);
    // On failure the typed text stays, so it can be corrected and added again.
    if (outcome.ok())
        m_newText->clear();
    apply(outcome);
}

void TodoPage::setDue(bool clear)
{
    const int index = m_view->currentTask();
    const TankTasks::Category* c = m_tasks.category(currentCategory());
    if (!c || index < 0 || index >= c->Tasks.count())
        return;
    Task task = c->Tasks.at(index);
    // "No Date" stores a null QDate; "Set Date" takes the lower date edit.
    task.Due = clear ? QDate() : m_due->date();
    apply(m_tasks.changeTask(currentCategory(), index, task));
    m_view->selectTask(index);
}

void TodoPage::moveTask()
{
    const int index = m_view->currentTask();
    if (index < 0)
        return;
    // The target is the combo's current text, one of the names filled in by fillCategories.
    apply(m_tasks.moveTask(currentCategory(), index, m_moveTo->currentText()));
}

void TodoPage::deleteTask()
{
    const int index = m_view->currentTask();
    if (index < 0)
        return;
    apply(m_tasks.removeTask(currentCategory(), index));
}

void TodoPage::addCategory()
{
    QString name;
    // A cancelled dialog returns false and changes nothing.
    if (!Dialogs::instance().textInput(QStringLiteral("Add Category"), QStringLiteral("Category name:"), name))
        return;
    const TankTasks::Outcome outcome = m_tasks.addCategory(name);
    QString cleaned;
    // The name in the form checkCategoryName gives it, so the selection below finds the name as
    // stored.
    m_tasks.checkCategoryName(name, cleaned);
    apply(outcome);
    if (outcome.ok())
        selectCategory(cleaned);
}

void TodoPage::renameCategory()
{
    const QString old = currentCategory();
    QString name = old;
    if (!Dialogs::instance().textInput(QStringLiteral("Rename Category"), QStringLiteral("New name:"), name))
        return;
    const TankTasks::Outcome outcome = m_tasks.renameCategory(old, name);
    QString cleaned;
    // The old name is passed, as for the rename itself, so the cleaned name matches what was
    // stored.
    m_tasks.checkCategoryName(name, cleaned, old);
    apply(outcome);
    if (outcome.ok())
        selectCategory(cleaned);
}

void TodoPage::removeCategory()
{
    const QString name = currentCategory();
    const TankTasks::Category* c = m_tasks.category(name);
    if (!c)
        return;
    // The count includes done tasks as well as open ones.
    const QString question =
        QStringLiteral("Remove the category \"%1\" with its %2 tasks?").arg(name).arg(c->Tasks.count());
    // Any answer other than Yes leaves the category in place.
    if (Dialogs::instance().confirm(QStringLiteral("Remove Category"), question) != Dialogs::Yes)
        return;
    apply(m_tasks.removeCategory(name));
}

} // namespace todo

/*
 * Lets the user move reminder items from a sorted list to a completed list and pick the date they
 * were done, along with the reminder time of day and the weekdays to be reminded on. The caller
 * loads the window with fill(), runs it, then reads completed(), completedOn(), reminderTime() and
 * weekdays(). Each row carries its tank and text in data roles, so completed() rebuilds items from
 * those rather than from the shown caption. All four move buttons go through moveItems, which
 * keeps a row selected in the list moved from and refreshes which buttons are enabled.
 */
#include "host/ui/CompletedItemsWindow.h"

#include "host/core/TankEditor.h"
#include "platform/Dialogs.h"
#include "platform/ui/Tones.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace platform;

namespace tidewell {

namespace {
// Data roles on each row that hold the item's tank and text apart from its shown caption.
constexpr int TankRole = Qt::UserRole;
constexpr int TextRole = Qt::UserRole + 1;

QListWidget* makeList(const QString& name, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    // Extended selection lets Shift and Ctrl pick several rows for the ">" and "<" buttons.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setMinimumSize(220, 180);
    return list;
}

QPushButton* makeButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}
} // namespace

CompletedItemsWindow::CompletedItemsWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCompleted"));
    setWindowTitle(QStringLiteral("Completed Items"));

    auto* heading = new QLabel(QStringLiteral("AQUARIUM REMINDERS  !!!!"), this);
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    heading->setFont(big);
    heading->setStyleSheet(platform::Tones::textRule(palette(), QColor(0x0b, 0x4f, 0x6c)));
    auto* subheading = new QLabel(QStringLiteral("select completed items from the reminder list"), this);

    SrcList = makeList(QStringLiteral("SrcList"), this);
    // Only the reminder list sorts; the completed list keeps rows in the order they were moved in.
    SrcList->setSortingEnabled(true);
    DstList = makeList(QStringLiteral("DstList"), this);
    btnAdd = makeButton(QStringLiteral(">"), QStringLiteral("btnAdd"), this);
    btnAddAll = makeButton(QStringLiteral(">>"), QStringLiteral("btnAddAll"), this);
    btnRemove = makeButton(QStringLiteral("<"), QStringLiteral("btnRemove"), this);
    btnRemoveAll = makeButton(QStringLiteral("<<"), QStringLiteral("btnRemoveAll"), this);
    dtpDate = new QDateEdit(this);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setCalendarPopup(true);
    dtpTime = new QTimeEdit(this);
    dtpTime->setObjectName(QStringLiteral("dtpTime"));
    dtpTime->setDisplayFormat(QStringLiteral("hh:mm AP"));
    btnDone = makeButton(QStringLiteral("Done"), QStringLiteral("btnDone"), this);
    btnDone->setDefault(true);
    btnCancel = makeButton(QStringLiteral("Cancel"), QStringLiteral("btnCancel"), this);
    btnHelp = makeButton(QStringLiteral("Help"), QStringLiteral("btnHelp"), this);

    auto* source = new QVBoxLayout;
    source->addWidget(new QLabel(QStringLiteral("Reminder List"), this));
    source->addWidget(SrcList, 1);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* b : {btnAdd, btnAddAll, btnRemove, btnRemoveAll}) {
        b->setFixedWidth(44);
        moves->addWidget(b);
    }
    moves->addStretch();
    auto* target = new QVBoxLayout;
    target->addWidget(new QLabel(QStringLiteral("Completed Items:"), this));
    target->addWidget(DstList, 1);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel(QStringLiteral("on this date"), this));
    dateRow->addWidget(dtpDate, 1);
    target->addLayout(dateRow);
    auto* lists = new QHBoxLayout;
    lists->addLayout(source, 1);
    lists->addLayout(moves);
    lists->addLayout(target, 1);

    auto* again = new QGroupBox(QStringLiteral("Remind Me Again"), this);
    auto* againRow = new QHBoxLayout(again);
    againRow->addWidget(dtpTime);
    againRow->addSpacing(8);
    // Box i is paired with flag i of the weekday list in both fill() and weekdays(), so this label
    // order fixes which day each flag stands for.
    const QStringList days{"Mon ", "Tue ", "Wed ", "Thu ", "Fri ", "Sat ", "Sun"};
    for (int i = 0; i < days.size(); ++i) {
        auto* box = new QCheckBox(days.at(i), again);
        box->setObjectName(QStringLiteral("chkDay%1").arg(i + 1));
        chkDays.append(box);
        againRow->addWidget(box);
    }
    againRow->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnHelp);
    buttons->addStretch();
    buttons->addWidget(btnDone);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(subheading);
    layout->addSpacing(6);
    layout->addLayout(lists, 1);
    layout->addWidget(again);
    layout->addLayout(buttons);

    // Tab follows the layout: the lists and the buttons between them, the date, the days, then
    // the buttons along the bottom from the left.
    QList<QWidget*> order{SrcList, btnAdd, btnAddAll, btnRemove, btnRemoveAll, DstList, dtpDate, dtpTime};
    for (QCheckBox* day : chkDays)
        order.append(day);
    order << btnHelp << btnDone << btnCancel;
    // Chains each widget to the next one in the list.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    connect(btnAdd, &QPushButton::clicked, this, [this] { moveItems(SrcList, DstList, false); });
    connect(btnAddAll, &QPushButton::clicked, this, [this] { moveItems(SrcList, DstList, true); });
    connect(btnRemove, &QPushButton::clicked, this, [this] { moveItems(DstList, SrcList, false); });
    connect(btnRemoveAll, &QPushButton::clicked, this, [this] { moveItems(DstList, SrcList, true); });
    connect(btnDone, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, [] {
        Dialogs::instance().info(QStringLiteral("Move items from the reminder list to the competed items"));
    });
    resize(640, 460);
    updateButtons();
}

void CompletedItemsWindow::fill(const QList<ReminderItem>& items, double reminderTime, const QString& weekdays,
                                const QDate& today)
{
    // The stored time is a fraction of a day; reminderTime() turns the editor's time back into
    // one.
    dtpTime->setTime(ReminderSchedule::timeOf(reminderTime));
    const QList<bool> ticked = PreferenceRules::weekdaysFrom(weekdays);
    for (int i = 0; i < chkDays.size(); ++i)
        chkDays.at(i)->setChecked(ticked.value(i));
    SrcList->clear();
    for (const ReminderItem& item : items) {
        // The tank and the text travel with the row, so an item holding a colon is kept whole.
        auto* row = new QListWidgetItem(item.caption());
        row->setData(TankRole, item.Tank);
        row->setData(TextRole, item.Text);
        SrcList->addItem(row);
    }
    DstList->clear();
    dtpDate->setDate(today);
    updateButtons();
}

QList<ReminderItem> CompletedItemsWindow::completed() const
{
    QList<ReminderItem> items;
    for (int i = 0; i < DstList->count(); ++i) {
        const QListWidgetItem* row = DstList->item(i);
        // Items come back in the completed list's order, rebuilt from the two data roles.
        items.append({row->data(TankRole).toString(), row->data(TextRole).toString()});
    }
    return items;
}

QDate CompletedItemsWindow::completedOn() const
{
    return dtpDate->date();
}

double CompletedItemsWindow::reminderTime() const
{
    // Milliseconds divided by the 86,400,000 in a day: 18:00 gives 64,800,000 / 86,400,000 = 0.75.
    return dtpTime->time().msecsSinceStartOfDay() / 86400000.0;
}

QString CompletedItemsWindow::weekdays() const
{
    QList<bool> ticked;
    for (const QCheckBox* box : chkDays)
        ticked.append(box->isChecked());
    return PreferenceRules::weekdaysText(ticked);
}

void CompletedItemsWindow::moveItems(QListWidget* from, QListWidget* to, bool all)
{
    // With an empty list to move from, nothing moves and the button states are left unchanged.
    if (from->count() == 0)
        return;
    int first = -1;
    QList<QListWidgetItem*> moving;
    // Rows are collected before any are taken out, so removing them cannot shift the indices being
    // scanned; first records the lowest index that moves.
    for (int i = 0; i < from->count(); ++i) {
        if (all || from->item(i)->isSelected()) {
            moving.append(from->item(i));
            if (first < 0)
                first = i;
        }
    }
    to->clearSelection();
    for (QListWidgetItem* row : moving) {
        // takeItem hands the item back to the caller and addItem gives it to the other list, so
        // the same object moves with its data roles intact; new rows go to the end of an unsorted
        // list.
        from->takeItem(from->row(row));
        row->setSelected(false);
        to->addItem(row);
    }
    // The first position moved from (or the nearest remaining) stays selected.
    from->clearSelection();
    if (from->count() > 0) {
        // With nothing selected, first is -1 and row 0 is picked. Otherwise a position past the
        // new end is clamped to the last row: moving rows 3 and 4 out of 5 gives first = 3 and
        // next = qBound(0, 3, 2) = 2.
        const int next = qBound(0, first < 0 ? 0 : first, from->count() - 1);
        from->setCurrentRow(next);
        from->item(next)->setSelected(true);
    }
    updateButtons();
}

// The add buttons need rows in the reminder list and the remove buttons need rows in the completed
// list. Selection is not checked, so ">" with nothing selected moves nothing.
void CompletedItemsWindow::updateButtons()
{
    btnAdd->setEnabled(SrcList->count() > 0);
    btnAddAll->setEnabled(SrcList->count() > 0);
    btnRemove->setEnabled(DstList->count() > 0);
    btnRemoveAll->setEnabled(DstList->count() > 0);
}

} // namespace tidewell

#pragma once

#include "host/core/Reminder.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QDateEdit;
class QListWidget;
class QPushButton;
class QTimeEdit;

namespace tidewell {

// "Completed Items": the keeper moves the items done from the reminder list to the
// completed list, picks the day they were done and when to be reminded again.
class CompletedItemsWindow : public QDialog
{
    Q_OBJECT
public:
    explicit CompletedItemsWindow(QWidget* parent = nullptr);

    // The reminder settings and the open items; the completed list starts empty on today.
    void fill(const QList<ReminderItem>& items, double reminderTime, const QString& weekdays, const QDate& today);

    QList<ReminderItem> completed() const;
    QDate completedOn() const;
    double reminderTime() const; // the time of day as a day fraction
    QString weekdays() const;    // ",1,6," for Monday and Saturday

    QListWidget* SrcList;
    QListWidget* DstList;
    QPushButton* btnAdd;       // ">"
    QPushButton* btnAddAll;    // ">>"
    QPushButton* btnRemove;    // "<"
    QPushButton* btnRemoveAll; // "<<"
    QDateEdit* dtpDate;
    QTimeEdit* dtpTime;
    QList<QCheckBox*> chkDays; // Monday first
    QPushButton* btnDone;
    QPushButton* btnCancel;
    QPushButton* btnHelp;

private:
    void moveItems(QListWidget* from, QListWidget* to, bool all);
    void updateButtons();
};

} // namespace tidewell

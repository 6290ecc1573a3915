/*
 * Provides three modal dialogs that add, rename and delete tanks through a TankEditor they share
 * by reference. Each dialog shows a heading, its own controls and an action/Cancel row, sends the
 * action to the editor, reports any rejection or save failure through Dialogs, and accepts only
 * when the editor succeeds. The add dialog also checks the name as the field is left, using an
 * event filter. The delete dialog first tries to hold the tank so it can be undone, and asks for
 * confirmation only when that fails.
 */
#include "host/ui/TankDialogs.h"

#include "host/core/TankEditor.h"
#include "platform/Dialogs.h"
#include "platform/ui/Tones.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace platform;

namespace tidewell {

namespace {
QLabel* heading(const QString& title, const QString& subtitle, QWidget* parent)
{
    // With no parent the application palette is used, so the colours still suit the desktop theme.
    const QPalette& p = parent ? parent->palette() : QApplication::palette();
    // The title and subtitle are HTML-escaped before they go into the rich text. The two colours
    // fill %3 and %4 as names such as #rrggbb, after Tones has adjusted them to the window
    // background.
    auto* label = new QLabel(QStringLiteral("<div style='font-size:15px;font-weight:600;color:%3'>%1</div>"
                                            "<div style='color:%4'>%2</div>")
                                 .arg(title.toHtmlEscaped(), subtitle.toHtmlEscaped(),
                                      platform::Tones::onWindow(p, QColor(0x0b, 0x4f, 0x6c)).name(),
                                      platform::Tones::onWindow(p, QColor(0x4f, 0x6d, 0x7a)).name()),
                             parent);
    return label;
}

QHBoxLayout* buttonRow(QPushButton* ok, QPushButton* cancel)
{
    auto* row = new QHBoxLayout;
    // The leading stretch pushes both buttons to the right edge. Making the action button the
    // default lets Enter trigger it.
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    ok->setDefault(true);
    return row;
}

QListWidget* tankList(const TankEditor& editor, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QStringLiteral("lstTanks"));
    list->addItems(editor.tanks());
    // The first row is selected whenever the list has any tanks, so rename and delete have a
    // current item without the user clicking one.
    if (list->count() > 0)
        list->setCurrentRow(0);
    return list;
}
} // namespace

AddTankDialog::AddTankDialog(TankEditor& editor, QWidget* parent) : QDialog(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("frmAddTank"));
    setWindowTitle(QStringLiteral("Add Aquarium"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edtName"));
    // The filter lets the dialog see the field's FocusOut event without subclassing QLineEdit.
    m_name->installEventFilter(this);
    auto* add = new QPushButton(QStringLiteral("Add Tank"), this);
    add->setObjectName(QStringLiteral("btnAdd"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        heading(QStringLiteral("New Tank"), QStringLiteral("Add a new tank to the aquarium system"), this));
    layout->addSpacing(8);
    layout->addWidget(new QLabel(QStringLiteral("Tank Name:"), this));
    layout->addWidget(m_name);
    layout->addLayout(buttonRow(add, cancel));
    connect(add, &QPushButton::clicked, this, &AddTankDialog::addClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(360, 160);
}

bool AddTankDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only focus leaving the name field triggers the check. The event is still passed to the base
    // class, so normal processing continues.
    if (watched == m_name && event->type() == QEvent::FocusOut)
        nameExit();
    return QDialog::eventFilter(watched, event);
}

void AddTankDialog::nameExit()
{
    // Leaving the field because the tank was just added (Enter) checks nothing.
    if (m_added)
        return;
    QString cleaned;
    // `checkTyped` returns the verdict and fills `cleaned`. The field always takes the cleaned
    // text, whatever the verdict.
    const TankList::Check result = m_editor.checkTyped(m_name->text(), cleaned);
    m_name->setText(cleaned);
    // Only a duplicate is reported here, and the field is emptied. Other verdicts keep the cleaned
    // name until "Add Tank" checks it again.
    if (result == TankList::Check::Duplicate) {
        Dialogs::instance().info(TankList::messageFor(result));
        m_name->clear();
    }
}

void AddTankDialog::addClick()
{
    const TankEditor::Outcome result = m_editor.add(m_name->text());
    if (result.ok()) {
        // The flag is set before `accept()` because closing the dialog takes focus off the name
        // field. The FocusOut that follows then skips the check, which would otherwise now find
        // the new name as a duplicate.
        m_added = true;
        accept();
        return;
    }
    // A name that could not be written stays as typed, to try again.
    if (!result.saved) {
        Dialogs::instance().error(result.saved.message());
        return;
    }
    // The name was refused rather than failing to save. A blank name is replaced by the prompt
    // text "Aquarium Name", and any other refusal empties the field.
    Dialogs::instance().info(TankList::messageFor(result.check));
    m_name->setText(result.check == TankList::Check::Blank ? QStringLiteral("Aquarium Name") : QString());
}

RenameTankDialog::RenameTankDialog(TankEditor& editor, QWidget* parent) : QDialog(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("frmRenameTank"));
    setWindowTitle(QStringLiteral("Rename Aquarium"));
    m_list = tankList(editor, this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edtName"));
    auto* rename = new QPushButton(QStringLiteral("Rename"), this);
    rename->setObjectName(QStringLiteral("btnRename"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading(QStringLiteral("Rename Tank"), QStringLiteral("select tank to rename"), this));
    layout->addWidget(m_list, 1);
    layout->addWidget(new QLabel(QStringLiteral("New Tank Name:"), this));
    layout->addWidget(m_name);
    layout->addLayout(buttonRow(rename, cancel));
    connect(rename, &QPushButton::clicked, this, &RenameTankDialog::renameClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(360, 320);
}

void RenameTankDialog::renameClick()
{
    // With no selection, the click does nothing and shows no message.
    QListWidgetItem* item = m_list->currentItem();
    if (!item)
        return;
    const QString old = item->text();
    // Nothing is changed unless the user answers Yes to the editor's question about the old name.
    if (Dialogs::instance().confirm(QString(), TankEditor::renameQuestion(old)) != Dialogs::Yes)
        return;
    // The typed name is passed on as it is, and the editor cleans and checks it. A refused name is
    // reported before any save result, and the dialog stays open in either case.
    const TankEditor::Outcome result = m_editor.rename(old, m_name->text());
    if (result.check != TankList::Check::Ok) {
        Dialogs::instance().info(TankList::messageFor(result.check));
        return;
    }
    if (!result.saved) {
        Dialogs::instance().error(result.saved.message());
        return;
    }
    accept();
}

DeleteTankDialog::DeleteTankDialog(TankEditor& editor, QWidget* parent) : QDialog(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("frmDeleteTank"));
    setWindowTitle(QStringLiteral("Delete Aquarium "));
    m_list = tankList(editor, this);
    auto* remove = new QPushButton(QStringLiteral("&Delete"), this);
    remove->setObjectName(QStringLiteral("btnDelete"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        heading(QStringLiteral("Delete Tank:"), QStringLiteral("select tank to delete from the system"), this));
    layout->addWidget(m_list, 1);
    layout->addLayout(buttonRow(remove, cancel));
    connect(remove, &QPushButton::clicked, this, &DeleteTankDialog::deleteClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(360, 300);
}

void DeleteTankDialog::deleteClick()
{
    // The last remaining tank can never be deleted, so the system always keeps at least one
    // aquarium.
    if (m_list->count() <= 1) {
        Dialogs::instance().info(QStringLiteral("You need at least one aquarium"));
        return;
    }
    QListWidgetItem* item = m_list->currentItem();
    if (!item)
        return;
    const QString name = item->text();
    // The hold is stored in `m_held`, where `held()` exposes it to the caller for the undo offer.
    m_held = m_editor.hold(name);
    // Confirmation is asked only when no hold could be made, because then the deletion could not
    // be undone.
    if (!m_held && Dialogs::instance().confirm(QString(), QStringLiteral("Are you sure you want to delete '%1'. All "
                                                                         "data associated with this aquarium will be "
                                                                         "lost")
                                                              .arg(name)) != Dialogs::Yes)
        return;
    // `remove` may return an empty optional, which this code treats as success. Only a present
    // result that tests false counts as a failure.
    if (const auto removed = m_editor.remove(name); removed && !*removed) {
        // What went through is put back, so the list shows what the files hold.
        if (m_held && m_editor.restore(*m_held))
            m_held.reset();
        Dialogs::instance().error(removed->message());
        return;
    }
    accept();
}

} // namespace tidewell

#pragma once

#include "platform/DeletionHold.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QListWidget;

namespace tidewell {

class TankEditor;

// "Add Aquarium": a name field checked as it is left, and "Add Tank".
class AddTankDialog : public QDialog
{
    Q_OBJECT
public:
    AddTankDialog(TankEditor& editor, QWidget* parent = nullptr);
    void nameExit();
    void addClick();
    QLineEdit* nameField() const { return m_name; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TankEditor& m_editor;
    QLineEdit* m_name;
    bool m_added = false; // the tank was added and the window is closing
};

// "Rename Aquarium": pick a tank, type its new name.
class RenameTankDialog : public QDialog
{
    Q_OBJECT
public:
    RenameTankDialog(TankEditor& editor, QWidget* parent = nullptr);
    void renameClick();
    QListWidget* list() const { return m_list; }
    QLineEdit* nameField() const { return m_name; }

private:
    TankEditor& m_editor;
    QListWidget* m_list;
    QLineEdit* m_name;
};

// "Delete Aquarium": pick a tank to remove from the list. The tank is deleted at once and
// held, so the main window can offer to take it back; only when it cannot be held does the
// window ask first.
class DeleteTankDialog : public QDialog
{
    Q_OBJECT
public:
    DeleteTankDialog(TankEditor& editor, QWidget* parent = nullptr);
    void deleteClick();
    QListWidget* list() const { return m_list; }
    // What the deleted tank left in the hold, for the undo offer.
    const std::optional<platform::DeletionHold::Slot>& held() const { return m_held; }

private:
    TankEditor& m_editor;
    QListWidget* m_list;
    std::optional<platform::DeletionHold::Slot> m_held;
};

} // namespace tidewell

#pragma once

#include <QDialog>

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

// "Delete Aquarium": pick a tank to remove from the list.
class DeleteTankDialog : public QDialog
{
    Q_OBJECT
public:
    DeleteTankDialog(TankEditor& editor, QWidget* parent = nullptr);
    void deleteClick();
    QListWidget* list() const { return m_list; }

private:
    TankEditor& m_editor;
    QListWidget* m_list;
};

} // namespace tidewell

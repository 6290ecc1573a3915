#pragma once

#include <QDate>
#include <QDialog>

class ItemEdit;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTabWidget;

// The item dialog: an item's name, its steps and its step grid.
// An empty line opens it as "New Task".
class TfrmAdd : public QDialog
{
    Q_OBJECT

public:
    TfrmAdd(const QString& calendarFolder, const QDate& day, const QString& project, const QString& line,
            QWidget* parent = nullptr);

    QString itemName() const;
    ItemEdit* steps() const { return m_steps; }
    QTableWidget* grid() const { return m_grid; }
    QLineEdit* nameField() const { return m_name; }

    void done(int result) override;

private:
    void loadFor(const QString& name);
    bool saveFor(const QString& name);
    QWidget* buildGridPage();

    QString m_folder;
    QString m_loadedName;
    QLineEdit* m_name;
    QLabel* m_heading;
    ItemEdit* m_steps;
    QTableWidget* m_grid;
    QTabWidget* m_tabs;
};

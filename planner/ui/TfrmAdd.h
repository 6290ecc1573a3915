#pragma once

#include <QDate>
#include <QDialog>
#include <QTimer>

class QLabel;
class QPushButton;
class QLineEdit;
class QTableWidget;
class QTabWidget;

namespace dayloom {

class ItemEdit;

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
    QPushButton* doneButton() const { return m_done; }

    // Writes the steps and the grid now (the program is about to end); false when some
    // could not be written or have no name to be kept under.
    bool saveNow();
    // Steps and grid are written this long after the last change.
    static constexpr int AutosaveDelayMs = 1000;

signals:
    // A new item's name, each time the steps are written (and when the program ends with
    // the dialog open): the page keeps the line from then on, so it outlives a crash.
    void itemKept(const QString& name);

public:
    // Closing keeps the steps under the item's name; with no name to keep them under, the
    // dialog asks before they are dropped (and stays open on No).
    void done(int result) override;

private:
    void loadFor(const QString& name);
    bool saveFor(const QString& name, bool tellUser = true);
    // The name the steps belong to: the typed one once steps were changed after a rename.
    QString keepingName() const;
    bool hasContent() const;
    QWidget* buildGridPage();
    void autosave();

    QString m_folder;
    QString m_loadedName;
    QLineEdit* m_name;
    QLabel* m_heading;
    ItemEdit* m_steps;
    QTableWidget* m_grid;
    QTabWidget* m_tabs;
    QPushButton* m_done;
    QTimer m_autosave;
    bool m_isNew = false;
    bool m_gridChanged = false;
};

} // namespace dayloom

#pragma once

#include "planner/core/CostsGrid.h"
#include "planner/core/NoteList.h"

#include <QWidget>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QTableWidget;

namespace dayloom {

class DayPageHost;

// The "Costs" page: the ledger grid of the selected entry ("money.txt" in its project
// folder) with the balance caption, and the costs notes beside it (the list "BuyItem").
// The grid is written when it changed and something switches away (another entry, leaving
// the grid, Save All, exit) or "Save" is pressed; a grid that cannot be written keeps its
// entry on screen and the status line says so.
class CostsPage : public QWidget
{
    Q_OBJECT

public:
    CostsPage(DayPageHost* host, QWidget* parent = nullptr);

    // Writes the previous entry's grid and notes, then shows the entry's.
    bool load(const QString& entry, const QString& projectFolder, const QString& dataFolder);
    // Writes the grid (when changed, or always with force) and the notes; false on failure.
    bool saveAll(bool force = false);
    void forget();

    // Commands (buttons, menu and tests); row is the current row of the grid.
    void addRecord();
    void insertRecord();
    void deleteRow();
    void putDate(int daysAgo);
    void clearRow();
    void updateBalance();
    bool exportCsv();
    void clearNotes(); // asks first

    QTableWidget* grid() const { return m_table; }
    QLabel* balanceCaption() const { return m_balance; }
    QPlainTextEdit* notes() const { return m_notes; }
    QMenu* menu() const { return m_menu; }
    const CostsGrid& ledger() const { return m_grid; }
    QString costsFile() const;
    bool isDirty() const { return m_dirty; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillTable(int selectRow);
    int currentRow() const;
    void cellEdited(int row, int column);
    bool saveGrid(bool force);
    bool saveNotes();

    DayPageHost* m_host;
    CostsGrid m_grid;
    NoteList m_buyItems{QStringLiteral("BuyItem")};
    QString m_entry;
    QString m_projectFolder;
    QTableWidget* m_table;
    QLabel* m_heading;
    QLabel* m_balance;
    QPlainTextEdit* m_notes;
    QMenu* m_menu;
    bool m_dirty = false;
    bool m_filling = false;
};

} // namespace dayloom

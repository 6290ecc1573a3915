#pragma once

#include "inventory/ui/InventoryPage.h"

#include <QList>

class QCheckBox;
class QTabBar;

namespace inventory {

class RecordTable;

// The "Livestock" page of a tank: the animals and plants of one category at a time, typed
// in place; "Mark lost" dates a record instead of deleting it, and lost ones show on
// request. A photo is scaled into the tank's folder.
class LivestockPage : public InventoryPage
{
    Q_OBJECT

public:
    LivestockPage(const QString& dataDir, foundation::TLevelLog* log, QWidget* parent);

    Category category() const;
    void setCategory(Category category);
    void setShowLost(bool show);
    // Adds a record to the shown category and saves.
    void addRecord();
    // Dates the selected record lost today and saves.
    void markLost();
    // Scales the picture into the tank's folder and links it to the selected record.
    bool setPhoto(const QString& picture);
    RecordTable* table() const { return m_table; }

private:
    void showInventory() override;
    void cellTyped(int row, int column, const QString& text);
    QStringList rowText(const Livestock& record) const;
    int selectedRecord() const;
    void choosePhoto();

    QTabBar* m_tabs;
    QCheckBox* m_showLost;
    RecordTable* m_table;
    QList<int> m_rows; // the record behind each table row
};

} // namespace inventory

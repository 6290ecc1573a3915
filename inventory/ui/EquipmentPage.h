#pragma once

#include "inventory/core/Electricity.h"
#include "inventory/ui/InventoryPage.h"

#include <QList>

namespace inventory {

class RecordTable;

// The "Equipment" page of a tank: what runs on its power, typed in place, and the
// electricity it uses a day, a month and a year, costed at the conditions settings' price.
class EquipmentPage : public InventoryPage
{
    Q_OBJECT

public:
    EquipmentPage(const QString& dataDir, foundation::TLevelLog* log, QWidget* parent);

    void addRecord();
    void removeSelected();
    RecordTable* table() const { return m_table; }
    QString summary() const;

private:
    void showInventory() override;
    void cellTyped(int row, int column, const QString& text);
    QStringList rowText(const Equipment& record) const;
    void showSummary();

    RecordTable* m_table;
    QLabel* m_summary;
    std::optional<double> m_price;
    QString m_currency;
};

} // namespace inventory

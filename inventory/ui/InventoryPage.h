#pragma once

#include "inventory/core/InventoryStore.h"
#include "inventory/core/Records.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace foundation {
class TLevelLog;
}

namespace inventory {

// What the two pages of a tank share: the tank's inventory read from the store, saved
// after every accepted change, and a line that says what went wrong.
class InventoryPage : public QWidget
{
    Q_OBJECT

public:
    InventoryPage(const QString& dataDir, foundation::TLevelLog* log, QWidget* parent);

    // Reads the tank's inventory and shows it.
    void Open(const QString& tank);
    const QString& tank() const { return m_tank; }
    const TankInventory& inventory() const { return m_inventory; }
    // Called after every save, so the reports follow the records.
    void onSaved(std::function<void()> saved) { m_saved = std::move(saved); }

protected:
    virtual void showInventory() = 0;
    // Saves the inventory; on failure the message shows and is logged. False then.
    bool commit();
    // A typed value refused is shown; a file that cannot be read or written is logged too.
    void showProblem(const QString& message, bool logIt = false);
    void clearProblem();
    bool writable() const { return m_writable; }
    QString dataRoot() const;
    const InventoryStore& store() const { return m_store; }

    TankInventory m_inventory;
    QLabel* m_status;

private:
    InventoryStore m_store;
    foundation::TLevelLog* m_log;
    QString m_tank;
    bool m_writable = true;
    std::function<void()> m_saved;
};

} // namespace inventory

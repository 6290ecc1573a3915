#pragma once

#include "foundation/SaveResult.h"
#include "inventory/core/Records.h"

#include <QString>

namespace inventory {

// The tanks' inventories under the data folder ("inventory_data/"): one folder per tank
// holding "inventory.txt" and the photos. Nothing is written outside that folder: a tank
// name that is not a plain folder name is refused.
class InventoryStore
{
public:
    // A file larger than this is not read (and so never written over).
    static constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;

    explicit InventoryStore(const QString& dataDir);

    struct Loaded
    {
        TankInventory inventory;
        QString error;        // why the file could not be read, or empty
        bool writable = true; // false when saving would lose what the file holds
    };
    Loaded load(const QString& tank) const;
    // Writes the tank's file atomically, only when its text changed.
    [[nodiscard]] foundation::SaveResult save(const QString& tank, const TankInventory& inventory) const;

    // dataDir + tank + "/", or empty when the name would leave the data folder.
    QString tankFolder(const QString& tank) const;
    QString fileOf(const QString& tank) const;
    const QString& dataDir() const { return m_dataDir; }

private:
    QString m_dataDir;
};

} // namespace inventory

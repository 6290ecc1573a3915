#include "tests/fuzz/FuzzTargets.h"

#include "inventory/core/InventoryFile.h"
#include "inventory/core/InventoryReports.h"
#include "inventory/core/InventoryStore.h"

#include "foundation/SafeName.h"

#include <QDir>

using namespace inventory;

namespace Fuzz {

// A tank's "inventory.txt" read, saved and read again, and its report pages written: what
// was read comes back the same, what was not understood is kept, and nothing is written
// outside the data and report folders.
int inventoryFile(const uint8_t* data, size_t size)
{
    const QString root = freshFolder(QStringLiteral("inventory"));
    const QString dataDir = root + QStringLiteral("inventory_data/");
    const QString reportDir = root + QStringLiteral("inventory_report/");
    QDir().mkpath(dataDir + QStringLiteral("Reef"));
    const InventoryStore store(dataDir);
    writeBytes(store.fileOf(QStringLiteral("Reef")), data, size);

    const InventoryStore::Loaded loaded = store.load(QStringLiteral("Reef"));
    if (qint64(size) > InventoryStore::MaxFileBytes) {
        FUZZ_CHECK(!loaded.writable);
        return 0;
    }
    FUZZ_CHECK(loaded.writable && loaded.error.isEmpty());
    const TankInventory& first = loaded.inventory;
    for (const Livestock& l : first.livestock) {
        FUZZ_CHECK(l.count >= 0);
        FUZZ_CHECK(l.photo.isEmpty() || foundation::SafeName::isSafe(l.photo));
    }

    // Saved and read back, the records and the kept lines are the same.
    FUZZ_CHECK(store.save(QStringLiteral("Reef"), first).ok());
    const TankInventory second = store.load(QStringLiteral("Reef")).inventory;
    FUZZ_CHECK(second == first);
    FUZZ_CHECK(InventoryFile::serialize(second) == InventoryFile::serialize(first));

    InventoryReports reports(reportDir, store, {0.3, QStringLiteral("$")});
    reports.writeAll({QStringLiteral("Reef")});
    const QStringList top = QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    FUZZ_CHECK(top == QStringList({QStringLiteral("inventory_data"), QStringLiteral("inventory_report")}));
    FUZZ_CHECK(QDir(dataDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot) == QStringList{QStringLiteral("Reef")});
    return 0;
}

} // namespace Fuzz

#include "inventory/core/InventoryContext.h"

#include "foundation/TPluginDir.h"

namespace inventory {

void InventoryContext::start(const QString& hostInstallDir)
{
    m_folders.start(hostInstallDir, QStringLiteral("Inventory"), QStringLiteral("Inventory"));
    m_folders.setDataRoot(QString());
}

InventoryStore InventoryContext::store() const
{
    return InventoryStore(dir()->DataDir);
}

} // namespace inventory

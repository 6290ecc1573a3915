/*
 * Keeps the plug-in's folders and log in PluginFolders, set up by start. store and writeReports
 * read from whatever folders are current, and writeReports does nothing and returns false before
 * start.
 */
#include "inventory/core/InventoryContext.h"

#include "conditions/core/ReportPages.h"
#include "conditions/core/TConfig.h"
#include "foundation/TPluginDir.h"
#include "inventory/core/InventoryReports.h"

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

bool InventoryContext::writeReports() const
{
    if (!ready())
        return false;
    // The tariff is read again on every call, so a changed price shows in the next reports.
    const conditions::TConfig::Tariff tariff = conditions::TConfig::readTariff(dir()->DataRoot);
    const InventoryStore tanks = store();
    InventoryReports reports(dir()->ReportDir, tanks, {tariff.KwHPrice, tariff.Currency}, log());
    return reports.writeAll(conditions::ReportPages(*dir(), log()).tanks());
}

} // namespace inventory

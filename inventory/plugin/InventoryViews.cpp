/*
 * Keeps at most one inventory page docked at a time. showTrack closes any previous page, builds a
 * Livestock or Equipment page over the data folder, opens the tank and docks it. hideTrack and
 * closeAll close the page and drop it.
 */
#include "inventory/plugin/InventoryViews.h"

#include "conditions/ui/Docking.h"
#include "foundation/TLevelLog.h"
#include "foundation/TPluginDir.h"
#include "inventory/core/InventoryContext.h"
#include "inventory/ui/EquipmentPage.h"
#include "inventory/ui/LivestockPage.h"

#include <QWidget>

using namespace foundation;

namespace inventory {

using conditions::Docking::Close;
using conditions::Docking::Dock;

void InventoryViews::closeAll()
{
    // m_page is a QPointer, so a page already destroyed elsewhere reads as null and Close is
    // skipped.
    if (m_page)
        Close(m_page.data(), m_context.log());
    m_page = nullptr;
}

void InventoryViews::showTrack(QWidget* host, const QString& tank, const QString& node)
{
    const bool livestock = node == QLatin1String("Livestock");
    // Unknown nodes return before closeAll, so any page already shown stays up.
    if (!livestock && node != QLatin1String("Equipment"))
        return;
    closeAll();
    TLevelLog* log = m_context.log();
    if (!host) {
        log->Error(QStringLiteral("Could not dock form frm") + node);
        return;
    }
    const QString data = m_context.dir()->DataDir;
    InventoryPage* page = livestock ? static_cast<InventoryPage*>(new LivestockPage(data, log, host))
                                    : static_cast<InventoryPage*>(new EquipmentPage(data, log, host));
    // Each save on the page rewrites the reports through the shared context.
    page->onSaved([this] { m_context.writeReports(); });
    // Open runs before docking, so the page is already filled when it appears.
    page->Open(tank);
    m_page = page;
    Dock(page, log);
}

void InventoryViews::hideTrack()
{
    closeAll();
}

void InventoryViews::resizeTrack(std::int32_t width, std::int32_t height)
{
    if (m_page)
        m_page->resize(width, height);
}

} // namespace inventory

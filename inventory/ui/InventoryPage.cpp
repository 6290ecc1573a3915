/*
 * Holds what both inventory pages share: loading a tank through InventoryStore, saving after each
 * change, and a hidden red status line for problems. Open loads the tank, then calls the
 * subclass's showInventory. commit saves; on success it hides any problem and calls the saved
 * callback.
 */
#include "inventory/ui/InventoryPage.h"

#include "foundation/TLevelLog.h"

#include <QDir>
#include <QLabel>

using namespace foundation;

namespace inventory {

InventoryPage::InventoryPage(const QString& dataDir, TLevelLog* log, QWidget* parent)
    : QWidget(parent), m_status(new QLabel(this)), m_store(dataDir), m_log(log)
{
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setWordWrap(true);
    m_status->setStyleSheet(QStringLiteral("color: #b00020;"));
    m_status->hide();
}

QString InventoryPage::dataRoot() const
{
    // The data folder lies in the data root ("user_data/"), beside the conditions settings.
    QDir dir(m_store.dataDir());
    // Goes one level up from the data folder and adds a trailing slash, so /a/user_data/inv gives
    // /a/user_data/.
    dir.cdUp();
    return dir.path() + u'/';
}

void InventoryPage::Open(const QString& tank)
{
    m_tank = tank;
    const InventoryStore::Loaded loaded = m_store.load(tank);
    // The loaded inventory replaces the old one even when there is an error. writable decides
    // whether later edits may be saved.
    m_inventory = loaded.inventory;
    m_writable = loaded.writable;
    if (loaded.error.isEmpty())
        clearProblem();
    else {
        // Load errors are logged. A read-only load adds that nothing on this page will change.
        showProblem(loaded.error + (m_writable ? QString() : QStringLiteral(" Nothing is changed on this page.")),
                    true);
    }
    showInventory();
}

bool InventoryPage::commit()
{
    // A read-only page never saves, so callers treat the change as failed and roll it back.
    if (!m_writable)
        return false;
    const SaveResult saved = m_store.save(m_tank, m_inventory);
    if (saved.ok()) {
        clearProblem();
        // Fires only after a successful save; InventoryViews uses it to rewrite the reports.
        if (m_saved)
            m_saved();
        return true;
    }
    showProblem(saved.message(), true);
    return false;
}

void InventoryPage::showProblem(const QString& message, bool logIt)
{
    m_status->setText(message);
    m_status->show();
    // Only problems flagged logIt reach the log, prefixed with the tank, as in "Inventory.Reef:
    // ...".
    if (logIt && m_log)
        m_log->Error(QStringLiteral("Inventory.") + m_tank + QStringLiteral(": ") + message);
}

void InventoryPage::clearProblem()
{
    m_status->clear();
    m_status->hide();
}

} // namespace inventory

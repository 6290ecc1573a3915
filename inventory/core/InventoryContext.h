#pragma once

#include "inventory/core/InventoryStore.h"
#include "plugin_kit/PluginFolders.h"

#include <QString>

namespace foundation {
class TLevelLog;
class TPluginDir;
} // namespace foundation

namespace inventory {

// What one loaded copy of the inventory plug-in keeps between calls: its folders and its
// log ("Inventory-<date>.txt"), made by start and freed by release.
class InventoryContext
{
public:
    InventoryContext() = default;
    InventoryContext(const InventoryContext&) = delete;
    InventoryContext& operator=(const InventoryContext&) = delete;

    // The folders under the host's install folder (seeded from the shipped defaults) and
    // the log with its start lines.
    void start(const QString& hostInstallDir);
    // Moves the data root ("" for the per-user one), as a tank file is opened or closed.
    bool setDataRoot(const QString& base) { return m_folders.setDataRoot(base); }
    void release() { m_folders.release(); }

    bool ready() const { return m_folders.ready(); }
    foundation::TPluginDir* dir() const { return m_folders.dir(); }
    foundation::TLevelLog* log() const { return m_folders.log(); }
    InventoryStore store() const;
    // Every report page of every tank of the host's list, at the price the conditions
    // settings keep now. False when a page could not be written (logged).
    bool writeReports() const;

private:
    plugin_kit::PluginFolders m_folders;
};

} // namespace inventory

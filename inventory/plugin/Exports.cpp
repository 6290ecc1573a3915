/*
 * Registers TInventory through the plug-in export macro as the inventory class named "Inventory".
 */
#include "inventory/plugin/TInventory.h"
#include "plugin_contract/PluginExports.h"

namespace inventory {

FINPLUG_PLUGIN_EXPORTS(TInventory, platform::Finplug::InventoryClass, "Inventory")

} // namespace inventory

/*
 * Registers TConditions as the plugin class exported under the name "Conditions".
 */
#include "conditions/plugin/TConditions.h"
#include "plugin_contract/PluginExports.h"

namespace conditions {

FINPLUG_PLUGIN_EXPORTS(TConditions, platform::Finplug::ConditionsClass, "Conditions")

} // namespace conditions

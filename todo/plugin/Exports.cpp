#include "plugin_contract/PluginExports.h"
#include "todo/plugin/TTodo.h"
#include "todo/plugin/TodoClass.h"

namespace todo {

FINPLUG_PLUGIN_EXPORTS(TTodo, TodoClass, "todo")

} // namespace todo

#pragma once

#include "plugin_contract/Finplug.h"

#include <QString>

namespace platform {

// Registration helpers shared by the host and the plug-ins.
namespace Finplug {
// Registers the "Finplug Plugins" category and marks clsid as implementing it, or (with
// registering false) withdraws the class from it and deletes the class's
// "Implemented Categories" key. Goes through the categories manager.
HResult registerCategory(const Guid& clsid, bool registering);

// What a plug-in's "DllRegisterServer" does: the class entry (name, library path), then
// the category. "DllUnregisterServer" undoes both, category first.
HResult registerPluginClass(const Guid& clsid, const QString& className, const QString& libraryPath);
HResult unregisterPluginClass(const Guid& clsid);
} // namespace Finplug

} // namespace platform

#include "inventory/plugin/TInventory.h"

#include "platform/com/ClassFactory.h"
#include "platform/com/ComRuntime.h"
#include "plugin_contract/FinplugIntf.h"

using namespace platform;

namespace inventory {

#define PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

PLUGIN_EXPORT Com::HResult DllGetClassObject(const Com::Guid& clsid, const Com::Guid& iid, void** object)
{
    static Com::ClassFactory<TInventory> factory;
    if (!object)
        return Com::Pointer;
    *object = nullptr;
    if (!(clsid == Finplug::InventoryClass))
        return Com::ClassNotAvailable;
    return factory.QueryInterface(iid, object);
}

PLUGIN_EXPORT Com::HResult DllCanUnloadNow()
{
    return Com::Module::canUnload() ? Com::Ok : Com::False;
}

PLUGIN_EXPORT Com::HResult DllRegisterServer()
{
    const QString path = Com::modulePath(reinterpret_cast<const void*>(&DllRegisterServer));
    return Finplug::registerPluginClass(Finplug::InventoryClass, QStringLiteral("Inventory"), path);
}

PLUGIN_EXPORT Com::HResult DllUnregisterServer()
{
    return Finplug::unregisterPluginClass(Finplug::InventoryClass);
}

} // namespace inventory

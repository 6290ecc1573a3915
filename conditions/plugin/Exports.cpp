#include "conditions/plugin/TConditions.h"

#include "platform/com/ClassFactory.h"
#include "platform/com/ComRuntime.h"
#include "plugin_contract/FinplugIntf.h"

using namespace platform;

namespace conditions {

#define PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

PLUGIN_EXPORT Com::HResult DllGetClassObject(const Com::Guid& clsid, const Com::Guid& iid, void** object)
{
    static Com::ClassFactory<TConditions> factory;
    if (!object)
        return Com::Pointer;
    *object = nullptr;
    if (!(clsid == Finplug::ConditionsClass))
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
    return Finplug::registerPluginClass(Finplug::ConditionsClass, QStringLiteral("Conditions"), path);
}

PLUGIN_EXPORT Com::HResult DllUnregisterServer()
{
    return Finplug::unregisterPluginClass(Finplug::ConditionsClass);
}

} // namespace conditions

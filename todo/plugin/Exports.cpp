#include "platform/com/ClassFactory.h"
#include "platform/com/ComRuntime.h"
#include "plugin_contract/FinplugIntf.h"
#include "todo/plugin/TTodo.h"
#include "todo/plugin/TodoClass.h"

using namespace platform;

namespace todo {

#define PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

PLUGIN_EXPORT Com::HResult DllGetClassObject(const Com::Guid& clsid, const Com::Guid& iid, void** object)
{
    static Com::ClassFactory<TTodo> factory;
    if (!object)
        return Com::Pointer;
    *object = nullptr;
    if (!(clsid == TodoClass))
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
    return Finplug::registerPluginClass(TodoClass, QStringLiteral("todo"), path);
}

PLUGIN_EXPORT Com::HResult DllUnregisterServer()
{
    return Finplug::unregisterPluginClass(TodoClass);
}

} // namespace todo

/*
 * Registers and withdraws a plug-in class and its membership in the plug-in category, through the
 * COM-style categories manager and class registry. registerPluginClass writes the class entry and
 * then calls registerCategory with true. unregisterPluginClass calls registerCategory with false
 * and removes the class entry only after that succeeds. Every step stops at the first failure and
 * hands its HResult back to the caller.
 */
#include "plugin_contract/FinplugIntf.h"

#include "platform/com/ComRuntime.h"

#include <algorithm>

namespace platform {

namespace Finplug {
HResult registerCategory(const Guid& clsid, bool registering)
{
    Com::HResult hr = Com::Ok;
    const auto manager = Com::createInstance<Com::ICatRegister>(Com::CategoriesManagerClass, &hr);
    // When the manager cannot be created, the HResult that createInstance left in hr is returned
    // and nothing is touched.
    if (!manager)
        return hr;
    // Registering describes the category once (one CategoryInfo entry), and links the class to it
    // only if that description was accepted.
    if (registering) {
        Com::CategoryInfo info;
        info.catid = PluginCategory;
        info.locale = Com::SystemDefaultLocale;
        std::copy(std::begin(PluginCategoryDescription), std::end(PluginCategoryDescription), info.description);
        hr = manager->RegisterCategories(1, &info);
        if (Com::succeeded(hr))
            hr = manager->RegisterClassImplCategories(clsid, 1, &PluginCategory);
        return hr;
    }
    hr = manager->UnRegisterClassImplCategories(clsid, 1, &PluginCategory);
    // The Implemented Categories key is deleted only after the manager has withdrawn the class; a
    // failed delete is reported as RegistryWriteFailed.
    if (Com::succeeded(hr) && !Com::ClassRegistry().deleteImplementedCategoriesKey(clsid))
        hr = Com::RegistryWriteFailed;
    return hr;
}

HResult registerPluginClass(const Guid& clsid, const QString& className, const QString& libraryPath)
{
    if (!Com::ClassRegistry().registerClass(clsid, className, libraryPath))
        return Com::RegistryWriteFailed;
    return registerCategory(clsid, true);
}

HResult unregisterPluginClass(const Guid& clsid)
{
    const HResult hr = registerCategory(clsid, false);
    if (Com::failed(hr))
        return hr;
    return Com::ClassRegistry().unregisterClass(clsid) ? Com::Ok : Com::RegistryWriteFailed;
}
} // namespace Finplug

} // namespace platform

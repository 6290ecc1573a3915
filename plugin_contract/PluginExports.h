#pragma once

#include "platform/com/ClassFactory.h"
#include "platform/com/ComRuntime.h"
#include "plugin_contract/FinplugIntf.h"

#include <QString>

// The four functions every plug-in library exports, for the one class it serves:
// FINPLUG_PLUGIN_EXPORTS(TConditions, platform::Finplug::ConditionsClass, "Conditions")
// in one source file of the library. The names are the contract's; the host finds them by name.
#define FINPLUG_PLUGIN_EXPORTS(PluginClass, classId, className)                                                        \
    extern "C" __attribute__((visibility("default"))) platform::Com::HResult DllGetClassObject(                        \
        const platform::Com::Guid& clsid, const platform::Com::Guid& iid, void** object)                               \
    {                                                                                                                  \
        static platform::Com::ClassFactory<PluginClass> factory;                                                       \
        if (!object)                                                                                                   \
            return platform::Com::Pointer;                                                                             \
        *object = nullptr;                                                                                             \
        if (!(clsid == (classId)))                                                                                     \
            return platform::Com::ClassNotAvailable;                                                                   \
        return factory.QueryInterface(iid, object);                                                                    \
    }                                                                                                                  \
    extern "C" __attribute__((visibility("default"))) platform::Com::HResult DllCanUnloadNow()                         \
    {                                                                                                                  \
        return platform::Com::Module::canUnload() ? platform::Com::Ok : platform::Com::False;                          \
    }                                                                                                                  \
    extern "C" __attribute__((visibility("default"))) platform::Com::HResult DllRegisterServer()                       \
    {                                                                                                                  \
        const QString path = platform::Com::modulePath(reinterpret_cast<const void*>(&DllRegisterServer));             \
        return platform::Finplug::registerPluginClass((classId), QStringLiteral(className), path);                     \
    }                                                                                                                  \
    extern "C" __attribute__((visibility("default"))) platform::Com::HResult DllUnregisterServer()                     \
    {                                                                                                                  \
        return platform::Finplug::unregisterPluginClass((classId));                                                    \
    }

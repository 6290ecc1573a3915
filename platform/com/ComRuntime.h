#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/ComRegistry.h"

#include <QString>

namespace platform {

// Creation by class identifier and in-process registration of libraries.
namespace Com {
// Signatures of a component library's four exports (all extern "C").
using GetClassObjectFn = HResult (*)(const Guid& clsid, const Guid& iid, void** object);
using CanUnloadNowFn = HResult (*)();
using RegisterServerFn = HResult (*)();

// Looks the class up in the registry store, loads its library (kept loaded for the rest
// of the process) and asks the library's class factory for a new object. The built-in
// categories manager is served without a library.
HResult createInstance(const Guid& clsid, IUnknown* outer, const Guid& iid, void** object);

template <typename T> ComPtr<T> createInstance(const Guid& clsid, HResult* status = nullptr)
{
    ComPtr<T> p;
    const HResult hr = createInstance(clsid, nullptr, T::Iid, p.put());
    if (status)
        *status = hr;
    if (failed(hr))
        p.reset();
    return p;
}

// Loads a library, calls its "DllRegisterServer" (or "DllUnregisterServer") and unloads it.
enum class ServerCall
{
    Register,
    Unregister
};
struct ServerResult
{
    enum Outcome
    {
        Done, // the entry was called; status holds its result
        LoadFailed,
        EntryMissing
    };
    Outcome outcome = LoadFailed;
    HResult status = Fail;
    QString message;
    bool ok() const { return outcome == Done && succeeded(status); }
};
ServerResult callServerEntry(const QString& libraryPath, ServerCall call);

// True when the library can be loaded and exports "DllRegisterServer".
bool exportsRegisterServer(const QString& libraryPath);

// The absolute path of the loaded library (or program) that holds the given address.
QString modulePath(const void* addressInModule);

// The categories manager's class factory entry, used by createInstance.
HResult getCategoriesManager(const Guid& iid, void** object);
} // namespace Com

} // namespace platform

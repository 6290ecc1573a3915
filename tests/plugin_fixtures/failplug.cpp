// A plug-in whose Initialize fails: the host must keep it listed and never call it again.
#include "platform/com/ClassFactory.h"
#include "platform/com/ComRuntime.h"
#include "plugin_contract/Finplug.h"
#include "plugin_contract/FinplugIntf.h"

using namespace platform;

// extern "C" keeps the names unmangled, and the visibility attribute keeps them exported even
// where other symbols are hidden.
#define PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
// The only class id DllGetClassObject serves; any other id gets ClassNotAvailable.
constexpr Com::Guid FailClass = {0x6B1D3C2A, 0x55E0, 0x4C41, {0x9E, 0x11, 0x2F, 0x64, 0x0D, 0x7A, 0x31, 0xC5}};
// One counter for the whole library, shared by every FailPlug instance and read through
// FailPlugCallsAfterStart.
int g_calls = 0;

class FailPlug final : public Finplug::IFinplug, public Finplug::IFinplugTrack
{
public:
    Com::HResult QueryInterface(const Com::Guid& iid, void** object) override
    {
        // IUnknown and IFinplug share one pointer. IFinplugTrack needs its own cast, because with
        // two bases its sub-object sits at a different address.
        if (iid == Com::IUnknown::Iid || iid == Finplug::IFinplug::Iid)
            *object = static_cast<Finplug::IFinplug*>(this);
        else if (iid == Finplug::IFinplugTrack::Iid)
            *object = static_cast<Finplug::IFinplugTrack*>(this);
        else {
            *object = nullptr;
            return Com::NoInterface;
        }
        // A reference is taken only on success, so the caller owns exactly one; on NoInterface,
        // *object is null and the count is untouched.
        AddRef();
        return Com::Ok;
    }
    std::uint32_t AddRef() override { return m_refs.increment(); }
    std::uint32_t Release() override
    {
        // The count left is kept in a local, because after delete this the member can no longer be
        // read.
        const auto left = m_refs.decrement();
        if (left == 0)
            delete this;
        return left;
    }
    // Initialize fails without counting, so g_calls measures only the calls that come after it.
    Com::HResult Initialize(const char16_t*, Finplug::IPlugHost*) override { return Com::Fail; }
    // Every call after the failed start counts, so the test can see none arrives.
    Com::HResult Finalize() override { return ++g_calls, Com::Ok; }
    Com::HResult SetDataRoot(const char16_t*) override { return ++g_calls, Com::Ok; }
    Com::HResult Reserved() override { return ++g_calls, Com::Ok; }
    Com::HResult Activate(std::int32_t) override { return ++g_calls, Com::Ok; }
    Com::HResult Show(Com::WindowHandle, const char16_t*, const char16_t*) override { return ++g_calls, Com::Ok; }
    Com::HResult Hide() override { return ++g_calls, Com::Ok; }
    Com::HResult Resize(std::int32_t, std::int32_t) override { return ++g_calls, Com::Ok; }

private:
    Com::RefCount m_refs;
};
} // namespace

PLUGIN_EXPORT int FailPlugCallsAfterStart()
{
    return g_calls;
}

PLUGIN_EXPORT Com::HResult DllGetClassObject(const Com::Guid& clsid, const Com::Guid& iid, void** object)
{
    // A static factory lives as long as the library. *object is cleared first, so a refused class
    // id leaves no stale pointer.
    static Com::ClassFactory<FailPlug> factory;
    *object = nullptr;
    if (!(clsid == FailClass))
        return Com::ClassNotAvailable;
    return factory.QueryInterface(iid, object);
}

PLUGIN_EXPORT Com::HResult DllRegisterServer()
{
    // modulePath takes the address of this function to find the file of the library it lives in,
    // and registers that file as the class's server.
    return Finplug::registerPluginClass(FailClass, QStringLiteral("FailPlug"),
                                        Com::modulePath(reinterpret_cast<const void*>(&DllRegisterServer)));
}

PLUGIN_EXPORT Com::HResult DllUnregisterServer()
{
    return Finplug::unregisterPluginClass(FailClass);
}

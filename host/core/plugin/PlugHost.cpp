/*
 * Answers queries for IUnknown and IPlugHost with this object, and answers RelaySubmit with a zero
 * result.
 */
#include "host/core/plugin/PlugHost.h"

using namespace platform;

namespace tidewell {

Com::HResult PlugHost::QueryInterface(const Com::Guid& iid, void** object)
{
    if (!object)
        return Com::Pointer;
    if (iid == Com::IUnknown::Iid || iid == Finplug::IPlugHost::Iid) {
        *object = static_cast<Finplug::IPlugHost*>(this);
        return Com::Ok;
    }
    *object = nullptr;
    return Com::NoInterface;
}

Com::HResult PlugHost::RelaySubmit(std::int32_t, std::int32_t, std::int32_t* result, std::int32_t)
{
    if (result)
        *result = 0;
    return Com::Ok;
}

} // namespace tidewell

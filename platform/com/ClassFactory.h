#pragma once

#include "platform/com/Unknown.h"

#include <new>

namespace platform {

namespace Com {
// A factory that makes one new T per request (multiple instances). T must start with a
// reference count of zero; the QueryInterface here takes the caller's reference.
template <typename T> class ClassFactory final : public IClassFactory
{
public:
    HResult QueryInterface(const Guid& iid, void** object) override
    {
        if (!object)
            return Pointer;
        if (iid == IUnknown::Iid || iid == IClassFactory::Iid) {
            *object = static_cast<IClassFactory*>(this);
            AddRef();
            return Ok;
        }
        *object = nullptr;
        return NoInterface;
    }
    std::uint32_t AddRef() override { return 1; } // lives as long as the library
    std::uint32_t Release() override { return 1; }

    HResult CreateInstance(IUnknown* outer, const Guid& iid, void** object) override
    {
        if (!object)
            return Pointer;
        *object = nullptr;
        if (outer)
            return NoAggregation;
        T* instance = new (std::nothrow) T();
        if (!instance)
            return OutOfMemory;
        instance->AddRef();
        const HResult hr = instance->QueryInterface(iid, object);
        instance->Release();
        return hr;
    }

    HResult LockServer(std::int32_t lock) override
    {
        if (lock)
            Module::lock();
        else
            Module::unlock();
        return Ok;
    }
};
} // namespace Com

} // namespace platform

#pragma once

#include "platform/com/ComTypes.h"

#include <atomic>
#include <cstdint>

namespace platform {

namespace Com {
// The base of every interface: the first three slots of each one.
class IUnknown
{
public:
    static constexpr Guid Iid = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

    virtual HResult QueryInterface(const Guid& iid, void** object) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    ~IUnknown() = default;
};

// Makes new objects of one class; a library hands it out through "DllGetClassObject".
class IClassFactory : public IUnknown
{
public:
    static constexpr Guid Iid = {0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

    virtual HResult CreateInstance(IUnknown* outer, const Guid& iid, void** object) = 0;
    virtual HResult LockServer(std::int32_t lock) = 0;

protected:
    ~IClassFactory() = default;
};

// The count of live objects and server locks of one library; each library that includes
// this header has its own (it is never exported), which is what "DllCanUnloadNow" reports.
class Module
{
public:
    static void objectCreated() { counter()++; }
    static void objectDestroyed() { counter()--; }
    static void lock() { counter()++; }
    static void unlock() { counter()--; }
    static bool canUnload() { return counter().load() == 0; }

private:
    static std::atomic<int>& counter()
    {
        static std::atomic<int> count{0};
        return count;
    }
};

// Reference count of one object; starts at zero, the creator's QueryInterface takes the first.
class RefCount
{
public:
    std::uint32_t increment() { return ++m_count; }
    std::uint32_t decrement() { return --m_count; }

private:
    std::atomic<std::uint32_t> m_count{0};
};
} // namespace Com

} // namespace platform

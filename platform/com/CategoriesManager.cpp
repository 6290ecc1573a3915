/*
 * Implements the category registration interface over a ClassRegistry. Each call checks its array
 * pointer, then writes or removes one registry entry per element. It stops at the first store
 * failure with RegistryWriteFailed, and elements already handled stay written. Objects are
 * reference counted from zero and deleted on the last Release, and getCategoriesManager makes a
 * new one per request.
 */
#include "platform/com/ComRuntime.h"

namespace platform {

namespace Com {
namespace {
// The built-in component-categories manager: writes category entries into the registry
// store. One object per request, like any other class.
class CategoriesManager final : public ICatRegister
{
public:
    HResult QueryInterface(const Guid& iid, void** object) override
    {
        if (!object)
            return Pointer;
        // Only the two interfaces the class derives from are served; for any other iid the out
        // pointer is set to null.
        if (iid == IUnknown::Iid || iid == ICatRegister::Iid) {
            *object = static_cast<ICatRegister*>(this);
            AddRef();
            return Ok;
        }
        *object = nullptr;
        return NoInterface;
    }
    std::uint32_t AddRef() override { return m_refs.increment(); }
    std::uint32_t Release() override
    {
        const std::uint32_t left = m_refs.decrement();
        if (left == 0)
            delete this;
        return left;
    }

    HResult RegisterCategories(std::uint32_t count, const CategoryInfo* infos) override
    {
        // A zero count with a null array is accepted and does nothing.
        if (count && !infos)
            return Pointer;
        for (std::uint32_t i = 0; i < count; ++i) {
            const char16_t* d = infos[i].description;
            qsizetype length = 0;
            // Descriptions are read up to the first null or 127 characters, so the last of the 128
            // slots is never read, even when no terminator comes before it.
            while (length < 127 && d[length])
                ++length;
            const QString text = QString::fromUtf16(d, length);
            if (!m_registry.registerCategory(infos[i].catid, infos[i].locale, text))
                return RegistryWriteFailed;
        }
        return Ok;
    }
    HResult UnRegisterCategories(std::uint32_t count, const Guid* catids) override
    {
        if (count && !catids)
            return Pointer;
        for (std::uint32_t i = 0; i < count; ++i)
            if (!m_registry.unregisterCategory(catids[i]))
                return RegistryWriteFailed;
        return Ok;
    }
    HResult RegisterClassImplCategories(const Guid& clsid, std::uint32_t count, const Guid* catids) override
    {
        if (count && !catids)
            return Pointer;
        for (std::uint32_t i = 0; i < count; ++i)
            if (!m_registry.addImplementedCategory(clsid, catids[i]))
                return RegistryWriteFailed;
        return Ok;
    }
    HResult UnRegisterClassImplCategories(const Guid& clsid, std::uint32_t count, const Guid* catids) override
    {
        if (count && !catids)
            return Pointer;
        for (std::uint32_t i = 0; i < count; ++i)
            if (!m_registry.removeImplementedCategory(clsid, catids[i]))
                return RegistryWriteFailed;
        return Ok;
    }
    // Nothing in the suite requires categories of its users.
    HResult RegisterClassReqCategories(const Guid&, std::uint32_t, const Guid*) override { return NotImplemented; }
    HResult UnRegisterClassReqCategories(const Guid&, std::uint32_t, const Guid*) override { return NotImplemented; }

private:
    RefCount m_refs;
    ClassRegistry m_registry;
};
} // namespace

HResult getCategoriesManager(const Guid& iid, void** object)
{
    // The temporary reference keeps the new object alive through QueryInterface. If that fails,
    // Release takes the count back to zero and deletes the object; on success the caller holds the
    // only reference.
    auto* manager = new CategoriesManager();
    manager->AddRef();
    const HResult hr = manager->QueryInterface(iid, object);
    manager->Release();
    return hr;
}
} // namespace Com

} // namespace platform

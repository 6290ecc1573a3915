#pragma once

#include "platform/com/Unknown.h"

#include "platform/RegistryStore.h"

#include <QList>
#include <QString>

namespace platform {

// What the component layer keeps in the registry store:
//   CLSID/{class}                              @ = class name
//   CLSID/{class}/InprocServer32               @ = library path
//   CLSID/{class}/Implemented Categories/{cat} (key only)
//   Component Categories/{cat}                 <locale in hex> = description
namespace Com {
constexpr std::uint32_t SystemDefaultLocale = 0x800;

class ClassRegistry
{
public:
    ClassRegistry() = default; // the user's store
    explicit ClassRegistry(const QString& storeFile) : m_store(storeFile) {}

    bool registerClass(const Guid& clsid, const QString& className, const QString& libraryPath);
    bool unregisterClass(const Guid& clsid);
    QString libraryPath(const Guid& clsid) const; // empty when the class is not registered
    QString className(const Guid& clsid) const;

    bool registerCategory(const Guid& catid, std::uint32_t locale, const QString& description);
    bool unregisterCategory(const Guid& catid);
    QString categoryDescription(const Guid& catid, std::uint32_t locale = SystemDefaultLocale) const;
    bool categoryExists(const Guid& catid) const;

    bool addImplementedCategory(const Guid& clsid, const Guid& catid);
    bool removeImplementedCategory(const Guid& clsid, const Guid& catid);
    QList<Guid> implementedCategories(const Guid& clsid) const;
    QList<Guid> classesImplementing(const Guid& catid) const;
    // Removes the whole "Implemented Categories" key of a class.
    bool deleteImplementedCategoriesKey(const Guid& clsid);

    static QString classKey(const Guid& clsid);
    static QString categoryKey(const Guid& catid);

private:
    RegistryStore m_store;
};

// The standard component-categories manager's registration interface. Create it with
// createInstance(CategoriesManagerClass, ICatRegister::Iid, ...).
struct CategoryInfo
{
    Guid catid;
    std::uint32_t locale = SystemDefaultLocale;
    char16_t description[128] = {};
};

class ICatRegister : public IUnknown
{
public:
    static constexpr Guid Iid = {0x0002E012, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

    virtual HResult RegisterCategories(std::uint32_t count, const CategoryInfo* infos) = 0;
    virtual HResult UnRegisterCategories(std::uint32_t count, const Guid* catids) = 0;
    virtual HResult RegisterClassImplCategories(const Guid& clsid, std::uint32_t count, const Guid* catids) = 0;
    virtual HResult UnRegisterClassImplCategories(const Guid& clsid, std::uint32_t count, const Guid* catids) = 0;
    virtual HResult RegisterClassReqCategories(const Guid& clsid, std::uint32_t count, const Guid* catids) = 0;
    virtual HResult UnRegisterClassReqCategories(const Guid& clsid, std::uint32_t count, const Guid* catids) = 0;

protected:
    ~ICatRegister() = default;
};

constexpr Guid CategoriesManagerClass = {0x0002E005, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
} // namespace Com

} // namespace platform

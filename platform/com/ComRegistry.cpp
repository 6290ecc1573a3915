/*
 * Maps class and category identifiers onto key paths in a RegistryStore and reads or writes values
 * there. Most methods build their path from classKey or categoryKey, so the key layout lives in
 * those two functions. Writes and deletes return what the store reports.
 */
#include "platform/com/ComRegistry.h"

namespace platform {

namespace Com {
namespace {
const QString ImplementedCategories = QStringLiteral("Implemented Categories");

QString localeName(std::uint32_t locale)
{
    // Locale 0x800 becomes the value name "800": lowercase hex with no leading zeros.
    return QString::number(locale, 16);
}
} // namespace

QString ClassRegistry::classKey(const Guid& clsid)
{
    return QStringLiteral("CLSID/") + clsid.toString();
}

QString ClassRegistry::categoryKey(const Guid& catid)
{
    return QStringLiteral("Component Categories/") + catid.toString();
}

// The library path is written only if the class key write succeeded, because && skips the second
// call on failure.
bool ClassRegistry::registerClass(const Guid& clsid, const QString& className, const QString& libraryPath)
{
    // No ThreadingModel value: objects are called on the creating (main) thread only.
    return m_store.write(classKey(clsid), QString(), className) &&
           m_store.write(classKey(clsid) + QStringLiteral("/InprocServer32"), QString(), libraryPath);
}

bool ClassRegistry::unregisterClass(const Guid& clsid)
{
    return m_store.deleteKey(classKey(clsid));
}

QString ClassRegistry::libraryPath(const Guid& clsid) const
{
    return m_store.read(classKey(clsid) + QStringLiteral("/InprocServer32"));
}

QString ClassRegistry::className(const Guid& clsid) const
{
    return m_store.read(classKey(clsid));
}

bool ClassRegistry::registerCategory(const Guid& catid, std::uint32_t locale, const QString& description)
{
    return m_store.write(categoryKey(catid), localeName(locale), description);
}

bool ClassRegistry::unregisterCategory(const Guid& catid)
{
    return m_store.deleteKey(categoryKey(catid));
}

QString ClassRegistry::categoryDescription(const Guid& catid, std::uint32_t locale) const
{
    // Only the value named after this locale is read, so a description registered under another
    // locale is not found here.
    return m_store.read(categoryKey(catid), localeName(locale));
}

bool ClassRegistry::categoryExists(const Guid& catid) const
{
    return m_store.keyExists(categoryKey(catid));
}

bool ClassRegistry::addImplementedCategory(const Guid& clsid, const Guid& catid)
{
    // A key with an empty default value: the store keeps keys as sections.
    return m_store.write(classKey(clsid) + u'/' + ImplementedCategories + u'/' + catid.toString(), QString(),
                         QString());
}

bool ClassRegistry::removeImplementedCategory(const Guid& clsid, const Guid& catid)
{
    return m_store.deleteKey(classKey(clsid) + u'/' + ImplementedCategories + u'/' + catid.toString());
}

QList<Guid> ClassRegistry::implementedCategories(const Guid& clsid) const
{
    QList<Guid> ids;
    // Subkey names that don't parse as braced GUIDs are skipped rather than failing the whole
    // list.
    for (const QString& name : m_store.subKeys(classKey(clsid) + u'/' + ImplementedCategories))
        if (const auto id = Guid::fromString(name))
            ids.append(*id);
    return ids;
}

// Reads the implemented categories of every class under CLSID, so the cost grows with the number
// of registered classes.
QList<Guid> ClassRegistry::classesImplementing(const Guid& catid) const
{
    QList<Guid> ids;
    for (const QString& name : m_store.subKeys(QStringLiteral("CLSID")))
        if (const auto id = Guid::fromString(name))
            if (implementedCategories(*id).contains(catid))
                ids.append(*id);
    return ids;
}

bool ClassRegistry::deleteImplementedCategoriesKey(const Guid& clsid)
{
    // Unlike removeImplementedCategory, this deletes the parent key with all its category subkeys
    // at once.
    return m_store.deleteKey(classKey(clsid) + u'/' + ImplementedCategories);
}
} // namespace Com

} // namespace platform

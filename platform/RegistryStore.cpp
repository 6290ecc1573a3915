/*
 * Maps registry-style keys onto ProfileFile: a key path is normalised to a slash-separated section
 * name, a value name becomes the key, and an empty name becomes "@". Sub-keys have no entry of
 * their own; a key exists only as sections whose names equal its path or start with it and a
 * slash, so key queries scan every section name.
 */
#include "platform/RegistryStore.h"

#include "platform/StandardFolders.h"

#include <QDir>

namespace platform {

RegistryStore::RegistryStore() : RegistryStore(defaultFile())
{
}

RegistryStore::RegistryStore(const QString& file) : m_file(file)
{
}

QString RegistryStore::defaultFile()
{
    const QString dir = StandardFolders::userConfig() + QStringLiteral("Quillfen/");
    QDir().mkpath(dir);
    return dir + QStringLiteral("registry.ini");
}

QString RegistryStore::normal(const QString& keyPath)
{
    QString p = keyPath;
    p.replace(u'\\', u'/');
    // A path like "\CLSID\\Foo\" becomes "CLSID/Foo": backslashes turn into slashes, runs of
    // slashes collapse and slashes at both ends are removed.
    while (p.contains(QStringLiteral("//")))
        p.replace(QStringLiteral("//"), QStringLiteral("/"));
    while (p.startsWith(u'/'))
        p.remove(0, 1);
    while (p.endsWith(u'/'))
        p.chop(1);
    return p;
}

QString RegistryStore::valueKey(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("@") : name;
}

QString RegistryStore::read(const QString& keyPath, const QString& name) const
{
    return m_file.readString(normal(keyPath), valueKey(name));
}

bool RegistryStore::write(const QString& keyPath, const QString& name, const QString& value)
{
    return m_file.writeString(normal(keyPath), valueKey(name), value);
}

bool RegistryStore::keyExists(const QString& keyPath) const
{
    const QString key = normal(keyPath);
    for (const QString& s : m_file.sections())
        if (s.compare(key, Qt::CaseInsensitive) == 0 || s.startsWith(key + u'/', Qt::CaseInsensitive))
            return true;
    return false;
}

QStringList RegistryStore::subKeys(const QString& keyPath) const
{
    const QString prefix = normal(keyPath) + u'/';
    QStringList names;
    for (const QString& s : m_file.sections()) {
        if (!s.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        // Only the first segment after the prefix is kept, so "A/B/C" under "A" lists "B", once,
        // whatever the case of its other spellings.
        const QString child = s.mid(prefix.size()).section(u'/', 0, 0);
        if (!child.isEmpty() && !names.contains(child, Qt::CaseInsensitive))
            names.append(child);
    }
    return names;
}

QStringList RegistryStore::valueNames(const QString& keyPath) const
{
    return m_file.keys(normal(keyPath));
}

bool RegistryStore::deleteValue(const QString& keyPath, const QString& name)
{
    return m_file.deleteKey(normal(keyPath), valueKey(name));
}

bool RegistryStore::deleteKey(const QString& keyPath)
{
    const QString key = normal(keyPath);
    // The block turns all removals into one save; sections() returns a list by value, so erasing
    // inside the loop does not disturb it.
    m_file.beginUpdate();
    for (const QString& s : m_file.sections())
        if (s.compare(key, Qt::CaseInsensitive) == 0 || s.startsWith(key + u'/', Qt::CaseInsensitive))
            m_file.eraseSection(s);
    return m_file.endUpdate();
}

} // namespace platform

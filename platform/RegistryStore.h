#pragma once

#include "platform/ProfileFile.h"

#include <QString>
#include <QStringList>

namespace platform {

// What the programs keep in the registry, in one per-user profile file: each key path
// (for example "CLSID/{...}/InprocServer32") is a section, each value a key; the
// unnamed default value is stored under "@".
class RegistryStore
{
public:
    RegistryStore(); // the user's store
    explicit RegistryStore(const QString& file);

    static QString defaultFile();

    QString read(const QString& keyPath, const QString& name = QString()) const;
    bool write(const QString& keyPath, const QString& name, const QString& value);
    bool keyExists(const QString& keyPath) const;
    QStringList subKeys(const QString& keyPath) const;
    QStringList valueNames(const QString& keyPath) const;
    bool deleteValue(const QString& keyPath, const QString& name);
    // Removes the key and everything below it.
    bool deleteKey(const QString& keyPath);

private:
    static QString normal(const QString& keyPath);
    static QString valueKey(const QString& name);
    ProfileFile m_file;
};

} // namespace platform

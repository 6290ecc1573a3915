#pragma once

#include "platform/ProfileFile.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

namespace Finplug {
// The text every missing "info.ini" key reads as.
inline const QString NotAvailable = QStringLiteral("N/A");

// "Contains": haystack, in lower case, contains needle in lower case.
bool contains(const QString& needle, const QString& haystack);

// The description a plug-in ships in its folder ("info.ini", section "Plugin").
struct PluginInfo
{
    QString Name;
    QString Interfaces;
    QString FileName;
    QString Category;
    QString Description;
    QString Version;
    QString Author;
    QString ReleaseDate;
    QString Credits;
    QString HomeURL;
    QString UpdateURL;
    QString HelpURL;
    QString Disabled;
    QString GUID;
    QString TrackNodes;  // read only when Interfaces contains "Track"
    QString WebPageName; // default: the folder name

    // Name is present and not empty: the plug-in may be loaded.
    bool hasName() const { return !Name.isEmpty() && Name != NotAvailable; }
    bool offers(const QString& keyword) const { return contains(keyword, Interfaces); }
    bool isDisabled() const { return Disabled.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0; }
    // The page names under each tank: TrackNodes, or the plug-in's name when that is empty.
    QStringList trackNodeList() const;
};

// Reads "info.ini" value by value, reporting each read so the host can log it.
class InfoReader
{
public:
    struct Observer
    {
        std::function<void(const QString&)> reading; // every read (plug-in's own log)
        std::function<void(const QString&)> missing; // a key that reads "N/A" (host and plug-in log)
    };

    InfoReader(const QString& iniPath, const QString& owner, Observer observer = {});

    QString read(const QString& section, const QString& key);
    QString readDef(const QString& section, const QString& key, const QString& defaultValue);

    // Interfaces, then Name (stopping when it is missing), then the other values in order.
    // folder is the plug-in folder's name: the first Name and the default WebPageName.
    static PluginInfo readAll(InfoReader& reader, const QString& folder);

    void setOwner(const QString& owner) { m_owner = owner; }

private:
    ProfileFile m_file;
    QString m_owner;
    Observer m_observer;
};
} // namespace Finplug

} // namespace platform

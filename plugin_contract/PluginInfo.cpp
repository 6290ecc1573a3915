/*
 * Reads a plug-in's info.ini description into a PluginInfo and derives the page names from it.
 * InfoReader wraps the profile file and an owner name that starts each log line it hands to the
 * observer. readAll drives the reader key by key. It switches the owner from the folder name to
 * the plug-in's own name once Name is read, and stops early when Name is missing, so the later
 * fields stay empty.
 */
#include "plugin_contract/PluginInfo.h"

#include "foundation/CommaText.h"

using namespace foundation;

namespace platform {

namespace Finplug {
namespace {
const QString Section = QStringLiteral("Plugin");
}

// Both sides are lowered before the search, so "track" matches "Interfaces=TrackNodes"; an empty
// needle matches any haystack.
bool contains(const QString& needle, const QString& haystack)
{
    return haystack.toLower().contains(needle.toLower());
}

QStringList PluginInfo::trackNodeList() const
{
    // A blank or N/A TrackNodes gives the one entry Name; otherwise the comma text is split by
    // CommaText.
    if (TrackNodes.trimmed().isEmpty() || TrackNodes == NotAvailable)
        return {Name};
    return CommaText::split(TrackNodes);
}

InfoReader::InfoReader(const QString& iniPath, const QString& owner, Observer observer)
    : m_file(iniPath), m_owner(owner), m_observer(std::move(observer))
{
}

QString InfoReader::read(const QString& section, const QString& key)
{
    // For example, owner Reef with key Name gives "Reef.Info_Read( Section= Plugin,Prop=Name)".
    const QString line = m_owner + QStringLiteral(".Info_Read(") + QStringLiteral(" Section= ") + section +
                         QStringLiteral(",Prop=") + key + u')';
    if (m_observer.reading)
        m_observer.reading(line);
    const QString value = m_file.readString(section, key, NotAvailable);
    // A missing key reads as NotAvailable, so only then is missing reported; a key that is present
    // but empty is not reported.
    if (value == NotAvailable && m_observer.missing)
        m_observer.missing(line + QStringLiteral(" = No Such Value"));
    return value;
}

QString InfoReader::readDef(const QString& section, const QString& key, const QString& defaultValue)
{
    const QString line = m_owner + QStringLiteral(".Info_ReadDef(") + QStringLiteral(" Section= ") + section +
                         QStringLiteral(",Prop=") + key + u')';
    if (m_observer.reading)
        m_observer.reading(line);
    // No missing report here: an absent key yields the caller's default instead of N/A.
    return m_file.readString(section, key, defaultValue);
}

PluginInfo InfoReader::readAll(InfoReader& reader, const QString& folder)
{
    PluginInfo info;
    // folder serves as Name only until the Name key is read; meanwhile Interfaces is logged under
    // the folder's name.
    info.Name = folder;
    reader.setOwner(folder);
    info.Interfaces = reader.read(Section, QStringLiteral("Interfaces"));
    info.Name = reader.read(Section, QStringLiteral("Name"));
    // Name is empty or N/A: return with only Interfaces and Name filled.
    if (!info.hasName())
        return info;
    reader.setOwner(info.Name);
    info.FileName = reader.read(Section, QStringLiteral("FileName"));
    info.Category = reader.read(Section, QStringLiteral("Category"));
    info.Description = reader.read(Section, QStringLiteral("Description"));
    info.Version = reader.read(Section, QStringLiteral("Version"));
    info.Author = reader.read(Section, QStringLiteral("Author"));
    info.ReleaseDate = reader.read(Section, QStringLiteral("ReleaseDate"));
    info.Credits = reader.read(Section, QStringLiteral("Credits"));
    info.HomeURL = reader.read(Section, QStringLiteral("HomeURL"));
    info.UpdateURL = reader.read(Section, QStringLiteral("UpdateURL"));
    info.HelpURL = reader.read(Section, QStringLiteral("HelpURL"));
    info.Disabled = reader.read(Section, QStringLiteral("Disabled"));
    info.GUID = reader.read(Section, QStringLiteral("GUID"));
    // When Interfaces does not mention Track, TrackNodes stays empty and trackNodeList falls back
    // to Name.
    if (info.offers(QStringLiteral("Track")))
        info.TrackNodes = reader.read(Section, QStringLiteral("TrackNodes"));
    info.WebPageName = reader.readDef(Section, QStringLiteral("WebPageName"), folder);
    return info;
}
} // namespace Finplug

} // namespace platform

#include "conditions/core/TConfig.h"

#include "foundation/FloatFormat.h"
#include "foundation/TPluginDir.h"
#include "platform/ProfileFile.h"

using namespace foundation;
using namespace platform;

namespace conditions {

namespace {
const QString Section = QStringLiteral("Conditions");
}

TConfig::TConfig(const TPluginDir& dir) : m_dir(dir)
{
    Load();
}

void TConfig::Load()
{
    ConfigFile = m_dir.OwnConfigDir + QStringLiteral("config.ini");
    const ProfileFile ini(ConfigFile);
    KwHPrice = FloatFormat::parseStored(ini.readString(Section, QStringLiteral("KwHPrice")), 0.1);
    Currency = ini.readString(Section, QStringLiteral("Currency"), QStringLiteral("$"));
    Units = ProfileFile(m_dir.AppIniFile)
                .readString(QStringLiteral("Application"), QStringLiteral("Units"), QStringLiteral("US"));
    US = Units == QLatin1String("US");
    Metric = !US;
    VolumeUnit = US ? QStringLiteral("Gallons") : QStringLiteral("Litres");
}

bool TConfig::Save()
{
    ProfileFile ini(ConfigFile);
    ini.beginUpdate();
    ini.writeInteger(Section, QStringLiteral("IdCounter"), 0);
    ini.writeString(Section, QStringLiteral("KwHPrice"), FloatFormat::store(KwHPrice));
    ini.writeString(Section, QStringLiteral("Currency"), Currency);
    return ini.endUpdate();
}

} // namespace conditions

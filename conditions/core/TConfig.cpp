/*
 * Reads and writes the plug-in's settings. The price and currency come from section "Conditions"
 * of its own config.ini, and the unit system from the host's application.ini. Load derives US,
 * Metric and VolumeUnit from Units, so all three change together only through Load. readTariff
 * reads the same two keys under another data root without building a TConfig.
 */
#include "conditions/core/TConfig.h"

#include "foundation/FloatFormat.h"
#include "foundation/SafeName.h"
#include "foundation/TPluginDir.h"
#include "platform/ProfileFile.h"

using namespace foundation;
using namespace platform;

namespace conditions {

namespace {
const QString Section = QStringLiteral("Conditions");
const QString PriceKey = QStringLiteral("KwHPrice");
const QString CurrencyKey = QStringLiteral("Currency");
const QString DefaultCurrency = QStringLiteral("$");
} // namespace

TConfig::Tariff TConfig::readTariff(const QString& dataRoot)
{
    const ProfileFile ini(SafeName::folderIn(dataRoot, QStringLiteral("conditions_config")) +
                          QStringLiteral("config.ini"));
    // The price is parsed without a default, so a missing or unreadable key gives an empty
    // optional, whereas Load falls back to 0.1.
    return {FloatFormat::parseStored(ini.readString(Section, PriceKey)),
            ini.readString(Section, CurrencyKey, DefaultCurrency)};
}

TConfig::TConfig(const TPluginDir& dir) : m_dir(dir)
{
    Load();
}

void TConfig::Load()
{
    ConfigFile = m_dir.OwnConfigDir + QStringLiteral("config.ini");
    const ProfileFile ini(ConfigFile);
    KwHPrice = FloatFormat::parseStored(ini.readString(Section, PriceKey), 0.1);
    Currency = ini.readString(Section, CurrencyKey, DefaultCurrency);
    Units = ProfileFile(m_dir.AppIniFile)
                .readString(QStringLiteral("Application"), QStringLiteral("Units"), QStringLiteral("US"));
    // Any Units value other than exactly "US" is taken as metric.
    US = Units == QLatin1String("US");
    Metric = !US;
    VolumeUnit = US ? QStringLiteral("Gallons") : QStringLiteral("Litres");
}

SaveResult TConfig::Save()
{
    ProfileFile ini(ConfigFile);
    // The writes are batched between beginUpdate and endUpdate. When endUpdate fails, the result
    // names ConfigFile.
    ini.beginUpdate();
    // IdCounter is written as 0 on every save.
    ini.writeInteger(Section, QStringLiteral("IdCounter"), 0);
    ini.writeString(Section, PriceKey, FloatFormat::store(KwHPrice));
    ini.writeString(Section, CurrencyKey, Currency);
    if (!ini.endUpdate())
        return SaveResult::failed(ConfigFile);
    return SaveResult::saved();
}

} // namespace conditions

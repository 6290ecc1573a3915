#pragma once

#include "foundation/SaveResult.h"

#include <QString>

#include <optional>

namespace foundation {
class TPluginDir;
}

namespace conditions {

// The plug-in's settings: "config.ini" of OwnConfigDir (section "Conditions") and the
// host's unit system from its "application.ini".
class TConfig
{
public:
    explicit TConfig(const foundation::TPluginDir& dir);

    // Reads both files again (after the data root moved).
    void Load();
    foundation::SaveResult Save();

    // The electricity price as this file keeps it, for the other plug-ins that cost power:
    // the price is nothing when the key is missing or does not read as a number.
    struct Tariff
    {
        std::optional<double> KwHPrice;
        QString Currency;
    };
    // dataRoot: a data root's "user_data/" folder, which holds "conditions_config/".
    static Tariff readTariff(const QString& dataRoot);

    QString ConfigFile;
    double KwHPrice = 0.1;
    QString Currency = QStringLiteral("$");
    QString Units = QStringLiteral("US");
    bool Metric = false;
    bool US = true;
    QString VolumeUnit = QStringLiteral("Gallons");

private:
    const foundation::TPluginDir& m_dir;
};

} // namespace conditions

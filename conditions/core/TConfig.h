#pragma once

#include <QString>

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
    bool Save();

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

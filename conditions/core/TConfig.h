#pragma once

#include <QString>

class TPluginDir;

// The plug-in's settings: "config.ini" of OwnConfigDir (section "Conditions") and the
// host's unit system from its "application.ini".
class TConfig
{
public:
    explicit TConfig(const TPluginDir& dir);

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
    const TPluginDir& m_dir;
};

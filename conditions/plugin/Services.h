#pragma once

#include "conditions/core/TConfig.h"
#include "foundation/TLevelLog.h"
#include "foundation/TPluginDir.h"

#include <QPointer>
#include <QString>

#include <memory>

class TfrmConfigure;
class TfrmControl;
class TfrmMonitor;
class TfrmPhysics;
class TfrmWater;

// What one loaded copy of the library shares between its objects: the directory
// object, the log, the settings and the windows it has docked into host panels.
struct Services
{
    std::unique_ptr<TPluginDir> Dir;
    std::unique_ptr<TLevelLog> Log;
    std::unique_ptr<TConfig> Config;
    QPointer<TfrmMonitor> Monitor;
    QPointer<TfrmPhysics> Physics;
    QPointer<TfrmWater> Water;
    QPointer<TfrmConfigure> Configure;
    QPointer<TfrmControl> Control;
    QString Node; // the node last asked for through the Track interface

    bool ready() const { return Dir && Log && Config; }
    // Closes every window and frees log, settings and directory object.
    void release();
};

Services& services();

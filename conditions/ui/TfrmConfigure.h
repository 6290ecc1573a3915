#pragma once

#include "ViewFrame.h"

class TConfig;
class TPluginDir;

// The plug-in's page in the host's settings: its log books and power-cost options.
class TfrmConfigure : public ViewFrame
{
    Q_OBJECT

public:
    TfrmConfigure(const TPluginDir& dir, const TConfig& config, QWidget* parent);
};

#pragma once

#include "ViewFrame.h"

class TPluginDir;

// The "Calculations" view of one tank: what "aquariums.ini" holds for it.
class TfrmPhysics : public ViewFrame
{
    Q_OBJECT

public:
    TfrmPhysics(const TPluginDir& dir, QWidget* parent);
    void Open(const QString& tank);

private:
    const TPluginDir& m_dir;
    QWidget* m_content = nullptr;
};

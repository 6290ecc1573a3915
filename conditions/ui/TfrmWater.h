#pragma once

#include "ViewFrame.h"

class TPluginDir;
class QTabWidget;

// The "Water Change" view of one tank: the water changes logged for it.
class TfrmWater : public ViewFrame
{
    Q_OBJECT

public:
    TfrmWater(const TPluginDir& dir, QWidget* parent);

    void SetTank(const QString& tank, const QString& node);
    void Load();
    // The page control that the host's Resize sizes.
    QTabWidget* PageControl() const { return m_pages; }

private:
    const TPluginDir& m_dir;
    QString m_node;
    QTabWidget* m_pages = nullptr;
};

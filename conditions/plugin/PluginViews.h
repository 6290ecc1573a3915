#pragma once

#include <QPointer>
#include <QString>

#include <cstdint>

class QWidget;

namespace conditions {

class TfrmConfigure;
class TfrmControl;
class TfrmMonitor;
class TfrmPhysics;
class TfrmWater;

class ConditionsContext;

// The windows one loaded copy of the plug-in has docked into host panels: the settings
// page, the control page and the tank page of the node last asked for.
class PluginViews
{
public:
    explicit PluginViews(ConditionsContext& context) : m_context(context) {}
    PluginViews(const PluginViews&) = delete;
    PluginViews& operator=(const PluginViews&) = delete;
    ~PluginViews() { closeAll(); }

    void showConfigure(QWidget* host);
    void hideConfigure();
    void showControl(QWidget* host);
    void hideControl();
    // "Chemistry", "Calculations" or "Water Change" of a tank; other nodes show nothing.
    void showTrack(QWidget* host, const QString& tank, const QString& node);
    void hideTrack();
    void resizeTrack(std::int32_t width, std::int32_t height);
    void closeAll();

private:
    ConditionsContext& m_context;
    QPointer<TfrmMonitor> m_monitor;
    QPointer<TfrmPhysics> m_physics;
    QPointer<TfrmWater> m_water;
    QPointer<TfrmConfigure> m_configure;
    QPointer<TfrmControl> m_control;
    QString m_node; // the node last asked for through the Track interface
};

} // namespace conditions

#pragma once

#include <QHash>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <utility>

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
    // Closes the chemistry view, remembering the log book and year it showed.
    void closeMonitor();

    ConditionsContext& m_context;
    // Per tank, the log book and year the chemistry view showed last, so it shows them
    // again when the host docks it anew (after its settings, for one).
    QHash<QString, std::pair<QString, int>> m_shownBooks;
    QPointer<TfrmMonitor> m_monitor;
    QPointer<TfrmPhysics> m_physics;
    QPointer<TfrmWater> m_water;
    QPointer<TfrmConfigure> m_configure;
    QPointer<TfrmControl> m_control;
    QString m_node; // the node last asked for through the Track interface
};

} // namespace conditions

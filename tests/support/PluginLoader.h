#pragma once

#include "platform/com/ComPtr.h"
#include "plugin_contract/Finplug.h"

#include <QString>
#include <QWidget>

// The staged conditions plug-in, registered and created through the component layer as
// the host does, with a shown panel to dock its windows in. Finalized when it goes.
class PluginLoader
{
public:
    PluginLoader() = default;
    ~PluginLoader();
    PluginLoader(const PluginLoader&) = delete;
    PluginLoader& operator=(const PluginLoader&) = delete;

    // Registers the library and creates its core object; false (with a test failure) when
    // that does not work. With initialize, the core is initialized with the staged folder.
    bool load(const QSize& panelSize, bool initialize);
    platform::Com::WindowHandle handle() const;
    static QString stage();

    platform::Com::ComPtr<platform::Finplug::IFinplug> core;
    QWidget panel;
};

#pragma once

#include "platform/com/ComPtr.h"
#include "plugin_contract/Finplug.h"

#include <QString>
#include <QWidget>

// A staged plug-in (conditions unless told otherwise), registered and created through the
// component layer as the host does, with a shown panel to dock its windows in. Finalized
// when it goes.
class PluginLoader
{
public:
    PluginLoader() = default;
    ~PluginLoader();
    PluginLoader(const PluginLoader&) = delete;
    PluginLoader& operator=(const PluginLoader&) = delete;

    // Registers the library and creates its core object; false (with a test failure) when
    // that does not work. With initialize, the core is initialized with the staged folder.
    // library is relative to the staged install folder; clsid the class it serves.
    bool load(const QSize& panelSize, bool initialize,
              const QString& library = QStringLiteral("Plugins/Conditions/Conditions.so"),
              const platform::Com::Guid& clsid = platform::Finplug::ConditionsClass);
    platform::Com::WindowHandle handle() const;
    static QString stage();

    platform::Com::ComPtr<platform::Finplug::IFinplug> core;
    QWidget panel;
};

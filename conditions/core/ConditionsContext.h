#pragma once

#include "conditions/core/TConfig.h"
#include "foundation/TLevelLog.h"
#include "foundation/TPluginDir.h"
#include "plugin_kit/PluginFolders.h"

#include <QString>

#include <memory>

namespace conditions {

// What one loaded copy of the plug-in keeps between calls: its folders, its log and its
// settings, created by start and freed by release (settings, log, folders).
class ConditionsContext
{
public:
    ConditionsContext() = default;
    ConditionsContext(const ConditionsContext&) = delete;
    ConditionsContext& operator=(const ConditionsContext&) = delete;
    ~ConditionsContext() { release(); }

    // Folders of the host's install folder, the log with its start lines, the settings
    // (written once so "config.ini" exists).
    void start(const QString& hostInstallDir);
    // Moves the data root ("" for the per-user one) and reads the settings again.
    bool setDataRoot(const QString& base);
    void release();

    bool ready() const { return m_folders.ready() && m_config; }
    foundation::TPluginDir* dir() const { return m_folders.dir(); }
    foundation::TLevelLog* log() const { return m_folders.log(); }
    TConfig* config() const { return m_config.get(); }

private:
    void restoreHeldBooks();

    plugin_kit::PluginFolders m_folders;
    std::unique_ptr<TConfig> m_config;
};

} // namespace conditions

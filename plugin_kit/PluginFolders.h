#pragma once

#include <QString>

#include <memory>

namespace foundation {
class TLevelLog;
class TPluginDir;
} // namespace foundation

namespace plugin_kit {

// A plug-in's folder table and daily log for one run, and the switch of its data root when
// the host opens or closes a tank file. Every switch seeds the plug-in's shipped report files
// (its "theme/" and the like) that are missing in the report folder, also when the folder
// exists already: a report folder made before a theme file shipped, or one a tank file
// brought without it, still gets a styled page. Nothing that is there is replaced.
class PluginFolders
{
public:
    PluginFolders();
    ~PluginFolders();
    PluginFolders(const PluginFolders&) = delete;
    PluginFolders& operator=(const PluginFolders&) = delete;

    // The table of the plug-in in hostInstallDir + "Plugins/" + folder + "/" with the per-user
    // data root, and the log named logPrefix + "-<date>.txt" in its log folder, whose first
    // line is logPrefix + ".dir.mount: " + hostInstallDir. No "dir.*" lines yet: the caller
    // writes them with setDataRoot("") once its own settings are read.
    void start(const QString& hostInstallDir, const QString& folder, const QString& logPrefix);
    // base + "user_data/" (the per-user root when base is empty), folders seeded, "dir.*"
    // lines written, missing shipped report files copied. False before start.
    bool setDataRoot(const QString& base);
    void release();

    bool ready() const { return m_dir && m_log; }
    foundation::TPluginDir* dir() const { return m_dir.get(); }
    foundation::TLevelLog* log() const { return m_log.get(); }

private:
    std::unique_ptr<foundation::TPluginDir> m_dir;
    std::unique_ptr<foundation::TLevelLog> m_log;
};

} // namespace plugin_kit

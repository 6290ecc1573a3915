/*
 * Owns a plug-in's TPluginDir and TLevelLog for one run. start builds both, setDataRoot moves the
 * data root while logging through the log, and release drops both.
 */
#include "plugin_kit/PluginFolders.h"

#include "foundation/TLevelLog.h"
#include "foundation/TPluginDir.h"

using namespace foundation;

namespace plugin_kit {

PluginFolders::PluginFolders() = default;

PluginFolders::~PluginFolders()
{
    release();
}

void PluginFolders::start(const QString& hostInstallDir, const QString& folder, const QString& logPrefix)
{
    // A second start first drops the previous log and table.
    release();
    m_dir = std::make_unique<TPluginDir>(hostInstallDir, folder);
    m_dir->SetDataRoot(QString());
    m_log = std::make_unique<TLevelLog>(m_dir->LogDir, logPrefix);
    m_log->Info(logPrefix + QStringLiteral(".dir.mount: ") + hostInstallDir);
}

bool PluginFolders::setDataRoot(const QString& base)
{
    if (!ready())
        return false;
    m_dir->SetDataRoot(base, m_log.get());
    return true;
}

void PluginFolders::release()
{
    m_log.reset();
    m_dir.reset();
}

} // namespace plugin_kit

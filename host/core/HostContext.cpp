/*
 * Creates and frees the host's directory object, log and settings in the order they depend on each
 * other: the log needs LogDir and the settings need ConfigDir and UserDataDir, both from the
 * directory object. createCore only builds what is still missing, so calling it again keeps the
 * existing objects. tanks and startOutsideProgram write their problems to the log only when it
 * exists.
 */
#include "host/core/HostContext.h"

#include "foundation/SafeName.h"
#include "host/core/TankList.h"
#include "platform/Shell.h"
#include "platform/StandardFolders.h"

#include <QFileInfo>

using namespace foundation;
using namespace platform;

namespace tidewell {

void HostContext::createCore()
{
    if (!m_dir)
        m_dir = std::make_unique<TDir>(m_installDir);
    if (!m_log) {
        // The log is created before the temporary-folder events are taken, so events from setup
        // before the log existed are still recorded.
        m_log = std::make_unique<TLog>(m_dir->LogDir, QStringLiteral("Tidewell"));
        // A temporary folder refused as unsafe while the folders were set up.
        for (const QString& event : StandardFolders::takeTempEvents())
            m_log->Error(event);
    }
    if (!m_config)
        m_config = std::make_unique<TConfig>(m_dir->ConfigDir, m_dir->UserDataDir + QStringLiteral("config/"));
}

void HostContext::release()
{
    // Reverse of creation, so nothing outlives the directory object its paths came from.
    m_config.reset();
    m_log.reset();
    m_dir.reset();
}

QStringList HostContext::tanks() const
{
    if (!m_config)
        return {};
    QStringList names;
    for (const QString& name : TankList::tanksOf(m_config->TaskLocations)) {
        if (name.trimmed().isEmpty())
            continue;
        // A tank's name becomes file names; one that would leave its folder is never used.
        if (!SafeName::isSafe(name)) {
            if (m_log)
                m_log->Error(QStringLiteral("Tank name skipped, it cannot be a file name: ") + name);
            continue;
        }
        names.append(name);
    }
    return names;
}

bool HostContext::startOutsideProgram(const QString& path, const QStringList& arguments) const
{
    // isExecutable is checked first, so no start is attempted for a missing or non-executable
    // file; both cases log the same message.
    const bool started = QFileInfo(path).isExecutable() && Shell::startDetached(path, arguments);
    if (!started && m_log)
        m_log->Error(QStringLiteral("Could not start ") + path);
    return started;
}

} // namespace tidewell

#pragma once

#include "foundation/TDir.h"
#include "foundation/TLog.h"
#include "host/core/TConfig.h"

#include <QStringList>
#include <memory>

namespace tidewell {

// The host's process-wide objects, created in start-up order and freed in reverse.
class HostContext
{
public:
    explicit HostContext(const QString& installDir) : m_installDir(installDir) {}
    ~HostContext() { release(); }

    // Directory object, log ("Tidewell" in LogDir), settings; each step swallows failures.
    void createCore();
    // Settings, log, directory object, in that order.
    void release();

    foundation::TDir* dir() const { return m_dir.get(); }
    foundation::TLog* log() const { return m_log.get(); }
    TConfig* config() const { return m_config.get(); }
    const QString& installDir() const { return m_installDir; }

    // The tanks of the current settings, in order, without "All" and unusable names.
    QStringList tanks() const;
    // Opens an outside program of the install folder; logs and returns false when missing.
    bool startOutsideProgram(const QString& path, const QStringList& arguments = {}) const;

private:
    QString m_installDir;
    std::unique_ptr<foundation::TDir> m_dir;
    std::unique_ptr<foundation::TLog> m_log;
    std::unique_ptr<TConfig> m_config;
};

} // namespace tidewell

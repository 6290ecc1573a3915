#include "conditions/core/ConditionsContext.h"

using namespace foundation;

namespace conditions {

void ConditionsContext::start(const QString& hostInstallDir)
{
    release();
    m_dir = std::make_unique<TPluginDir>(hostInstallDir, QStringLiteral("Conditions"));
    m_dir->SetDataRoot(QString());
    m_log = std::make_unique<TLevelLog>(m_dir->LogDir, QStringLiteral("Conditions"));
    m_log->Info(QStringLiteral("Conditions.dir.mount: ") + hostInstallDir);
    m_config = std::make_unique<TConfig>(*m_dir);
    m_config->Save();
    m_dir->SetDataRoot(QString(), m_log.get());
    m_log->Info(QStringLiteral("Conditions.Config.Initialzed"));
}

bool ConditionsContext::setDataRoot(const QString& base)
{
    if (!ready())
        return false;
    m_dir->SetDataRoot(base, m_log.get());
    m_config->Load();
    return true;
}

void ConditionsContext::release()
{
    m_config.reset();
    m_log.reset();
    m_dir.reset();
}

} // namespace conditions

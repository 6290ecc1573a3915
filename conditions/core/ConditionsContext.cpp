#include "conditions/core/ConditionsContext.h"

using namespace foundation;

namespace conditions {

void ConditionsContext::start(const QString& hostInstallDir)
{
    release();
    m_folders.start(hostInstallDir, QStringLiteral("Conditions"), QStringLiteral("Conditions"));
    m_config = std::make_unique<TConfig>(*dir());
    // No window is open yet: the log says which file could not be written.
    if (const SaveResult saved = m_config->Save(); !saved)
        log()->Error(saved.message());
    m_folders.setDataRoot(QString());
    log()->Info(QStringLiteral("Conditions.Config.Initialzed"));
}

bool ConditionsContext::setDataRoot(const QString& base)
{
    if (!ready())
        return false;
    m_folders.setDataRoot(base);
    m_config->Load();
    return true;
}

void ConditionsContext::release()
{
    m_config.reset();
    m_folders.release();
}

} // namespace conditions

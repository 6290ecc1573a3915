#include "planner/core/PlannerContext.h"

using namespace foundation;

namespace dayloom {

bool PlannerContext::createCore()
{
    if (m_config)
        return true;
    m_dir = std::make_unique<TPlannerDir>(m_installDir);
    if (m_dir->DocDir.isEmpty())
        return false;
    for (const QString& line : m_dir->dirLines())
        log().info(line);
    m_config = std::make_unique<TConfig>(m_dir->ConfigDir, m_dir->DocDir, m_dir->DbDir);
    // No window is open yet: the log says which file could not be written.
    if (const SaveResult& saved = m_config->writtenAtStart(); !saved)
        log().error(saved.message());
    return true;
}

QString PlannerContext::documentsDir() const
{
    if (m_config)
        return m_config->documentsDir;
    return m_dir ? m_dir->DocDir : QString();
}

} // namespace dayloom

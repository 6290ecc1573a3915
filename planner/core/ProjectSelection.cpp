/*
 * Stores the selected entry and data folder, then signals every connected listener.
 */
#include "planner/core/ProjectSelection.h"

namespace dayloom {

void ProjectSelection::select(const QString& entry, const QString& dataFolder)
{
    m_entry = entry;
    m_dataFolder = dataFolder;
    emit selected(m_entry, m_dataFolder);
}

} // namespace dayloom

#pragma once

#include "foundation/TPlannerDir.h"
#include "planner/core/PlannerLog.h"
#include "planner/core/ProjectSelection.h"
#include "planner/core/TConfig.h"

#include <QString>
#include <memory>

namespace dayloom {

// What the planner sets up at start and keeps for its whole run: its folders, log,
// settings and the selected project-list entry.
class PlannerContext
{
public:
    explicit PlannerContext(const QString& installDir) : m_installDir(installDir) {}

    // Folders (their lines go to the log), then settings. False when the documents folder
    // cannot be had: problem() says why and there are no settings.
    bool createCore();
    bool isReady() const { return m_config != nullptr; }
    QString problem() const { return m_dir ? m_dir->Problem : QString(); }

    const QString& installDir() const { return m_installDir; }
    const foundation::TPlannerDir& dir() const { return *m_dir; }
    TConfig& config() const { return *m_config; }
    PlannerLog& log() { return m_log; }
    const PlannerLog& log() const { return m_log; }
    ProjectSelection& selection() { return m_selection; }
    const ProjectSelection& selection() const { return m_selection; }

    // The settings' documents folder; the folder table's before the settings are read.
    QString documentsDir() const;

private:
    QString m_installDir;
    PlannerLog m_log;
    std::unique_ptr<foundation::TPlannerDir> m_dir;
    std::unique_ptr<TConfig> m_config;
    ProjectSelection m_selection;
};

} // namespace dayloom

#pragma once

#include "plugin_kit/PluginFolders.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace foundation {
class TLevelLog;
class TPluginDir;
} // namespace foundation

namespace todo {

// What one loaded copy of the to-do plug-in keeps between calls: its folders (which follow
// the host's data root), its daily log "Todo-<date>.txt" and the categories a new tank
// starts with (the shipped "todo_config/config.ini", section "Todo", key "Categories").
class TodoContext
{
public:
    static inline const QString Folder = QStringLiteral("todo");
    static inline const QString LogPrefix = QStringLiteral("Todo");

    TodoContext() = default;
    TodoContext(const TodoContext&) = delete;
    TodoContext& operator=(const TodoContext&) = delete;

    void start(const QString& hostInstallDir);
    bool setDataRoot(const QString& base);
    void release() { m_folders.release(); }

    bool ready() const { return m_folders.ready(); }
    foundation::TPluginDir* dir() const { return m_folders.dir(); }
    foundation::TLevelLog* log() const { return m_folders.log(); }

    QStringList shippedCategories() const;
    // The host's tanks of the current data root (TaskLocations without "All").
    QStringList tanks() const;
    // Per tank: the reminder's completed items taken over, the report page written. Problems
    // are logged; the count of pages that could not be written is returned.
    int refreshReports(const QDate& today) const;

private:
    plugin_kit::PluginFolders m_folders;
};

} // namespace todo

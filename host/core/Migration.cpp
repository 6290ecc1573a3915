/*
 * Copies user data from older folder layouts into the per-user data root, logging each copy. Run
 * clears the current log and first copies the folders of the oldest layout, which it recognises by
 * a "config/" folder in the install folder. It then copies the newer layout's folders from the
 * all-users folder and the plugins folder, every copy going through MigrateFolder. confirmText and
 * doneText give the texts shown before and after a run.
 */
#include "host/core/Migration.h"

#include "foundation/FolderOps.h"
#include "foundation/TDir.h"
#include "foundation/TLog.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"

#include <QFileInfo>

using namespace foundation;
using namespace platform;

namespace tidewell {

QString Migration::confirmText(const QString& userDataDir)
{
    return QStringLiteral("This tool will help you to migrate from an older version of Tidewell.\n"
                          "All user data is now kept in: ") +
           userDataDir + QStringLiteral("\n") +
           QStringLiteral("This tool will attempt to move all old user data folders to this directory. ") +
           QStringLiteral("\n") +
           QStringLiteral("It will overwrite any data currently kept there, so you should only do this once.") +
           QStringLiteral("\n") + QStringLiteral("Should I Continue?");
}

QString Migration::doneText()
{
    return QStringLiteral("Migrating Directories completed. See Log file for a list of directories copied. Exit and "
                          "Restart Tidewell before using");
}

bool Migration::MigrateFolder(const QString& source, const QString& target)
{
    // A source that is not a folder is skipped, and nothing is logged or shown for it.
    if (!QFileInfo(source).isDir())
        return false;
    if (Shell::copyFolderContents(source, target)) {
        m_log.Info(QStringLiteral("Copied '%1'  to  '%2'").arg(source, target));
        return true;
    }
    // A failed copy is both logged and shown as an error dialog. Run ignores the result and goes
    // on with the next folder.
    const QString text =
        QStringLiteral("Can not copy '%1' directory to '%2' . You may need to do it by hand.").arg(source, target);
    m_log.Error(text);
    Dialogs::instance().error(text);
    return false;
}

void Migration::Run()
{
    // The log is cleared first, so afterwards it lists only this run's copies, which is the list
    // doneText points to.
    m_log.DeleteCurrent();
    m_log.Info(QString());
    m_log.Info(QStringLiteral("Migrating Directories ..."));
    const QString app = m_dir.AppDir;
    const QString to = m_dir.UserDataDir;
    // An install folder holding "config/" marks the oldest layout, whose data folders sit under
    // the install folder itself.
    if (QFileInfo(app + QStringLiteral("config/")).isDir()) {
        // Each pair is a folder under the install folder and the folder under the user data root
        // that it is copied into.
        const char* const oldest[][2] = {
            {"config/", "config/"},
            {"notes/", "notes/"},
            {"data/plugins/conditions/data/", "conditions_data/"},
            {"data/plugins/conditions/config/", "conditions_config/"},
            {"data/plugins/conditions/report/", "conditions_report/"},
            {"data/plugins/conditions/books/", "conditions_books/"},
            {"data/plugins/inventory/data/", "inventory_data/"},
            {"data/plugins/inventory/config/", "inventory_config/"},
            {"data/plugins/inventory/report/", "inventory_report/"},
        };
        for (const auto& pair : oldest)
            MigrateFolder(app + QLatin1String(pair[0]), to + QLatin1String(pair[1]));
        const QString calendar = m_dir.CommonAppDir + QStringLiteral("plugins/calendar/");
        // The question is asked only when the all-users folder is known and still holds the
        // calendar plugin, and only a Yes deletes it.
        if (!m_dir.CommonAppDir.isEmpty() && QFileInfo(calendar).isDir() &&
            Dialogs::instance().question(QString(), QStringLiteral("The calendar plugin is no longer used. Do you want "
                                                                   "to delete it? \r\nYou will loose your old todo "
                                                                   "tasks.")) == Dialogs::Yes)
            FolderOps::deleteTree(calendar);
    }
    const QString common = m_dir.CommonAppDir;
    const QString plugins = app + QStringLiteral("data/plugins/");
    // These pairs are copied on every run, after the oldest layout's pairs, into the same target
    // names.
    const QList<QPair<QString, QString>> always = {
        {common + QStringLiteral("user_data/config/"), QStringLiteral("config/")},
        {common + QStringLiteral("user_data/notes/"), QStringLiteral("notes/")},
        {plugins + QStringLiteral("conditions/user_data/conditions_data/"), QStringLiteral("conditions_data/")},
        {plugins + QStringLiteral("conditions/user_data/conditions_config/"), QStringLiteral("conditions_config/")},
        {plugins + QStringLiteral("conditions/user_data/conditions_report/"), QStringLiteral("conditions_report/")},
        {plugins + QStringLiteral("conditions/user_data/conditions_books/"), QStringLiteral("conditions_books/")},
        {plugins + QStringLiteral("inventory/user_data/inventory_data/"), QStringLiteral("inventory_data/")},
        {plugins + QStringLiteral("inventory/user_data/inventory_config/"), QStringLiteral("inventory_config/")},
        {plugins + QStringLiteral("inventory/user_data/inventory_report/"), QStringLiteral("inventory_report/")},
    };
    for (const auto& [source, target] : always)
        if (!common.isEmpty() || !source.startsWith(QStringLiteral("user_data/")))
            MigrateFolder(source, to + target);
}

} // namespace tidewell

#include "planner/core/ProjectFolders.h"

#include "foundation/SafeName.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFileInfo>

using namespace foundation;
using namespace platform;

namespace dayloom {

namespace ProjectFolders {
namespace {
bool ensure(const QString& folder)
{
    return !folder.isEmpty() && (QFileInfo(folder).isDir() || QDir().mkpath(folder));
}
} // namespace

bool isUsableName(const QString& entry)
{
    return SafeName::isSafe(entry.trimmed());
}

QString projectFolder(const QString& documentsDir, const QString& entry)
{
    const QString path = SafeName::childPath(documentsDir, entry.trimmed());
    return path.isEmpty() ? QString() : path + u'/';
}

QString dataFolder(const QString& documentsDir, const QString& entry)
{
    const QString p = projectFolder(documentsDir, entry);
    return p.isEmpty() ? p : p + QStringLiteral("data/");
}

QString calendarFolder(const QString& documentsDir, const QString& entry)
{
    const QString p = projectFolder(documentsDir, entry);
    return p.isEmpty() ? p : p + QStringLiteral("calendar/");
}

QString collectFolder(const QString& documentsDir, const QString& entry)
{
    const QString p = projectFolder(documentsDir, entry);
    return p.isEmpty() ? p : p + QStringLiteral("collect/");
}

bool ensureProject(const QString& documentsDir, const QString& entry)
{
    return ensure(projectFolder(documentsDir, entry)) && ensure(dataFolder(documentsDir, entry));
}

bool ensureCalendar(const QString& documentsDir, const QString& entry)
{
    return ensure(projectFolder(documentsDir, entry)) && ensure(calendarFolder(documentsDir, entry));
}
Removal removeProject(const QString& documentsDir, const QString& entry)
{
    const QString name = entry.trimmed();
    if (!isUsableName(name))
        return {Removal::Refused,
                QStringLiteral("\"") + name + QStringLiteral("\" is not a project folder and cannot be deleted.")};
    const QString folder = projectFolder(documentsDir, name).chopped(1);
    const QFileInfo info(folder);
    if (!info.exists() && !info.isSymLink())
        return {};
    const QString home = QFileInfo(documentsDir).canonicalFilePath();
    if (home.isEmpty() || QFileInfo(info.absolutePath()).canonicalFilePath() != home || info.fileName() != name)
        return {Removal::Refused,
                folder + QStringLiteral(" is not inside ") + documentsDir + QStringLiteral(" and is not deleted.")};
    if (!Shell::deleteTree(folder))
        return {Removal::Failed, QStringLiteral("Could not delete all of ") + folder};
    return {};
}
} // namespace ProjectFolders

} // namespace dayloom

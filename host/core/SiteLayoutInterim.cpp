// Interim: replaced by the full site layout (publish settings, folder checks, case-insensitive
// merging). Enough for cloud publishing to have a web folder to upload.
#include "foundation/TDir.h"
#include "host/core/SiteLayout.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace foundation;
using namespace platform;

namespace tidewell {

namespace SiteLayout {

QString BuildWebFolder(const TDir& dir, const QString& webFolder)
{
    QDir web(webFolder);
    if (!web.mkpath(QStringLiteral(".")))
        return QStringLiteral("Could not create the web folder ") + webFolder;
    // The files at the top go; "theme" and "images" keep what they hold.
    for (const QString& name : web.entryList(QDir::Files | QDir::Hidden | QDir::System))
        web.remove(name);
    for (const QString& source : {dir.ReportDir, dir.InventoryReportDir, dir.TodoReportDir, dir.ConditionsReportDir}) {
        if (source.isEmpty() || !QFileInfo(source).isDir())
            continue;
        if (!Shell::copyFolderContents(source, webFolder))
            return QStringLiteral("Could not copy ") + source + QStringLiteral(" into ") + webFolder;
    }
    const QString menu2 = web.filePath(QStringLiteral("menu2.html"));
    if (QFile::exists(menu2)) {
        QFile::remove(web.filePath(QStringLiteral("menu.html")));
        if (!QFile::copy(menu2, web.filePath(QStringLiteral("menu.html"))))
            return QStringLiteral("Could not write ") + web.filePath(QStringLiteral("menu.html"));
    }
    return QString();
}

} // namespace SiteLayout

} // namespace tidewell

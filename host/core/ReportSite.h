#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace foundation {
class TDir;
}

namespace tidewell {

// The report site under ReportDir: the frame page "index.html" and its style sheets come
// with the default data; the host writes the menu page "menu.html" and copies the journal
// page and photo in as "intro.html" and "user.jpg". Every text from the user is escaped.
namespace ReportSite {

// A tank name as it goes into a link: escaped for HTML, and "%", "#" and "?" encoded so the
// name stays one file name; a blank stays a blank.
QString linkName(const QString& tank);

// The menu page listing each tank's reports (tanks: the tank list without "All"; sorted
// here). The three links end with "/"; they are the report folders relative to the site.
QStringList reportMenuLines(const QStringList& tanks, const QString& todoLink, const QString& conditionsLink,
                            const QString& inventoryLink);
// Writes the tank form to path. Without a prefix the links are the relative ones of dir;
// with one they are prefix + "todo_report/" and so on (for a site laid out elsewhere).
bool WriteReportMenu(const foundation::TDir& dir, const QStringList& tanks, const QString& path,
                     const QString& prefix = QString());

// A loaded plug-in that offers a web page.
struct WebPagePlugin
{
    QString name;        // its Name
    QString webPageName; // its WebPageName
};
// The menu page written at start-up, before any tank form. entries: the tank list with
// "All" (shown as "Common"); plugins in the manager's order, those named "Webserver" left
// out. dataPluginDir: where each plug-in's data folder lies, to link its own report page.
QStringList startMenuLines(const QStringList& entries, const QList<WebPagePlugin>& plugins,
                           const QString& dataPluginDir, const QString& homePage);
bool WriteStartMenu(const foundation::TDir& dir, const QStringList& entries, const QList<WebPagePlugin>& plugins,
                    const QString& homePage);

// Writes the tank form of the menu, then copies the journal page and photo of BlogDir
// in, when they exist. Returns whether the menu was written; the copies may fail quietly.
bool RefreshReportSite(const foundation::TDir& dir, const QStringList& tanks);

// The report file of a tank: kind is "chemistry", "waterchange", "calculations", "to-do",
// "electricity", "inventory", or an inventory category ("Fish", "Corals", ...).
QString reportFile(const foundation::TDir& dir, const QString& tank, const QString& kind);

// The page the report view shows in place of a site that is missing from reportDir.
QString missingSitePage(const QString& reportDir);

} // namespace ReportSite
} // namespace tidewell

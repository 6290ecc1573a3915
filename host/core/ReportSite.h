#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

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

// The plug-in report folders a menu links into.
enum class ReportFolder
{
    Todo,
    Conditions,
    Inventory
};
// Whether a report file (its name inside its folder) has been written.
using ReportWritten = std::function<bool(ReportFolder folder, const QString& fileName)>;

// The page a menu entry leads to while its report is not written yet; it sits beside the
// menu page in every layout.
inline constexpr char NoReportPage[] = "noreport.html";

// The menu page listing each tank's reports (tanks: the tank list without "All"; sorted
// here). The three links end with "/"; they are the report folders relative to the site.
// With written given, an entry whose report is missing links to NoReportPage instead.
QStringList reportMenuLines(const QStringList& tanks, const QString& todoLink, const QString& conditionsLink,
                            const QString& inventoryLink, const ReportWritten& written = {});

// Where the site lies, which decides how the menu reaches the plug-ins' report folders.
enum class SiteForm
{
    DataRoot, // the report folder beside the others: "../conditions_report/"
    Folder,   // a copy holding the others inside it: "conditions_report/"
    Flat      // every report folder merged into one: no folder at all
};
// The three links of a form, in the folder names of dir.
QStringList menuLinks(const foundation::TDir& dir, SiteForm form);
// Writes the tank form of the menu in the given form to path; entries whose report file
// is missing from dir lead to NoReportPage.
bool WriteReportMenu(const foundation::TDir& dir, const QStringList& tanks, const QString& path,
                     SiteForm form = SiteForm::DataRoot);
// The page NoReportPage, in the site's own style.
QStringList noReportLines();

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

// Writes the tank form of the menu and NoReportPage, then copies the journal page and
// photo of BlogDir in, when they exist. Returns whether the menu was written; the copies may fail quietly.
bool RefreshReportSite(const foundation::TDir& dir, const QStringList& tanks);

// The report file of a tank: kind is "chemistry", "waterchange", "calculations", "to-do",
// "electricity", "inventory", or an inventory category ("Fish", "Corals", ...).
QString reportFile(const foundation::TDir& dir, const QString& tank, const QString& kind);

// The page the report view shows in place of a site that is missing from reportDir.
QString missingSitePage(const QString& reportDir);

} // namespace ReportSite
} // namespace tidewell

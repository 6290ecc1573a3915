#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace foundation {
class TDir;
}

namespace tidewell {

// The help site. Its pages ship read-only in HelpDir (the install folder's "Data/Help/");
// the menu pages and the frame pages holding them are written per user, into the same
// relative folder under UserAppDir, and link to the shipped pages by absolute address.
namespace HelpSite {

// A loaded plug-in whose Interfaces contain "help".
struct HelpPlugin
{
    QString name;   // its Name, shown
    QString folder; // its folder under PluginDir, holding "help.html" and "Info.html"
};

// UserAppDir + "Data/Help/".
QString userHelpDir(const foundation::TDir& dir);

// The help menu page ("menu.html"). helpBase and pluginBase: addresses of HelpDir and
// PluginDir, ending with "/".
QStringList helpMenuLines(const QString& helpBase, const QString& pluginBase, const QList<HelpPlugin>& plugins,
                          const QString& homePage);
// The menu of Help > "Help" ("menu2.html").
QStringList commandMenuLines(const QString& helpBase, const QString& forum, const QString& homePage);
// A frame page: the menu on the left, first shown on the right ("right").
QStringList framePageLines(const QString& title, const QString& menu, const QString& first);

// Writes "menu.html" and its frame page "index.html" into userHelpDir (start-up).
bool WriteHelpMenu(const foundation::TDir& dir, const QList<HelpPlugin>& plugins, const QString& homePage);
// Writes "menu2.html" and its frame page "tidewell.html"; returns the frame page's path,
// empty when it could not be written.
QString WriteHelpCommandPages(const foundation::TDir& dir, const QString& forum, const QString& homePage);

} // namespace HelpSite
} // namespace tidewell

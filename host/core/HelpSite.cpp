/*
 * Builds the help site's menu pages and the frame pages that hold them as lists of HTML lines, and
 * writes them into the per-user help folder. address turns a local folder into a file URL ending
 * in "/", so the menu builders can append page names straight onto it; link, head and logo are the
 * fragments both menus share. WriteHelpMenu and WriteHelpCommandPages each make the folder and
 * write the menu page first, then the frame page. The frame page loads that menu by its bare file
 * name, so the two must sit side by side, and it shows a shipped page on the right by its absolute
 * address.
 */
#include "host/core/HelpSite.h"

#include "foundation/TDir.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QUrl>

using namespace foundation;
using namespace platform;

namespace tidewell {
namespace HelpSite {

namespace {
QString address(const QString& folder)
{
    QString url = QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded);
    if (!url.endsWith(u'/'))
        url += u'/';
    return url;
}

// Only href is HTML-escaped; caption and target go in as given, so every caller passes fixed text
// for them. The default target "right" is the content frame that framePageLines declares. The
// trailing "</br>" stacks consecutive links one per line.
QString link(const QString& href, const QString& caption, const QString& target = QStringLiteral("right"))
{
    return QStringLiteral("<a href=\"") + href.toHtmlEscaped() + QStringLiteral("\" target=") + target +
           QStringLiteral(" >") + caption + QStringLiteral("</a></br>");
}

// Opens html and head but leaves head open: each caller's next line starts with "</head>". The
// stylesheet is looked up as "menu.css" in the shipped help folder.
QStringList head(const QString& helpBase)
{
    return {QStringLiteral("<html><head>"),
            QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"),
            QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"") +
                (helpBase + "menu.css").toHtmlEscaped() + QStringLiteral("\" />"),
            QStringLiteral("<title>Menu</title>")};
}

// The logo's link targets "_top", so following it replaces the whole frameset instead of loading
// the home page into one frame.
QString logo(const QString& helpBase, const QString& homePage)
{
    return QStringLiteral("<a href=\"") + homePage.toHtmlEscaped() + QStringLiteral("\" target=\"_top\"><img src=\"") +
           (helpBase + QStringLiteral("images/mainlogo.jpg")).toHtmlEscaped() +
           QStringLiteral("\" border=\"0\" alt=\"Tidewell\"></a>");
}
} // namespace

// Plain concatenation, so the result is a proper subfolder only when UserAppDir already ends with
// a separator.
QString userHelpDir(const TDir& dir)
{
    return dir.UserAppDir + QStringLiteral("Data/Help/");
}

// Lays out three tables: the fixed help pages, each plug-in's "help.html", then the scripting
// pages followed by each plug-in's "Info.html". Plug-ins appear in list order in both places. An
// empty list leaves only the headings.
QStringList helpMenuLines(const QString& helpBase, const QString& pluginBase, const QList<HelpPlugin>& plugins,
                          const QString& homePage)
{
    QStringList lines = head(helpBase);
    lines << QStringLiteral("</head><body></br>") << logo(helpBase, homePage)
          << QStringLiteral("<table class=\"menu\">") << QStringLiteral("<th>Help</th>") << QStringLiteral("<tr><td>")
          << link(helpBase + QStringLiteral("introduction.html"), QStringLiteral("Introduction"))
          << link(helpBase + QStringLiteral("Requirments.html"), QStringLiteral("Requirments"))
          << link(helpBase + QStringLiteral("Start.html"), QStringLiteral("Getting Started"))
          << link(helpBase + QStringLiteral("Tasks.html"), QStringLiteral("Tasks"))
          << link(helpBase + QStringLiteral("Plugins.html"), QStringLiteral("Plugins"))
          << QStringLiteral("</td></tr></table>") << QStringLiteral("<table class=\"menu\">")
          << QStringLiteral("<th>Plug-in Help</th>") << QStringLiteral("<tr>");
    // Captures lines by reference, so each call appends to the page being built. The folder is
    // percent-encoded as a single path segment, so "Water Test" becomes "Water%20Test" and a "/"
    // in it cannot reach another folder. The whole address is then HTML-escaped for the attribute,
    // and the shown name is escaped as well.
    auto pluginRows = [&](const QString& page) {
        for (const HelpPlugin& p : plugins)
            lines << QStringLiteral("<tr><td>")
                  << QStringLiteral("<a href=\"") +
                         (pluginBase + QUrl::toPercentEncoding(p.folder) + u'/' + page).toHtmlEscaped() +
                         QStringLiteral("\" target=right >")
                  << QStringLiteral(" ") + p.name.toHtmlEscaped() + QStringLiteral("</a></br>")
                  << QStringLiteral("</td></tr>");
    };
    pluginRows(QStringLiteral("help.html"));
    // The last "<tr>" here opens the row that the "Info.html" entries below follow.
    lines << QStringLiteral("<table class=\"menu\">") << QStringLiteral("<th>Scriptng</th>")
          << QStringLiteral("<tr><td>") +
                 link(helpBase + QStringLiteral("ScriptIntro.html"), QStringLiteral("Script Intro")) +
                 QStringLiteral("</td></tr>")
          << QStringLiteral("<tr><td>") +
                 link(helpBase + QStringLiteral("ScriptSyntax.html"), QStringLiteral("Script Syntax")) +
                 QStringLiteral("</td></tr>")
          << QStringLiteral("<tr><td>") + link(helpBase + QStringLiteral("DWS.html"), QStringLiteral("Function Ref")) +
                 QStringLiteral("<hr></td></tr>")
          << QStringLiteral("<tr>");
    pluginRows(QStringLiteral("Info.html"));
    lines << QStringLiteral("</table>") << QStringLiteral("</body></html>");
    return lines;
}

// Unlike the help menu, this one lists no plug-ins, only three fixed plug-in pages. The forum link
// opens in the right frame; the website link uses "_top" to leave the frames.
QStringList commandMenuLines(const QString& helpBase, const QString& forum, const QString& homePage)
{
    QStringList lines = head(helpBase);
    lines << QStringLiteral("</head><body><br><br><br><br><br><br><br>") << QStringLiteral("<br>")
          << QStringLiteral("<table class=\"menu\">") << QStringLiteral("<th>Tidewell</th>")
          << QStringLiteral("<tr><td>")
          << link(helpBase + QStringLiteral("lab_introduction.html"), QStringLiteral("Introduction"))
          << link(helpBase + QStringLiteral("lab_Requirments.html"), QStringLiteral("Requirements"))
          << link(helpBase + QStringLiteral("backup.html"), QStringLiteral("Backing Up"))
          << link(forum, QStringLiteral("Forum")) << QStringLiteral("</td></tr></table>")
          << QStringLiteral("<table class=\"menu\">") << QStringLiteral("<th>Plugin Help</th>");
    // Each pair is a page name and its caption; both are ASCII literals, which is why
    // QLatin1String is enough.
    for (const auto& [page, caption] : {std::pair{"inventory.html", "Inventory"},
                                        std::pair{"conditions.html", "Conditions"}, std::pair{"todo.html", "To Do "}})
        lines << QStringLiteral("<tr><td>") + link(helpBase + QLatin1String(page), QLatin1String(caption)) +
                     QStringLiteral("</td></tr>");
    lines << QStringLiteral("</table>") << QStringLiteral("<table class=\"menu\">")
          << QStringLiteral("<th>Website</th>")
          << QStringLiteral("<tr><td>") +
                 link(homePage, QStringLiteral("Tidewell on the web"), QStringLiteral("_top")) +
                 QStringLiteral("</td></tr>")
          << QStringLiteral("</table>") << QStringLiteral("</body></html>");
    return lines;
}

// Two columns: a 220-pixel frame named "menu" that cannot be resized, and the rest named "right",
// which is the frame that link() targets by default. menu and first are escaped because they go
// inside src attributes.
QStringList framePageLines(const QString& title, const QString& menu, const QString& first)
{
    return {QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\" "
                           "\"http://www.w3.org/TR/html4/frameset.dtd\">"),
            QStringLiteral("<html><head>"),
            QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"),
            QStringLiteral("<title>") + title.toHtmlEscaped() + QStringLiteral("</title>"),
            QStringLiteral("</head>"),
            QStringLiteral("<frameset cols=\"220,*\" frameborder=\"0\" border=\"0\" framespacing=\"0\">"),
            QStringLiteral("<frame name=\"menu\" src=\"") + menu.toHtmlEscaped() +
                QStringLiteral("\" scrolling=\"auto\" noresize>"),
            QStringLiteral("<frame name=\"right\" src=\"") + first.toHtmlEscaped() +
                QStringLiteral("\" scrolling=\"auto\">"),
            QStringLiteral("</frameset>"),
            QStringLiteral("</html>")};
}

// The result of mkpath is not checked; a folder that could not be made shows up as a failed write.
// Because of the && short-circuit, index.html is written only after menu.html was, and true means
// both were.
bool WriteHelpMenu(const TDir& dir, const QList<HelpPlugin>& plugins, const QString& homePage)
{
    const QString out = userHelpDir(dir);
    QDir().mkpath(out);
    const QString base = address(dir.HelpDir);
    return TextFile::writeLines(out + QStringLiteral("menu.html"),
                                helpMenuLines(base, address(dir.PluginDir), plugins, homePage))
               .ok() &&
           TextFile::writeLines(out + QStringLiteral("index.html"),
                                framePageLines(QStringLiteral("Tidewell Help"), QStringLiteral("menu.html"),
                                               base + QStringLiteral("introduction.html")))
               .ok();
}

// Same order as WriteHelpMenu: tidewell.html is written only after menu2.html succeeded. The empty
// string tells the caller there is nothing to open.
QString WriteHelpCommandPages(const TDir& dir, const QString& forum, const QString& homePage)
{
    const QString out = userHelpDir(dir);
    QDir().mkpath(out);
    const QString base = address(dir.HelpDir);
    const bool written =
        TextFile::writeLines(out + QStringLiteral("menu2.html"), commandMenuLines(base, forum, homePage)).ok() &&
        TextFile::writeLines(out + QStringLiteral("tidewell.html"),
                             framePageLines(QStringLiteral("Tidewell Help"), QStringLiteral("menu2.html"),
                                            base + QStringLiteral("lab_introduction.html")))
            .ok();
    return written ? out + QStringLiteral("tidewell.html") : QString();
}

} // namespace HelpSite
} // namespace tidewell

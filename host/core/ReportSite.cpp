/*
 * Builds and writes the pages of the report site: the per-tank menu, the start menu, the "no
 * report yet" page and the page shown when the whole site is missing. Each page is built as a list
 * of lines by a function that never touches the disk (reportMenuLines, startMenuLines,
 * noReportLines) and written by a Write or Refresh wrapper. menuLinks turns a SiteForm into the
 * three folder links. WriteReportMenu's ReportWritten callback checks TDir's report folders, so
 * entries for reports not yet written lead to NoReportPage. The menu and NoReportPage go through
 * replaceWith, which leaves a file alone when it already holds the same bytes; WriteStartMenu
 * always writes.
 */
#include "host/core/ReportSite.h"

#include "foundation/TDir.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace foundation;
using namespace platform;

namespace tidewell {
namespace ReportSite {

namespace {
QStringList sortedTanks(QStringList tanks)
{
    // "All" is removed wherever it stands, so callers may pass the full tank list.
    tanks.removeAll(QStringLiteral("All"));
    std::stable_sort(tanks.begin(), tanks.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return tanks;
}

// Tank names and plug-in captions may be any language: the pages say they are UTF-8.
const QString CharsetLine = QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">");

QString row(const QString& href, const QString& caption)
{
    // href and caption go in as given; in this file captions are fixed words and hrefs are built
    // from linkName.
    return QStringLiteral("<tr><td><a href=\"") + href + QStringLiteral("\" target=right >") + caption +
           QStringLiteral("</a></td></tr>");
}

QByteArray contents(const QString& path)
{
    QFile in(path);
    // A file that cannot be opened reads as empty.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Writes bytes to target through a temporary file, unless target holds them already: the
// site is refreshed each time it is shown, and a file written again is synced again.
bool replaceWith(const QString& target, const QByteArray& bytes)
{
    // The sizes are compared first, so a file of a different length is never read.
    if (QFileInfo(target).size() == bytes.size() && contents(target) == bytes)
        return true;
    return TextFile::writeBytes(target, bytes).ok();
}

bool copyOver(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // If the source cannot be opened, false is returned and the target is left untouched.
    return replaceWith(target, in.readAll());
}

QString logoLine(const QString& homePage)
{
    // homePage is user text inside an attribute, so it is escaped.
    return QStringLiteral("<a href=\"") + homePage.toHtmlEscaped() +
           QStringLiteral("\" target=\"_top\"><img src=\"images/mainlogo.jpg\" border=\"0\" alt=\"Tidewell\"></a>");
}
} // namespace

QString linkName(const QString& tank)
{
    QString name = tank;
    // "%" is encoded first so the "%" of the later escapes is not encoded again: "50%#1" becomes
    // "50%25%231". HTML escaping then turns "Reef & Co" into "Reef &amp; Co".
    name.replace(u'%', QStringLiteral("%25")).replace(u'#', QStringLiteral("%23")).replace(u'?', QStringLiteral("%3F"));
    return name.toHtmlEscaped();
}

QStringList reportMenuLines(const QStringList& tanks, const QString& todoLink, const QString& conditionsLink,
                            const QString& inventoryLink, const ReportWritten& written)
{
    // An entry whose report is not written yet leads to a page saying so, not to an error.
    auto href = [&written](ReportFolder folder, const QString& link, const QString& fileName) {
        // Without a callback every entry links straight to its report.
        if (written && !written(folder, fileName))
            return QString::fromLatin1(NoReportPage);
        return link;
    };
    QStringList lines{QStringLiteral("<html><head>"), CharsetLine,
                      QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"theme/menu.css\" />"),
                      QStringLiteral("<title>Menu</title>"), QStringLiteral("</head><body>")};
    bool first = true;
    for (const QString& tank : sortedTanks(tanks)) {
        const QString shown = tank.toHtmlEscaped();
        const QString link = linkName(tank);
        lines << QStringLiteral("<br>") << QStringLiteral("<table class=\"menu\">")
              << QStringLiteral("<th><i>") + shown + QStringLiteral("</i></th>");
        // The "Notes" link appears only in the first tank's table.
        if (first)
            lines << QStringLiteral("<tr><td><a href=\"index.html\" target=\"_top\" >Notes</a></td></tr>");
        first = false;
        // Each category links to "<tank>-<Category>.html" in the inventory folder. The href uses
        // the encoded name, while the written check uses the raw tank name as the file stands on
        // disk.
        for (const char* category : {"Fish", "Corals", "Invertebrates", "Plants"}) {
            const QString c = QLatin1String(category);
            const QString file = u'-' + c + QStringLiteral(".html");
            lines << row(href(ReportFolder::Inventory, inventoryLink + link + file, tank + file), c);
        }
        const QString todo = QStringLiteral("-todo.html");
        lines << QStringLiteral("<tr><td><a href=\"") + href(ReportFolder::Todo, todoLink + link + todo, tank + todo) +
                     QStringLiteral("\" target=right >To Do</a> </td></tr>");
        const struct
        {
            const char* suffix;
            const char* caption;
        } conditions[] = {{"-chemistry.html", "Chemistry"},
                          {"-waterchange.html", "Water Change"},
                          {"-calculations.html", "Tank Info"}};
        for (const auto& report : conditions) {
            const QString file = QLatin1String(report.suffix);
            lines << row(href(ReportFolder::Conditions, conditionsLink + link + file, tank + file),
                         QLatin1String(report.caption));
        }
        // These two pages carry no tank name, so every tank's table repeats the same two links.
        for (const char* name : {"Inventory", "Electricity"}) {
            const QString file = QLatin1String(name) + QStringLiteral(".html");
            lines << row(href(ReportFolder::Inventory, inventoryLink + file, file), QLatin1String(name));
        }
        lines << QStringLiteral("</table>");
    }
    lines << QStringLiteral("</body></html>");
    return lines;
}

QStringList menuLinks(const TDir& dir, SiteForm form)
{
    QStringList links;
    for (const QString& folder : {dir.TodoReportDir, dir.ConditionsReportDir, dir.InventoryReportDir}) {
        // Each link is the folder's last name plus "/", whatever the form.
        const QString name = QDir(folder).dirName() + u'/';
        switch (form) {
        case SiteForm::DataRoot:
            links.append(dir.RelRoot + name);
            break;
        case SiteForm::Folder:
            links.append(name);
            break;
        case SiteForm::Flat:
            // Flat leaves the prefix empty, so each href is the bare file name.
            links.append(QString());
            break;
        }
    }
    return links;
}

bool WriteReportMenu(const TDir& dir, const QStringList& tanks, const QString& path, SiteForm form)
{
    const QStringList links = menuLinks(dir, form);
    const ReportWritten written = [&dir](ReportFolder folder, const QString& fileName) {
        const QString& in = folder == ReportFolder::Todo         ? dir.TodoReportDir
                            : folder == ReportFolder::Conditions ? dir.ConditionsReportDir
                                                                 : dir.InventoryReportDir;
        // Existence is checked in dir's own folders whatever the form, and an empty folder path
        // counts as not written.
        return !in.isEmpty() && QFileInfo(in + fileName).isFile();
    };
    // Going through replaceWith leaves an unchanged menu unwritten.
    return replaceWith(
        path, TextFile::joinLines(reportMenuLines(tanks, links.at(0), links.at(1), links.at(2), written)).toUtf8());
}

QStringList noReportLines()
{
    return {QStringLiteral("<html><head>"),
            CharsetLine,
            QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"theme/main.css\" />"),
            QStringLiteral("<title>No report yet</title>"),
            QStringLiteral("</head><body>"),
            QStringLiteral("<div class=\"title\">No report here yet</div>"),
            QStringLiteral("<p>This report has not been written yet. The Chemistry, Water Change and Tank Info "
                           "pages of a tank appear once its readings, water changes and tank size are recorded "
                           "in Tidewell.</p>"),
            QStringLiteral("<p class=\"note\">The To Do, inventory and Electricity pages appear once the plug-in "
                           "that keeps them is installed and has something to show.</p>"),
            QStringLiteral("</body></html>")};
}

QStringList startMenuLines(const QStringList& entries, const QList<WebPagePlugin>& plugins,
                           const QString& dataPluginDir, const QString& homePage)
{
    QStringList lines{QStringLiteral("<html><head>"),
                      CharsetLine,
                      QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"menu.css\" />"),
                      QStringLiteral("<title>Menu</title>"),
                      QStringLiteral("</head><body>"),
                      logoLine(homePage),
                      QStringLiteral("<table class=\"menu\">"),
                      QStringLiteral("<th>Tasks</th>"),
                      QStringLiteral("<tr><td>"),
                      QStringLiteral("<a href=scheduler.html target=right >Scheduler</a></br>")};
    QStringList names;
    for (const QString& entry : entries)
        names.append(entry == QLatin1String("All") ? QStringLiteral("Common") : entry);
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& name : names)
        lines << QStringLiteral("<a href=\"") + linkName(name) + QStringLiteral(".html\" target=right >") +
                     name.toHtmlEscaped() + QStringLiteral("</a></br>");
    lines << QStringLiteral("</td></tr></table>") << QStringLiteral("<table class=\"menu\">")
          << QStringLiteral("<th>Track</th>") << QStringLiteral("<tr>");
    // The plug-ins' data folder as it is spelled on disk, relative to the report folder.
    const QString pluginFolder = QStringLiteral("../") + QDir(dataPluginDir).dirName() + QStringLiteral("/");
    for (const WebPagePlugin& p : plugins) {
        if (p.name == QLatin1String("Webserver"))
            continue;
        const QString name = linkName(p.name);
        // The own-page test uses the raw plug-in name on disk; the link uses its encoded form.
        const bool ownPage =
            QFileInfo::exists(dataPluginDir + p.name + QStringLiteral("/Report/") + p.name + QStringLiteral(".html"));
        lines << QStringLiteral("<tr><td>")
              << QStringLiteral("<a href=\"") + pluginFolder + name +
                     (ownPage ? QStringLiteral("/Report/") + name + QStringLiteral(".html")
                              : QStringLiteral("/index.html")) +
                     QStringLiteral("\" target=right >")
              << QStringLiteral(" ") + p.webPageName.toHtmlEscaped() + QStringLiteral("</a></br>")
              << QStringLiteral("</td></tr>");
    }
    lines << QStringLiteral("</table>") << QStringLiteral("</body></html>");
    return lines;
}

bool WriteStartMenu(const TDir& dir, const QStringList& entries, const QList<WebPagePlugin>& plugins,
                    const QString& homePage)
{
    // Unlike the tank menu, this page is written on every call, even when nothing changed.
    return TextFile::writeLines(dir.ReportDir + QStringLiteral("menu.html"),
                                startMenuLines(entries, plugins, dir.DataPluginDir, homePage))
        .ok();
}

bool RefreshReportSite(const TDir& dir, const QStringList& tanks)
{
    // The && stops at a failed menu, so NoReportPage is then not written; the copies below are
    // still tried either way.
    const bool written =
        WriteReportMenu(dir, tanks, dir.ReportDir + QStringLiteral("menu.html")) &&
        replaceWith(dir.ReportDir + QLatin1String(NoReportPage), TextFile::joinLines(noReportLines()).toUtf8());
    const QString journal = dir.BlogDir + QStringLiteral("blog.html");
    // Copy results are ignored; a missing source is simply skipped.
    if (QFileInfo::exists(journal))
        copyOver(journal, dir.ReportDir + QStringLiteral("intro.html"));
    const QString photo = dir.BlogDir + QStringLiteral("user.jpg");
    if (QFileInfo::exists(photo))
        copyOver(photo, dir.ReportDir + QStringLiteral("user.jpg"));
    return written;
}

QString reportFile(const TDir& dir, const QString& tank, const QString& kind)
{
    // The three condition kinds keep their lowercase spelling in the file name: tank "Reef" with
    // "chemistry" gives "Reef-chemistry.html".
    if (kind == QLatin1String("chemistry") || kind == QLatin1String("waterchange") ||
        kind == QLatin1String("calculations"))
        return dir.ConditionsReportDir + tank + u'-' + kind + QStringLiteral(".html");
    if (kind == QLatin1String("to-do"))
        return dir.TodoReportDir + tank + QStringLiteral("-todo.html");
    if (kind == QLatin1String("inventory"))
        return dir.InventoryReportDir + tank + QStringLiteral(".html");
    // Any other kind, such as "Fish" or "electricity", becomes "<tank>-<kind>.html" in the
    // inventory folder. The tank name is used raw, since this is a disk path rather than a link.
    return dir.InventoryReportDir + tank + u'-' + kind + QStringLiteral(".html");
}

QString missingSitePage(const QString& reportDir)
{
    // reportDir is escaped before it replaces %1, since it is shown inside the HTML.
    return QStringLiteral(
               "<html><head><meta charset=\"utf-8\"><title>No reports yet</title></head>"
               "<body style=\"font-family: 'DejaVu Sans', Verdana, sans-serif; color: #263238; "
               "padding: 24px 32px; line-height: 1.5\">"
               "<h2 style=\"color: #0b4f6c\">No reports yet</h2>"
               "<p>The report site of this data is not there: <code>%1</code> has no <code>index.html</code>. "
               "Tidewell sets the site up again from its default data when it next starts or opens "
               "this data.</p>"
               "<p>Reports appear in the site once readings are recorded on a tank's pages in the "
               "Data view.</p>"
               "</body></html>")
        .arg(reportDir.toHtmlEscaped());
}

} // namespace ReportSite
} // namespace tidewell

// The main window's report site, Reports menu, printing and help pages.
#include "foundation/CommaText.h"
#include "foundation/Deployment.h"
#include "host/core/HelpSite.h"
#include "host/core/ReportSite.h"
#include "host/core/plugin/TPlugin.h"
#include "host/ui/BrowserPage.h"
#include "host/ui/MainMenus.h"
#include "host/ui/TfrmMain.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <QFileInfo>
#include <QUrl>

using namespace foundation;
using namespace platform;

namespace tidewell {

using namespace tidewell;

namespace {
QString fileAddress(const QString& path)
{
    return QUrl::fromLocalFile(path).toString();
}

// What the Reports menu calls each report in its messages.
QString reportCaption(const QString& kind)
{
    if (kind == QLatin1String("chemistry"))
        return QStringLiteral("Chemistry");
    if (kind == QLatin1String("waterchange"))
        return QStringLiteral("Water Change");
    if (kind == QLatin1String("electricity"))
        return QStringLiteral("Electrical Use");
    if (kind == QLatin1String("inventory"))
        return QStringLiteral("Inventory");
    // An unknown kind is shown as its own key.
    return kind;
}
} // namespace

bool TfrmMain::RefreshReportSite()
{
    const TDir* dir = m_context.dir();
    if (!dir)
        return false;
    // Returns true when the report menu was written. Returns false with no data folders, or after
    // logging a failed write.
    if (ReportSite::RefreshReportSite(*dir, m_context.tanks()))
        return true;
    if (TLog* log = m_context.log())
        log->Error(QStringLiteral("Could not write the report menu ") + dir->ReportDir + QStringLiteral("menu.html"));
    return false;
}

void TfrmMain::writeStartPages()
{
    const TDir* dir = m_context.dir();
    if (!dir || !m_context.config())
        return;
    const QString home = Deployment::webAddress(m_context.installDir(), QStringLiteral("HomePage"));
    QStringList entries = m_context.tanks();
    // TaskLocations is a comma list. If it contains "All" (for example "All,Reef"), an "All" entry
    // goes before the tank names.
    if (CommaText::split(m_context.config()->TaskLocations).contains(QStringLiteral("All")))
        entries.prepend(QStringLiteral("All"));
    QList<ReportSite::WebPagePlugin> webPages;
    QList<HelpSite::HelpPlugin> helps;
    // The loop condition checks m_plugins on each pass, so with no host both lists stay empty.
    for (int i = 0; m_plugins && i < m_plugins->count(); ++i) {
        const PluginEntry* p = m_plugins->at(i);
        // Web pages come only from usable plug-ins. Help pages come from any plug-in that offers
        // help, usable or not.
        if (p->usable() && p->Info.offers(QStringLiteral("webpage")))
            webPages.append({p->Name(), p->Info.WebPageName});
        if (p->Info.offers(QStringLiteral("help")))
            helps.append({p->Name(), p->Folder});
    }
    // Neither page is worth a message at start-up; a failure is logged.
    if (!ReportSite::WriteStartMenu(*dir, entries, webPages, home))
        m_context.log()->Error(QStringLiteral("Could not write the report menu ") + dir->ReportDir +
                               QStringLiteral("menu.html"));
    if (!HelpSite::WriteHelpMenu(*dir, helps, home))
        m_context.log()->Error(QStringLiteral("Could not write the help menu in ") + HelpSite::userHelpDir(*dir));
}

void TfrmMain::openReport(const QString& kind)
{
    const TDir* dir = m_context.dir();
    if (!dir)
        return;
    // The combined site needs no selected tank. Every other kind is a single tank's report.
    if (kind == QLatin1String("combined")) {
        // The site is opened even when its menu could not be refreshed.
        RefreshReportSite();
        dir->OpenUrl(fileAddress(dir->ReportDir + QStringLiteral("index.html")));
        return;
    }
    if (CurrentTank.isEmpty()) {
        Dialogs::instance().info(QStringLiteral("Select a tank in the tree first: the %1 report is the selected "
                                                "tank's.")
                                     .arg(reportCaption(kind)));
        return;
    }
    // The site is refreshed before the existence check, so a report written by that refresh is
    // found.
    RefreshReportSite();
    const QString file = ReportSite::reportFile(*dir, CurrentTank, kind);
    if (!QFileInfo::exists(file)) {
        Dialogs::instance().info(QStringLiteral("There is no %1 report for \"%2\" yet.\n\nIt is written when records "
                                                "are kept on the tank's pages in the Data view.")
                                     .arg(reportCaption(kind), CurrentTank));
        return;
    }
    dir->OpenUrl(fileAddress(file));
}

void TfrmMain::openHelp()
{
    const TDir* dir = m_context.dir();
    if (!dir)
        return;
    const QString install = m_context.installDir();
    const QString page =
        HelpSite::WriteHelpCommandPages(*dir, Deployment::webAddress(install, QStringLiteral("SupportForum")),
                                        Deployment::webAddress(install, QStringLiteral("HomePage")));
    // WriteHelpCommandPages returns the path of the page to open, or an empty string when the
    // pages could not be written.
    if (page.isEmpty()) {
        m_context.log()->Error(QStringLiteral("Could not write the help pages in ") + HelpSite::userHelpDir(*dir));
        Dialogs::instance().error(
            QStringLiteral("The help pages could not be written in %1.").arg(HelpSite::userHelpDir(*dir)));
        return;
    }
    dir->OpenUrl(fileAddress(page));
}

void TfrmMain::wireReportMenus()
{
    MainMenus& m = *m_menus;
    // Each menu action is paired with the report kind it opens.
    const std::pair<QAction*, const char*> items[] = {{m.ReportCombined, "combined"},
                                                      {m.ReportChemistry, "chemistry"},
                                                      {m.ReportWaterChange, "waterchange"},
                                                      {m.ReportElectrical, "electricity"},
                                                      {m.ReportInventory, "inventory"}};
    for (const auto& [action, kind] : items) {
        action->setEnabled(true);
        // kind points at a string literal, which lives for the whole run, so capturing the pointer
        // is enough.
        connect(action, &QAction::triggered, this, [this, kind] { openReport(QLatin1String(kind)); });
    }
    m.Help->setEnabled(true);
    connect(m.Help, &QAction::triggered, this, &TfrmMain::openHelp);
    m.PublishFtp->setEnabled(true);
    connect(m.PublishFtp, &QAction::triggered, this, &TfrmMain::SpTBXItem6Click);
    // A browser request from the report view opens the combined site.
    connect(wb, &BrowserPage::browserRequested, this, [this] { openReport(QStringLiteral("combined")); });
}

} // namespace tidewell

// The main window's side of the plug-ins: loading, the tree, docking pages, menus.
#include "host/core/plugin/TPlugin.h"
#include "host/ui/EmptyPage.h"
#include "host/ui/MainMenus.h"
#include "host/ui/SplashWindow.h"
#include "host/ui/TankTree.h"
#include "host/ui/TfrmMain.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <QPixmap>
#include <QStackedWidget>

using namespace foundation;
using namespace platform;

namespace tidewell {

void TfrmMain::loadPlugins()
{
    // Builds the plug-in host on the data folders and the log, then registers and loads the
    // plug-ins. Both steps get the config's Disabled list, and loading reports its progress to the
    // splash window.
    m_plugins = std::make_unique<TPlugin>(*m_context.dir(), *m_context.log());
    m_plugins->Start();
    m_plugins->ensureRegistered(m_context.config()->Disabled);
    m_plugins->UnloadAll();
    m_plugins->LoadAll(m_context.config()->Disabled, [this](int percent, const QString& status) {
        // The splash may already be closed, and then progress is dropped. An empty status keeps
        // the last text and only moves the bar.
        if (!m_splash)
            return;
        m_splash->setProgress(percent);
        if (!status.isEmpty())
            m_splash->setStatus(status);
        // Loading runs before control returns to the event loop, so the splash is drawn right away
        // instead of waiting for a paint event.
        m_splash->repaint();
    });
    // Keeps the menu's own caption when the plug-ins give none.
    m_menus->registerPlugins->setText(m_plugins->registerPluginsCaption().isEmpty()
                                          ? m_menus->registerPlugins->text()
                                          : m_plugins->registerPluginsCaption());
}

namespace {
// A plug-in's node icon at each common screen scale, so it is sharp at 1x, 1.5x and 2x.
QIcon nodeIcon(const QString& file, int size)
{
    QIcon icon;
    // QIcon picks among these pixmaps by the requested size and the screen's device pixel ratio.
    for (const qreal scale : {1.0, 1.25, 1.5, 2.0, 3.0})
        icon.addPixmap(QPixmap::fromImage(TPlugin::nodePicture(file, size, scale)));
    return icon;
}
} // namespace

QList<TreeTank> TfrmMain::treeFromPlugins()
{
    QList<TreeTank> tanks;
    // Without a plug-in host the tree is only the tank names, sorted case-insensitively (for
    // example "reef", "Angel" becomes "Angel", "reef"), and no tank has pages.
    if (!m_plugins) {
        QStringList names = m_context.tanks();
        names.sort(Qt::CaseInsensitive);
        for (const QString& name : names)
            tanks.append(TreeTank{name, {}});
        return tanks;
    }
    const QStringList usable = m_context.tanks(); // logs the names it leaves out
    // The order comes from BuildTree. Any tank it lists that is missing from the usable names is
    // dropped, together with its pages.
    for (const TPlugin::TreeTank& t : m_plugins->BuildTree(m_context.config()->TaskLocations)) {
        if (!usable.contains(t.name))
            continue;
        TreeTank tank{t.name, {}};
        for (const TPlugin::TreePage& page : t.pages)
            tank.pages.append(TreePage{page.text, nodeIcon(page.icon, 19), page.plugin});
        tanks.append(tank);
    }
    return tanks;
}

void TfrmMain::hidePluginPages()
{
    if (m_plugins)
        m_plugins->HideAll();
    // With every page hidden, the sheet shows its hint widget again if the sheet has one.
    if (auto* hint = SpTBXTabSheet10->findChild<QWidget*>(QStringLiteral("pluginHint")))
        hint->show();
}

void TfrmMain::showPluginPage(QTreeWidgetItem* node)
{
    // Does nothing without a host or with a negative plug-in index. The node must have a parent,
    // because that parent's text is passed as the tank.
    if (!m_plugins || ActivePlugin < 0)
        return;
    // The sheet stays hidden while the old pages are hidden and the new one is drawn into its
    // native window handle. Every path below shows it again.
    SpTBXTabSheet10->hide();
    hidePluginPages();
    const auto handle = static_cast<Com::WindowHandle>(SpTBXTabSheet10->winId());
    const PluginResult shown =
        m_plugins->ShowPage(ActivePlugin, handle, QStringLiteral("Track"), node->text(0), node->parent()->text(0));
    if (!shown) {
        SpTBXTabSheet10->show();
        Dialogs::instance().error(CurrentNode + QStringLiteral(".") + QStringLiteral("Plugin Error:") + shown.message);
        return;
    }
    if (auto* hint = SpTBXTabSheet10->findChild<QWidget*>(QStringLiteral("pluginHint")))
        hint->hide();
    SpTBXTabSheet10->show();
    // Fits the new page to the sheet, keeping a margin of 5 pixels at the bottom.
    resizePluginPage(5);
}

void TfrmMain::restorePluginPage()
{
    if (!m_plugins || Closing)
        return;
    hidePluginPages();
    QTreeWidgetItem* node = tv2->currentItem();
    // Only a child node (a page under a tank) shows a page again, and only while the plug-in view
    // is the current page of pgMain.
    if (node && node->parent() && ActivePlugin >= 0 && pgMain->currentIndex() == PagePlugin)
        showPluginPage(node);
}

void TfrmMain::resizePluginPage(int heightMargin)
{
    if (!m_plugins || ActivePlugin < 0 || Closing)
        return;
    // The page is 5 pixels narrower than the sheet and heightMargin pixels shorter. For example, a
    // 400×300 sheet with a margin of 5 gives a 395×295 page.
    m_plugins->ResizePage(ActivePlugin, SpTBXTabSheet10->width() - 5, SpTBXTabSheet10->height() - heightMargin);
}

QList<PreferencesDialog::PluginRow> TfrmMain::preferenceRows()
{
    QList<PreferencesDialog::PluginRow> rows;
    if (!m_plugins)
        return rows;
    for (const TPlugin::MenuRow& row : m_plugins->FillMenu(QString(), QStringLiteral("Configure"), true)) {
        // Rows with a negative plug-in index get no settings row.
        if (row.plugin < 0)
            continue;
        const int plugin = row.plugin;
        PreferencesDialog::PluginRow r;
        r.name = row.text;
        r.icon = nodeIcon(row.icon, 16);
        // The tank page behind the settings stays drawn; the host shows it anew (with the
        // same log book) when the settings close.
        r.hideAll = [this] {
            if (m_plugins)
                m_plugins->HideAll(QStringLiteral("Track"));
        };
        // The plug-in index is captured for each row, while CurrentTank is read only when the
        // panel is shown.
        r.configure = [this, plugin](QWidget* panel) {
            const PluginResult shown = m_plugins->ShowPage(plugin, static_cast<Com::WindowHandle>(panel->winId()),
                                                           QStringLiteral("Configure"), QString(), CurrentTank);
            if (!shown)
                Dialogs::instance().error(shown.message);
        };
        rows.append(r);
    }
    return rows;
}

void TfrmMain::wirePluginMenus()
{
    m_menus->InstallPlugins->setEnabled(true);
    m_menus->registerPlugins->setEnabled(true);
    // Both menu actions do nothing while there is no plug-in host.
    connect(m_menus->InstallPlugins, &QAction::triggered, this, [this] {
        if (m_plugins)
            m_plugins->installAndRegisterPlugins();
    });
    connect(m_menus->registerPlugins, &QAction::triggered, this, [this] {
        if (m_plugins)
            m_plugins->registerPlugins();
    });
}

} // namespace tidewell

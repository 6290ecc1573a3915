/*
 * Builds the host's menu bar and keeps the enabled state of whole menus in step with their items.
 * The constructor creates every item with an object name, hides the five recent-file slots behind
 * a disabled placeholder, disables the items the window wires later, and then runs updateMenus().
 * showRecent() fills the slots and swaps the submenu for the placeholder. updateMenus() recomputes
 * each menu from its visible, enabled items, so it must run again after any item changes.
 */
#include "host/ui/MainMenus.h"

#include "platform/ui/DesktopKeys.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace tidewell {

namespace {
// Adds a plain item and gives it an object name, so it can be looked up by name.
QAction* item(QMenu* menu, const QString& text, const char* name)
{
    QAction* a = menu->addAction(text);
    a->setObjectName(QLatin1String(name));
    return a;
}

// An item with the desktop's own key for its command, which the menu shows beside it.
QAction* item(QMenu* menu, const QString& text, const char* name, QKeySequence::StandardKey key)
{
    // The action is made and named first, then handed to DesktopKeys::set, whose result is the
    // item kept.
    return platform::DesktopKeys::set(item(menu, text, name), key);
}
} // namespace

MainMenus::MainMenus(QMainWindow* window)
{
    QMenuBar* bar = window->menuBar();

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    NewFile = item(file, QStringLiteral("New File"), "mnuNewFile", QKeySequence::New);
    OpenFile = item(file, QStringLiteral("Open File"), "mnuOpenFile", QKeySequence::Open);
    RecentMenu = file->addMenu(QStringLiteral("Recent File"));
    RecentMenu->setObjectName(QStringLiteral("mnuRecentFile"));
    // Five fixed slots, hidden and untitled until showRecent() names them; their object names run
    // from mnuRecent1 to mnuRecent5.
    for (int i = 0; i < 5; ++i) {
        QAction* a = RecentMenu->addAction(QString());
        a->setObjectName(QStringLiteral("mnuRecent%1").arg(i + 1));
        a->setVisible(false);
        RecentFile.append(a);
    }
    // With no recent file the item is a plain, disabled one: a submenu arrow would lead nowhere.
    RecentEmpty = item(file, QStringLiteral("Recent File"), "mnuRecentEmpty");
    RecentEmpty->setEnabled(false);
    // The submenu starts hidden and the disabled placeholder shows in its place; showRecent()
    // swaps the two.
    RecentMenu->menuAction()->setVisible(false);
    DefaultFile = item(file, QStringLiteral("Default"), "mnuDefault");
    file->addSeparator();
    Save = item(file, QStringLiteral("Save"), "mnuSave", QKeySequence::Save);
    SaveAs = item(file, QStringLiteral("Save As"), "mnuSaveAs", QKeySequence::SaveAs);
    file->addSeparator();
    PrinterSetup = item(file, QStringLiteral("Printer Setup"), "mnuPrinterSetup");
    MinimizeToTray = item(file, QStringLiteral("Minimize to Tray"), "mnuMinimizeToTray");
    file->addSeparator();
    Exit = item(file, QStringLiteral("E&xit"), "mnuExit", QKeySequence::Quit);

    QMenu* aquarium = bar->addMenu(QStringLiteral("&Aquarium"));
    AddTank = item(aquarium, QStringLiteral("Add Tank"), "mnuAddTank");
    RenameTank = item(aquarium, QStringLiteral("Rename Tank"), "mnuRenameTank");
    DeleteTank = item(aquarium, QStringLiteral("Delete Tank"), "mnuDeleteTank", QKeySequence::Delete);

    QMenu* reports = bar->addMenu(QStringLiteral("&Reports"));
    ReportCombined = item(reports, QStringLiteral("Combined"), "mnuCombined");
    ReportChemistry = item(reports, QStringLiteral("Chemistry"), "mnuChemistry");
    ReportWaterChange = item(reports, QStringLiteral("Water Change"), "mnuWaterChange");
    ReportElectrical = item(reports, QStringLiteral("Electrical Use"), "mnuElectrical");
    ReportInventory = item(reports, QStringLiteral("Inventory"), "mnuInventory");
    EditIntro = item(reports, QStringLiteral("Edit Intro"), "mnuEditIntro");
    QMenu* publish = reports->addMenu(QStringLiteral("   Publish"));
    PublishFtp = item(publish, QStringLiteral("FTP"), "mnuPublishFtp");
    PublishCloud = item(publish, QStringLiteral("Cloud"), "mnuPublishCloud");

    QMenu* views = bar->addMenu(QStringLiteral("&Views"));
    ViewData = item(views, QStringLiteral("Data"), "mnuViewData");
    ViewReport = item(views, QStringLiteral("Report"), "mnuViewReport");
    ViewForum = item(views, QStringLiteral("Forum"), "mnuViewForum");
    ViewAlbum = item(views, QStringLiteral("Album"), "mnuViewAlbum");
    // Album is built but hidden; a hidden item never counts toward its menu being usable.
    ViewAlbum->setVisible(false);
    ViewCalendar = item(views, QStringLiteral("Calendar"), "mnuViewCalendar");

    QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
    ToolsCalendar = item(tools, QStringLiteral("Calendar"), "mnuToolsCalendar");
    ToolsConvert = item(tools, QStringLiteral("Convert"), "mnuConvert");
    ToolsForms = item(tools, QStringLiteral("Printable Forms"), "mnuForms");
    ToolsChatName = item(tools, QStringLiteral("Change chat User name"), "mnuChatName");

    QMenu* settings = bar->addMenu(QStringLiteral("&Settings"));
    ApplicationSettings = item(settings, QStringLiteral("Application Settings"), "mnuSettings");
    ResetPublish = item(settings, QStringLiteral("Reset Publish Settings"), "mnuResetPublish");
    PublishAll = item(settings, QStringLiteral("Publish All Files"), "mnuPublishAll");

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    Help = item(help, QStringLiteral("Help"), "mnuHelp", QKeySequence::HelpContents);
    OnlineSupport = item(help, QStringLiteral("Online Support"), "mnuSupport");
    HomePage = item(help, QStringLiteral("Visit Home Page"), "mnuHomePage");
    help->addSeparator();
    Migrate = item(help, QStringLiteral("Migrate"), "mnuMigrate");
    QMenu* folders = help->addMenu(QStringLiteral("Folders"));
    FolderBlog = item(folders, QStringLiteral("Blog"), "mnuFolderBlog");
    FolderConfig = item(folders, QStringLiteral("Config"), "mnuFolderConfig");
    FolderFileDir = item(folders, QStringLiteral("File Dir"), "mnuFolderFileDir");
    FolderInstall = item(folders, QStringLiteral("Install Folder"), "mnuFolderInstall");
    FolderUserData = item(folders, QStringLiteral("User Data"), "mnuFolderUserData");
    FolderReport = item(folders, QStringLiteral("Report"), "mnuFolderReport");
    FolderPlugins = item(folders, QStringLiteral("Plugins"), "mnuFolderPlugins");
    FolderWeb = item(folders, QStringLiteral("Web"), "mnuFolderWeb");
    FolderAppData = item(folders, QStringLiteral("Application Data"), "mnuFolderAppData");
    ViewLogFile = item(help, QStringLiteral("View Log File"), "mnuViewLog");
    InitDatabase = item(help, QStringLiteral("Initialize the Database"), "mnuInitDatabase");
    InstallPlugins = item(help, QStringLiteral("Install and Register Plugins"), "mnuInstallPlugins");
    QMenu* debug = help->addMenu(QStringLiteral("Debug"));
    registerPlugins = item(debug, QStringLiteral("Register Plugins"), "mnuRegisterPlugins");
    help->addSeparator();
    About = item(help, QStringLiteral("About"), "mnuAbout");

    // Disabled until the window wires them up (each wiring enables its own items).
    for (QAction* a : {ReportCombined, ReportChemistry, ReportWaterChange, ReportElectrical, ReportInventory, EditIntro,
                       PublishFtp, PublishCloud, ToolsConvert, ToolsForms, ToolsChatName, ResetPublish, PublishAll,
                       Help, InstallPlugins, registerPlugins})
        a->setEnabled(false);
    // m_bar has to be set before updateMenus(), which walks its actions.
    m_bar = bar;
    // Worked case: every Reports item and both Publish items are disabled above, so Publish has no
    // usable item, Reports then has none either, and both start disabled; Views stays enabled
    // because Data, Report, Forum and Calendar are usable even with Album hidden.
    updateMenus();
}

namespace {
// A menu is enabled while at least one of its items can be used.
bool refresh(QMenu* menu)
{
    // Walks the items depth first: a submenu's own action is enabled from the result of refreshing
    // it, so a submenu with no usable item counts as unusable in its parent.
    bool usable = false;
    for (QAction* a : menu->actions()) {
        // Separators are skipped, so they never make a menu usable.
        if (a->isSeparator())
            continue;
        if (QMenu* sub = a->menu())
            a->setEnabled(refresh(sub));
        // An item counts only when it is both visible and enabled; the hidden recent-file submenu,
        // for one, never makes File usable.
        usable = usable || (a->isVisible() && a->isEnabled());
    }
    // The menu's own action is set here too, so its entry in the bar or parent menu greys out with
    // it.
    menu->menuAction()->setEnabled(usable);
    return usable;
}
} // namespace

void MainMenus::showRecent(const QStringList& files)
{
    for (int i = 0; i < RecentFile.size(); ++i) {
        QAction* a = RecentFile.at(i);
        // value() gives an empty string past the end of the list, so two names fill slots 1 and 2
        // and hide slots 3 to 5; names beyond the fifth are ignored.
        a->setText(files.value(i));
        a->setVisible(!a->text().isEmpty());
    }
    const bool any = std::any_of(RecentFile.begin(), RecentFile.end(), [](QAction* a) { return a->isVisible(); });
    // Only visibility changes here; at construction updateMenus() disabled the hidden submenu, so
    // that call has to run again for the submenu to become usable.
    RecentMenu->menuAction()->setVisible(any);
    RecentEmpty->setVisible(!any);
}

void MainMenus::updateMenus()
{
    // Only actions that open a menu are refreshed; a plain action directly on the bar keeps its
    // own state.
    for (QAction* a : m_bar->actions())
        if (QMenu* menu = a->menu())
            refresh(menu);
}

} // namespace tidewell

#pragma once

#include <QList>
#include <QStringList>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;

namespace tidewell {

// The host's menu bar. Items whose feature is not part of this version stay disabled.
struct MainMenus
{
    explicit MainMenus(QMainWindow* window);

    // Disables every menu none of whose items can be used (and enables it again when one can).
    void updateMenus();
    // The five recent-file items; empty names are hidden.
    void showRecent(const QStringList& files);

    QAction* NewFile;
    QAction* OpenFile;
    QMenu* RecentMenu;
    QList<QAction*> RecentFile; // five
    QAction* RecentEmpty;       // stands in for the menu while no file is listed
    QAction* DefaultFile;
    QAction* Save;
    QAction* SaveAs;
    QAction* PrinterSetup;
    QAction* MinimizeToTray;
    QAction* Exit;

    QAction* AddTank;
    QAction* RenameTank;
    QAction* DeleteTank;

    QAction* ReportCombined;
    QAction* ReportChemistry;
    QAction* ReportWaterChange;
    QAction* ReportElectrical;
    QAction* ReportInventory;
    QAction* EditIntro;
    QAction* PublishFtp;
    QAction* PublishCloud;

    QAction* ViewData;
    QAction* ViewReport;
    QAction* ViewForum;
    QAction* ViewAlbum;
    QAction* ViewCalendar;

    QAction* ToolsCalendar;
    QAction* ToolsConvert;
    QAction* ToolsForms;
    QAction* ToolsChatName;

    QAction* ApplicationSettings;
    QAction* ResetPublish;
    QAction* PublishAll;

    QAction* Help;
    QAction* OnlineSupport;
    QAction* HomePage;
    QAction* Migrate;
    QAction* FolderBlog;
    QAction* FolderConfig;
    QAction* FolderFileDir;
    QAction* FolderInstall;
    QAction* FolderUserData;
    QAction* FolderReport;
    QAction* FolderPlugins;
    QAction* FolderWeb;
    QAction* FolderAppData;
    QAction* ViewLogFile;
    QAction* InitDatabase;
    QAction* InstallPlugins;
    QAction* registerPlugins;
    QAction* About;

private:
    QMenuBar* m_bar;
};

} // namespace tidewell

#pragma once

#include <QList>

class QAction;
class QMainWindow;
class QMenu;

// The host's menu bar. Items whose feature is not part of this version stay disabled.
struct MainMenus
{
    explicit MainMenus(QMainWindow* window);

    QAction* NewFile;
    QAction* OpenFile;
    QList<QAction*> RecentFile; // five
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
    QAction* RegisterPlugins;
    QAction* About;
};

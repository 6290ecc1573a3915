#pragma once

#include "host/core/FolderStamp.h"
#include "host/core/HostContext.h"
#include "host/core/Reminder.h"
#include "host/ui/NotesPage.h"
#include "host/ui/PreferencesDialog.h"
#include "platform/DeletionHold.h"
#include "platform/ui/ProgressWindow.h"

#include <QMainWindow>
#include <QPixmap>
#include <QPrinter>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QSoundEffect;
class QStackedWidget;
class QSystemTrayIcon;
class QTimer;
class QToolButton;
class QTreeWidgetItem;
namespace platform {
class UndoBar;
}

namespace tidewell {

class BrowserPage;
class MainMenus;
class PublishPage;
class SplashWindow;
class TankEditor;
class TankTree;
class TfrmFile;
class TPlugin;

// The host's main window: the tank tree on the left, the status panel with the view
// buttons on top, the page area on the right.
class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    enum Page
    {
        PagePlugin = 0,
        PageReport = 1,
        PageForum = 2,
        PageDescription = 3,
        PageAlbum = 4,
        PageChat = 5,
        PageNotes = 6,
        PagePublish = 7
    };

    TfrmMain(const QString& installDir, const QStringList& arguments);
    ~TfrmMain() override;

    // The start-up sequence, run once by LoadTimer about a second after start.
    void LoadTimerTimer();
    void LoadTrack();
    void ShowRecentFiles();
    void MinimizeToTray();
    void tv2Click();

    // View buttons.
    void btnDataClick();
    void btnReportClick();
    void btnForumClick();
    void btnAlbumClick();
    void btnChatClick();
    void btnNotesClick();
    void btnPublishClick();
    void btnCalendarClick();

    // To-do reminder: on each tick of ReminderTimer, runs the reminder when it is due.
    void ReminderTimerTimer();
    // Tools > "Change chat User name".
    void changeChatName();
    // Cloud publishing: confirms, builds the web folder and starts s3_timer, which runs the
    // uploader and shows the published log.
    void PublishOnline();
    void s3_timerTimer();
    void blog_uploadallClick(); // "upload again"
    void mUploadAllClick();     // "Publish All Files"
    void SpTBXItem28Click();    // "Reset Publish Settings"
    PublishPage* publishPage() const { return m_publish; }
    QTimer* s3_timer;

    // Writes the report site's menu page and copies the journal in (before every report is
    // shown, opened or published). False when the menu could not be written (logged).
    bool RefreshReportSite();
    // Reports menu: "combined" opens the whole site, any other kind the current tank's report.
    void openReport(const QString& kind);
    // Help > "Help": writes its menu and opens the help site in the user's browser.
    void openHelp();
    // Reports > "   Publish" > "FTP": the publish editor with the settings of FtpConfigDir.
    void SpTBXItem6Click();

    // Writes the description text box to the current tank's file.
    bool saveDescription();
    // Opens a tank file as the recent items and the command line do.
    bool openTankFile(const QString& path);
    TfrmFile* fileManager() const { return m_file.get(); }
    TPlugin* plugins() const { return m_plugins.get(); }
    MainMenus* menus() const { return m_menus.get(); }

    HostContext& context() { return m_context; }
    TankTree* tree() const { return tv2; }
    tidewell::NotesPage* notes() const { return m_notes; }
    QStackedWidget* pages() const { return pgMain; }
    bool startedInTray() const { return m_startInTray; }

    QString CurrentTank;
    QString CurrentNode;
    int CurrentView = 0;
    bool Closing = false;
    int ActivePlugin = -1;
    QTimer* LoadTimer;
    QTimer* ReminderTimer;

signals:
    void startupFinished();
    // A publish has ended: ok when the uploader ran to success.
    void publishFinished(bool ok);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildStatusPanel();
    QWidget* buildDescriptionPage();
    void buildPages();
    BrowserPage* buildWebPage(int page);
    void wireReminder();
    void runReminder();
    // Brings the main window to the front; where the window manager keeps it back, the tray
    // icon shows the question instead, so a reminder is never silent.
    void bringForward(const QString& question);
    void wireMenus();
    // Tools > "Convert" and "Printable Forms".
    void wireToolMenus();
    void wirePublish();
    void endPublish(bool ok);
    void buildTray();
    void selectPage(int page);
    void setBoldButton(QToolButton* current);
    // What the status label shows in the Data view: a tank (with the tank icon) or a page.
    void setDataTitle(const QString& text, const QPixmap& picture, bool tank);
    void maximiseIfNeeded();
    void pgMainActiveTabChange(int page);
    void loadDescription();
    void showReport();
    // Start-up: the report menu page in its first form and the help menu page.
    void writeStartPages();
    void wireReportMenus();
    void checkPluginDataFolders();
    // Runs the install folder's quick install and waits; tellResult shows what it printed.
    bool runQuickInstall(bool tellResult);
    void openCommandLineFile();
    void startProgram(const QString& path);
    void exitClick();
    void shutdown();
    QIcon icon(const QString& name) const;
    void createFileManager();
    void wireFileMenus();
    void afterFileCommand(bool isDefault);
    // The title names the open tank file (or the default data); what the file holds now
    // counts as saved.
    void fileStateChanged();
    // Marks the window modified while the open tank file's folder differs from when it was
    // opened or saved.
    void checkForChanges();
    void dataRootChanged(const QString& base, bool tellPlugins);
    bool confirmClose();
    // A deleted tank can be taken back from the undo bar until the offer ends; the offer
    // ends before the data root moves or is saved, and the program closes. Tanks a program
    // that ended left held come back when their data root is loaded.
    TankEditor tankEditor() const;
    void deleteTank();
    void settleDeletions();
    void restoreHeldTanks();
    QList<PreferencesDialog::PluginRow> preferenceRows();
    void loadPlugins();
    void wirePluginMenus();
    void showPluginPage(QTreeWidgetItem* node);
    void hidePluginPages();
    // Hides what plug-ins show and docks the page of the selected tree node again.
    void restorePluginPage();
    void resizePluginPage(int heightMargin);
    QList<struct TreeTank> treeFromPlugins();

    HostContext m_context;
    QStringList m_arguments;
    bool m_logonStart = false;
    bool m_startInTray = false;
    std::unique_ptr<MainMenus> m_menus;
    std::unique_ptr<TfrmFile> m_file;
    std::unique_ptr<TPlugin> m_plugins;
    std::unique_ptr<platform::ProgressWindow> m_wait; // opening or saving a tank file
    platform::UndoBar* m_undoBar = nullptr;
    SplashWindow* m_splash = nullptr;
    QSystemTrayIcon* m_tray = nullptr;
    QPrinter m_printer;
    QTimer* m_changeCheck;
    FolderStamp m_savedStamp;
    QString m_dataTitle;
    QPixmap m_dataPicture;
    bool m_dataTank = false;

    TankTree* tv2;
    QLabel* file_name;
    QWidget* leftPanel;
    QLabel* imgplugin;
    QLabel* lblPlugin;
    QLabel* icoAquarium;
    QToolButton* btnData;
    QToolButton* btnReport;
    QToolButton* btnPublish;
    QToolButton* btnNotes;
    QToolButton* btnForum;
    QToolButton* btnChat;
    QToolButton* btnCalendar;
    QToolButton* btnAlbum;
    QStackedWidget* pgMain;
    QWidget* SpTBXTabSheet10;
    BrowserPage* wb;
    BrowserPage* wbForum;
    BrowserPage* wbAlbum;
    BrowserPage* wbChat;
    ReminderSchedule m_reminderSchedule;
    QSoundEffect* m_sound = nullptr;
    tidewell::NotesPage* m_notes;
    PublishPage* m_publish;
    bool m_publishing = false;
    bool m_resetPublish = false; // "Reset Publish Settings": every file, this time only
    QPlainTextEdit* Note;
    QLabel* lblDescriptionState;
};

} // namespace tidewell

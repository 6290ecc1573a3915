#pragma once

#include "planner/core/MidnightCheck.h"
#include "planner/core/PlannerContext.h"
#include "planner/ui/DayPageHost.h"
#include "platform/DeletionHold.h"

#include <QDate>
#include <QMainWindow>
#include <QTimer>

#include <memory>

class QLabel;
class QPrinter;
class QPushButton;
class QStackedWidget;
class QSystemTrayIcon;
namespace platform {
class UndoBar;
}

namespace dayloom {

class ProjectListView;
class AgendaPage;
class ListMailer;
class TPagePrinter;
class CostsPage;
class FilesPage;
class NotesPage;
class TDecision;
class TJournal;
class TMyEdit;
class TopBar;
class TfrmTimeTrack;

// The planner's main window: the week strips, the project area, menus, timers and tray.
class TForm1 : public QMainWindow, public DayPageHost
{
    Q_OBJECT

public:
    // arguments: the command line after the program name (a day number, maybe)
    TForm1(const QString& installDir, const QStringList& arguments, QWidget* parent = nullptr);
    ~TForm1() override;

    // Runs when the start timer fires; tests call it directly.
    void startUp();
    bool isStarted() const { return m_started; }

    // DayPageHost
    const TConfig& config() const override;
    QString documentsDir() const override;
    QStringList projectEntries() const override;
    int selectedProjectIndex() const override;
    QString selectedProject() const override;
    void selectProject(const QString& entry) override;
    bool saveAllDays() override;
    void reloadAllDays() override;
    void reloadPagesShowing(const QString& path) override;
    void showStatus(const QString& text) override;
    void moveUncheckedToTodayAsked() override;
    void pageFocused(TMyEdit* page) override;
    void pageTimerChanged(PageTimer change) override;
    TPagePrinter& pagePrinter() override { return *m_pagePrinter; }
    ListMailer& mailer() override { return *m_mailer; }
    PlannerLog& log() override { return m_context.log(); }

    // tellUser off: failures go to the log and the status line only (nobody may be there).
    bool saveEverything(bool tellUser = true);
    // Writes what was typed, open item dialogs included, without asking anything; false
    // when something could not be written (logged).
    bool keepForSessionEnd();
    // The session ends (logout, SIGTERM): keep what was typed and leave.
    void endSession();
    void moveUncheckedToToday(int days);
    void midnightCheck();
    void openSettings(int tab = -1);
    // Tools > "Email/Text your todo list ": the day text of all projects for the picked date.
    void emailTodoList();
    void showWeekOffset(int delta);
    void pickDate(const QDate& day);
    void selectProjectRow(int row);
    void minimizeToTray();
    void restoreFromTray();

    dayloom::PlannerContext& context() { return m_context; }
    const dayloom::PlannerContext& context() const { return m_context; }
    int dateOffset() const { return m_dateOffset; }
    const QList<TMyEdit*>& allPages() const { return m_pages; }
    QList<TMyEdit*> projectStrip() const { return m_pages.mid(7); }
    QList<TMyEdit*> generalStrip() const { return m_pages.mid(0, 7); }
    TopBar* topBar() const { return m_top; }
    ProjectListView* projectList() const { return m_projects; }
    QStackedWidget* pg() const { return m_pg; }
    QStackedWidget* pgProject() const { return m_pgProject; }
    dayloom::AgendaPage* agenda() const { return m_agenda; }
    dayloom::NotesPage* notes() const { return m_notes; }
    dayloom::CostsPage* costs() const { return m_costs; }
    dayloom::FilesPage* files() const { return m_files; }
    dayloom::TJournal* journal() const { return m_journal; }
    dayloom::TDecision* decision() const { return m_decision; }
    // "Backup Database": asks for the zip file, then writes it.
    void backupDatabase();

    // Project list commands (buttons, Tools menu and tests). A deleted project or category
    // can be taken back from the undo bar until the offer ends; the offer ends before a
    // backup, before the documents folder may move, and when the program closes.
    void deleteProject();
    platform::UndoBar* undoBar() const { return m_undoBar; }
    void backupProjectList();
    void loadProjectListFromBackup();
    void rebuildProjectList();
    void editProjectList();
    MidnightCheck& midnight() { return m_midnight; }
    dayloom::TfrmTimeTrack* timeTracker() const { return m_tracker; }
    // The data folder of the project whose time is tracked: the selected project's.
    QString trackedDataFolder() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildProjectArea();
    QWidget* buildStrip(bool general);
    void buildMenus();
    void dropProjectRow(int row);
    void offerProjectUndo(const QString& documents, const platform::DeletionHold::Slot& slot);
    // Projects a program that ended left held come back into entries and Projects.txt.
    void restoreHeldProjects(QStringList& entries);
    void iconClicked(int which);
    bool showDateRange(bool saveBeforeSwitch);
    // The title keeps the program's name and shows the days of the week strip.
    void showWeekInTitle(const QDate& first);
    bool loadWeek(const QString& entry);
    void applyProjectHeadings(const QString& entry);
    bool loadTracker();
    void fitToScreen();
    void setEntries(const QStringList& entries);
    void applyPageRules();
    void openWebPage(const QString& key);
    void about();

    dayloom::PlannerContext m_context;
    QStringList m_arguments;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<TPagePrinter> m_pagePrinter;
    ListMailer* m_mailer;
    MidnightCheck m_midnight;
    QTimer m_startTimer;
    QTimer m_dayTimer;
    int m_dateOffset = 0;
    int m_currentRow = -1;
    bool m_closing = false;
    bool m_started = false;
    QList<TMyEdit*> m_pages;
    TopBar* m_top;
    QStackedWidget* m_pg;
    QStackedWidget* m_pgProject;
    QStackedWidget* m_pgTrack;
    dayloom::TfrmTimeTrack* m_tracker;
    ProjectListView* m_projects;
    QLabel* m_hint;
    QLabel* m_status;
    platform::UndoBar* m_undoBar = nullptr;
    QPushButton* m_clearText;
    QPushButton* m_print;
    QPushButton* m_savePdf;
    dayloom::AgendaPage* m_agenda;
    dayloom::NotesPage* m_notes;
    dayloom::CostsPage* m_costs;
    dayloom::FilesPage* m_files;
    dayloom::TJournal* m_journal;
    dayloom::TDecision* m_decision;
    QSystemTrayIcon* m_tray;
};

} // namespace dayloom

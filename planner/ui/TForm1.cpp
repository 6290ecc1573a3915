/*
 * Main planner window. It builds a top bar over a stack of views (general week strip, project
 * area, an empty page, the journal and the decisions book). Inside the project area it places a
 * project list beside a nested stack of project week strip, notes, files, costs and a second stack
 * holding the time tracker and agenda. Construction only builds widgets: a one-second single-shot
 * timer runs startUp, which creates the core, dates the week and loads the project list. Changes
 * of project, date or week first save the day pages and are refused when that fails.
 */
#include "planner/ui/TForm1.h"

#include "foundation/Clock.h"
#include "foundation/DateFormat.h"
#include "foundation/Deployment.h"
#include "foundation/TPlannerDir.h"
#include "planner/core/DatabaseBackup.h"
#include "planner/core/PlannerLog.h"
#include "planner/core/ProjectFolders.h"
#include "planner/core/ProjectList.h"
#include "planner/core/StartDate.h"
#include "planner/core/TConfig.h"
#include "planner/core/TodoItem.h"
#include "planner/core/UncheckedMover.h"
#include "planner/core/WrappedList.h"
#include "planner/ui/AgendaPage.h"
#include "planner/ui/CostsPage.h"
#include "planner/ui/EmptyState.h"
#include "planner/ui/FilesPage.h"
#include "planner/ui/ListMailer.h"
#include "planner/ui/LogWindow.h"
#include "planner/ui/NotesPage.h"
#include "planner/ui/PlannerIcons.h"
#include "planner/ui/ProjectListDialog.h"
#include "planner/ui/ProjectListView.h"
#include "planner/ui/TDecision.h"
#include "planner/ui/TJournal.h"
#include "planner/ui/TMyEdit.h"
#include "planner/ui/TPagePrinter.h"
#include "planner/ui/TfrmAdd.h"
#include "planner/ui/TfrmConfigure.h"
#include "planner/ui/TfrmTimeTrack.h"
#include "planner/ui/TopBar.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "platform/TextFile.h"
#include "platform/ui/DesktopKeys.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/UndoBar.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QVBoxLayout>

using namespace foundation;
using namespace platform;

namespace dayloom {

namespace {
// The To Do hint; iconClicked puts it back whenever the To Do icon is chosen.
const QString ToDoHint =
    QStringLiteral("Enter your \"To Do\" items on the calendar. Click next to the item to check off completed items.");

// One row per top-bar icon: which pages to show for it, and what the top bar and hint line say.
struct IconPage
{
    // Index into m_pgProject in the order buildProjectArea adds pages: 0 strip, 1 notes, 2 files,
    // 3 costs, 4 the track stack.
    int project; // page of pgProject
    // Index into m_pgTrack: 0 time tracker, 1 agenda; -1 leaves that stack as it is and matches
    // any of its pages in applyProjectHeadings.
    int track;   // page of pgTrack, or -1
    const char* category;
    const char* headingSuffix;
    const char* hint;
};
// Indexed by icon number in iconClicked and applyProjectHeadings, so the row order has to follow
// TopBar's icon numbering.
const IconPage IconPages[TopBar::IconCount] = {
    {0, -1, "Reminders", " Planner", nullptr},
    {4, 1, "Agenda", " Overview",
     "Agenda view of your \"To Do\" items. Click next to the item to check off completed items."},
    {3, -1, "Costs", " Costs", "Track the money you spend on a project or a category"},
    {4, 0, "Track", " Track",
     "Track the time you spend on a project in 15 minute intervals. Click on a cell to mark it"},
    {1, -1, "Notes", " Notes", "Make notes related to the project or category"},
    {2, -1, "Files", " Files", "Add files and documents"},
};

// Pages sized by the page shown, not by the largest of them: the week strip fits the small
// calendar, and a page that needs more room (costs, time grid) widens the window when shown.
class PageStack : public QStackedWidget
{
public:
    explicit PageStack(QWidget* parent) : QStackedWidget(parent)
    {
        // Re-asking the layout for size hints on each page change lets a larger page widen the
        // window.
        connect(this, &QStackedWidget::currentChanged, this, &QWidget::updateGeometry);
    }
    QSize minimumSizeHint() const override
    {
        const QWidget* page = currentWidget();
        // expandedTo takes the larger of the hinted and any explicitly set minimum; an empty stack
        // gives an invalid size.
        return page ? page->minimumSizeHint().expandedTo(page->minimumSize()) : QSize();
    }
    QSize sizeHint() const override
    {
        const QWidget* page = currentWidget();
        return page ? page->sizeHint() : QSize();
    }
};
} // namespace

// Members start in order: the printer exists before TPagePrinter takes it by reference, and the
// mailer's callback opens the settings on the email tab.
TForm1::TForm1(const QString& installDir, const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent), m_context(installDir), m_arguments(arguments),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      m_pagePrinter(std::make_unique<TPagePrinter>(*m_printer, m_context.log())),
      m_mailer(new ListMailer(
          m_context, [this] { openSettings(TfrmConfigure::EmailTab); }, this))
{
    setObjectName(QStringLiteral("Form1"));
    setAcceptDrops(true);
    setWindowIcon(PlannerIcons::appIcon());
    resize(1280, 800);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_top = new TopBar(central);
    // The date panel stays hidden until startUp has dated the pages.
    m_top->datePanel()->hide();
    layout->addWidget(m_top);
    m_pg = new QStackedWidget(central);
    m_pg->setObjectName(QStringLiteral("pg"));
    // m_pg pages by index: 0 general strip, 1 project area, 2 an empty page, 3 journal, 4
    // decisions; the View menu and selectProject switch by these numbers. The general strip is
    // built first, so its seven pages come before the project strip's seven in m_pages.
    m_pg->addWidget(buildStrip(true));
    m_pg->addWidget(buildProjectArea());
    m_pg->addWidget(new QWidget(m_pg));
    m_journal = new dayloom::TJournal(this, m_pg);
    m_pg->addWidget(m_journal);
    m_decision = new dayloom::TDecision(this, m_pg);
    m_pg->addWidget(m_decision);
    m_pg->setCurrentIndex(1);
    layout->addWidget(m_pg, 1);
    setCentralWidget(central);
    m_status = new QLabel(this);
    // Long texts (hints, paths) are cut at the window's edge; they never widen the window.
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_status->setObjectName(QStringLiteral("statusLine"));
    statusBar()->addWidget(m_status, 1);
    buildMenus();

    m_tray = new QSystemTrayIcon(PlannerIcons::appIcon(), this);
    m_tray->setToolTip(QStringLiteral("Dayloom"));
    connect(m_tray, &QSystemTrayIcon::activated, this, [this] { restoreFromTray(); });
    // The tray icon is shown only where the desktop offers a system tray.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        m_tray->show();

    connect(m_top, &TopBar::iconClicked, this, &TForm1::iconClicked);
    // The delta is in days: each arrow moves the shown range by one day.
    connect(m_top->previous(), &QToolButton::clicked, this, [this] { showWeekOffset(-1); });
    connect(m_top->next(), &QToolButton::clicked, this, [this] { showWeekOffset(1); });
    connect(m_top->datePicker(), &QDateEdit::dateChanged, this, &TForm1::pickDate);
    // m_projects is created inside buildProjectArea, so this connect has to come after that call.
    connect(m_projects, &QListWidget::currentRowChanged, this, &TForm1::selectProjectRow);

    // startUp runs once from this timer, and m_started keeps a later call from running it again.
    m_startTimer.setSingleShot(true);
    m_startTimer.setInterval(1000);
    connect(&m_startTimer, &QTimer::timeout, this, &TForm1::startUp);
    m_startTimer.start();
    // midnightCheck runs once a minute from here on.
    m_dayTimer.setInterval(60000);
    connect(&m_dayTimer, &QTimer::timeout, this, &TForm1::midnightCheck);
    m_dayTimer.start();
    Dialogs::setParentWindow(this);
}

TForm1::~TForm1()
{
    // A deletion still on offer in the undo bar is made final before the window goes.
    m_undoBar->settle();
    Dialogs::setParentWindow(nullptr);
}

// Builds seven TMyEdit pages tagged 1 to 7 and appends them to m_pages; showDateRange and loadWeek
// give tag t the first shown day plus t - 1 days.
QWidget* TForm1::buildStrip(bool general)
{
    auto* strip = new QWidget(this);
    strip->setObjectName(general ? QStringLiteral("generalStrip") : QStringLiteral("projectStrip"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    for (int tag = 1; tag <= 7; ++tag) {
        auto* page = new TMyEdit(this, tag, strip);
        row->addWidget(page, 1);
        m_pages.append(page);
    }
    return strip;
}

QWidget* TForm1::buildProjectArea()
{
    auto* area = new QWidget(this);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* split = new QSplitter(Qt::Horizontal, area);
    m_projects = new ProjectListView(split);
    m_projects->setMinimumWidth(150);
    m_pgProject = new PageStack(split);
    m_pgProject->setObjectName(QStringLiteral("pgProject"));
    m_pgProject->addWidget(buildStrip(false));
    m_notes = new dayloom::NotesPage(this, area);
    m_pgProject->addWidget(m_notes);
    m_files = new dayloom::FilesPage(this, area);
    m_pgProject->addWidget(m_files);
    m_costs = new dayloom::CostsPage(this, area);
    m_pgProject->addWidget(m_costs);
    // The time tracker and agenda share this stack, which is itself page 4 of m_pgProject.
    m_pgTrack = new PageStack(area);
    m_pgTrack->setObjectName(QStringLiteral("pgTrack"));
    m_tracker = new dayloom::TfrmTimeTrack(m_context.log(), area);
    // A click in the grid shows its day in the date picker; the week strip stays.
    connect(m_tracker, &dayloom::TfrmTimeTrack::dayPicked, this, [this](const QDate& day) {
        // Blocking the picker keeps pickDate from running, so a grid click neither saves nor
        // redates the pages.
        const QSignalBlocker block(m_top->datePicker());
        m_top->datePicker()->setDate(day);
    });
    m_pgTrack->addWidget(m_tracker);
    m_agenda = new dayloom::AgendaPage(this, area);
    m_pgTrack->addWidget(m_agenda);
    m_pgProject->addWidget(m_pgTrack);
    // Both stacks feed applyPageRules, so a change in either one updates the bottom buttons.
    connect(m_pgProject, &QStackedWidget::currentChanged, this, &TForm1::applyPageRules);
    connect(m_pgTrack, &QStackedWidget::currentChanged, this, &TForm1::applyPageRules);
    split->addWidget(m_projects);
    split->addWidget(m_pgProject);
    split->setStretchFactor(1, 1);
    split->setSizes({170, 1100});
    layout->addWidget(split, 1);
    // The undo bar sits between the splitter and the bottom button row.
    m_undoBar = new UndoBar(area);
    layout->addWidget(m_undoBar);

    auto* bar = new QWidget(area);
    bar->setObjectName(QStringLiteral("bottomBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 4, 8, 4);
    auto* edit = new QPushButton(tr("Edit"), bar);
    edit->setObjectName(QStringLiteral("editProjects"));
    connect(edit, &QPushButton::clicked, this, &TForm1::editProjectList);
    auto* remove = new QPushButton(tr("Delete"), bar);
    remove->setObjectName(QStringLiteral("deleteProject"));
    connect(remove, &QPushButton::clicked, this, &TForm1::deleteProject);
    // The Delete key in the project list does what the button does.
    auto* deleteKey = new QAction(tr("Delete"), m_projects);
    deleteKey->setObjectName(QStringLiteral("deleteProjectKey"));
    deleteKey->setShortcuts(QKeySequence::Delete);
    // WidgetShortcut limits the key to the list having focus, so Delete inside a text editor still
    // edits text.
    deleteKey->setShortcutContext(Qt::WidgetShortcut);
    m_projects->addAction(deleteKey);
    connect(deleteKey, &QAction::triggered, this, &TForm1::deleteProject);
    auto* documents = new QPushButton(tr("Documents"), bar);
    connect(documents, &QPushButton::clicked, this, [this] {
        const QString folder = ProjectFolders::projectFolder(documentsDir(), selectedProject());
        // With no project selected the folder is empty and nothing opens.
        if (!folder.isEmpty())
            Shell::openPath(folder);
    });
    m_clearText = new QPushButton(tr("Clear Text"), bar);
    m_clearText->setObjectName(QStringLiteral("clearText"));
    connect(m_clearText, &QPushButton::clicked, this, [this] {
        // Clear Text acts on the costs notes while costs are shown, and on the notes page
        // otherwise.
        if (m_pgProject->currentWidget() == m_costs)
            m_costs->clearNotes();
        else
            m_notes->clearText();
    });
    m_print = new QPushButton(tr("Print"), bar);
    m_print->setObjectName(QStringLiteral("printList"));
    m_savePdf = new QPushButton(tr("Save as PDF…"), bar);
    m_savePdf->setObjectName(QStringLiteral("savePdf"));
    // Prints either the costs notes titled "<project> > Costs" or the current notes, to the
    // printer or a PDF according to target.
    const auto printShown = [this](TPagePrinter::Target target) {
        if (m_pgProject->currentWidget() == m_costs)
            m_pagePrinter->printTitled(selectedProject() + QStringLiteral(" > Costs"), m_costs->notes()->toPlainText(),
                                       target);
        else
            m_notes->printCurrent(target);
    };
    connect(m_print, &QPushButton::clicked, this, [printShown] { printShown(TPagePrinter::Target::Printer); });
    connect(m_savePdf, &QPushButton::clicked, this, [printShown] { printShown(TPagePrinter::Target::Pdf); });
    // These three stay hidden until applyPageRules shows them on the notes or costs page.
    m_clearText->hide();
    m_print->hide();
    m_savePdf->hide();
    m_hint = new QLabel(ToDoHint, bar);
    // Same as the status line: a long hint is cut at the edge and never widens the window.
    m_hint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_hint->setObjectName(QStringLiteral("hintLine"));
    for (QWidget* w :
         {static_cast<QWidget*>(edit), static_cast<QWidget*>(remove), static_cast<QWidget*>(documents),
          static_cast<QWidget*>(m_clearText), static_cast<QWidget*>(m_print), static_cast<QWidget*>(m_savePdf)})
        row->addWidget(w);
    row->addSpacing(12);
    row->addWidget(m_hint, 1);
    layout->addWidget(bar);
    return area;
}

void TForm1::buildMenus()
{
    // Items with the desktop's own keys show them beside their text.
    const auto keyed = [](QAction* action, QKeySequence::StandardKey key) { return DesktopKeys::set(action, key); };
    QMenu* file = menuBar()->addMenu(tr("File"));
    keyed(file->addAction(tr("Save All"), this, [this] { saveEverything(); }), QKeySequence::Save);
    file->addAction(tr("Printer Setup"), this, [this] { m_pagePrinter->printerSetup(); });
    file->addAction(tr("Backup Database"), this, &TForm1::backupDatabase);
    file->addAction(tr("Minimize to Tray"), this, &TForm1::minimizeToTray);
    file->addSeparator();
    keyed(file->addAction(tr("Exit"), this, &QWidget::close), QKeySequence::Quit);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    // A focused text field takes these keys itself; the items serve the mouse and show the keys.
    const auto focusedEdit = [] { return qobject_cast<QPlainTextEdit*>(QApplication::focusWidget()); };
    keyed(edit->addAction(tr("Undo"), this,
                          [focusedEdit] {
                              if (auto* e = focusedEdit())
                                  e->undo();
                          }),
          QKeySequence::Undo);
    keyed(edit->addAction(tr("&Cut"), this,
                          [focusedEdit] {
                              if (auto* e = focusedEdit())
                                  e->cut();
                          }),
          QKeySequence::Cut);
    keyed(edit->addAction(tr("&Copy"), this,
                          [focusedEdit] {
                              if (auto* e = focusedEdit())
                                  e->copy();
                          }),
          QKeySequence::Copy);
    keyed(edit->addAction(tr("&Paste"), this,
                          [focusedEdit] {
                              if (auto* e = focusedEdit())
                                  e->paste();
                          }),
          QKeySequence::Paste);
    keyed(edit->addAction(tr("Select All"), this,
                          [focusedEdit] {
                              if (auto* e = focusedEdit())
                                  e->selectAll();
                          }),
          QKeySequence::SelectAll);
    edit->addSeparator();
    edit->addAction(tr("application settings"), this, [this] { openSettings(); });

    QMenu* view = menuBar()->addMenu(tr("View"));
    view->addAction(tr("Small Calendar"), this, [this] {
        showNormal();
        // Leaves the maximized state and keeps x, but puts the window 5 px from the top at
        // 720x550.
        setGeometry(x(), 5, 720, 550);
    });
    view->addAction(tr("General Calendar"), this, [this] {
        // The general calendar is shown whatever saveAllDays returns.
        saveAllDays();
        m_pg->setCurrentIndex(0);
    });
    view->addSeparator();
    // These two move the range by seven days; the top-bar arrows move it by one.
    view->addAction(tr("Previous Week"), this, [this] { showWeekOffset(-7); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    view->addAction(tr("Next Week"), this, [this] { showWeekOffset(7); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    view->addSeparator();
    view->addAction(tr("My Plans"), this, [this] {
        saveAllDays();
        // Page 3 is the journal; the top bar is relabelled because applyProjectHeadings does not
        // cover it.
        m_pg->setCurrentIndex(3);
        m_top->setCategory(tr("Plans"));
        m_top->setHeading(tr("My Plans"));
    });
    view->addAction(tr("My Decisions"), this, [this] {
        saveAllDays();
        m_pg->setCurrentIndex(4);
        m_top->setCategory(tr("Decisions"));
        m_top->setHeading(tr("My Decisions"));
    });

    QMenu* tools = menuBar()->addMenu(tr("Tools"));
    tools->addAction(tr("Move uncompleted items to today"), this, &TForm1::moveUncheckedToTodayAsked);
    tools->addAction(tr("Email/Text your todo list "), this, &TForm1::emailTodoList);
    tools->addSeparator();
    tools->addAction(tr("Backup Project List"), this, &TForm1::backupProjectList);
    tools->addAction(tr("Load Project List from Backup"), this, &TForm1::loadProjectListFromBackup);
    tools->addAction(tr("Rebuild Project list"), this, &TForm1::rebuildProjectList);
    tools->addSeparator();
    tools->addAction(tr("Application Settings"), this, [this] { openSettings(); });

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    // Each key is looked up under "Web" in the deployment settings by openWebPage.
    keyed(help->addAction(tr("Tutorial"), this, [this] { openWebPage(QStringLiteral("PlannerTutorial")); }),
          QKeySequence::HelpContents);
    help->addAction(tr("Forum"), this, [this] { openWebPage(QStringLiteral("Forum")); });
    QMenu* folders = help->addMenu(tr("Folders"));
    folders->addAction(tr("Install Folder"), this, [this] {
        // Before the core is ready, the install folder given to the constructor is opened instead.
        Shell::openPath(m_context.isReady() ? m_context.dir().AppDir : m_context.installDir());
    });
    folders->addAction(tr("Document Folder"), this, [this] { Shell::openPath(documentsDir()); });
    folders->addAction(tr("Data Folder"), this, [this] {
        // The data folder is known only once the core is ready; before that the item does nothing.
        if (m_context.isReady())
            Shell::openPath(m_context.dir().UserAppDir);
    });
    help->addAction(tr("About"), this, &TForm1::about);
    help->addAction(tr("Log File"), this, [this] {
        LogWindow log(m_context.log(), this);
        Dialogs::instance().runModal(log);
    });
}

void TForm1::startUp()
{
    m_startTimer.stop();
    if (m_started)
        return;
    m_started = true;
    // When the core cannot be created the error is shown and m_started stays true, so the window
    // stays undated and every ready check returns early.
    if (!m_context.createCore()) {
        Dialogs::instance().error(m_context.problem());
        return;
    }
    setWindowTitle(QStringLiteral("Reefday"));
    // The window is maximized unless it is not shown on screen or the named environment variable
    // is set.
    if (!testAttribute(Qt::WA_DontShowOnScreen) && qEnvironmentVariableIsEmpty("QUILLFEN_NO_MAXIMIZE"))
        showMaximized();
    else
        show();
    // The general strip reads and writes its days in the database folder.
    for (TMyEdit* page : generalStrip())
        page->setFolder(m_context.dir().DbDir);

    // The offset counts days from today: a start date three days ahead gives m_dateOffset 3, and
    // the strip begins on that day.
    const QDate start = StartDate::fromArguments(m_arguments, Clock::today());
    m_dateOffset = int(Clock::today().daysTo(start));
    {
        // Blocked so that pickDate does not save and redate before showDateRange below.
        const QSignalBlocker block(m_top->datePicker());
        m_top->datePicker()->setDate(start);
    }
    // false: nothing has been edited yet, so there is nothing to save.
    showDateRange(false);
    m_journal->startUp(m_context.dir().ConfigDir, m_context.dir().JournalDir);
    m_decision->startUp(m_context.dir().ConfigDir, m_context.dir().DecisionDir);

    ProjectList::Loaded list = ProjectList::load(m_context.dir().ConfigDir);
    for (const QString& skipped : list.skipped)
        m_context.log().error(QStringLiteral("Projects.txt: skipped unsafe name ") + skipped);
    // Projects held for undo when the program last ended go back into the list before it is shown.
    restoreHeldProjects(list.entries);
    {
        // Blocked so that filling the list does not call selectProjectRow for each row.
        const QSignalBlocker block(m_projects);
        m_projects->setEntries(list.entries);
    }
    m_projects->setCurrentRow(0);
    // setCurrentRow emits no change when the row is already 0, so selectProjectRow is called
    // directly; a row it already loaded returns at once.
    if (m_currentRow != 0)
        selectProjectRow(0);
    m_top->datePanel()->show();
    m_midnight.setCurrentDay(Clock::today());
    // A reschedule at start moves unchecked items from the last 7 days.
    if (m_context.config().rescheduleAtStart)
        moveUncheckedToToday(7);
    m_context.log().info(QStringLiteral("main.loaded"));
}

const TConfig& TForm1::config() const
{
    return m_context.config();
}

QString TForm1::documentsDir() const
{
    return m_context.documentsDir();
}

QStringList TForm1::projectEntries() const
{
    return m_projects->entries();
}

int TForm1::selectedProjectIndex() const
{
    return m_projects->currentRow();
}

QString TForm1::selectedProject() const
{
    const QListWidgetItem* item = m_projects->currentItem();
    // The stored text trimmed, or empty when no row is current.
    return item ? item->text().trimmed() : QString();
}

// Matches on display names; on a match it shows the project area and week strip, and setCurrentRow
// loads the project through the list's signal. No match changes nothing.
void TForm1::selectProject(const QString& name)
{
    const QStringList entries = projectEntries();
    for (int i = 0; i < entries.size(); ++i)
        if (ProjectList::displayName(entries.at(i)) == ProjectList::displayName(name)) {
            m_pg->setCurrentIndex(1);
            m_pgProject->setCurrentIndex(0);
            m_projects->setCurrentRow(i);
            return;
        }
}

bool TForm1::saveAllDays()
{
    bool ok = true;
    for (TMyEdit* page : m_pages)
        ok = page->saveIfDirty() && ok;
    return m_tracker->saveAll() && ok;
}

void TForm1::reloadAllDays()
{
    for (TMyEdit* page : m_pages)
        page->reload();
}

void TForm1::reloadPagesShowing(const QString& path)
{
    // Only pages whose file is the given path are reloaded; all others keep their unsaved text.
    for (TMyEdit* page : m_pages)
        if (page->document().filePath() == path)
            page->reload();
}

void TForm1::showWeekInTitle(const QDate& first)
{
    const QLocale locale;
    const QDate last = first.addDays(6);
    // The title spans six days from the first day shown, with the year given only on the last.
    setWindowTitle(QStringLiteral("Reefday – %1 – %2")
                       .arg(locale.toString(first, QStringLiteral("MMM d")),
                            locale.toString(last, QStringLiteral("MMM d, yyyy"))));
}

bool TForm1::showDateRange(bool saveBeforeSwitch)
{
    // With saveBeforeSwitch set, a failed save keeps the old range on screen.
    if (saveBeforeSwitch && !saveAllDays())
        return false;
    // The range starts on today plus the offset, so offset 0 starts it on today itself.
    const QDate first = Clock::today().addDays(m_dateOffset);
    showWeekInTitle(first);
    for (TMyEdit* page : m_pages)
        if (!page->document().folder().isEmpty())
            page->redate(first.addDays(page->tag() - 1), false);
    return true;
}

bool TForm1::loadWeek(const QString& entry)
{
    // If the calendar folder cannot be made, the error is shown and the strip keeps its previous
    // folder and dates.
    if (!ProjectFolders::ensureCalendar(documentsDir(), entry)) {
        Dialogs::instance().error(QStringLiteral("could not create document directory ") +
                                  ProjectFolders::calendarFolder(documentsDir(), entry));
        return false;
    }
    const QString folder = ProjectFolders::calendarFolder(documentsDir(), entry);
    const QDate first = Clock::today().addDays(m_dateOffset);
    for (TMyEdit* page : projectStrip()) {
        page->setFolder(folder);
        page->redate(first.addDays(page->tag() - 1), false);
        // Each project starts with its roll-up collapsed.
        page->setRollUpExpanded(false);
    }
    return true;
}

void TForm1::selectProjectRow(int row)
{
    // Reselecting the same row and any selection before the core exists are ignored.
    if (row == m_currentRow || !m_context.isReady())
        return;
    // A page or list that cannot be written keeps its project on screen, so its text is not lost.
    if (!saveAllDays() || !m_notes->saveAll() || !m_costs->saveAll()) {
        const QSignalBlocker block(m_projects);
        // Blocked so the return to the old row does not call this method again.
        m_projects->setCurrentRow(m_currentRow);
        return;
    }
    // Rows out of range (such as -1 on an empty list) and blank spacers only record the row; the
    // pages keep what they showed.
    const QString entry = row >= 0 && row < m_projects->count() ? m_projects->item(row)->text().trimmed() : QString();
    if (entry.isEmpty()) {
        m_currentRow = row;
        return;
    }
    if (!ProjectFolders::isUsableName(entry)) {
        Dialogs::instance().error(QStringLiteral("\"") + entry +
                                  QStringLiteral("\" cannot be used as a project name: it must not contain a "
                                                 "slash or be \".\" or \"..\"."));
        const QSignalBlocker block(m_projects);
        m_projects->setCurrentRow(m_currentRow);
        return;
    }
    // The row is recorded only once the entry has passed the checks above.
    m_currentRow = row;
    m_hint->setText(entry + QStringLiteral(" Weekly Calendar"));
    // A failed folder creation is reported but loading still goes on.
    if (!ProjectFolders::ensureProject(documentsDir(), entry))
        Dialogs::instance().error(QStringLiteral("could not create document directory ") +
                                  ProjectFolders::projectFolder(documentsDir(), entry));
    applyProjectHeadings(entry);
    loadWeek(entry);
    const QString data = ProjectFolders::dataFolder(documentsDir(), entry);
    m_notes->load(entry, data, projectEntries(), documentsDir());
    const QString project = ProjectFolders::projectFolder(documentsDir(), entry);
    m_costs->load(entry, project, data);
    m_files->setRoot(entry, project, ProjectFolders::collectFolder(documentsDir(), entry));
    m_agenda->setProject(entry, ProjectFolders::calendarFolder(documentsDir(), entry));
    // The context learns the selected project and its data folder.
    m_context.selection().select(entry, data);
    loadTracker();
    applyPageRules();
}

void TForm1::applyPageRules()
{
    const bool notes = m_pgProject->currentWidget() == m_notes;
    const bool costs = m_pgProject->currentWidget() == m_costs;
    m_clearText->setVisible(notes || costs);
    m_print->setVisible(notes || costs);
    m_savePdf->setVisible(notes || costs);
    m_print->setToolTip(costs ? tr("Print the costs notes") : QString());
    // The agenda is refreshed only while it is on screen and the core is ready.
    if (m_pgProject->currentWidget() == m_pgTrack && m_pgTrack->currentWidget() == m_agenda && m_context.isReady())
        m_agenda->refresh();
}

QString TForm1::trackedDataFolder() const
{
    return ProjectFolders::dataFolder(documentsDir(), selectedProject());
}

bool TForm1::loadTracker()
{
    m_tracker->setHeading(selectedProject() + QStringLiteral(" Time Tracker"));
    // The tracker loads the week of the picked date, not the first day of the shown range.
    return m_tracker->LoadTracker(trackedDataFolder(), m_top->datePicker()->date());
}

void TForm1::applyProjectHeadings(const QString& entry)
{
    // Only the icon captions drop "@"; the heading below keeps the entry as stored.
    const QString plain = QString(entry).remove(u'@');
    m_top->setCaption(TopBar::Files, plain + QStringLiteral(" Files"));
    m_top->setCaption(TopBar::ToDo, plain + QStringLiteral(" To Do"));
    m_top->setCaption(TopBar::Notes, plain + QStringLiteral(" Notes"));
    m_top->setCaption(TopBar::Schedule, plain + QStringLiteral(" Overview"));
    int icon = TopBar::ToDo;
    for (int i = 0; i < TopBar::IconCount; ++i)
        if (IconPages[i].project == m_pgProject->currentIndex() &&
            (IconPages[i].track < 0 || IconPages[i].track == m_pgTrack->currentIndex()))
            icon = i;
    m_top->setCategory(QString::fromLatin1(IconPages[icon].category));
    m_top->setHeading(entry + QString::fromLatin1(IconPages[icon].headingSuffix));
    m_agenda->setProject(entry, ProjectFolders::calendarFolder(documentsDir(), entry));
}

// Saves the days, ignoring the result, then shows the icon's pages; the track stack changes only
// for rows with a track index.
void TForm1::iconClicked(int which)
{
    saveAllDays();
    const IconPage& page = IconPages[which];
    m_pg->setCurrentIndex(1);
    m_pgProject->setCurrentIndex(page.project);
    if (page.track >= 0)
        m_pgTrack->setCurrentIndex(page.track);
    if (which == TopBar::ToDo) {
        // The To Do view needs a project, so the first row is picked when none is current.
        if (m_projects->currentRow() < 0)
            m_projects->setCurrentRow(0);
        m_hint->setText(ToDoHint);
    } else {
        m_hint->setText(QString::fromLatin1(page.hint));
    }
    applyProjectHeadings(selectedProject());
    if (which == TopBar::Schedule)
        m_agenda->refresh();
}

void TForm1::showWeekOffset(int delta)
{
    if (!saveAllDays())
        return;
    // The offset moves by delta days only after a successful save; the tracker is not reloaded
    // here, unlike in pickDate.
    m_dateOffset += delta;
    {
        // Blocked so the picker's new date does not run pickDate a second time.
        const QSignalBlocker block(m_top->datePicker());
        m_top->datePicker()->setDate(Clock::today().addDays(m_dateOffset));
    }
    showDateRange(false);
}

void TForm1::pickDate(const QDate& day)
{
    // After a failed save the picker goes back to the date still shown, and nothing is redated.
    if (!saveAllDays()) {
        const QSignalBlocker block(m_top->datePicker());
        m_top->datePicker()->setDate(Clock::today().addDays(m_dateOffset));
        return;
    }
    // The picked day becomes the first day of the strip.
    m_dateOffset = int(Clock::today().daysTo(day));
    showDateRange(false);
    loadTracker();
}

void TForm1::pageFocused(TMyEdit* page)
{
    // Only the focused page shows its toolbar; all other pages hide theirs.
    for (TMyEdit* p : m_pages)
        if (p != page)
            p->setToolbarVisible(false);
    page->setToolbarVisible(true);
}

void TForm1::pageTimerChanged(PageTimer change)
{
    switch (change) {
    case PageTimer::Start:
        m_tracker->startTimer();
        break;
    case PageTimer::Pause:
        m_tracker->pauseTimer();
        break;
    case PageTimer::Stop:
        m_tracker->stopTimer();
        break;
    }
}

void TForm1::moveUncheckedToToday(int days)
{
    // Saving first lets the mover read up-to-date files; if a save fails nothing is moved.
    if (!saveAllDays())
        return;
    const auto writes = UncheckedMover::moveToToday(documentsDir(), projectEntries(), Clock::today(), days);
    for (const auto& w : writes) {
        if (w.ok)
            m_context.log().info(QStringLiteral("moveforwad.save ") + w.path);
        else
            m_context.log().error(QStringLiteral("moveforwad.save ") + w.path);
    }
    // Every page is reloaded so the moved items appear on screen.
    reloadAllDays();
}

void TForm1::moveUncheckedToTodayAsked()
{
    const auto answer = Dialogs::instance().question(
        QString(),
        QStringLiteral("This will move past due items in all projects to todays date.\r\nAny unchecked "
                       "item, in the last 30 days, in all projects will be moved"),
        true);
    // Either Yes or Ok counts as consent; any other answer leaves the items where they are.
    if (answer != Dialogs::Yes && answer != Dialogs::Ok)
        return;
    moveUncheckedToToday(30);
    m_projects->setCurrentRow(0);
}

void TForm1::midnightCheck()
{
    // The tasks run only once the core is ready and m_midnight.check() returns true.
    if (!m_context.isReady() || !m_midnight.check())
        return;
    const MidnightCheck::Tasks tasks = MidnightCheck::tasksFor(m_context.config());
    if (tasks.moveUnchecked)
        moveUncheckedToToday(1);
    const QDate today = Clock::today();
    // Today's items of all projects, shared by the email and the printed card.
    const QString dayText = ProjectList::dayTextOfAll(projectEntries(), documentsDir(), today);
    // Nobody may be at the machine at midnight: problems go to the log, no window opens.
    if (tasks.email)
        m_mailer->send(TEmail::Sender::Window,
                       QStringLiteral("Your todo: ") + DateFormat::format(QStringLiteral("ddd mmm d,"), today), dayText,
                       {}, true);
    if (tasks.print)
        m_pagePrinter->printCard(DateFormat::format(QStringLiteral("dddd mmmm d"), today),
                                 WrappedList::wrap(TextFile::splitLines(dayText), false), false,
                                 TPagePrinter::dayFont());
}

// Sends the items of the picked date, not of today; a confirmation appears only when the mail went
// out.
void TForm1::emailTodoList()
{
    if (!m_context.isReady())
        return;
    saveAllDays();
    const QDate day = m_top->datePicker()->date();
    m_mailer->send(TEmail::Sender::Window,
                   QStringLiteral("Your todo: ") + DateFormat::format(QStringLiteral("ddd mmm d,"), day),
                   ProjectList::dayTextOfAll(projectEntries(), documentsDir(), day), [day](const MailResult& result) {
                       if (result.sent)
                           Dialogs::instance().info(QStringLiteral("To Do list for the selected date: ") +
                                                    DateFormat::format(QStringLiteral("ddd mmm, d"), day) +
                                                    QStringLiteral(" has been sent"));
                   });
}

bool TForm1::saveEverything(bool tellUser)
{
    // Every store is tried even after a failure, and the results are combined; tellUser goes only
    // to the day pages and tracker.
    bool days = true;
    for (TMyEdit* page : m_pages)
        days = page->saveIfDirty(tellUser) && days;
    days = m_notes->saveAll() && days;
    days = m_costs->saveAll() && days;
    days = m_journal->saveCurrent() && days;
    days = m_decision->saveCurrent() && days;
    days = m_tracker->saveAll(tellUser) && days;
    // Before the core exists there is no config folder, so the project list is not written.
    if (!m_context.isReady())
        return days;
    const QStringList entries = projectEntries();
    const SaveResult saved = ProjectList::save(m_context.dir().ConfigDir, entries);
    if (!saved)
        showStatus(QStringLiteral("not saved: ") + m_context.dir().ConfigDir + QStringLiteral("Projects.txt"));
    return days && saved.ok();
}

void TForm1::showStatus(const QString& text)
{
    m_status->setText(text);
}

// Open add dialogs are saved first, then everything else without messages to the user; failures
// only reach the log.
bool TForm1::keepForSessionEnd()
{
    bool ok = true;
    for (TfrmAdd* dialog : findChildren<TfrmAdd*>())
        ok = dialog->saveNow() && ok;
    ok = saveEverything(false) && ok;
    if (!ok)
        m_context.log().error(QStringLiteral("session end: some items could not be saved"));
    return ok;
}

// The undo bar is settled before saving so that a deletion on offer becomes final. m_closing is
// set so that fitToScreen and resizeEvent stop, and a later closeEvent skips its save prompt.
void TForm1::endSession()
{
    m_undoBar->settle();
    keepForSessionEnd();
    m_journal->closeBook();
    m_decision->closeBook();
    m_closing = true;
    m_dayTimer.stop();
    m_tray->hide();
    QCoreApplication::quit();
}

void TForm1::openSettings(int tab)
{
    if (!m_context.isReady())
        return;
    // The documents folder may move: a deletion on offer there becomes final first.
    m_undoBar->settle();
    saveEverything();
    const QString before = documentsDir();
    TfrmConfigure dialog(m_context.config(), QCoreApplication::applicationFilePath(), this);
    // A given tab opens on its own; otherwise the switches are put into the dialog before it runs
    // and taken back after.
    if (tab >= 0) {
        dialog.selectTab(tab);
        Dialogs::instance().runModal(dialog);
    } else {
        dialog.putSwitches();
        Dialogs::instance().runModal(dialog);
        dialog.takeSwitches();
    }
    if (dialog.restartRequested()) {
        // A restart request goes through close(), so closeEvent still saves and settles
        // everything.
        close();
        return;
    }
    for (TMyEdit* page : m_pages)
        page->applySettings();
    if (documentsDir() != before) {
        // -1 keeps selectProjectRow from returning early on the same row, so the project loads
        // from the new folder.
        m_currentRow = -1;
        selectProjectRow(std::max(0, m_projects->currentRow()));
    }
    // Reloading lets the pages show their text under the new settings.
    reloadAllDays();
}

void TForm1::minimizeToTray()
{
    hide();
}

void TForm1::restoreFromTray()
{
    showMaximized();
    raise();
    activateWindow();
}

void TForm1::editProjectList()
{
    if (!m_context.isReady())
        return;
    saveEverything();
    ProjectListDialog dialog(projectEntries(), this);
    if (Dialogs::instance().runModal(dialog) != QDialog::Accepted)
        return;
    const QStringList entries = dialog.entries();
    // A blank result is ignored, so the dialog can never empty the project list.
    if (ProjectList::isBlank(entries))
        return;
    if (const SaveResult saved = ProjectList::save(m_context.dir().ConfigDir, entries); !saved)
        showStatus(QStringLiteral("not saved: ") + saved.Path);
    // The list is read back from disk, so what is shown is what load accepts; after a failed save
    // that is the earlier file.
    setEntries(ProjectList::load(m_context.dir().ConfigDir).entries);
}

// Replaces the list and reselects the same trimmed name, or row 0 when it is gone.
void TForm1::setEntries(const QStringList& entries)
{
    const QString current = selectedProject();
    {
        const QSignalBlocker block(m_projects);
        m_projects->setEntries(entries);
        m_currentRow = -1;
        // Resetting both to -1 under the blocker makes the final setCurrentRow a real change, so
        // selectProjectRow runs and loads the project.
        m_projects->setCurrentRow(-1);
    }
    qsizetype again = -1;
    for (qsizetype i = 0; i < entries.size() && again < 0; ++i)
        if (entries.at(i).trimmed() == current)
            again = i;
    m_projects->setCurrentRow(again >= 0 ? int(again) : 0);
}

void TForm1::deleteProject()
{
    const int row = m_projects->currentRow();
    const QString entry = selectedProject();
    // Nothing is deleted without a core, a current row and a non-blank name.
    if (!m_context.isReady() || row < 0 || entry.isEmpty())
        return;
    // What the pages still hold goes with the project, so an undo brings it back too.
    saveEverything();
    const QString documents = documentsDir();
    // The project is first held aside with its row so that undo can put it back.
    const ProjectFolders::Held held = ProjectFolders::holdProject(documents, entry, row);
    // A refused hold shows its message and leaves the project in place.
    if (held.removal.outcome == ProjectFolders::Removal::Refused) {
        Dialogs::instance().error(held.removal.message);
        return;
    }
    if (held.slot) {
        m_context.log().info(QStringLiteral("project deleted ") + entry);
    } else {
        // It could not be held, so it cannot come back: ask first, as a deletion for good.
        m_context.log().error(held.removal.message);
        if (Dialogs::instance().confirm(QString(), QStringLiteral("Are you sure you want to delete this project? "
                                                                  "All project data will be deleted. ")) !=
            Dialogs::Yes)
            return;
        const ProjectFolders::Removal removal = ProjectFolders::removeProject(documents, entry);
        if (removal.outcome == ProjectFolders::Removal::Refused) {
            Dialogs::instance().error(removal.message);
            return;
        }
        // A failed removal is reported, but the row still leaves the list.
        if (removal.outcome == ProjectFolders::Removal::Failed) {
            m_context.log().error(removal.message);
            Dialogs::instance().error(removal.message);
        } else {
            m_context.log().info(QStringLiteral("project deleted ") + entry);
        }
    }
    dropProjectRow(row);
    if (held.slot)
        offerProjectUndo(documents, *held.slot);
}

// The pages let go of the project, and the row is removed under the blocker with m_currentRow at
// -1. The next selection then loads fresh: the same index, or the last row; removing index 5 of 6
// rows selects 4.
void TForm1::dropProjectRow(int row)
{
    // What the pages hold of the deleted project is gone with it.
    m_notes->forget();
    m_costs->forget();
    m_files->setRoot(QString(), QString(), QString());
    for (TMyEdit* page : projectStrip())
        page->reload();
    {
        const QSignalBlocker block(m_projects);
        delete m_projects->takeItem(row);
        m_currentRow = -1;
        m_projects->setCurrentRow(-1);
    }
    // The week strip is shown, so the freed pages are not on screen.
    m_pgProject->setCurrentIndex(0);
    if (m_projects->count() > 0)
        m_projects->setCurrentRow(std::min(row, m_projects->count() - 1));
}

// documents and slot are captured by value, so the callbacks keep them after this call returns.
void TForm1::offerProjectUndo(const QString& documents, const DeletionHold::Slot& slot)
{
    const QString what = ProjectList::isCategory(slot.label) ? tr("category") : tr("project");
    m_undoBar->offer(
        tr("Deleted %1 '%2'.").arg(what, slot.label),
        [this, documents, slot] {
            QString why;
            if (!ProjectFolders::restoreProject(documents, slot, &why)) {
                // It stays held; the next start brings it back once its place is free.
                m_context.log().error(why);
                Dialogs::instance().error(why);
                return false;
            }
            m_context.log().info(QStringLiteral("project brought back ") + slot.label);
            // The label goes back at its held row, then that project is selected.
            setEntries(ProjectFolders::withEntry(projectEntries(), slot.label, ProjectFolders::heldRow(slot)));
            selectProject(slot.label);
            return true;
        },
        [documents, slot] { (void)ProjectFolders::hold(documents).discard(slot); });
}

// Holds left by an earlier run come back into entries; each problem is logged and shown, and the
// list is saved only when something came back.
void TForm1::restoreHeldProjects(QStringList& entries)
{
    const ProjectFolders::Leftovers back = ProjectFolders::restoreLeftovers(documentsDir(), entries);
    for (const QString& problem : back.problems) {
        m_context.log().error(problem);
        showStatus(problem);
    }
    if (back.restored.isEmpty())
        return;
    for (const QString& name : back.restored)
        m_context.log().info(QStringLiteral("project brought back ") + name +
                             QStringLiteral(" (the program ended before its deletion was final)"));
    entries = back.entries;
    if (const SaveResult saved = ProjectList::save(m_context.dir().ConfigDir, entries); !saved)
        showStatus(QStringLiteral("not saved: ") + saved.Path);
}

void TForm1::backupProjectList()
{
    if (!m_context.isReady())
        return;
    // Writes the shown list to the user backup; on failure only the status line tells.
    if (const SaveResult saved = ProjectList::writeUserBackup(m_context.dir().ConfigDir, projectEntries()); !saved)
        showStatus(QStringLiteral("not saved: ") + saved.Path);
}

void TForm1::loadProjectListFromBackup()
{
    if (!m_context.isReady())
        return;
    const auto loaded = ProjectList::restoreUserBackup(m_context.dir().ConfigDir);
    // When there is nothing to restore, the list stays as it is.
    if (!loaded)
        return;
    for (const QString& skipped : loaded->skipped)
        m_context.log().error(QStringLiteral("ProjectsUserBackup.txt: skipped unsafe name ") + skipped);
    if (!loaded->written)
        showStatus(QStringLiteral("not saved: ") + loaded->written.Path);
    // The entries are shown even if writing them failed.
    setEntries(loaded->entries);
}

void TForm1::rebuildProjectList()
{
    if (!m_context.isReady())
        return;
    const QString question = QStringLiteral("This will rebuild the project list from found data. Only use this to "
                                            "recover the project lsit after\r\na crash when the project list is "
                                            "empty.");
    if (Dialogs::instance().confirm(QString(), question) != Dialogs::Yes)
        return;
    QStringList entries = ProjectList::rebuilt(projectEntries(), documentsDir());
    // Names that ProjectList refuses are logged and left out before the list is saved.
    const QStringList refused = ProjectList::refusedNames(entries);
    for (const QString& name : refused) {
        m_context.log().error(QStringLiteral("Rebuild: skipped unsafe name ") + name);
        entries.removeAll(name);
    }
    if (const SaveResult saved = ProjectList::save(m_context.dir().ConfigDir, entries); !saved)
        showStatus(QStringLiteral("not saved: ") + saved.Path);
    setEntries(entries);
}

void TForm1::openWebPage(const QString& key)
{
    QString address = Deployment::value(m_context.installDir(), QStringLiteral("Web"), key);
    // When there is no page under the key, the home page is used; an address that isOpenableLink
    // rejects is not opened.
    if (address.isEmpty())
        address = Deployment::webAddress(m_context.installDir(), QStringLiteral("HomePage"));
    if (TodoItem::isOpenableLink(address))
        Shell::openUrl(address);
}

void TForm1::about()
{
    const QStringList parts = QCoreApplication::applicationVersion().split(u'.');
    // Missing version parts show as 0: version "1.2" reads "1.2.0 Build 0".
    const auto part = [&parts](int i) { return i < parts.size() ? parts.at(i) : QStringLiteral("0"); };
    Dialogs::instance().message(Dialogs::Information, tr("About Dayloom"),
                                QStringLiteral("Dayloom\nA week planner of to-do items.\n\nVersion ") + part(0) + u'.' +
                                    part(1) + u'.' + part(2) + QStringLiteral(" Build ") + part(3));
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // While not closing, saveEverything always runs; the prompt comes only after startUp and only
    // when a save failed.
    if (!m_closing && !saveEverything() && m_started) {
        const auto answer = Dialogs::instance().question(
            QString(), tr("Some to-do items could not be saved and would be lost.\nExit anyway?"));
        if (answer != Dialogs::Yes) {
            event->ignore();
            return;
        }
    }
    m_closing = true;
    m_undoBar->settle();
    m_journal->closeBook();
    m_decision->closeBook();
    m_dayTimer.stop();
    m_tray->hide();
    event->accept();
    QCoreApplication::quit();
}

void TForm1::backupDatabase()
{
    if (!m_context.isReady())
        return;
    // A deletion on offer is settled and all texts saved so that the backup holds the current
    // state.
    m_undoBar->settle();
    saveEverything();
    QString target = Dialogs::instance().saveFileName(tr("Backup Database"), documentsDir(),
                                                      QStringLiteral("Zip Files (*.zip);;All Files (*)"));
    if (target.isEmpty()) {
        Dialogs::instance().info(QStringLiteral("Database not saved"));
        return;
    }
    // ".zip" is added only when the typed name has no suffix at all.
    if (QFileInfo(target).suffix().isEmpty()) {
        target += QStringLiteral(".zip");
        // The file dialog asked about the name as typed, not about the one with ".zip".
        if (QFileInfo::exists(target) &&
            Dialogs::instance().question(QString(), target + QStringLiteral(" already exists.\nReplace it?")) !=
                Dialogs::Yes) {
            Dialogs::instance().info(QStringLiteral("Database not saved"));
            return;
        }
    }
    // The zip is written beside the target and renamed at the end: a stop leaves no half backup.
    ProgressWindow progress(QStringLiteral("Saving the backup ") + target, ProgressWindow::CanCancel, this);
    const DatabaseBackup::Result result =
        DatabaseBackup::create(target, {documentsDir(), m_context.dir().UserAppDir}, progress.callback());
    if (result.saved.Cancelled) {
        Dialogs::instance().info(QStringLiteral("Database not saved"));
        return;
    }
    if (!result.ok()) {
        m_context.log().error(result.saved.message());
        Dialogs::instance().error(result.saved.message());
        return;
    }
    m_context.log().info(QStringLiteral("backup saved ") + target);
    showStatus(QStringLiteral("Backup saved: ") + target);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    // Any drag carrying URLs is accepted here; dropEvent then keeps only local files.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    // Dropped files go to the files page whatever page is shown.
    m_files->dropFiles(paths);
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    fitToScreen();
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Deferred to the next event-loop turn, so fitToScreen's own resize happens outside this
    // handler, and the event it causes finds nothing left to change.
    if (!m_closing && isVisible())
        QTimer::singleShot(0, this, &TForm1::fitToScreen);
}

void TForm1::fitToScreen()
{
    const QScreen* screen = this->screen();
    // Nothing happens while maximized, full screen, hidden, closing or off any screen.
    if (!screen || m_closing || isMaximized() || isFullScreen() || !isVisible())
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = frameGeometry();
    const int frameWidth = frame.width() - width();
    const int frameHeight = frame.height() - height();
    // The client size is capped at the free area minus the frame, but never below the window's
    // minimum.
    const int w = std::max(minimumWidth(), std::min(width(), area.width() - frameWidth));
    const int h = std::max(minimumHeight(), std::min(height(), area.height() - frameHeight));
    if (w != width() || h != height())
        resize(w, h);
    const QRect now = frameGeometry();
    // The frame is kept inside the free area: a 1300 px frame at left 700 on a 1920 px area moves
    // to 620. std::max keeps clamp's upper bound from falling below the area's edge when the frame
    // is wider than the area.
    const int left = std::clamp(now.left(), area.left(), std::max(area.left(), area.right() + 1 - now.width()));
    const int top = std::clamp(now.top(), area.top(), std::max(area.top(), area.bottom() + 1 - now.height()));
    if (left != now.left() || top != now.top())
        move(left, top);
}

} // namespace dayloom

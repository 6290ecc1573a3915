/*
 * Builds and runs the host's main window. The constructor lays out the status panel, the tank tree
 * beside a stacked page area, and the undo bar, then wires the menus and the tray and starts
 * LoadTimer. That timer's single tick, LoadTimerTimer, creates the core, loads the plug-ins, shows
 * the window and selects a tank. A tree click leads either to a plug-in page (child node) or to
 * the tank's description page (top-level node), whose text TankDescription loads and saves under
 * the notes folder. Closing saves a changed description, settles deletions, asks confirmClose and
 * then runs shutdown, which the Closing flag lets run only once.
 */
#include "host/ui/TfrmMain.h"

#include "foundation/DateFormat.h"
#include "foundation/Deployment.h"
#include "foundation/SafeName.h"
#include "host/core/StartMode.h"
#include "host/core/TankDescription.h"
#include "host/core/TfrmFile.h"
#include "host/core/plugin/QuickInstall.h"
#include "host/core/plugin/TPlugin.h"
#include "host/ui/AboutDialog.h"
#include "host/ui/BrowserPage.h"
#include "host/ui/EmptyPage.h"
#include "host/ui/MainMenus.h"
#include "host/ui/PublishPage.h"
#include "host/ui/SplashWindow.h"
#include "host/ui/TankTree.h"
#include "platform/Autostart.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "platform/ui/Tones.h"
#include "platform/ui/UndoBar.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace foundation;
using namespace platform;

namespace tidewell {

// Only widgets and wiring are built here. Anything that needs the config, the log or the folders
// waits for LoadTimerTimer, because m_context.createCore runs there.
TfrmMain::TfrmMain(const QString& installDir, const QStringList& arguments)
    : m_context(installDir), m_arguments(arguments)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Tidewell"));
    // Built stopped; fileStateChanged starts it only while a tank file is open, and each 2000 ms
    // tick runs checkForChanges.
    m_changeCheck = new QTimer(this);
    m_changeCheck->setInterval(2000);
    connect(m_changeCheck, &QTimer::timeout, this, &TfrmMain::checkForChanges);
    setWindowIcon(icon(QStringLiteral("tidewell.png")));
    // FormCreate: the size constraints only; LoadTimer does the rest.
    setMinimumSize(700, 400);
    resize(821, 608);
    // Centres the 821x608 window on the primary screen's free area; with no primary screen the
    // window stays where Qt put it.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Kept for LoadTimerTimer, where it is one of the inputs StartMode::startInTray uses to decide
    // whether to start hidden in the tray.
    m_logonStart = Autostart::takeLogonMarker(m_arguments);

    m_menus = std::make_unique<MainMenus>(this);
    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(buildStatusPanel());

    auto* splitter = new QSplitter(Qt::Horizontal, central);
    leftPanel = new QWidget(splitter);
    auto* left = new QVBoxLayout(leftPanel);
    left->setContentsMargins(0, 0, 0, 0);
    // The tree gets stretch 1, so the file label below it keeps its natural height.
    tv2 = new TankTree(leftPanel);
    file_name = new QLabel(QStringLiteral("File: Default"), leftPanel);
    file_name->setObjectName(QStringLiteral("file_name"));
    file_name->setContentsMargins(6, 4, 6, 4);
    file_name->setStyleSheet(QStringLiteral("color: #4f6d7a; background: #f3f7f9;"));
    left->addWidget(tv2, 1);
    left->addWidget(file_name);
    pgMain = new QStackedWidget(splitter);
    pgMain->setObjectName(QStringLiteral("pgMain"));
    // Must run before wireMenus, because buildPages creates m_notes and wireMenus connects
    // EditIntro to it.
    buildPages();
    splitter->addWidget(leftPanel);
    splitter->addWidget(pgMain);
    // Only the page area grows when the window is resized; 200/620 is the starting split.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 620});
    outer->addWidget(splitter, 1);
    m_undoBar = new UndoBar(central);
    outer->addWidget(m_undoBar);
    setCentralWidget(central);

    wireMenus();
    wirePublish();
    wireFileMenus();
    wirePluginMenus();
    wireReportMenus();
    // Runs after every wire call, so the menu state reflects all the connections made above.
    m_menus->updateMenus();
    buildTray();
    // The Delete key deletes a tank only from the tree, never from a text or a table.
    m_menus->DeleteTank->setShortcutContext(Qt::WidgetShortcut);
    // The action is added to the tree so that the widget-scoped shortcut belongs to a widget;
    // without this the Delete key would never reach the action.
    tv2->addAction(m_menus->DeleteTank);
    // The clicked item is ignored; tv2Click reads the tree's current item, which the click has
    // already set.
    connect(tv2, &QTreeWidget::itemClicked, this, [this] { tv2Click(); });
    connect(pgMain, &QStackedWidget::currentChanged, this, &TfrmMain::pgMainActiveTabChange);

    // LoadTimerTimer stops this timer first, so the start-up sequence runs once, about a second
    // after the window is built.
    LoadTimer = new QTimer(this);
    LoadTimer->setInterval(1000);
    connect(LoadTimer, &QTimer::timeout, this, &TfrmMain::LoadTimerTimer);
    LoadTimer->start();
    // Given its 33 s interval and wired, but not started: LoadTimerTimer starts it only after
    // start-up has finished.
    ReminderTimer = new QTimer(this);
    ReminderTimer->setInterval(33000);
    wireReminder();
    Dialogs::setParentWindow(this);
}

TfrmMain::~TfrmMain()
{
    // shutdown does nothing here if closeEvent already ran it, because it returns early once
    // Closing is set.
    Dialogs::setParentWindow(nullptr);
    shutdown();
}

QIcon TfrmMain::icon(const QString& name) const
{
    // For example, "tidewell.png" resolves to <installDir>/Icons/tidewell.png.
    return QIcon(m_context.installDir() + QStringLiteral("/Icons/") + name);
}

QWidget* TfrmMain::buildStatusPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlStatus"));
    // Without this attribute a plain QWidget does not paint the #pnlStatus gradient set just
    // below.
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#pnlStatus { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                        " stop:0 #f7fbfd, stop:1 #e3eef4); border-bottom: 1px solid #c9d9e2; }"
                                        "QToolButton { border: none; padding: 4px 10px; color: #0b4f6c; }"
                                        "QToolButton:hover { background: #d4e6f0; border-radius: 3px; }"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(8, 4, 8, 4);
    imgplugin = new QLabel(panel);
    imgplugin->setObjectName(QStringLiteral("imgplugin"));
    imgplugin->setFixedSize(19, 19);
    icoAquarium = new QLabel(panel);
    icoAquarium->setObjectName(QStringLiteral("icoAquarium"));
    icoAquarium->setPixmap(icon(QStringLiteral("aquarium.svg")).pixmap(19, 19));
    icoAquarium->setVisible(false);
    lblPlugin = new QLabel(panel);
    lblPlugin->setObjectName(QStringLiteral("lblPlugin"));
    lblPlugin->setStyleSheet(QStringLiteral("font-weight: 600; color: #263238; font-size: 13px;"));
    row->addWidget(imgplugin);
    row->addWidget(icoAquarium);
    row->addWidget(lblPlugin);
    row->addStretch();
    // Each button is appended to the row after the stretch, so the view buttons sit on the right
    // in the order they are created.
    auto button = [panel, row](const QString& text, const char* name) {
        auto* b = new QToolButton(panel);
        b->setText(text);
        b->setObjectName(QLatin1String(name));
        b->setCursor(Qt::PointingHandCursor);
        row->addWidget(b);
        return b;
    };
    btnData = button(QStringLiteral("Data"), "btnData");
    btnReport = button(QStringLiteral("Report"), "btnReport");
    btnPublish = button(QStringLiteral("Publish"), "btnPublish");
    btnNotes = button(QStringLiteral("Notes"), "btnNotes");
    btnForum = button(QStringLiteral("Forum"), "btnForum");
    // Stays hidden until View > Forum shows it (see wireMenus).
    btnForum->setVisible(false);
    btnChat = button(QStringLiteral("Chat"), "btnChat");
    btnCalendar = button(QStringLiteral("Calendar"), "btnCalendar");
    btnAlbum = button(QStringLiteral("Album"), "btnAlbum");
    connect(btnData, &QToolButton::clicked, this, &TfrmMain::btnDataClick);
    connect(btnReport, &QToolButton::clicked, this, &TfrmMain::btnReportClick);
    connect(btnPublish, &QToolButton::clicked, this, &TfrmMain::btnPublishClick);
    connect(btnNotes, &QToolButton::clicked, this, &TfrmMain::btnNotesClick);
    connect(btnForum, &QToolButton::clicked, this, &TfrmMain::btnForumClick);
    connect(btnChat, &QToolButton::clicked, this, &TfrmMain::btnChatClick);
    connect(btnCalendar, &QToolButton::clicked, this, &TfrmMain::btnCalendarClick);
    connect(btnAlbum, &QToolButton::clicked, this, &TfrmMain::btnAlbumClick);
    // Data is the view the window opens in.
    setBoldButton(btnData);
    return panel;
}

QWidget* TfrmMain::buildDescriptionPage()
{
    auto* page = new QWidget(pgMain);
    page->setObjectName(QStringLiteral("pgDescription"));
    auto* layout = new QVBoxLayout(page);
    auto* header = new QHBoxLayout;
    auto* heading = new QLabel(QStringLiteral("Description / Notes on this Aquarium"), page);
    heading->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 600; ") +
                           Tones::textRule(palette(), QColor(0x0b, 0x4f, 0x6c)));
    // Any link activation saves; the href value itself is never read.
    auto* save = new QLabel(QStringLiteral("<a href=\"#save\">Save</a>"), page);
    save->setObjectName(QStringLiteral("lnkSave"));
    save->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    header->addWidget(heading);
    header->addStretch();
    header->addWidget(save);
    // Visible only when loadDescription got no text for the tank; the label's wording assumes that
    // is because of the name.
    lblDescriptionState = new QLabel(page);
    lblDescriptionState->setObjectName(QStringLiteral("lblDescriptionState"));
    lblDescriptionState->setStyleSheet(Tones::textRule(palette(), QColor(0xaa, 0x33, 0x33)));
    lblDescriptionState->setVisible(false);
    Note = new QPlainTextEdit(page);
    Note->setObjectName(QStringLiteral("Note"));
    Note->setPlaceholderText(QStringLiteral("Write down what makes this tank: its size, equipment, stock, "
                                            "and anything you want to remember."));
    // The filter saves a modified description when the editor loses focus (see eventFilter).
    Note->installEventFilter(this);
    // Updates the title's [*] as soon as the note's modified flag flips, instead of at the next 2
    // s tick.
    connect(Note->document(), &QTextDocument::modificationChanged, this, &TfrmMain::checkForChanges);
    layout->addLayout(header);
    layout->addWidget(lblDescriptionState);
    layout->addWidget(Note, 1);
    connect(save, &QLabel::linkActivated, this, [this] { saveDescription(); });
    return page;
}

void TfrmMain::buildPages()
{
    SpTBXTabSheet10 = new QWidget(pgMain);
    SpTBXTabSheet10->setObjectName(QStringLiteral("SpTBXTabSheet10"));
    // Its resizes reach eventFilter, which calls resizePluginPage(1).
    SpTBXTabSheet10->installEventFilter(this);
    auto* hint = new EmptyPage(QStringLiteral("Your tanks"),
                               QStringLiteral("Click a tank on the left to write its description, or one of the "
                                              "pages under it to work with its records."),
                               SpTBXTabSheet10);
    hint->setObjectName(QStringLiteral("pluginHint"));
    (new QVBoxLayout(SpTBXTabSheet10))->addWidget(hint);
    wb = new BrowserPage(QStringLiteral("wb"), pgMain);
    wb->showsLocalPages();
    // A report a plug-in has not written (yet) shows a page that says so.
    wb->setMissingFilePage(QUrl::fromLocalFile(m_context.installDir() + QStringLiteral("/Data/Help/noreport.html")));
    // F5 writes the menu page afresh before the page is loaded again.
    connect(wb, &BrowserPage::refreshRequested, this, [this] { RefreshReportSite(); });
    // The order of these addWidget calls fixes the stack indexes and must match the Page enum:
    // plug-in 0, report 1, forum 2, description 3, album 4, chat 5, notes 6, publish 7.
    pgMain->addWidget(SpTBXTabSheet10);
    pgMain->addWidget(wb);
    pgMain->addWidget(buildWebPage(PageForum));
    pgMain->addWidget(buildDescriptionPage());
    pgMain->addWidget(buildWebPage(PageAlbum));
    pgMain->addWidget(buildWebPage(PageChat));
    m_notes = new tidewell::NotesPage(pgMain);
    connect(m_notes, &tidewell::NotesPage::publishRequested, this, &TfrmMain::btnPublishClick);
    pgMain->addWidget(m_notes);
    m_publish = new PublishPage(pgMain);
    pgMain->addWidget(m_publish);
}

void TfrmMain::buildTray()
{
    m_tray = new QSystemTrayIcon(icon(QStringLiteral("tidewell.png")), this);
    m_tray->setToolTip(QStringLiteral("Tidewell"));
    // Any activation except a context-menu request brings the window back maximised and in front.
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Context)
            return;
        showMaximized();
        raise();
        activateWindow();
    });
    // The icon is shown only where a tray exists; MinimizeToTray checks the same condition before
    // hiding the window.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        m_tray->show();
}

void TfrmMain::MinimizeToTray()
{
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        // Without a tray the hidden window could not be brought back.
        showMinimized();
        return;
    }
    m_tray->show();
    hide();
}

// For example, an open file with an empty CurrentName gives "New file[*] – Tidewell". Qt shows [*]
// only while windowModified is true.
void TfrmMain::fileStateChanged()
{
    const bool hasFile = m_file && m_file->HasFile;
    QString name = QStringLiteral("Default data");
    if (hasFile)
        name = m_file->CurrentName.isEmpty() ? QStringLiteral("New file") : m_file->CurrentName;
    setWindowTitle(name + QStringLiteral("[*] – Tidewell"));
    // The stamp of user_data taken now is the baseline checkForChanges compares against; with no
    // file an empty stamp is kept.
    m_savedStamp = hasFile ? FolderStamp::take(m_file->WorkDir + QStringLiteral("user_data")) : FolderStamp();
    setWindowModified(false);
    // The default data is written as it changes; only a tank file can hold unsaved work.
    if (hasFile)
        m_changeCheck->start();
    else
        m_changeCheck->stop();
}

// The window is modified while the note has unsaved edits or the user_data folder's stamp differs
// from the saved one. Nothing is checked with no tank file or while closing.
void TfrmMain::checkForChanges()
{
    if (!m_file || !m_file->HasFile || Closing)
        return;
    setWindowModified(Note->document()->isModified() ||
                      FolderStamp::take(m_file->WorkDir + QStringLiteral("user_data")) != m_savedStamp);
}

void TfrmMain::openCommandLineFile()
{
    // The first argument may name a tank file (quotes removed); the second is not used.
    const QString first = QString(m_arguments.value(0)).remove(u'"');
    // The tree is reloaded only when openTankFile reports success.
    if (!first.isEmpty() && QFileInfo(first).isFile() && openTankFile(first))
        LoadTrack();
}

void TfrmMain::LoadTimerTimer()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Stopped at once so the one-second timer cannot start this sequence a second time.
    LoadTimer->stop();
    m_context.createCore();
    // Held off while start-up runs; it is started again near the end.
    ReminderTimer->stop();
    TLog& log = *m_context.log();
    TConfig& config = *m_context.config();
    // Decided from the config's StartMinimized, the logon marker, uptime in minutes and whether a
    // tray exists; the choice is applied after the window is first shown.
    m_startInTray = StartMode::startInTray(config.StartMinimized, m_logonStart, TConfig::UptimeMinutes(),
                                           QSystemTrayIcon::isSystemTrayAvailable());

    m_splash = new SplashWindow(TConfig::VersionText(), m_context.installDir() + QStringLiteral("/Icons/splash.png"));
    m_splash->show();
    m_splash->repaint();
    log.Debug(QStringLiteral("Keeping the system awake does not apply here"));
    m_splash->setProgress(15);
    // "debug" is matched in any letter case, and only as the first argument.
    if (!m_arguments.isEmpty() && m_arguments.first().toLower() == QLatin1String("debug"))
        TLog::setDebug(true);
    log.Info(QStringLiteral("Started ") + TConfig::VersionText() + QStringLiteral(" | Date :") +
             DateFormat::format(QStringLiteral("ddddd hh:mm AM/PM "), QDateTime::currentDateTime()));
    // Order matters: the file manager exists before held tanks are restored and before
    // fileStateChanged reads m_file.
    createFileManager();
    restoreHeldTanks();
    fileStateChanged();
    ShowRecentFiles();
    m_splash->repaint();
    checkPluginDataFolders();
    loadPlugins();
    writeStartPages();
    m_splash->setProgress(50);
    m_splash->setProgress(80);
    m_splash->repaint();
    QApplication::restoreOverrideCursor();
    m_splash->setProgress(100);

    // The window is shown before the splash closes; when starting in the tray, MinimizeToTray
    // hides it again below.
    show();
    m_splash->close();
    m_splash->deleteLater();
    m_splash = nullptr;

    LoadTrack();
    // LoadTrack's click may have moved to the description page when the selected node is a tank;
    // the plug-in page is put back here.
    if (pgMain->currentIndex() != PagePlugin)
        selectPage(PagePlugin);
    openCommandLineFile();
    if (m_startInTray) {
        MinimizeToTray();
    } else {
        setWindowState(windowState() | Qt::WindowMaximized);
        show();
    }
    // Nothing is opened when the context has no folder set.
    if (const TDir* dir = m_context.dir())
        m_notes->OpenJournal(dir->BlogDir);
    // Starting up wrote what the views need; none of it is a change of the user's.
    m_file->markUnchanged();
    ReminderTimer->start();
    log.Info(QStringLiteral("main.loaded"));
    config.status = QStringLiteral("main.ok");
    // Emitted last, after the reminder timer is running and the config status says ok.
    emit startupFinished();
}

void TfrmMain::checkPluginDataFolders()
{
    const TDir& dir = *m_context.dir();
    TLog& log = *m_context.log();
    // A new account gets what the installer made for each user, without a question.
    if (dir.FirstStart) {
        // Runs without asking and only logs its report lines.
        const QuickInstall::Report report = QuickInstall::run(dir.AppDir);
        for (const QString& line : report.lines)
            log.Info(QStringLiteral("QuickInstall: ") + line);
    }
    // Only plug-ins installed beside the program (and not disabled) have data folders.
    const QStringList missing =
        QuickInstall::missingDataFolders(dir.PluginDir, dir.UserDataDir, m_context.config()->Disabled);
    if (missing.isEmpty())
        return;
    log.Info(QStringLiteral("Plugin data folders missing: ") + missing.join(u','));
    // runQuickInstall(false) stays silent on success but still reports a failed start or a nonzero
    // exit.
    if (Dialogs::instance().question(QString(), QStringLiteral("It appears that some plugins have not been installed "
                                                               "correctly? Run a quick install?")) == Dialogs::Yes)
        runQuickInstall(false);
}

bool TfrmMain::runQuickInstall(bool tellResult)
{
    // The path is AppDir with "INIT" appended directly, with no separator added here.
    const QString program = m_context.dir()->AppDir + QStringLiteral("INIT");
    // Stays -1 unless the run sets it, so a failed start can never count as success.
    int exitCode = -1;
    QString output;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool started =
        QFileInfo(program).isExecutable() && Shell::runAndWait(program, {}, QString(), &exitCode, &output);
    QApplication::restoreOverrideCursor();
    if (!started) {
        m_context.log()->Error(QStringLiteral("Could not start ") + program);
        Dialogs::instance().error(QStringLiteral("Could not start ") + program);
        return false;
    }
    // Each non-empty output line is logged trimmed, even when the exit code is nonzero.
    for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts))
        m_context.log()->Info(QStringLiteral("QuickInstall: ") + line.trimmed());
    if (exitCode != 0)
        Dialogs::instance().error(QStringLiteral("The quick install did not finish cleanly:\n\n") + output.trimmed());
    else if (tellResult)
        Dialogs::instance().info(output.trimmed());
    // True only for exit code 0; the dialogs above have already told the user otherwise.
    return exitCode == 0;
}

void TfrmMain::startProgram(const QString& path)
{
    m_context.startOutsideProgram(path);
}

void TfrmMain::LoadTrack()
{
    TConfig* config = m_context.config();
    // Returns before LoadTimerTimer has created the core.
    if (!config)
        return;
    // The config is read again on every call, before the tree is rebuilt from the plug-ins.
    config->Read(m_context.dir()->ConfigDir);
    tv2->setTanks(treeFromPlugins(), icon(QStringLiteral("aquarium.svg")));
    // The node at position 1 is selected and clicked as if the user had done it, which also sets
    // CurrentTank.
    if (QTreeWidgetItem* item = tv2->itemAtPosition(1)) {
        tv2->setCurrentItem(item);
        tv2Click();
    }
    leftPanel->show();
    // Runs even when no node was clicked, so the editor always matches CurrentTank.
    loadDescription();
}

void TfrmMain::tv2Click()
{
    // Ignored once shutdown has begun.
    if (Closing)
        return;
    if (pgMain->currentIndex() != PagePlugin)
        btnDataClick();
    QTreeWidgetItem* node = tv2->currentItem();
    if (!node)
        return;
    ActivePlugin = TankTree::pluginOf(node);
    if (node->parent()) {
        if (pgMain->currentIndex() != PagePlugin)
            selectPage(PagePlugin);
        const QString tank = node->parent()->text(0);
        // For example, "Living room reef tank" (21 characters) is shown as "Living room reef t.."
        // before " > " and the page name.
        const QString shown = tank.size() > 18 ? tank.left(18) + QStringLiteral("..") : tank;
        setDataTitle(shown + QStringLiteral(" > ") + node->text(0), node->icon(0).pixmap(19, 19), false);
        CurrentTank = tank;
        // Kept lower-cased, whatever case the node text uses.
        CurrentNode = node->text(0).toLower();
        showPluginPage(node);
        return;
    }
    // Must run before CurrentTank changes below, so the edits are written to the previous tank's
    // file.
    if (Note->document()->isModified())
        saveDescription();
    setDataTitle(node->text(0), QPixmap(), true);
    CurrentTank = node->text(0);
    selectPage(PageDescription);
    loadDescription();
}

void TfrmMain::loadDescription()
{
    const TDir* dir = m_context.dir();
    if (!dir)
        return;
    const auto text =
        CurrentTank.isEmpty() ? std::optional<QString>(QString()) : TankDescription::load(dir->NotesDir, CurrentTank);
    Note->setPlainText(text.value_or(QString()));
    Note->setReadOnly(!text);
    lblDescriptionState->setVisible(!text);
    lblDescriptionState->setText(QStringLiteral("This tank's name cannot be used as a file name, so its description "
                                                "cannot be kept. Rename the tank to write one."));
    // Loading is not an edit, so the modified flag is cleared; otherwise the next focus-out would
    // write the file straight back.
    Note->document()->setModified(false);
}

bool TfrmMain::saveDescription()
{
    const TDir* dir = m_context.dir();
    // Returns false without writing when there is no folder set, no tank, or the editor is
    // read-only.
    if (!dir || CurrentTank.isEmpty() || Note->isReadOnly())
        return false;
    const SaveResult saved = TankDescription::save(dir->NotesDir, CurrentTank, Note->toPlainText());
    // On failure the modified flag stays set, so the next focus-out, tank switch or close tries
    // again.
    if (!saved) {
        m_context.log()->Error(QStringLiteral("Could not save the description of ") + CurrentTank);
        Dialogs::instance().error(saved.message());
        return false;
    }
    Note->document()->setModified(false);
    return true;
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Note && event->type() == QEvent::FocusOut && Note->document()->isModified())
        saveDescription();
    // The docked page follows the page area (the window's own resize comes before its layout).
    if (watched == SpTBXTabSheet10 && event->type() == QEvent::Resize)
        resizePluginPage(1);
    // Every event is passed on to the base class; this filter only watches and never swallows
    // events.
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::exitClick()
{
    // With AutoUpdate on, the install folder's "ftp" program is started before the window tries to
    // close.
    if (const TConfig* config = m_context.config(); config && config->AutoUpdate)
        startProgram(m_context.dir()->AppDir + QStringLiteral("ftp"));
    // Quits only when the close was accepted; if confirmClose refuses, the program keeps running.
    if (close())
        QApplication::quit();
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // A close arriving after shutdown has begun is accepted at once, without asking again.
    if (Closing) {
        event->accept();
        return;
    }
    if (Note->document()->isModified())
        saveDescription();
    // Settled before confirmClose asks, so the question covers the state after pending deletions
    // are settled.
    settleDeletions();
    // Refusing leaves the window open with nothing released.
    if (!confirmClose()) {
        event->ignore();
        return;
    }
    shutdown();
    event->accept();
    QApplication::quit();
}

void TfrmMain::shutdown()
{
    // Makes a second call, such as the destructor's after closeEvent, a no-op.
    if (Closing)
        return;
    // Runs before Closing is set, since the later steps release the objects it may need.
    settleDeletions();
    Closing = true;
    if (m_file)
        m_file->Forget();
    pgMain->setCurrentIndex(PageReport);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Plug-ins go first, then the file manager, then the context; the order follows this sequence.
    m_plugins.reset(); // unloads every plug-in
    m_file.reset();
    m_context.release();
    QApplication::restoreOverrideCursor();
    // Handles pending events once more before returning.
    QApplication::processEvents();
}

void TfrmMain::wireMenus()
{
    MainMenus& m = *m_menus;
    connect(m.PrinterSetup, &QAction::triggered, this, [this] { Dialogs::instance().choosePrinter(m_printer); });
    connect(m.MinimizeToTray, &QAction::triggered, this, &TfrmMain::MinimizeToTray);
    connect(m.Exit, &QAction::triggered, this, &TfrmMain::exitClick);
    connect(m.ViewData, &QAction::triggered, this, &TfrmMain::btnDataClick);
    connect(m.ViewReport, &QAction::triggered, this, &TfrmMain::btnReportClick);
    connect(m.ViewForum, &QAction::triggered, this, [this] {
        btnForum->setVisible(true);
        btnForumClick();
    });
    connect(m.ViewAlbum, &QAction::triggered, this, &TfrmMain::btnAlbumClick);
    connect(m.ViewCalendar, &QAction::triggered, this, &TfrmMain::btnCalendarClick);
    wireToolMenus();
    connect(m.ToolsCalendar, &QAction::triggered, this, &TfrmMain::btnCalendarClick);
    // The web address is looked up by key each time the action fires, for example "HomePage".
    auto web = [this](const char* key) {
        return
            [this, key] { Shell::openUrlOrTell(Deployment::webAddress(m_context.installDir(), QLatin1String(key))); };
    };
    connect(m.OnlineSupport, &QAction::triggered, this, web("SupportForum"));
    connect(m.HomePage, &QAction::triggered, this, web("HomePage"));
    // Takes a TDir member pointer; for example, &TDir::LogDir opens dir->LogDir. It does nothing
    // while the context has no folder set.
    auto folder = [this](QString TDir::*field) {
        return [this, field] {
            if (const TDir* dir = m_context.dir())
                Shell::openPath(dir->*field);
        };
    };
    connect(m.FolderBlog, &QAction::triggered, this, folder(&TDir::BlogDir));
    m.EditIntro->setEnabled(true);
    connect(m.EditIntro, &QAction::triggered, m_notes, &tidewell::NotesPage::editIntro);
    connect(m.FolderConfig, &QAction::triggered, this, folder(&TDir::ConfigDir));
    connect(m.FolderInstall, &QAction::triggered, this, folder(&TDir::AppDir));
    connect(m.FolderUserData, &QAction::triggered, this, folder(&TDir::UserAppDir));
    connect(m.FolderReport, &QAction::triggered, this, folder(&TDir::ReportDir));
    connect(m.FolderPlugins, &QAction::triggered, this, folder(&TDir::PluginDir));
    connect(m.FolderWeb, &QAction::triggered, this, folder(&TDir::WebDir));
    connect(m.ViewLogFile, &QAction::triggered, this, folder(&TDir::LogDir));
    // Stays disabled here; nothing in this method enables it.
    m.FolderFileDir->setEnabled(false);
    // Unlike the start-up check, a manual run reports its output on success.
    connect(m.InitDatabase, &QAction::triggered, this, [this] {
        if (m_context.dir())
            runQuickInstall(true);
    });
    connect(m.About, &QAction::triggered, this, [this] {
        AboutDialog about(TConfig::VersionText(),
                          Deployment::webAddress(m_context.installDir(), QStringLiteral("HomePage")),
                          m_plugins ? m_plugins->Credits() : QString(), this);
        Dialogs::instance().runModal(about);
    });
}

} // namespace tidewell

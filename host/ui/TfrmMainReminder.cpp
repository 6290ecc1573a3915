// The to-do reminder of the main window.
#include "foundation/Clock.h"
#include "host/core/Reminder.h"
#include "host/ui/CompletedItemsWindow.h"
#include "host/ui/MainMenus.h"
#include "host/ui/TfrmMain.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QSystemTrayIcon>
#include <QTimer>

using namespace foundation;
using namespace platform;

namespace tidewell {

namespace {
const QString ReminderTitle = QStringLiteral("Tidewell Reminder");
const QString ReminderQuestion =
    QStringLiteral("Tidewell Reminder: you have some ToDo items to complete...process now?");
} // namespace

void TfrmMain::wireReminder()
{
    // The tick only asks the schedule. The reminder itself runs when check reports the time and
    // weekday as due.
    connect(ReminderTimer, &QTimer::timeout, this, &TfrmMain::ReminderTimerTimer);
    connect(m_menus->ToolsChatName, &QAction::triggered, this, &TfrmMain::changeChatName);
    m_menus->ToolsChatName->setEnabled(true);
    m_menus->updateMenus();
}

void TfrmMain::ReminderTimerTimer()
{
    const TConfig* config = m_context.config();
    // check is given the configured time and weekdays each tick, so edits made in the reminder
    // window apply from the next tick.
    if (Closing || !config || !m_reminderSchedule.check(config->ReminderTime, config->Weekdays))
        return;
    runReminder();
    RefreshReportSite();
}

void TfrmMain::bringForward(const QString& question)
{
    showMaximized();
    raise();
    activateWindow();
    // Lets the window manager act on the activation. If the window still is not active and the
    // tray icon is visible, a tray balloon carries the question instead.
    QCoreApplication::processEvents();
    if (!isActiveWindow() && m_tray && m_tray->isVisible())
        m_tray->showMessage(ReminderTitle, question, QSystemTrayIcon::Warning);
}

void TfrmMain::runReminder()
{
    const TDir* dir = m_context.dir();
    TConfig* config = m_context.config();
    if (!dir || !config)
        return;
    // The timer stays stopped while the reminder runs. It is started again only at the end of the
    // Yes path.
    ReminderTimer->stop();
    CompletedItemsWindow window(this);
    const QString sound = dir->SoundDir + QStringLiteral("reminder.wav");
    // The sound plays only if the file exists. The QSoundEffect is created once and reused on
    // later reminders.
    if (QFileInfo::exists(sound)) {
        if (!m_sound)
            m_sound = new QSoundEffect(this);
        m_sound->setSource(QUrl::fromLocalFile(sound));
        m_sound->play();
    }
    bringForward(ReminderQuestion);
    // "Ignore" (No) leaves the timer off: no further reminder in this run.
    if (Dialogs::instance().question(ReminderTitle, ReminderQuestion) != Dialogs::Yes)
        return;

    const TodoFiles::ReminderList list =
        TodoFiles::reminderList(dir->UserDataDir, config->TaskLocations, m_context.log());
    window.fill(list.Items, config->ReminderTime, config->Weekdays, Clock::today());
    // Problems from reading the lists are shown first, but the window still opens with whatever
    // items were read.
    if (!list.Problems.isEmpty())
        Dialogs::instance().error(list.Problems.join(u'\n'));
    Dialogs::instance().runModal(window);

    // Done and Cancel both keep what the window holds.
    config->ReminderTime = window.reminderTime();
    config->Weekdays = window.weekdays();
    if (const SaveResult settings = config->Write(); !settings)
        Dialogs::instance().error(settings.message());
    // Completed items are stored even when writing the settings failed.
    const SaveResult saved =
        TodoFiles::storeCompleted(dir->UserDataDir, config->TaskLocations, window.completed(), window.completedOn());
    if (!saved)
        Dialogs::instance().error(saved.message());
    ReminderTimer->start();
}

} // namespace tidewell

// View switching of the main window.
#include "host/core/ReportSite.h"
#include "host/core/WebPages.h"
#include "host/core/plugin/TPlugin.h"
#include "host/ui/BrowserPage.h"
#include "host/ui/TfrmMain.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"

#include <QFileInfo>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

using namespace foundation;
using namespace platform;

namespace tidewell {

using namespace tidewell;

void TfrmMain::selectPage(int page)
{
    pgMain->setCurrentIndex(page);
}

// Returns nothing; marks which view button is current and updates the status label, picture and
// tank icon to match.
void TfrmMain::setBoldButton(QToolButton* current)
{
    // Every one of the eight buttons is set on each call, so only the button equal to current ends
    // bold and any earlier choice is cleared.
    for (QToolButton* b : {btnData, btnReport, btnPublish, btnNotes, btnForum, btnChat, btnCalendar, btnAlbum}) {
        QFont f = b->font();
        f.setBold(b == current);
        b->setFont(f);
    }
    // The status label names what is shown: the tank or page of the Data view, else the view.
    const bool data = current == btnData;
    lblPlugin->setText(data ? m_dataTitle : current->text());
    imgplugin->setPixmap(data ? m_dataPicture : QPixmap());
    // The tank icon shows only while the Data view is current and its remembered title came from a
    // tank.
    icoAquarium->setVisible(data && m_dataTank);
}

// Remembered so setBoldButton can restore the Data view's title, picture and icon on a later
// switch back; the label is also written at once, whatever view is shown.
void TfrmMain::setDataTitle(const QString& text, const QPixmap& picture, bool tank)
{
    m_dataTitle = text;
    m_dataPicture = picture;
    m_dataTank = tank;
    lblPlugin->setText(text);
    imgplugin->setPixmap(picture);
    icoAquarium->setVisible(tank);
}

void TfrmMain::maximiseIfNeeded()
{
    // A hidden window is left hidden, since showMaximized would also show it.
    if (!isMaximized() && isVisible())
        showMaximized();
}

void TfrmMain::btnDataClick()
{
    // Clicks that arrive while the window is closing change nothing.
    if (Closing)
        return;
    selectPage(PagePlugin);
    // Across this file's handlers: 0 Data, 1 Report, 2 Forum, 4 Album, 5 Chat, 6 Notes, 7 Publish;
    // no handler here sets 3.
    CurrentView = 0;
    setBoldButton(btnData);
    resizePluginPage(5);
}

void TfrmMain::btnReportClick()
{
    if (Closing)
        return;
    maximiseIfNeeded();
    // Skipped when no plugin manager is present.
    if (m_plugins)
        m_plugins->RefreshWebPages();
    // Becoming active shows the site afresh; an active view refreshes its menu first.
    if (pgMain->currentIndex() == PageReport)
        RefreshReportSite();
    selectPage(PageReport);
    CurrentView = 1;
    setBoldButton(btnReport);
    wb->reload();
}

namespace {
// Shows address in page, or says that none is set (a deployment without that page).
void openWebPage(BrowserPage* page, const QUrl& address)
{
    if (address.isEmpty() || !address.isValid())
        page->showHtml(QStringLiteral("<html><body style=\"font-family: sans-serif; color: #4f6d7a\">"
                                      "<p>No address is set for this page.</p></body></html>"));
    else
        page->load(address);
}
} // namespace

// Creates one BrowserPage parented to pgMain and stores it in the matching member; any page other
// than Forum or Album gets the chat page.
BrowserPage* TfrmMain::buildWebPage(int page)
{
    const QString install = m_context.installDir();
    // Each link opens its target in the same page. The address is worked out again on every click,
    // from the install folder captured when the page was built.
    auto link = [](BrowserPage* on, const QString& text, const char* name, auto target) {
        QObject::connect(on->addLink(text, QLatin1String(name)), &QLabel::linkActivated, on,
                         [on, target] { openWebPage(on, target()); });
    };
    if (page == PageForum) {
        wbForum = new BrowserPage(QStringLiteral("wbForum"), pgMain);
        link(wbForum, QStringLiteral("Login"), "lnkLogin",
             [install] { return WebPages::forumLogin(WebPages::forum(install)); });
        link(wbForum, QStringLiteral("Register"), "lnkRegister",
             [install] { return WebPages::forumRegister(WebPages::forum(install)); });
        // The page's own "open in browser" request opens the site's main address, not the page now
        // shown.
        connect(wbForum, &BrowserPage::browserRequested, this,
                [install] { Shell::openUrlOrTell(WebPages::forum(install)); });
        return wbForum;
    }
    if (page == PageAlbum) {
        wbAlbum = new BrowserPage(QStringLiteral("wbAlbum"), pgMain);
        link(wbAlbum, QStringLiteral("Login"), "lnkLogin",
             [install] { return WebPages::albumPage(WebPages::album(install), QStringLiteral("login.php")); });
        link(wbAlbum, QStringLiteral("Register"), "lnkRegister",
             [install] { return WebPages::albumPage(WebPages::album(install), QStringLiteral("register.php")); });
        link(wbAlbum, QStringLiteral("Upload File"), "lnkUpload",
             [install] { return WebPages::albumPage(WebPages::album(install), QStringLiteral("upload.php")); });
        connect(wbAlbum, &BrowserPage::browserRequested, this,
                [install] { Shell::openUrlOrTell(WebPages::album(install)); });
        return wbAlbum;
    }
    // The chat page has no links and no bar.
    wbChat = new BrowserPage(QStringLiteral("wbChat"), pgMain);
    wbChat->hideBar();
    return wbChat;
}

// The web pages load while the window stays responsive; each shows the browser's own
// error page when its address cannot be reached.
void TfrmMain::btnForumClick()
{
    if (Closing)
        return;
    maximiseIfNeeded();
    selectPage(PageForum);
    CurrentView = 2;
    setBoldButton(btnForum);
    // Runs after setBoldButton so that it replaces the button text written there.
    lblPlugin->setText(QStringLiteral("Forum > ") + CurrentNode);
    openWebPage(wbForum, QUrl(WebPages::forum(m_context.installDir())));
}

void TfrmMain::btnAlbumClick()
{
    if (Closing)
        return;
    maximiseIfNeeded();
    selectPage(PageAlbum);
    CurrentView = 4;
    setBoldButton(btnAlbum);
    lblPlugin->setText(QStringLiteral("Album"));
    openWebPage(wbAlbum, QUrl(WebPages::album(m_context.installDir())));
}

void TfrmMain::btnChatClick()
{
    if (Closing)
        return;
    maximiseIfNeeded();
    selectPage(PageChat);
    CurrentView = 5;
    setBoldButton(btnChat);
    lblPlugin->setText(QStringLiteral("Chat"));
    // Without a config the dialog still runs and its answer is used for this visit, but it is not
    // kept.
    TConfig* config = m_context.config();
    QString name = config ? config->Username : QString();
    QString typed = name;
    // OK takes the typed text, even when empty; Cancel keeps the stored name.
    if (Dialogs::instance().textInput(QStringLiteral("Enter Chat User Name"), QStringLiteral("Chat Nick Name"),
                                      typed)) {
        name = typed;
        if (config)
            config->Username = typed;
    }
    openWebPage(wbChat, WebPages::chatRoom(WebPages::chat(m_context.installDir()), name));
}

// Does nothing without a config; Cancel leaves the stored name as it was.
void TfrmMain::changeChatName()
{
    TConfig* config = m_context.config();
    if (!config)
        return;
    QString typed = config->Username;
    // Written with the next settings write.
    if (Dialogs::instance().textInput(QStringLiteral("Enter Chat User Name"), QStringLiteral("User Name"), typed))
        config->Username = typed;
}

void TfrmMain::btnNotesClick()
{
    if (Closing)
        return;
    maximiseIfNeeded();
    selectPage(PageNotes);
    CurrentView = 6;
    setBoldButton(btnNotes);
}

void TfrmMain::btnPublishClick()
{
    if (Closing)
        return;
    maximiseIfNeeded();
    selectPage(PagePublish);
    CurrentView = 7;
    setBoldButton(btnPublish);
    PublishOnline();
}

// Starts an outside program only; no page, view number or button changes.
void TfrmMain::btnCalendarClick()
{
    // The suite's own planner, from the install folder.
    const TDir* dir = m_context.dir();
    if (!dir)
        return;
    // AppDir is joined without a separator, so it must end with one.
    const QString planner = dir->AppDir + QStringLiteral("dayloom");
    if (m_context.startOutsideProgram(planner))
        return;
    // The message tells a missing program apart from one that exists but did not start.
    Dialogs::instance().error(QFileInfo::exists(planner)
                                  ? QStringLiteral("Could not start the calendar: %1").arg(planner)
                                  : QStringLiteral("Could not start the calendar: %1 is missing.").arg(planner));
}

void TfrmMain::showReport()
{
    const TDir* dir = m_context.dir();
    if (!dir)
        return;
    RefreshReportSite();
    // The current data root's site (a tank file's own, when one is open), shown afresh.
    const QString index = dir->ReportDir + QStringLiteral("index.html");
    if (!QFileInfo::exists(index)) {
        wb->showHtml(ReportSite::missingSitePage(dir->ReportDir));
        return;
    }
    wb->load(QUrl::fromLocalFile(index));
}

void TfrmMain::pgMainActiveTabChange(int page)
{
    // Tab changes made while LoadTimer runs or while the window is closing are ignored.
    if (LoadTimer->isActive() || Closing)
        return;
    // Returning to the Data or Report view reloads the track and brings back a hidden left panel
    // first.
    if ((page == PagePlugin || page == PageReport) && leftPanel->isHidden()) {
        LoadTrack();
        leftPanel->show();
    }
    switch (page) {
    case PagePlugin:
        CurrentView = 0;
        setBoldButton(btnData);
        resizePluginPage(5);
        break;
    case PageReport:
        CurrentView = 1;
        showReport();
        setBoldButton(btnReport);
        break;
    // The Forum and Album pages only re-bold their button; Chat, Notes and Publish pages change
    // nothing here.
    case PageForum:
        setBoldButton(btnForum);
        break;
    case PageAlbum:
        setBoldButton(btnAlbum);
        break;
    default:
        break;
    }
}

} // namespace tidewell

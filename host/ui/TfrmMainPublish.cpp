// Cloud publishing from the main window.
#include "foundation/Deployment.h"
#include "foundation/TDir.h"
#include "foundation/TLog.h"
#include "host/core/CloudPublish.h"
#include "host/core/SiteLayout.h"
#include "host/core/TConfig.h"
#include "host/ui/BrowserPage.h"
#include "host/ui/MainMenus.h"
#include "host/ui/PublishPage.h"
#include "host/ui/TfrmDialog.h"
#include "host/ui/TfrmMain.h"
#include "host/ui/TfrmTOS.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

using namespace foundation;
using namespace platform;

namespace tidewell {

namespace {
// How long the end of a publish waits for the published page before it lets go.
constexpr int PageWaitMs = 30000;
} // namespace

void TfrmMain::wirePublish()
{
    // The timer is single-shot at 500 ms. PublishOnline starts it as its last step, so the upload
    // begins from the event loop after that call returns and the label and browser have had time
    // to update.
    s3_timer = new QTimer(this);
    s3_timer->setObjectName(QStringLiteral("s3_timer"));
    s3_timer->setInterval(500);
    s3_timer->setSingleShot(true);
    connect(s3_timer, &QTimer::timeout, this, &TfrmMain::s3_timerTimer);

    MainMenus& m = *m_menus;
    connect(m.PublishCloud, &QAction::triggered, this, &TfrmMain::btnPublishClick);
    connect(m.PublishAll, &QAction::triggered, this, &TfrmMain::mUploadAllClick);
    connect(m.ResetPublish, &QAction::triggered, this, &TfrmMain::SpTBXItem28Click);
    for (QAction* a : {m.PublishCloud, m.PublishAll, m.ResetPublish})
        a->setEnabled(true);
    // Uploading again sets UploadAll before the normal publish starts.
    connect(m_publish, &PublishPage::uploadAgainRequested, this, &TfrmMain::blog_uploadallClick);
    connect(m_publish, &PublishPage::openRequested, this, [this](const QString& address) {
        if (const TDir* dir = m_context.dir())
            dir->OpenUrl(address);
    });
}

void TfrmMain::PublishOnline()
{
    TConfig* config = m_context.config();
    const TDir* dir = m_context.dir();
    // A publish already in progress returns here without calling endPublish, so m_publishing stays
    // owned by the first publish.
    if (Closing || !config || !dir || m_publishing)
        return;
    const QString installDir = m_context.installDir();
    const QString siteHost = Deployment::siteHost(installDir);
    const QString forum = Deployment::webAddress(installDir, QStringLiteral("Forum"));
    // The page depends on s3_pubtimes. When it is above zero the log's public address is shown,
    // otherwise the forum. The lambda captures by reference and is used only inside this call.
    const auto showKnownPage = [&] {
        m_publish->browse(config->s3_pubtimes > 0 ? CloudPublish::publicAddress(siteHost, config->s3_folder) : forum);
    };
    showKnownPage();
    // Lets the browser start on the page before the modal dialogs below block.
    QApplication::processEvents();

    if (!config->s3_tos) {
        TfrmTOS tos(*config, siteHost, this);
        tos.S3_Folder->setText(config->s3_folder);
        Dialogs::instance().runModal(tos);
    }
    // This is checked again because the terms dialog is where s3_tos can become true. If it is
    // still false, the publish ends.
    if (!config->s3_tos) {
        endPublish(false);
        return;
    }

    // Shown in a label, so plain line ends.
    const QString text = QStringLiteral("Would you like to publish your aquarium log online now? \n"
                                        "It will be hosted on our server and accessible from a browser. \n\n") +
                         CloudPublish::publicAddress(siteHost, config->s3_folder) +
                         QStringLiteral("\n\nIt may take a while to upload your log online the first time, do "
                                        "you want to continue?");
    TfrmDialog confirm(QStringLiteral("Confirm ?"), QStringLiteral("Publish Online?"), text, this);
    // Declining puts the known page back and ends the publish as failed.
    if (Dialogs::instance().runModal(confirm) != QDialog::Accepted) {
        showKnownPage();
        endPublish(false);
        return;
    }

    // The flag is set only after the user has agreed, and it stays set until endPublish. It covers
    // the gap until the timer fires.
    m_publishing = true;
    RefreshReportSite();
    // An empty string means the web folder was built.
    const QString problem = SiteLayout::BuildWebFolder(*dir, m_context.tanks(), dir->WebDir);
    if (!problem.isEmpty()) {
        if (TLog* log = m_context.log())
            log->Error(QStringLiteral("Publish.") + problem);
        lblPlugin->setText(QStringLiteral("Not published"));
        Dialogs::instance().error(problem);
        endPublish(false);
        return;
    }
    RefreshReportSite();
    // The upload itself runs in s3_timerTimer.
    s3_timer->start();
}

void TfrmMain::s3_timerTimer()
{
    s3_timer->stop();
    const TDir* dir = m_context.dir();
    TConfig* config = m_context.config();
    if (!dir || !config || Closing) {
        endPublish(false);
        return;
    }
    lblPlugin->setText(QStringLiteral("Publishing..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The upload blocks this thread, with the wait cursor shown for its whole length.
    const CloudPublish::UploadOutcome outcome = CloudPublish::runUploader(m_context, dir->WebDir, config->UploadAll);
    QApplication::restoreOverrideCursor();
    if (!outcome.succeeded()) {
        // The view stays as it was: nothing here claims the log is online.
        lblPlugin->setText(outcome.status);
        Dialogs::instance().error(outcome.message);
        endPublish(false);
        return;
    }
    lblPlugin->setText(QStringLiteral("Online"));
    m_publish->showRunSummary(outcome.summary);
    const QString address =
        CloudPublish::publicAddress(Deployment::siteHost(m_context.installDir()), config->s3_folder);
    // A local event loop waits until the published page finishes loading or 30 seconds pass,
    // whichever comes first. User input is held back meanwhile, and publishFinished is emitted
    // only after the wait ends.
    QEventLoop pageDone;
    connect(m_publish->Friends, &BrowserPage::loadFinished, &pageDone, &QEventLoop::quit);
    QTimer::singleShot(PageWaitMs, &pageDone, &QEventLoop::quit);
    m_publish->showAddress(address);
    dir->OpenUrl(address);
    pageDone.exec(QEventLoop::ExcludeUserInputEvents);
    endPublish(true);
}

void TfrmMain::endPublish(bool ok)
{
    // Every ending clears the flag. If the publish came from the reset command, UploadAll is
    // switched back off so that later publishes are not full uploads.
    m_publishing = false;
    if (m_resetPublish) {
        m_resetPublish = false;
        if (TConfig* config = m_context.config())
            config->UploadAll = false;
    }
    emit publishFinished(ok);
}

void TfrmMain::blog_uploadallClick()
{
    // Asks for a full upload of every file, then runs the usual publish.
    if (TConfig* config = m_context.config())
        config->UploadAll = true;
    btnPublishClick();
}

void TfrmMain::mUploadAllClick()
{
    // The item always means every file: nothing would ever set a check mark on it.
    if (TConfig* config = m_context.config())
        config->UploadAll = true;
    btnPublishClick();
}

void TfrmMain::SpTBXItem28Click()
{
    TConfig* config = m_context.config();
    if (!config || Closing || m_publishing)
        return;
    QString name = config->s3_folder;
    Dialogs::instance().textInput(QStringLiteral("Enter a uniqe name for your online log"), QStringLiteral("Log Name"),
                                  name);
    name = CloudPublish::CleanLogName(name);
    // A name that cleans to empty falls back to the config's default log name.
    config->s3_folder = name.isEmpty() ? config->defaultLogName() : name;
    // A stored password is never shown: the masked field starts empty, and left empty keeps it.
    QInputDialog ask(this);
    ask.setObjectName(QStringLiteral("dlgLogPassword"));
    ask.setWindowTitle(QStringLiteral("Enter a password for your log"));
    ask.setLabelText(config->s3_password.isEmpty()
                         ? QStringLiteral("Log Password")
                         : QStringLiteral("Log Password (a password is stored; leave this empty to keep it)"));
    ask.setTextEchoMode(QLineEdit::Password);
    ask.setTextValue(QString());
    if (Dialogs::instance().runModal(ask) == QDialog::Accepted && !ask.textValue().isEmpty())
        config->s3_password = ask.textValue();
    // A failed write is reported, but the publish still goes ahead with the values held in memory.
    if (const SaveResult saved = config->Write(); !saved)
        Dialogs::instance().error(saved.message());
    config->UploadAll = true;
    m_resetPublish = true;
    btnPublishClick();
    // A publish that did not get as far as the uploader ends here too.
    if (!m_publishing && m_resetPublish) {
        m_resetPublish = false;
        config->UploadAll = false;
    }
}

} // namespace tidewell

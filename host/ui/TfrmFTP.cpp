/*
 * Shows an FTP publish run, driven by an FtpPublisher that this dialog owns as a child. A "Log"
 * tab collects status lines, protocol lines, progress and the current file, all fed by the
 * publisher's signals. A "Files" tab shows a two-level tree of remote folders from which a target
 * is picked. Two one-second timers each stop themselves on their first tick, so whichever one is
 * started acts as a delayed start. PublishFilesTimer uploads to the stored remote folder, and
 * PickDirTimer loads the folder tree so "Publish Here" can upload and store the chosen folder.
 * Closing the dialog without accepting cancels the publisher.
 */
#include "host/ui/TfrmFTP.h"

#include "platform/Dialogs.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Tones.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace foundation;
using namespace platform;

namespace tidewell {

TfrmFTP::TfrmFTP(const TDir& dir, const FtpPublishSettings& settings, QWidget* parent)
    : QDialog(parent), m_publisher(new FtpPublisher(dir, settings, this))
{
    setWindowTitle(QStringLiteral("FTP Status"));
    setObjectName(QStringLiteral("frmFTP"));
    resize(560, 460);

    pgFTP = new QTabWidget(this);
    pgFTP->setObjectName(QStringLiteral("pgFTP"));

    // These widgets are created without parents. The layouts and `addTab` reparent them into the
    // dialog.
    auto* log = new QWidget;
    auto* logLayout = new QVBoxLayout(log);
    auto* title = new QLabel(QStringLiteral("FTP Status"));
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    logLayout->addWidget(title);
    lstStatus = new QListWidget;
    lstStatus->setObjectName(QStringLiteral("lstStatus"));
    logLayout->addWidget(lstStatus, 1);
    auto* sendingRow = new QHBoxLayout;
    sendingRow->addWidget(new QLabel(QStringLiteral("Sending")));
    lblSending = new QLabel;
    lblSending->setObjectName(QStringLiteral("lblSending"));
    sendingRow->addWidget(lblSending, 1);
    logLayout->addLayout(sendingRow);
    auto* toRow = new QHBoxLayout;
    toRow->addWidget(new QLabel(QStringLiteral("uploaded to:")));
    lblUploadedTo = new QLabel;
    lblUploadedTo->setObjectName(QStringLiteral("lblUploadedTo"));
    toRow->addWidget(lblUploadedTo, 1);
    logLayout->addLayout(toRow);
    for (QLabel* l : {lblSending, lblUploadedTo})
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblStatusWindow = new QLabel(QStringLiteral("<a href=\"#\">status window </a>"));
    lblStatusWindow->setObjectName(QStringLiteral("lblStatusWindow"));
    lblStatusWindow->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    logLayout->addWidget(lblStatusWindow);
    memoClient = new QPlainTextEdit;
    memoClient->setObjectName(QStringLiteral("memoClient"));
    memoClient->setReadOnly(true);
    // Beyond 5000 lines, the oldest protocol lines are dropped, which keeps memory bounded on long
    // runs.
    memoClient->setMaximumBlockCount(5000);
    memoClient->setVisible(settings.monster);
    logLayout->addWidget(memoClient, 1);
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // Percentages from `progressChanged` go straight into the bar. QProgressBar ignores values
    // outside 0–100.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    logLayout->addWidget(ProgressBar1);
    lblNotSent = new QLabel;
    lblNotSent->setObjectName(QStringLiteral("lblNotSent"));
    lblNotSent->setStyleSheet(platform::Tones::textRule(palette(), QColor(0xb0, 0x00, 0x20)) +
                              QStringLiteral(" font-weight: bold;"));
    lblNotSent->setWordWrap(true);
    lblNotSent->hide();
    logLayout->addWidget(lblNotSent);
    btnStop = new QPushButton(QStringLiteral("looking for directories ... click to stop and pick"));
    btnStop->setObjectName(QStringLiteral("btnStop"));
    btnStop->hide();
    logLayout->addWidget(btnStop);
    pgFTP->addTab(log, QStringLiteral("Log"));

    auto* files = new QWidget;
    auto* filesLayout = new QVBoxLayout(files);
    auto* heading = new QLabel(QStringLiteral("Select Calendar Folder"));
    heading->setStyleSheet(QStringLiteral("font-weight: bold;"));
    filesLayout->addWidget(heading);
    filesLayout->addWidget(new QLabel(QStringLiteral("Select the remote directory you would like to upload the "
                                                     "calendar files")));
    lblCurrentPath = new QLabel;
    lblCurrentPath->setObjectName(QStringLiteral("lblCurrentPath"));
    lblCurrentPath->setStyleSheet(platform::Tones::textRule(palette(), QColor(0x00, 0x80, 0x00)));
    filesLayout->addWidget(lblCurrentPath);
    btnAddFolder = new QPushButton(QStringLiteral("Add Folder"));
    btnAddFolder->setObjectName(QStringLiteral("btnAddFolder"));
    filesLayout->addWidget(btnAddFolder, 0, Qt::AlignLeft);
    tvDirs = new QTreeWidget;
    tvDirs->setObjectName(QStringLiteral("tvDirs"));
    tvDirs->setHeaderHidden(true);
    filesLayout->addWidget(tvDirs, 1);
    pgFTP->addTab(files, QStringLiteral("Files"));

    btnDone = new QPushButton(QStringLiteral("Done"));
    btnDone->setObjectName(QStringLiteral("btnDone"));
    btnCancel = new QPushButton(QStringLiteral("Cancel"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnPublishHere = new QPushButton(QStringLiteral("Publish Here"));
    btnPublishHere->setObjectName(QStringLiteral("btnPublishHere"));
    btnPublishHere->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnPublishHere);
    buttons->addStretch(1);
    buttons->addWidget(btnDone);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pgFTP, 1);
    layout->addLayout(buttons);

    // The timers repeat, but each handler stops its timer before doing any work, so only one run
    // happens.
    for (QTimer* t : {&PickDirTimer, &PublishFilesTimer}) {
        t->setInterval(1000);
        t->setSingleShot(false);
    }
    connect(&PickDirTimer, &QTimer::timeout, this, &TfrmFTP::PickDirTimerTimer);
    connect(&PublishFilesTimer, &QTimer::timeout, this, &TfrmFTP::PublishFilesTimerTimer);
    connect(btnDone, &QPushButton::clicked, this, &TfrmFTP::btnDoneClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmFTP::btnCancelClick);
    connect(btnPublishHere, &QPushButton::clicked, this, &TfrmFTP::btnPublishHereClick);
    connect(btnAddFolder, &QPushButton::clicked, this, &TfrmFTP::btnAddFolderClick);
    connect(btnStop, &QPushButton::clicked, this, &TfrmFTP::btnStopClick);
    // The link toggles the protocol view, whatever its starting visibility from the settings.
    connect(lblStatusWindow, &QLabel::linkActivated, this, [this] { showStatusWindow(!memoClient->isVisible()); });
    connect(tvDirs, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { nodeClick(item); });

    connect(m_publisher, &FtpPublisher::statusLine, this, &TfrmFTP::addStatus);
    connect(m_publisher, &FtpPublisher::protocolLine, memoClient, &QPlainTextEdit::appendPlainText);
    connect(m_publisher, &FtpPublisher::progressChanged, ProgressBar1, &QProgressBar::setValue);
    connect(m_publisher, &FtpPublisher::sending, this, [this](const QString& local, const QString& remote) {
        lblSending->setText(local);
        lblUploadedTo->setText(remote);
    });
}

TfrmFTP::~TfrmFTP()
{
    // The publisher is cancelled here, while it still exists. QObject deletes it as a child only
    // after this body has run.
    m_publisher->cancel();
}

void TfrmFTP::addStatus(const QString& line)
{
    lstStatus->addItem(line);
    // Scrolling after every line keeps the newest status in view.
    lstStatus->scrollToBottom();
}

void TfrmFTP::showStatusWindow(bool shown)
{
    memoClient->setVisible(shown);
}

void TfrmFTP::showPath(const QString& path)
{
    lblCurrentPath->setText(path);
}

void TfrmFTP::PublishFilesTimerTimer()
{
    pgFTP->setCurrentIndex(0);
    PublishFilesTimer.stop();
    FtpPublisher& p = *m_publisher;
    // The stored folder is read before connecting, so the messages name the folder that was asked
    // for.
    const QString folder = p.remoteFolder();
    // The window closes by itself only after a clean run; otherwise what went wrong stays
    // in view until the keeper closes it.
    if (!p.ConnectWithVariants())
        return;
    // `ConfirmTarget` runs only after the change of directory succeeded, and it checks the folder
    // actually reached.
    if (!p.ChangeToRemote(folder) || !p.ConfirmTarget(p.currentPath())) {
        // After a cancel no error is shown, because the user already knows why the run stopped.
        if (!p.isCancelled())
            Dialogs::instance().error(QStringLiteral("Could not change directories to '") + folder +
                                      QStringLiteral("' Try a different directory"));
        return;
    }
    // A run with some failed files still counts as a success, but the window stays open with the
    // unsent files listed instead of closing.
    if (p.UploadSite(p.currentPath())) {
        if (p.failedFiles().isEmpty())
            btnDoneClick();
        else
            showNotSent();
    } else if (!p.isCancelled())
        Dialogs::instance().error(QStringLiteral("Could not upload files to '") + folder +
                                  QStringLiteral("' Try a different remote directory"));
}

void TfrmFTP::showNotSent()
{
    const QStringList failed = m_publisher->failedFiles();
    for (const QString& file : failed)
        addStatus(QStringLiteral("NOT sent: ") + file);
    // With 3 failed and 17 sent files, this reads "Files NOT sent: 3 of 20".
    lblNotSent->setText(QStringLiteral("Files NOT sent: %1 of %2. They are listed above; publish again to send "
                                       "them.")
                            .arg(failed.size())
                            .arg(failed.size() + m_publisher->filesSent()));
    lblNotSent->show();
    pgFTP->setCurrentIndex(0);
}

void TfrmFTP::PickDirTimerTimer()
{
    pgFTP->setCurrentIndex(0);
    PickDirTimer.stop();
    FtpPublisher& p = *m_publisher;
    // An existing connection is dropped first, so the listing starts from a fresh login.
    if (p.isConnected())
        p.Disconnect();
    // The window closes by itself only after a clean run; otherwise what went wrong stays
    // in view until the keeper closes it.
    if (!p.ConnectWithVariants())
        return;
    loadTree();
}

void TfrmFTP::loadTree()
{
    FtpPublisher& p = *m_publisher;
    // The busy cursor lasts until this function returns.
    BusyCursor busy;
    btnStop->show();
    addStatus(QStringLiteral("Loading Directory Tree"));
    setWindowTitle(QStringLiteral("Status: Loading Directory Tree"));
    tvDirs->clear();
    m_stopListing = false;
    const QString root = p.currentFolder();
    QStringList top;
    // Only two levels are listed: the folders under the starting folder and one level below each.
    // Names get a trailing '/' for display, which `nodePath` later joins.
    if (p.listFolders(root, top)) {
        for (const QString& name : top) {
            auto* node = new QTreeWidgetItem(tvDirs, {name + u'/'});
            QStringList below;
            // The stop check comes after the top-level node is added, so the folder being listed
            // when Stop arrives appears without children.
            if (m_stopListing || p.isCancelled())
                break;
            if (p.listFolders(FtpPublisher::NormalizePath(root + u'/' + name), below)) {
                for (const QString& sub : below)
                    new QTreeWidgetItem(node, {sub + u'/'});
            }
        }
    }
    // After all the per-folder listings, the connection returns to the starting folder, so
    // `currentPath` in `showFilesPage` reflects it.
    p.ChangeDir(root);
    setWindowTitle(QStringLiteral("FTP Status"));
    btnStop->hide();
    showFilesPage();
}

void TfrmFTP::showFilesPage()
{
    pgFTP->setCurrentIndex(1);
    btnPublishHere->show();
    showPath(m_publisher->currentPath());
}

QString TfrmFTP::nodePath(QTreeWidgetItem* item) const
{
    QStringList names;
    // The path is built from the root down, joining the node texts. For the nodes "www/" and
    // "cal/", this gives "www//cal/", which `NormalizePath` is left to tidy.
    for (QTreeWidgetItem* i = item; i; i = i->parent())
        names.prepend(i->text(0));
    return FtpPublisher::NormalizePath(names.join(u'/'));
}

void TfrmFTP::nodeClick(QTreeWidgetItem* item)
{
    m_publisher->setCurrentPath(nodePath(item));
    showPath(m_publisher->currentPath());
}

void TfrmFTP::btnAddFolderClick()
{
    QString name = QStringLiteral("todo");
    if (!Dialogs::instance().textInput(QStringLiteral("Enter name of todo dir"), QStringLiteral("Dir Name:"), name))
        return;
    name = name.trimmed();
    if (name.isEmpty())
        return;
    FtpPublisher& p = *m_publisher;
    QTreeWidgetItem* selected = tvDirs->currentItem();
    // The new folder goes under the selected node, or at the top when nothing is selected.
    const QString path = FtpPublisher::NormalizePath((selected ? nodePath(selected) : QString()) + u'/' + name);
    p.setCurrentPath(path);
    // Each attempt starts from "~" so that `MakePath` works from the same place. One retry is made
    // unless the user has cancelled.
    bool made = p.ChangeDir(QStringLiteral("~")) && p.MakePath(path);
    if (!made && !p.isCancelled())
        made = p.ChangeDir(QStringLiteral("~")) && p.MakePath(path);
    if (!made) {
        if (!p.isCancelled())
            Dialogs::instance().error(QStringLiteral("Could not create directory ") + name);
        return;
    }
    // The tree is updated only after the server created the folder, and the new node becomes
    // current.
    auto* node = selected ? new QTreeWidgetItem(selected, {name + u'/'}) : new QTreeWidgetItem(tvDirs, {name + u'/'});
    tvDirs->setCurrentItem(node);
    showPath(path);
}

void TfrmFTP::btnStopClick()
{
    // The flag ends the listing loop at its next check. The tree keeps whatever has been loaded so
    // far.
    m_stopListing = true;
    btnStop->hide();
    showFilesPage();
}

void TfrmFTP::btnPublishHereClick()
{
    FtpPublisher& p = *m_publisher;
    // Starting from "~" means the picked path is reached from the same place, not from wherever
    // the listing left the connection. An empty path uploads to "~" itself.
    p.ChangeDir(QStringLiteral("~"));
    const QString path = p.currentPath();
    if (!path.isEmpty() && !p.ChangeDir(path)) {
        Dialogs::instance().error(QStringLiteral("Could not upload files to '") + path +
                                  QStringLiteral("' Try a different remote directory"));
        return;
    }
    // The current path is replaced by the folder the server actually reports, which the question
    // and the upload then use.
    p.setCurrentPath(p.currentFolder());
    pgFTP->setCurrentIndex(0);
    const Dialogs::Answer answer =
        Dialogs::instance().question(QString(), QStringLiteral("Upload Files to ") + p.currentPath());
    // Both Yes and Ok count as agreement, and any other answer leaves the dialog open.
    if (answer != Dialogs::Yes && answer != Dialogs::Ok)
        return;
    const QString target = p.currentPath();
    if (p.UploadSite(target)) {
        // The folder is stored only after a successful upload, so later runs of PublishFilesTimer
        // go there.
        p.setRemoteFolder(target);
        btnDoneClick();
    } else if (!p.isCancelled()) {
        Dialogs::instance().error(QStringLiteral("Could not upload files to '") + target +
                                  QStringLiteral("' Try a different remote directory"));
        pgFTP->setCurrentIndex(1);
    }
}

void TfrmFTP::btnDoneClick()
{
    FtpPublisher& p = *m_publisher;
    if (p.isConnected()) {
        m_picked = true;
        // When no folder was picked, the folder the connection is in is kept as the remote folder.
        // Nothing is stored when the publisher is not connected.
        p.setRemoteFolder(p.currentPath().isEmpty() ? p.currentFolder() : p.currentPath());
        p.Disconnect();
    }
    accept();
}

void TfrmFTP::btnCancelClick()
{
    m_publisher->cancel();
    reject();
}

void TfrmFTP::done(int result)
{
    // Every close passes through here, including Done, Cancel, Escape and the title bar. Stopping
    // both timers keeps a pending run from starting after the dialog is gone.
    PickDirTimer.stop();
    PublishFilesTimer.stop();
    if (result != QDialog::Accepted)
        m_publisher->cancel();
    QDialog::done(result);
}

} // namespace tidewell

/*
 * Edits the report-publishing settings and runs a publish, either by copying the report site into
 * a local folder or by FTP through TfrmFTP. Stored PublishSettings flow from a folder into the
 * widgets through LoadPublishSettings and applyFields. They flow back out through fields, which
 * starts from the loaded copy. Whenever the dialog closes, done writes them back to the folder
 * last loaded. ftpSettings builds the connection data for each FTP action from the widgets as they
 * stand. Publishing and the remote Browse first refresh the report site through the callback given
 * to the constructor.
 */
#include "host/ui/TfrmPublish.h"

#include "foundation/TDir.h"
#include "host/core/FtpPublisher.h"
#include "host/core/SiteLayout.h"
#include "host/core/TConfig.h"
#include "host/ui/TfrmFTP.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Tones.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QVBoxLayout>

using namespace foundation;
using namespace platform;

namespace tidewell {

namespace {

// Returns a named line edit holding text, with no parent until a layout takes it.
QLineEdit* field(const char* name, const QString& text)
{
    auto* edit = new QLineEdit(text);
    edit->setObjectName(QLatin1String(name));
    return edit;
}
} // namespace

TfrmPublish::TfrmPublish(const TDir& dir, std::function<QStringList()> refreshReportSite, TConfig* hostConfig,
                         QWidget* parent)
    : QDialog(parent), m_dir(dir), m_refresh(std::move(refreshReportSite)), m_hostConfig(hostConfig)
{
    setWindowTitle(QStringLiteral("Publish Editor"));
    setObjectName(QStringLiteral("frmPublish"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    // The same scramble is used to read and write the stored passwords, keyed to the absolute
    // install folder.
    m_scramble = PasswordScramble::fromDeployment(QDir(dir.AppDir).absolutePath());

    auto* layout = new QVBoxLayout(this);
    // The dialog resizes itself to fit whenever a panel is shown or hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* Label206 = new QLabel(QStringLiteral("Publish Report"));
    Label206->setObjectName(QStringLiteral("Label206"));
    Label206->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 13pt;"));
    layout->addWidget(Label206);

    auto* destination = new QHBoxLayout;
    destination->addWidget(new QLabel(QStringLiteral("Destination:")));
    rbPublishWebserver = new QRadioButton(QStringLiteral("Website"));
    rbPublishWebserver->setObjectName(QStringLiteral("rbPublishWebserver"));
    rbPublishWebserver->setChecked(true);
    rbPublishFile = new QRadioButton(QStringLiteral("Local Folder"));
    rbPublishFile->setObjectName(QStringLiteral("rbPublishFile"));
    destination->addWidget(rbPublishWebserver);
    destination->addWidget(rbPublishFile);
    // One of the two is always chosen: a click on the chosen one keeps it.
    auto* destinations = new QButtonGroup(this);
    destinations->setExclusive(true);
    destinations->addButton(rbPublishWebserver);
    destinations->addButton(rbPublishFile);
    destination->addStretch(1);
    layout->addLayout(destination);

    // The FTP page.
    pnlFtp = new QWidget;
    pnlFtp->setObjectName(QStringLiteral("pnlFtp"));
    auto* ftp = new QVBoxLayout(pnlFtp);
    ftp->setContentsMargins(0, 0, 0, 0);
    auto* server = new QFormLayout;
    // The placeholder host is one that SpeedButton4Click refuses as not a real address.
    FTP_Host = field("FTP_Host", QStringLiteral("ftp.yoursite.com"));
    FTP_UserID = field("FTP_UserID", QStringLiteral("Anonymous"));
    FTP_Password = field("FTP_Password", QString());
    FTP_Password->setEchoMode(QLineEdit::Password);
    server->addRow(QStringLiteral("   Server:"), FTP_Host);
    server->addRow(QStringLiteral("User:"), FTP_UserID);
    server->addRow(QStringLiteral("Password:"), FTP_Password);
    FTP_Directory = new QComboBox;
    FTP_Directory->setObjectName(QStringLiteral("FTP_Directory"));
    FTP_Directory->setEditable(true);
    // The entries are only suggestions: the box is editable, and FTP_DirSuggestClick replaces this
    // list.
    FTP_Directory->addItems({QStringLiteral("/"), QStringLiteral("calendar/"), QStringLiteral("www/calendar/"),
                             QStringLiteral("public_html/calendar/")});
    FTP_Directory->setToolTip(QStringLiteral("Enter Remote Path, eg:  /www/calendar/"));
    FTP_Directory->setMinimumWidth(220);
    FTP_DirSuggest = new QLabel(QStringLiteral("<a href=\"#\">suggest</a>"));
    FTP_DirSuggest->setObjectName(QStringLiteral("FTP_DirSuggest"));
    FTP_DirSuggest->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    SpeedButton4 = new QPushButton(QStringLiteral("Browse"));
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(FTP_Directory, 1);
    pathRow->addWidget(FTP_DirSuggest);
    pathRow->addWidget(SpeedButton4);
    server->addRow(QStringLiteral("Path:"), pathRow);
    auto* hint = new QLabel(QStringLiteral("Enter Remote Path, eg:  /www/calendar/"));
    hint->setStyleSheet(platform::Tones::textRule(palette(), QColor(0x6b, 0x6b, 0x6b)));
    server->addRow(QString(), hint);
    ftp->addLayout(server);

    auto* options = new QHBoxLayout;
    auto* program = new QGroupBox(QStringLiteral("FTP Program"));
    auto* programLayout = new QVBoxLayout(program);
    RadioButton1 = new QRadioButton(QStringLiteral("Indy FTP"));
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setChecked(true);
    AlternateFTP = new QRadioButton(QStringLiteral("Monster FTP"));
    AlternateFTP->setObjectName(QStringLiteral("AlternateFTP"));
    programLayout->addWidget(RadioButton1);
    programLayout->addWidget(AlternateFTP);
    options->addWidget(program);
    auto* checks = new QGroupBox(QStringLiteral("Options"));
    auto* checksLayout = new QVBoxLayout(checks);
    chkPassive = new QCheckBox(QStringLiteral("Passive Mode"));
    chkPassive->setObjectName(QStringLiteral("chkPassive"));
    chkPassive->setChecked(true);
    chkEncrypt = new QCheckBox(QStringLiteral("Encrypt Password"));
    chkEncrypt->setObjectName(QStringLiteral("chkEncrypt"));
    chkUseProxy = new QCheckBox(QStringLiteral("Use Proxy "));
    chkUseProxy->setObjectName(QStringLiteral("chkUseProxy"));
    chkAutoUpdate = new QCheckBox(QStringLiteral("Auto Update"));
    chkAutoUpdate->setObjectName(QStringLiteral("chkAutoUpdate"));
    // Hidden and never clicked; applyFields always unchecks it, so after a load the host config's
    // AutoUpdate is false.
    chkAutoUpdate->hide();
    for (QCheckBox* c : {chkPassive, chkEncrypt, chkUseProxy, chkAutoUpdate})
        checksLayout->addWidget(c);
    options->addWidget(checks);
    ftp->addLayout(options);

    pnlProxy = new QGroupBox;
    pnlProxy->setObjectName(QStringLiteral("pnlProxy"));
    auto* proxy = new QFormLayout(pnlProxy);
    Proxy_Host = field("Proxy_Host", QStringLiteral("proxy.com"));
    Proxy_User = field("Proxy_User", QStringLiteral("Anonymous"));
    Proxy_Password = field("Proxy_Password", QString());
    Proxy_Password->setEchoMode(QLineEdit::Password);
    Proxy_Port = new QSpinBox;
    Proxy_Port->setObjectName(QStringLiteral("Proxy_Port"));
    Proxy_Port->setRange(0, 65535);
    Proxy_Type = new QComboBox;
    Proxy_Type->setObjectName(QStringLiteral("Proxy_Type"));
    Proxy_Type->addItems(ProxyTypes::all());
    // Types libcurl cannot speak stay in the list, so a stored value shows, but cannot be picked.
    if (auto* model = qobject_cast<QStandardItemModel*>(Proxy_Type->model())) {
        for (int i = 0; i < model->rowCount(); ++i) {
            if (ProxyTypes::supported(model->item(i)->text()))
                continue;
            model->item(i)->setFlags(model->item(i)->flags() & ~Qt::ItemIsEnabled);
            model->item(i)->setToolTip(QStringLiteral("Not available: the FTP engine (libcurl) cannot use this kind "
                                                      "of proxy; only an HTTP proxy (\"Http Proxy With Ftp\")."));
        }
    }
    proxy->addRow(QStringLiteral("Proxy Name:"), Proxy_Host);
    proxy->addRow(QStringLiteral("User ID:"), Proxy_User);
    proxy->addRow(QStringLiteral("Password:"), Proxy_Password);
    proxy->addRow(QStringLiteral("Port:"), Proxy_Port);
    proxy->addRow(QStringLiteral("Type:"), Proxy_Type);
    // Its final visibility and enabled state are set by the chkUseProxyClick call at the end of
    // the constructor.
    pnlProxy->hide();
    ftp->addWidget(pnlProxy);
    layout->addWidget(pnlFtp);

    pnlDir = new QGroupBox(QStringLiteral("Directory"));
    pnlDir->setObjectName(QStringLiteral("pnlDir"));
    auto* dirRow = new QHBoxLayout(pnlDir);
    // Shown only once "Local Folder" is chosen.
    edDir = field("edDir", SiteLayout::defaultPublishFolder());
    edDir->setMinimumWidth(300);
    SpeedButton8 = new QPushButton(QStringLiteral("Browse .."));
    SpeedButton8->setObjectName(QStringLiteral("SpeedButton8"));
    dirRow->addWidget(edDir, 1);
    dirRow->addWidget(SpeedButton8);
    pnlDir->hide();
    layout->addWidget(pnlDir);

    // Kept for the settings, never shown: owned by the window, outside every layout.
    Publish_URL = field("Publish_URL", QStringLiteral("http://"));
    Publish_URL->setParent(this);
    Publish_URL->hide();

    bar = new QProgressBar;
    bar->setObjectName(QStringLiteral("bar"));
    // publishToFolder changes the range to a file count; btnPublishClick puts 0 to 100 back after
    // each publish.
    bar->setRange(0, 100);
    bar->setValue(0);
    layout->addWidget(bar);
    lblStatus = new QLabel;
    lblStatus->setObjectName(QStringLiteral("lblPublishStatus"));
    lblStatus->setWordWrap(true);
    layout->addWidget(lblStatus);
    auto* buttons = new QHBoxLayout;
    btnPublish = new QPushButton(QStringLiteral("Publish Now"));
    btnPublish->setObjectName(QStringLiteral("btnPublish"));
    Button4 = new QPushButton(QStringLiteral("&Close"));
    Button4->setObjectName(QStringLiteral("Button4"));
    Button4->setDefault(true); // Enter never starts a publish by accident
    buttons->addStretch(1);
    buttons->addWidget(btnPublish);
    buttons->addWidget(Button4);
    layout->addLayout(buttons);

    // The two buttons are exclusive, so every change of choice toggles this one, and a single
    // connection covers both.
    connect(rbPublishWebserver, &QRadioButton::toggled, this, &TfrmPublish::destinationClick);
    connect(btnPublish, &QPushButton::clicked, this, &TfrmPublish::btnPublishClick);
    connect(Button4, &QPushButton::clicked, this, &QDialog::accept);
    connect(SpeedButton8, &QPushButton::clicked, this, &TfrmPublish::SpeedButton8Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &TfrmPublish::SpeedButton4Click);
    connect(FTP_DirSuggest, &QLabel::linkActivated, this, &TfrmPublish::FTP_DirSuggestClick);
    // clicked fires on user clicks and not on setChecked, which is why applyFields calls
    // AlternateFTPClick itself.
    connect(AlternateFTP, &QRadioButton::clicked, this, &TfrmPublish::AlternateFTPClick);
    connect(RadioButton1, &QRadioButton::clicked, this, &TfrmPublish::RadioButton1Click);
    connect(chkUseProxy, &QCheckBox::clicked, this, &TfrmPublish::chkUseProxyClick);
    // Brings the proxy panel in line with the unchecked box: hidden, fields disabled.
    chkUseProxyClick();
}

void TfrmPublish::selectProxyType(const QString& type)
{
    const int index = Proxy_Type->findText(type);
    // An unknown or empty stored type gives -1 from findText and falls back to the first entry.
    Proxy_Type->setCurrentIndex(index < 0 ? 0 : index);
}

void TfrmPublish::applyFields(const PublishSettings& s)
{
    edDir->setText(s.DirName);
    Publish_URL->setText(s.URL);
    FTP_Host->setText(s.Host);
    FTP_Directory->setEditText(s.Directory);
    FTP_UserID->setText(s.UserID);
    chkPassive->setChecked(s.Passive);
    chkEncrypt->setChecked(s.EncyptPassword);
    AlternateFTP->setChecked(s.MFTP);
    RadioButton1->setChecked(!s.MFTP);
    FTP_Password->setText(s.Password);
    chkAutoUpdate->setChecked(false);
    chkUseProxy->setChecked(s.ProxyEnabled);
    Proxy_Host->setText(s.ProxyHost);
    Proxy_User->setText(s.ProxyUser);
    Proxy_Port->setValue(s.ProxyPort);
    Proxy_Password->setText(s.ProxyPassword);
    selectProxyType(s.ProxyType);
    // Runs after the proxy box was set, so a stored ProxyEnabled is overridden to off for Monster
    // FTP.
    if (s.MFTP)
        AlternateFTPClick();
}

PublishSettings TfrmPublish::fields() const
{
    // Members not set below keep the values from the last load.
    PublishSettings s = m_loaded;
    s.URL = Publish_URL->text();
    s.Host = FTP_Host->text();
    s.Directory = FTP_Directory->currentText();
    s.UserID = FTP_UserID->text();
    s.Passive = chkPassive->isChecked();
    s.EncyptPassword = chkEncrypt->isChecked();
    s.MFTP = AlternateFTP->isChecked();
    s.Password = FTP_Password->text();
    s.AutoUpdate = chkAutoUpdate->isChecked();
    s.FilePath.clear(); // the save dialog's file name, which this editor never fills
    s.ProxyEnabled = chkUseProxy->isChecked();
    s.ProxyHost = Proxy_Host->text();
    s.ProxyUser = Proxy_User->text();
    s.ProxyPort = Proxy_Port->value();
    s.ProxyPassword = Proxy_Password->text();
    s.ProxyType = Proxy_Type->currentText();
    return s;
}

FtpPublishSettings TfrmPublish::ftpSettings() const
{
    FtpPublishSettings s;
    s.monster = AlternateFTP->isChecked();
    // Host and remote folder are trimmed; user and password go as typed.
    s.host = FTP_Host->text().trimmed();
    s.user = FTP_UserID->text();
    s.password = FTP_Password->text();
    s.passive = chkPassive->isChecked();
    s.remoteFolder = FTP_Directory->currentText().trimmed();
    s.useProxy = chkUseProxy->isChecked();
    s.proxyHost = Proxy_Host->text();
    s.proxyUser = Proxy_User->text();
    s.proxyPassword = Proxy_Password->text();
    s.proxyPort = Proxy_Port->value();
    s.proxyType = Proxy_Type->currentText();
    // A server with its own certificate authority (a company server, the tests' peer).
    s.caFile = qEnvironmentVariable("QUILLFEN_FTP_CA_FILE");
    return s;
}

void TfrmPublish::LoadPublishSettings(const QString& folder)
{
    // When folder is not a directory nothing changes, m_loadedFrom included, so done still saves
    // to the previous folder, if any.
    if (!QFileInfo(folder).isDir())
        return;
    BusyCursor busy;
    // Recorded before loading; done saves back to this folder when the dialog closes.
    m_loadedFrom = folder;
    m_loaded.load(folder, SiteLayout::defaultPublishFolder(), m_scramble);
    // A folder inside the install tree (the old default) is never a place to write to.
    if (SiteLayout::insideFolder(m_loaded.DirName, m_dir.AppDir))
        m_loaded.DirName = SiteLayout::defaultPublishFolder();
    applyFields(m_loaded);
    if (m_hostConfig)
        m_hostConfig->AutoUpdate = chkAutoUpdate->isChecked();
    pnlProxy->setVisible(chkUseProxy->isChecked());
}

bool TfrmPublish::SavePublishSettings(const QString& folder)
{
    // On failure the message is shown and the proxy refresh and the host flag are skipped.
    if (const SaveResult saved = fields().save(folder, m_scramble); !saved) {
        Dialogs::instance().error(saved.message());
        return false;
    }
    // Re-applies the proxy panel state after the save.
    chkUseProxyClick();
    if (m_hostConfig)
        m_hostConfig->AutoUpdate = chkAutoUpdate->isChecked();
    return true;
}

// Runs for Close, Escape and the window's close button alike; with no folder loaded nothing is
// saved.
void TfrmPublish::done(int result)
{
    // A failed save has been shown; the window still closes, and "conf.ini" keeps what it held.
    if (!m_loadedFrom.isEmpty())
        (void)SavePublishSettings(m_loadedFrom);
    QDialog::done(result);
}

void TfrmPublish::destinationClick()
{
    // Exactly one of the two panels shows, following the exclusive pair.
    pnlFtp->setVisible(rbPublishWebserver->isChecked());
    pnlDir->setVisible(rbPublishFile->isChecked());
}

void TfrmPublish::AlternateFTPClick()
{
    // Monster FTP has no proxy option: the box is cleared and hidden, and chkUseProxyClick then
    // hides and disables the panel.
    chkUseProxy->setChecked(false);
    chkUseProxy->hide();
    chkUseProxyClick();
}

void TfrmPublish::RadioButton1Click()
{
    // The box comes back unchecked; the panel stays hidden until it is clicked.
    chkUseProxy->show();
}

void TfrmPublish::chkUseProxyClick()
{
    const bool on = chkUseProxy->isChecked();
    pnlProxy->setVisible(on);
    for (QWidget* w : std::initializer_list<QWidget*>{Proxy_Host, Proxy_User, Proxy_Password, Proxy_Port, Proxy_Type})
        w->setEnabled(on);
}

void TfrmPublish::SpeedButton8Click()
{
    QString chosen;
    // Cancel leaves edDir as it was; either way, text that is not an existing folder is replaced
    // with the default.
    if (m_dir.BrowseForFolder(QStringLiteral("Select a folder"), QDir::rootPath(), chosen))
        edDir->setText(chosen);
    if (!QFileInfo(edDir->text()).isDir())
        edDir->setText(SiteLayout::defaultPublishFolder());
}

QStringList TfrmPublish::refreshedTanks()
{
    // With no callback no tanks are refreshed, and an empty list is passed on.
    return m_refresh ? m_refresh() : QStringList();
}

void TfrmPublish::btnPublishClick()
{
    BusyCursor busy;
    if (rbPublishFile->isChecked())
        publishToFolder();
    else
        publishByFtp();
    // Resets the bar for the next publish, whichever way this one went.
    bar->setRange(0, 100);
    bar->setValue(0);
}

void TfrmPublish::publishToFolder()
{
    const QString target = edDir->text().trimmed();
    if (target.isEmpty()) {
        Dialogs::instance().error(QStringLiteral("Choose a folder to publish into."));
        return;
    }
    const QStringList tanks = refreshedTanks();
    lblStatus->setText(QStringLiteral("Copying the report site into ") + target);
    // Each call re-sets the range to total, for example "12 of 40 files copied". Events are
    // processed without user input, so the bar repaints during the copy but no clicks are taken.
    const auto progress = [this](int done, int total) {
        bar->setRange(0, total);
        bar->setValue(done);
        lblStatus->setText(QStringLiteral("%1 of %2 files copied").arg(done).arg(total));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const SiteLayout::PublishResult result = SiteLayout::PublishToFolder(m_dir, tanks, target, progress);
    // Notes are added one per line under the status text as they come back.
    for (const QString& note : result.notes)
        lblStatus->setText(lblStatus->text() + u'\n' + note);
    // A failed publish shows its message both in the label and in an error dialog.
    if (!result.saved) {
        lblStatus->setText(QStringLiteral("Not published: ") + result.saved.message());
        Dialogs::instance().error(result.saved.message());
        return;
    }
    const QString report = SiteLayout::publishedReportDir(m_dir, target);
    // The dialog text uses native separators and carries the notes; the status label gets the
    // plain path without them.
    QString done = QStringLiteral("Published %1 files into %2").arg(result.files).arg(QDir::toNativeSeparators(report));
    if (!result.notes.isEmpty())
        done += QStringLiteral("\n\n") + result.notes.join(u'\n');
    lblStatus->setText(QStringLiteral("Published %1 files into %2").arg(result.files).arg(report));
    // Failing to open the folder still reports the publish, but as an error with advice added.
    if (!Shell::openPath(report)) {
        Dialogs::instance().error(done + QStringLiteral("\n\nThe folder could not be opened: no file manager "
                                                        "answered. Open it from your file manager."));
        return;
    }
    Dialogs::instance().info(done);
}

void TfrmPublish::publishByFtp()
{
    FtpPublishSettings settings = ftpSettings();
    settings.tanks = refreshedTanks();
    TfrmFTP window(m_dir, settings, this);
    // FTP progress goes straight into the bar, which keeps its 0 to 100 range here.
    connect(&window.publisher(), &FtpPublisher::progressChanged, bar, &QProgressBar::setValue);
    // Publishing starts before the modal loop, and the window shows its progress.
    window.startPublishing();
    Dialogs::instance().runModal(window);
    // After the window closes, a non-empty remote path it ended in becomes the editor's path.
    if (!window.publisher().currentPath().trimmed().isEmpty())
        FTP_Directory->setEditText(window.publisher().currentPath().trimmed());
}

void TfrmPublish::SpeedButton4Click()
{
    // The refresh runs for its side effect; the list it returns is not used here.
    if (m_refresh)
        m_refresh();
    const QString host = FTP_Host->text().trimmed();
    // Example: an empty host gives the message " is not a valid host?  Enter address of your web
    // site".
    if (host.isEmpty() || host == QLatin1String("ftp.yoursite.com")) {
        Dialogs::instance().error(host + QStringLiteral(" is not a valid host?  Enter address of your web site"));
        return;
    }
    TfrmFTP window(m_dir, ftpSettings(), this);
    window.startPicking();
    Dialogs::instance().runModal(window);
    // The remote path changes only when a folder was picked in the window.
    if (window.picked())
        FTP_Directory->setEditText(window.publisher().remoteFolder());
}

void TfrmPublish::FTP_DirSuggestClick()
{
    BusyCursor busy;
    FtpPublisher publisher(m_dir, ftpSettings());
    // When no connection variant works, it returns at once and the list is left untouched.
    if (!publisher.ConnectWithVariants())
        return;
    // Saved first because clear also empties the edit text; it is put back after the new list is
    // in.
    const QString text = FTP_Directory->currentText();
    QStringList current;
    for (int i = 0; i < FTP_Directory->count(); ++i)
        current.append(FTP_Directory->itemText(i));
    // The current entries go in, so the suggestions are built from them together with what the
    // server offers.
    const QStringList suggested = publisher.SuggestPaths(current);
    FTP_Directory->clear();
    FTP_Directory->addItems(suggested);
    FTP_Directory->setEditText(text);
    publisher.Disconnect();
}

} // namespace tidewell

/*
 * A settings dialog over a TConfig held by reference, with General, Database and Email & SMS tabs.
 * The constructor builds the tabs and copies the email, enumerate, start-up and folder settings
 * into the widgets. The four General switches are filled through putSwitches and read back through
 * takeSwitches, which writes the file at once. The email settings reach the config only when Close
 * is pressed, which checks a typed port, writes the file and closes only when that succeeds.
 * Choosing a documents folder copies the planner's files or asks for a restart, and the setting
 * changes only once the files are in place.
 */
#include "planner/ui/TfrmConfigure.h"

#include "planner/core/Carriers.h"
#include "planner/core/DocumentsMove.h"
#include "planner/core/TConfig.h"
#include "planner/core/TEmail.h"
#include "platform/Dialogs.h"
#include "platform/StandardFolders.h"
#include "platform/ui/ProgressWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace foundation;
using namespace platform;

namespace dayloom {

TfrmConfigure::TfrmConfigure(TConfig& config, const QString& executable, QWidget* parent)
    : QDialog(parent), m_config(config), m_executable(executable)
{
    setObjectName(QStringLiteral("frmConfigure"));
    setWindowTitle(QStringLiteral("Configure"));
    resize(560, 440);
    m_tabs = new QTabWidget(this);
    m_tabs->addTab(buildGeneral(), QStringLiteral("General"));
    m_tabs->addTab(buildDatabase(), QStringLiteral("Database"));
    m_tabs->addTab(buildEmail(), QStringLiteral("Email && SMS"));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("close"));
    // Close goes through closeClicked rather than straight to accept, so the email fields are
    // checked and stored first.
    connect(close, &QPushButton::clicked, this, &TfrmConfigure::closeClicked);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);

    // The widgets are filled only after every page is built, since the build functions create
    // them.
    m_recipient->setText(config.shopList);
    m_custom->setChecked(config.smtpCustom);
    // Both radio buttons are set so that one of them is on; checking m_custom shows the server box
    // through the toggled connection made in buildEmail.
    m_builtIn->setChecked(!config.smtpCustom);
    m_host->setText(config.smtpHost);
    m_port->setText(config.smtpPort);
    m_address->setText(config.smtpEmailAddress);
    m_name->setText(config.smtpYourName);
    m_user->setText(config.smtpUserId);
    m_password->setText(config.smtpPassword);
    // Plain login shows as allowed only when the stored permission names the current host,
    // ignoring case and the host's surrounding spaces; an empty host never counts.
    m_plainLogin->setChecked(!config.smtpHost.trimmed().isEmpty() &&
                             config.smtpHost.trimmed().compare(config.smtpPlainLoginHost, Qt::CaseInsensitive) == 0);
    m_enumerate->setChecked(config.enumerate);
    m_rescheduleAtStart->setChecked(config.rescheduleAtStart);
    m_folder->setText(config.documentsDir);
}

QWidget* TfrmConfigure::buildGeneral()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    m_crossOut = new QCheckBox(QStringLiteral("Cross out completed (checked) items with a line"), page);
    m_crossOut->setObjectName(QStringLiteral("CrossOut"));
    m_enumerate = new QCheckBox(QStringLiteral("Enumerate to do items"), page);
    m_enumerate->setObjectName(QStringLiteral("Enumerate"));
    layout->addWidget(m_crossOut);
    layout->addWidget(m_enumerate);
    auto* midnight = new QGroupBox(QStringLiteral("At midnight (12:00 AM) "), page);
    auto* m = new QVBoxLayout(midnight);
    m_autoSchedule = new QCheckBox(QStringLiteral("Move unchecked items to next day"), midnight);
    m_autoSchedule->setObjectName(QStringLiteral("AutoSchedule"));
    m_autoEmail = new QCheckBox(QStringLiteral("Send an email/text your todo items for that day"), midnight);
    m_autoEmail->setObjectName(QStringLiteral("AutoEmail"));
    m_autoPrint = new QCheckBox(QStringLiteral("Print todo items for that day"), midnight);
    m_autoPrint->setObjectName(QStringLiteral("AutoPrint"));
    for (QCheckBox* b : {m_autoSchedule, m_autoEmail, m_autoPrint})
        m->addWidget(b);
    layout->addWidget(midnight);
    auto* start = new QGroupBox(QStringLiteral("When the program starts"), page);
    auto* s = new QVBoxLayout(start);
    m_rescheduleAtStart = new QCheckBox(QStringLiteral("Move unchecked items to next day"), start);
    m_rescheduleAtStart->setObjectName(QStringLiteral("RescheduleAtStart"));
    s->addWidget(m_rescheduleAtStart);
    m_autoStart = new QCheckBox(QStringLiteral("Automatically, when windows starts"), start);
    m_autoStart->setObjectName(QStringLiteral("autoStartBox"));
    s->addWidget(m_autoStart);
    auto* row = new QHBoxLayout;
    auto* remove = new QPushButton(QStringLiteral("Remove AutoStart"), start);
    remove->setObjectName(QStringLiteral("removeAutoStart"));
    auto* add = new QPushButton(QStringLiteral("Add AutoStart"), start);
    add->setObjectName(QStringLiteral("addAutoStart"));
    row->addWidget(remove);
    row->addWidget(add);
    row->addStretch();
    s->addLayout(row);
    layout->addWidget(start);
    layout->addStretch();

    // Toggling the box applies the autostart change at once through TConfig, without waiting for
    // Close.
    connect(m_autoStart, &QCheckBox::toggled, this, [this](bool on) { TConfig::setAutoStart(on, m_executable); });
    // Both buttons act directly and then clear the box with its signals blocked, so clearing it
    // does not call setAutoStart again.
    connect(add, &QPushButton::clicked, this, [this] {
        TConfig::AddAutoStart(m_executable);
        const QSignalBlocker block(m_autoStart);
        m_autoStart->setChecked(false);
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        TConfig::RemoveAutoStart();
        const QSignalBlocker block(m_autoStart);
        m_autoStart->setChecked(false);
    });
    return page;
}

QWidget* TfrmConfigure::buildDatabase()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Directory Path"), page));
    m_folder = new QLineEdit(page);
    m_folder->setObjectName(QStringLiteral("documentsDir"));
    // Read-only: the folder changes only through Browse or the default button, and both write the
    // config themselves.
    m_folder->setReadOnly(true);
    layout->addWidget(m_folder);
    auto* row = new QHBoxLayout;
    auto* browse = new QPushButton(QStringLiteral("Browse .."), page);
    browse->setObjectName(QStringLiteral("browse"));
    auto* reset = new QPushButton(QStringLiteral("default"), page);
    reset->setObjectName(QStringLiteral("default"));
    row->addWidget(browse);
    row->addWidget(reset);
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch();
    connect(browse, &QPushButton::clicked, this, [this] {
        chooseDocumentsDir(
            Dialogs::instance().existingDirectory(QStringLiteral("Select a folder"), m_config.documentsDir));
    });
    // Resets and writes the setting directly, without copying any files or asking anything.
    connect(reset, &QPushButton::clicked, this, [this] {
        m_config.documentsDir = m_config.defaultDocumentsDir();
        m_folder->setText(m_config.documentsDir);
        writeConfig();
    });
    return page;
}

void TfrmConfigure::chooseDocumentsDir(const QString& chosen)
{
    // A chosen folder is passed through withSlash and its doubled slashes are collapsed before
    // usableDocumentsDir sees it; an empty choice stays empty.
    QString folder = chosen.isEmpty() ? chosen : StandardFolders::withSlash(chosen);
    folder.replace(QStringLiteral("//"), QStringLiteral("/"));
    folder = m_config.usableDocumentsDir(folder);
    const QString previous = m_config.documentsDir;
    // Picking the default folder or the current one changes nothing here; only the default button
    // moves the setting to the default.
    if (folder == m_config.defaultDocumentsDir() || folder == previous)
        return;
    // A Same relation is taken as no change, and every relation other than Apart is refused with
    // DocumentsMove's message, so only separate folders go on to the copy.
    const DocumentsMove::Relation relation = DocumentsMove::relation(previous, folder);
    if (relation == DocumentsMove::Relation::Same)
        return;
    if (relation != DocumentsMove::Relation::Apart) {
        Dialogs::instance().error(DocumentsMove::refusal(relation, previous, folder));
        return;
    }
    // Yes copies the files and keeps running; any other answer switches the folder without copying
    // and closes the dialog for a restart.
    const auto answer = Dialogs::instance().question(
        QString(), QStringLiteral("Copy data/files from current data directory? \r\nIf you answer no the program will "
                                  "need to restart. "));
    if (answer == Dialogs::Yes) {
        // The setting follows the files: it changes only once they are all in the new folder.
        bool replace = false;
        // Files present in both folders need a decision: Yes overwrites, No keeps the copies
        // already there, and any other answer returns with the setting unchanged. The message
        // gives the count and up to three names, followed by ", ..." when there are more.
        const QStringList both = DocumentsMove::filesInBoth(previous, folder);
        if (!both.isEmpty()) {
            const auto keep = Dialogs::instance().question(
                QString(),
                QStringLiteral("%1 files of the planner are already in \"%2\" (%3%4).\n\nReplace them with the "
                               "copies from \"%5\"?\nYes replaces them, No keeps the files that are there, Cancel "
                               "keeps the current folder.")
                    .arg(both.size())
                    .arg(folder, both.mid(0, 3).join(QStringLiteral(", ")),
                         both.size() > 3 ? QStringLiteral(", ...") : QString(), previous),
                true);
            if (keep != Dialogs::Yes && keep != Dialogs::No)
                return;
            replace = keep == Dialogs::Yes;
        }
        // The copy is undone when it stops early, so it may be cancelled.
        ProgressWindow progress(QStringLiteral("Copying the planner's documents to ") + folder,
                                ProgressWindow::CanCancel, this);
        const SaveResult copied = DocumentsMove::copy(previous, folder, replace, progress.callback());
        // After a cancel or a failed copy, documentsDir keeps its old value.
        if (copied.Cancelled) {
            Dialogs::instance().info(QStringLiteral("Nothing was copied. The documents folder stays ") + previous);
            return;
        }
        if (!copied) {
            Dialogs::instance().error(QStringLiteral("could not copy ") + previous + QStringLiteral(" to ") + folder +
                                      QStringLiteral("\nThe documents folder stays ") + previous + u'\n' +
                                      copied.message());
            return;
        }
        // Only after a full copy does the setting move and the file get written.
        m_config.documentsDir = folder;
        m_folder->setText(folder);
        writeConfig();
    } else {
        m_config.documentsDir = folder;
        m_folder->setText(folder);
        writeConfig();
        // Set before reject, so the caller finds both a rejected dialog and the restart request.
        m_restart = true;
        reject();
    }
}

QWidget* TfrmConfigure::buildEmail()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Recepient of \"To Do\" List"), page));
    auto* row = new QHBoxLayout;
    m_recipient = new QLineEdit(page);
    m_recipient->setObjectName(QStringLiteral("shoplist"));
    row->addWidget(m_recipient, 1);
    m_carrier = new QComboBox(page);
    m_carrier->setObjectName(QStringLiteral("carrier"));
    m_carrier->setToolTip(QStringLiteral("Send the list as a text message through the phone's carrier"));
    // One combo entry for each Carriers::all() entry in the same order, so phoneEntry can use the
    // combo's index into that list.
    for (const Carriers::Carrier& c : Carriers::all())
        m_carrier->addItem(c.name);
    m_carrier->setCurrentIndex(0);
    auto* go = new QPushButton(QStringLiteral("Go"), page);
    go->setObjectName(QStringLiteral("go"));
    connect(go, &QPushButton::clicked, this, &TfrmConfigure::phoneEntry);
    row->addWidget(m_carrier);
    row->addWidget(go);
    layout->addLayout(row);
    // Starts as the first of TEmail's sample addresses and is replaced after a phone entry.
    m_sample = new QLabel(QStringLiteral("Eg.") + TEmail::sampleAddresses().first(), page);
    m_sample->setObjectName(QStringLiteral("sample"));
    m_sample->setEnabled(false);
    layout->addWidget(m_sample);
    m_custom = new QRadioButton(QStringLiteral("Use Custom Email Server"), page);
    m_custom->setObjectName(QStringLiteral("smtp_custom"));
    m_builtIn = new QRadioButton(QStringLiteral("Use the planner's mail service"), page);
    layout->addWidget(m_custom);
    layout->addWidget(m_builtIn);
    auto* server = new QGroupBox(QStringLiteral("Send email out through this server"), page);
    auto* form = new QFormLayout(server);
    m_host = new QLineEdit(server);
    m_host->setObjectName(QStringLiteral("smtp_host"));
    m_port = new QLineEdit(server);
    m_port->setObjectName(QStringLiteral("smtp_port"));
    // No length limit: a stored value is shown whole, and only typing goes through the check.
    m_port->setValidator(new QIntValidator(1, 65535, m_port));
    m_port->setMaximumWidth(70);
    m_address = new QLineEdit(server);
    m_address->setObjectName(QStringLiteral("smtp_EmailAddress"));
    m_name = new QLineEdit(server);
    m_name->setObjectName(QStringLiteral("smtp_YourName"));
    m_user = new QLineEdit(server);
    m_user->setObjectName(QStringLiteral("smtp_userid"));
    m_password = new QLineEdit(server);
    m_password->setObjectName(QStringLiteral("smtp_password"));
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("SMTP &server:"), m_host);
    form->addRow(QStringLiteral("&Port:"), m_port);
    form->addRow(QStringLiteral("E-mail Address:"), m_address);
    form->addRow(QStringLiteral("Your Name:"), m_name);
    form->addRow(QStringLiteral("&User Name:"), m_user);
    form->addRow(QStringLiteral("Password:"), m_password);
    m_host->setPlaceholderText(TEmail::sampleHost());
    m_plainLogin = new QCheckBox(QStringLiteral("Allow a login without encryption to this server"), server);
    m_plainLogin->setObjectName(QStringLiteral("smtp_PlainLoginHost"));
    m_plainLogin->setToolTip(QStringLiteral("Only for a server that does not offer STARTTLS: the password then "
                                            "crosses the network readable by anyone on the way."));
    form->addRow(QString(), m_plainLogin);
    layout->addWidget(server);
    layout->addStretch();
    // The server box follows the custom-server button: toggling that button shows or hides it.
    connect(m_custom, &QRadioButton::toggled, server, &QWidget::setVisible);
    return page;
}

void TfrmConfigure::putSwitches()
{
    // The constructor leaves these four boxes alone; this fills them from the config.
    m_crossOut->setChecked(m_config.crossOut);
    m_autoSchedule->setChecked(m_config.autoSchedule);
    m_autoEmail->setChecked(m_config.autoEmail);
    m_autoPrint->setChecked(m_config.autoPrint);
}

bool TfrmConfigure::writeConfig()
{
    // A failed write is shown to the user here; the return value lets closeClicked keep the window
    // open.
    const SaveResult saved = m_config.write();
    if (!saved)
        Dialogs::instance().error(saved.message());
    return saved.ok();
}

void TfrmConfigure::takeSwitches()
{
    // Writes the file immediately, without waiting for Close.
    m_config.crossOut = m_crossOut->isChecked();
    m_config.autoSchedule = m_autoSchedule->isChecked();
    m_config.autoEmail = m_autoEmail->isChecked();
    m_config.autoPrint = m_autoPrint->isChecked();
    writeConfig();
}

void TfrmConfigure::selectTab(int index)
{
    m_tabs->setCurrentIndex(index);
}

void TfrmConfigure::phoneEntry()
{
    // The prompt opens with a ten-digit example number; cancelling leaves the recipient as it was.
    QString phone = QStringLiteral("1234567890");
    if (!Dialogs::instance().textInput(QStringLiteral("Enter Phone number"), QStringLiteral("[10-digit phone number]"),
                                       phone))
        return;
    // With no carrier selected the index is -1, so the first carrier is used.
    const int index = std::max(0, m_carrier->currentIndex());
    const Carriers::Carrier& carrier = Carriers::all().at(index);
    m_recipient->setText(Carriers::recipientFor(phone, carrier));
    m_sample->setText(Carriers::sampleFor(carrier));
}

void TfrmConfigure::closeClicked()
{
    // A stored port is shown whole and kept as it is (the mailer reads anything that is not a
    // port as 25); only a port the user typed has to be one.
    if (m_port->text() != m_config.smtpPort && !m_port->hasAcceptableInput()) {
        // Clearing a stored port or typing 0 stops here; a stored port left unchanged passes even
        // when it is not a number.
        Dialogs::instance().error(QStringLiteral("The port is a number from 1 to 65535."));
        m_tabs->setCurrentIndex(EmailTab);
        m_port->setFocus();
        return;
    }
    // The email fields and the enumerate and start-up options reach the config only at this point.
    m_config.smtpHost = m_host->text();
    m_config.smtpPort = m_port->text();
    m_config.smtpEmailAddress = m_address->text();
    m_config.smtpYourName = m_name->text();
    m_config.smtpUserId = m_user->text();
    m_config.smtpPassword = m_password->text();
    m_config.shopList = m_recipient->text();
    m_config.smtpCustom = m_custom->isChecked();
    // The permission names the host, so a server typed later does not inherit it.
    m_config.smtpPlainLoginHost = m_plainLogin->isChecked() ? m_host->text().trimmed() : QString();
    m_config.enumerate = m_enumerate->isChecked();
    m_config.rescheduleAtStart = m_rescheduleAtStart->isChecked();
    if (!writeConfig())
        return; // the settings stay in the window to try again
    accept();
}

} // namespace dayloom

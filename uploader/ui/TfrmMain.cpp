/*
 * Builds the main window's controls in code, fills them from the saved settings and the command
 * line, and keeps a clickable link to the report's address current as the folder name changes.
 * Publishing builds a request from the form and the command line, hands it to a Publisher, and
 * shows each run in a modal status window whose result and summary are kept for the caller. The
 * same Publish path serves both the button and the one-shot command-line mode, where the window is
 * never shown.
 */
#include "uploader/ui/TfrmMain.h"

#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "uploader/core/Publisher.h"
#include "uploader/core/UploadRun.h"
#include "uploader/core/UploaderContext.h"
#include "uploader/ui/TfrmS3.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace foundation;
using namespace platform;

namespace skylift {

namespace {
// Makes the small grey wrapped caption used under the form fields; the parent widget owns the
// returned label.
QLabel* hint(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #6b7280; font-size: 11px;"));
    return label;
}
} // namespace

TfrmMain::TfrmMain(UploaderContext& context, const CommandLine& commandLine, QWidget* parent)
    : QWidget(parent), m_context(context), m_commandLine(commandLine)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Skylift"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    QApplication::setApplicationDisplayName(QStringLiteral("Skylift"));
    buildControls();

    s3_folder->setText(context.Config->s3_folder);
    // A password passed on the command line wins; the saved one is used only when none was given.
    s3_password->setText(commandLine.password.value_or(context.Config->s3_password));
    s3_uploadAll->setChecked(commandLine.uploadAll);
    // setText on an empty field emits no textChanged, so the link is filled explicitly here to
    // replace the "..." placeholder in every case.
    s3_folderChange(s3_folder->text());
}

void TfrmMain::buildControls()
{
    Label268 = new QLabel(QStringLiteral("Upload your Aquarium Report Online"), this);
    Label268->setObjectName(QStringLiteral("Label268"));
    QFont title = Label268->font();
    title.setPointSizeF(title.pointSizeF() * 1.4);
    title.setBold(true);
    Label268->setFont(title);
    Label268->setStyleSheet(QStringLiteral("color: #1f3b63;"));
    Label182 = hint(QStringLiteral("The calendar files will be cloud hosted online on our servers..."),
                    QStringLiteral("Label182"), this);

    Label270 = new QLabel(QStringLiteral("Report Name:"), this);
    Label270->setObjectName(QStringLiteral("Label270"));
    s3_folder = new QLineEdit(this);
    s3_folder->setObjectName(QStringLiteral("s3_folder"));
    s3_folder->setMinimumWidth(260);
    // Connected before the constructor fills the fields, so loading a saved folder also refreshes
    // the link.
    connect(s3_folder, &QLineEdit::textChanged, this, &TfrmMain::s3_folderChange);
    Label112 = hint(QStringLiteral("Give your report a unique name"), QStringLiteral("Label112"), this);

    Label258 = new QLabel(QStringLiteral("Password:"), this);
    Label258->setObjectName(QStringLiteral("Label258"));
    s3_password = new QLineEdit(this);
    s3_password->setObjectName(QStringLiteral("s3_password"));
    s3_password->setEchoMode(QLineEdit::Password);
    Label368 =
        hint(QStringLiteral("Enter a password to protect access to your calendar"), QStringLiteral("Label368"), this);

    s3_uploadAll = new QCheckBox(QStringLiteral("Upload all files again"), this);
    s3_uploadAll->setObjectName(QStringLiteral("s3_uploadAll"));

    link_url = new QLabel(QStringLiteral("..."), this);
    link_url->setObjectName(QStringLiteral("link_url"));
    link_url->setTextFormat(Qt::RichText);
    link_url->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The activated link's text is ignored; the address is rebuilt from the current field so it
    // matches what would be published.
    connect(link_url, &QLabel::linkActivated, this, [this] { link_urlClick(); });

    BitBtn1 = new QPushButton(QStringLiteral("Publish online"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmMain::BitBtn1Click);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmMain::BitBtn2Click);

    btnAbout = new QPushButton(QStringLiteral("About"), this);
    btnAbout->setObjectName(QStringLiteral("btnAbout"));
    btnAbout->setFlat(true);
    connect(btnAbout, &QPushButton::clicked, this, &TfrmMain::aboutClick);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->setVerticalSpacing(4);
    form->addRow(Label270, s3_folder);
    form->addRow(QString(), Label112);
    form->addItem(new QSpacerItem(0, 8));
    form->addRow(Label258, s3_password);
    form->addRow(QString(), Label368);
    form->addItem(new QSpacerItem(0, 8));
    form->addRow(QString(), s3_uploadAll);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(link_url, 1);
    buttons->addWidget(btnAbout);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 18, 22, 16);
    layout->setSpacing(10);
    layout->addWidget(Label268);
    layout->addWidget(Label182);
    layout->addSpacing(6);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttons);
    setMinimumSize(520, 330);
}

void TfrmMain::s3_folderChange(const QString& text)
{
    const QString address = m_context.linkUrlFor(text.trimmed());
    // Escaped for both the href and the shown text, since the folder is typed freely and the label
    // renders rich text.
    link_url->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), address.toHtmlEscaped()));
    link_url->setToolTip(address);
}

void TfrmMain::link_urlClick()
{
    Shell::openUrl(m_context.linkUrlFor(s3_folder->text().trimmed()));
}

void TfrmMain::aboutClick()
{
    Dialogs::instance().message(Dialogs::Information, QStringLiteral("About Skylift"),
                                QStringLiteral("Skylift\nPublishes the report site to cloud storage.\n\nVersion ") +
                                    QCoreApplication::applicationVersion());
}

void TfrmMain::BitBtn1Click()
{
    // The password typed here is the one this publish records and checks.
    m_commandLine.password = s3_password->text();
    // Trimmed the same way as the link, so the published folder matches the address shown.
    Publish(m_commandLine.siteFolder, s3_folder->text().trimmed());
}

void TfrmMain::BitBtn2Click()
{
    close();
}

bool TfrmMain::Publish(const QString& localFolder, const QString& remoteFolder)
{
    Publisher::Request request;
    request.localFolder = localFolder;
    request.remoteFolder = remoteFolder;
    // After a button click this is always the typed password; otherwise it falls back to the saved
    // one when the command line gave none.
    request.password = m_commandLine.password.value_or(m_context.Config->s3_password);
    request.options = m_commandLine.options;
    // The checkbox was set from the command line in the constructor, so the one-shot mode honours
    // it too.
    request.sendAll = s3_uploadAll->isChecked();
    bool complete = false;
    Publisher publisher(m_context);
    // complete and the summary are set only inside this callback, after the modal status window
    // closes; if it is never called, the result stays false and the last summary is unchanged.
    publisher.Publish(request, [this, &complete](UploadRun& run) {
        // A hidden main window, as in the one-shot mode, is not used as parent, so the status
        // window stands alone.
        TfrmS3 frmS3(run, isVisible() ? this : nullptr);
        frmS3.exec();
        complete = run.succeeded();
        m_lastSummary = run.summary();
    });
    // Points the link at the folder just used, which can differ from the field in the one-shot
    // mode.
    s3_folderChange(remoteFolder);
    return complete;
}

} // namespace skylift

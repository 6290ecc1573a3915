/*
 * Collects the name and password for online publishing and the agreement to the terms of service,
 * all kept in the shared TConfig. While the user types, the url label shows
 * CloudPublish::typedAddress of the raw text. When focus leaves the name field, or on OK,
 * S3_FolderExit cleans the name, falls back to the config's default log name if nothing is left,
 * and shows the public address. OK stores the agreement, name and password and writes the config;
 * Cancel stores only the agreement. Every close runs through done, which stores the checkbox state
 * again and writes the config.
 */
#include "host/ui/TfrmTOS.h"

#include "host/core/CloudPublish.h"
#include "host/core/TConfig.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace foundation;
using namespace platform;

namespace tidewell {

TfrmTOS::TfrmTOS(TConfig& config, const QString& siteHost, QWidget* parent)
    : QDialog(parent), m_config(config), m_siteHost(siteHost)
{
    setObjectName(QStringLiteral("frmTOS"));
    setWindowTitle(QStringLiteral("Publish Online"));
    Label4 = new QLabel(QStringLiteral("Publish your aquarium Log on the internet"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    QFont heading = Label4->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.25);
    Label4->setFont(heading);
    Label2 = new QLabel(QStringLiteral("Log Name"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    S3_Folder = new QLineEdit(QStringLiteral("LogName"), this);
    S3_Folder->setObjectName(QStringLiteral("S3_Folder"));
    S3_Folder->setMinimumWidth(260);
    // Lets eventFilter see this field's focus-out, which is where the typed name gets cleaned.
    S3_Folder->installEventFilter(this);
    Label3 = new QLabel(QStringLiteral("Password"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    s3_password = new QLineEdit(this);
    s3_password->setObjectName(QStringLiteral("s3_password"));
    s3_password->setEchoMode(QLineEdit::Password);
    url = new QLabel(this);
    url->setObjectName(QStringLiteral("url"));
    url->setTextInteractionFlags(Qt::TextSelectableByMouse);
    s3_Tos = new QCheckBox(QStringLiteral("Yes, I agree to abide by the "), this);
    s3_Tos->setObjectName(QStringLiteral("s3_Tos"));
    // The agreement starts ticked, so leaving it alone counts as agreeing.
    s3_Tos->setChecked(true);
    Label1 = new QLabel(QStringLiteral("<a href=\"#\">Terms of Service</a>"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // The href is a placeholder; activating the link only calls Label1Click through linkActivated.
    Label1->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    auto* Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    auto* BitBtn1 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));

    auto* form = new QGridLayout;
    form->addWidget(Label2, 0, 0);
    form->addWidget(S3_Folder, 0, 1);
    form->addWidget(Label3, 1, 0);
    form->addWidget(s3_password, 1, 1);
    form->addWidget(url, 2, 1);
    auto* agree = new QHBoxLayout;
    // Zero spacing keeps the checkbox text and the link reading as one sentence.
    agree->setSpacing(0);
    agree->addWidget(s3_Tos);
    agree->addWidget(Label1);
    agree->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(BitBtn1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label4);
    layout->addSpacing(8);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addLayout(agree);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(S3_Folder, &QLineEdit::textChanged, this, &TfrmTOS::S3_FolderChange);
    connect(Label1, &QLabel::linkActivated, this, &TfrmTOS::Label1Click);
    connect(Button1, &QPushButton::clicked, this, &TfrmTOS::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmTOS::BitBtn1Click);
    // The field got its starting text before the signal was connected, so the label is filled once
    // by hand.
    S3_FolderChange(S3_Folder->text());
}

void TfrmTOS::S3_FolderChange(const QString& text)
{
    url->setText(CloudPublish::typedAddress(m_siteHost, text));
}

void TfrmTOS::S3_FolderExit()
{
    QString name = CloudPublish::CleanLogName(S3_Folder->text());
    if (name.isEmpty())
        name = m_config.defaultLogName();
    // setText fires textChanged, and S3_FolderChange then puts the typed address in the label, so
    // the public address must be set after it, on the next line.
    if (name != S3_Folder->text())
        S3_Folder->setText(name);
    url->setText(CloudPublish::publicAddress(m_siteHost, name));
}

void TfrmTOS::Label1Click()
{
    // Runs modally on the stack and returns once the terms window is closed.
    TermsWindow terms(this);
    Dialogs::instance().runModal(terms);
}

void TfrmTOS::Button1Click()
{
    // The name is cleaned when the field is left; a click straight from the field still
    // stores a clean name.
    S3_FolderExit();
    if (s3_Tos->isChecked()) {
        m_config.s3_tos = true;
        m_config.s3_folder = S3_Folder->text();
        m_config.s3_password = s3_password->text();
        // A failed write is reported, but the dialog still closes as accepted.
        if (const SaveResult saved = m_config.Write(); !saved)
            Dialogs::instance().error(saved.message());
    } else {
        // Without agreement, nothing but the checkbox state is stored (by done), and the dialog
        // still closes through accept.
        Dialogs::instance().message(Dialogs::Information, windowTitle(),
                                    QStringLiteral("You must agree to the terms of service if you want to publish "
                                                   "online"));
    }
    accept();
}

void TfrmTOS::BitBtn1Click()
{
    // Name and password edits are dropped; only the checkbox state reaches the config.
    m_config.s3_tos = s3_Tos->isChecked();
    reject();
}

void TfrmTOS::done(int result)
{
    // Runs for OK, Cancel, Escape and the window's close button alike. After OK the config is
    // written a second time here.
    m_config.s3_tos = s3_Tos->isChecked();
    if (const SaveResult saved = m_config.Write(); !saved)
        Dialogs::instance().error(saved.message());
    QDialog::done(result);
}

bool TfrmTOS::eventFilter(QObject* watched, QEvent* event)
{
    // Returns the base result, so the focus-out still reaches the field.
    if (watched == S3_Folder && event->type() == QEvent::FocusOut)
        S3_FolderExit();
    return QDialog::eventFilter(watched, event);
}

TermsWindow::TermsWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTerms"));
    setWindowTitle(QStringLiteral("Terms of Service"));
    auto* text = new QPlainTextEdit(CloudPublish::termsOfService(), this);
    text->setObjectName(QStringLiteral("memTerms"));
    text->setReadOnly(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The box's Close button has the reject role, so it closes the window as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
    resize(520, 420);
}

} // namespace tidewell

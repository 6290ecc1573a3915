/*
 * Asks for a link's address and description in two line edits. The caller runs the dialog and,
 * once it is accepted, reads address() and description(), which return the edits' current text.
 */
#include "host/ui/AddLinkDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tidewell {

AddLinkDialog::AddLinkDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAddLink"));
    setWindowTitle(QStringLiteral("Add Link"));
    m_address = new QLineEdit(QStringLiteral("http://"), this);
    m_address->setObjectName(QStringLiteral("edtLinkUrl"));
    m_address->setMinimumWidth(320);
    m_description = new QLineEdit(this);
    m_description->setObjectName(QStringLiteral("edtLinkDescription"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Link (URL)"), m_address);
    form->addRow(QStringLiteral("Link Description"), m_description);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Called before the dialog is shown, so the address field holds the focus when the dialog
    // opens.
    m_address->setFocus();
}

QString AddLinkDialog::address() const
{
    return m_address->text();
}

QString AddLinkDialog::description() const
{
    return m_description->text();
}

} // namespace tidewell

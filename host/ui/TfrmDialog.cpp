/*
 * Builds a modal confirmation dialog: a bold heading 25% larger than the default font, a wrapped
 * plain-text body, and OK/Cancel buttons mapped to accept and reject.
 */
#include "host/ui/TfrmDialog.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tidewell {

TfrmDialog::TfrmDialog(const QString& caption, const QString& heading, const QString& text, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDialog"));
    setWindowTitle(caption);
    lblHeading = new QLabel(heading, this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    QFont font = lblHeading->font();
    font.setBold(true);
    // With a 10-point default font, the heading becomes 12.5 points.
    font.setPointSizeF(font.pointSizeF() * 1.25);
    lblHeading->setFont(font);
    lblText = new QLabel(text, this);
    lblText->setObjectName(QStringLiteral("lblText"));
    // Plain text format makes markup in `text` appear literally. The selectable flag lets the user
    // copy the message.
    lblText->setTextFormat(Qt::PlainText);
    lblText->setWordWrap(true);
    lblText->setMinimumWidth(440);
    lblText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    // The caller reads the answer from the dialog's result after it closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addWidget(lblText);
    layout->addWidget(buttons);
}

} // namespace tidewell

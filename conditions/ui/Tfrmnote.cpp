/*
 * Shows a title and a read-only text in a dialog with Close, Print and Save-as-PDF buttons; Close
 * is the reject role, so it rejects the dialog. Print and PDF both go through printTo with a
 * PrintTarget kind. printTo lets PrintTarget::choose set up the printer, stops when that returns
 * false, and otherwise has GridPrinter print the text line by line under the title.
 */
#include "conditions/ui/Tfrmnote.h"

#include "conditions/ui/GridPrinter.h"
#include "platform/Dialogs.h"
#include "platform/ui/PrintTarget.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace platform;

namespace conditions {

Tfrmnote::Tfrmnote(const QString& title, const QString& text, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmnote"));
    setWindowTitle(QStringLiteral("Notes"));
    resize(520, 560);
    auto* outer = new QVBoxLayout(this);
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    m_title->setStyleSheet(QStringLiteral("color: #1F3A4D; font-size: 13pt; font-weight: 600;"));
    outer->addWidget(m_title);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("memo"));
    m_memo->setReadOnly(true);
    m_memo->setPlainText(text);
    outer->addWidget(m_memo, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* print = buttons->addButton(QStringLiteral("Print"), QDialogButtonBox::ActionRole);
    print->setObjectName(QStringLiteral("btnPrint"));
    connect(print, &QPushButton::clicked, this, &Tfrmnote::PrintClick);
    QPushButton* pdf = buttons->addButton(QStringLiteral("Save as PDF…"), QDialogButtonBox::ActionRole);
    pdf->setObjectName(QStringLiteral("btnSavePdf"));
    // The int parameter of printTo is cast back to PrintTarget::Kind there.
    connect(pdf, &QPushButton::clicked, this, [this] { printTo(PrintTarget::Pdf); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    outer->addWidget(buttons);
}

QString Tfrmnote::title() const
{
    return m_title->text();
}

QString Tfrmnote::text() const
{
    return m_memo->toPlainText();
}

void Tfrmnote::PrintClick()
{
    printTo(PrintTarget::Printer);
}

void Tfrmnote::printTo(int kind)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!PrintTarget::choose(printer, PrintTarget::Kind(kind), title()))
        return;
    // Prints the text as shown in the memo, split at each newline.
    GridPrinter::printLines(printer, title(), m_memo->toPlainText().split(u'\n'));
}

} // namespace conditions

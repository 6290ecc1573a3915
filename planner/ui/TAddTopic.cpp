/*
 * Modal dialog that asks for a topic name. The field starts with the text "Topic Name", and that
 * text is selected each time the dialog is shown, so typing replaces it. topicName returns the
 * field exactly as typed, untrimmed. OK and Cancel map to accept and reject.
 */
#include "planner/ui/TAddTopic.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace dayloom {

TAddTopic::TAddTopic(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AddTopic"));
    setWindowTitle(tr("Add Topic"));
    auto* layout = new QVBoxLayout(this);
    auto* headline = new QLabel(tr("New Plan"), this);
    QFont big = headline->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 3);
    headline->setFont(big);
    layout->addWidget(headline);
    layout->addWidget(new QLabel(tr("Enter a new name or topic"), this));
    m_name = new QLineEdit(QStringLiteral("Topic Name"), this);
    m_name->setObjectName(QStringLiteral("edtTopic"));
    m_name->setMinimumWidth(320);
    layout->addWidget(m_name);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QString TAddTopic::topicName() const
{
    return m_name->text();
}

void TAddTopic::showEvent(QShowEvent* event)
{
    // Focus and selection are set after the base show, so they apply on every opening and not only
    // the first.
    QDialog::showEvent(event);
    m_name->setFocus();
    m_name->selectAll();
}

} // namespace dayloom

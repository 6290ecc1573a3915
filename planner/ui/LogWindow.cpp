/*
 * Read-only dialog showing the planner's log. It is filled once from the entries already logged
 * and then updated live: each new entry is inserted at the top.
 */
#include "planner/ui/LogWindow.h"

#include "planner/core/PlannerLog.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dayloom {

LogWindow::LogWindow(const PlannerLog& log, QWidget* parent) : QDialog(parent), m_memo(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("Log"));
    setWindowTitle(QStringLiteral("Log"));
    resize(640, 420);
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Existing entries appear in the order PlannerLog::entries returns them.
    m_memo->setPlainText(log.entries().join(u'\n'));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_memo);
    layout->addWidget(buttons);
    // The connection has this as its context, so it ends when the window is destroyed.
    connect(&log, &PlannerLog::entryAdded, this, [this](const QString& entry) {
        QTextCursor c(m_memo->document());
        // Inserting at the start puts each new entry above everything shown so far.
        c.movePosition(QTextCursor::Start);
        c.insertText(entry + u'\n');
    });
}

QString LogWindow::text() const
{
    // Returns the text as shown, including entries added while open.
    return m_memo->toPlainText();
}

} // namespace dayloom

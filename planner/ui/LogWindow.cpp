#include "planner/ui/LogWindow.h"

#include "planner/core/PlannerLog.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace dayloom {

LogWindow::LogWindow(const PlannerLog& log, QWidget* parent) : QDialog(parent), m_memo(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("Log"));
    setWindowTitle(QStringLiteral("Log"));
    resize(640, 420);
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setPlainText(log.entries().join(u'\n'));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_memo);
    connect(&log, &PlannerLog::entryAdded, this, [this](const QString& entry) {
        QTextCursor c(m_memo->document());
        c.movePosition(QTextCursor::Start);
        c.insertText(entry + u'\n');
    });
}

QString LogWindow::text() const
{
    return m_memo->toPlainText();
}

} // namespace dayloom

#include "planner/ui/TJournal.h"

#include "planner/core/TodoItem.h"
#include "planner/ui/DayPageHost.h"
#include "planner/ui/ItemEdit.h"
#include "planner/ui/ListMailer.h"
#include "planner/ui/TPagePrinter.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

namespace dayloom {

TJournal::TJournal(DayPageHost* host, QWidget* parent) : TopicBookPage(TopicBook::plans(), host, parent)
{
    setObjectName(QStringLiteral("Journal"));
    setWindowTitle(QStringLiteral("Plans && Long Term Goals"));
    m_edit = new ItemEdit(this);
    m_edit->setObjectName(QStringLiteral("memTodo"));
    m_edit->setShowNumbers(true);
    m_edit->setPlaceholderText(QStringLiteral("List as many things  as  you can think of..."));
    // The filter lets eventFilter see the editor's focus-out and save the topic then.
    m_edit->installEventFilter(this);
    connect(m_edit, &QPlainTextEdit::textChanged, this, &TJournal::markDirty);
    connect(m_edit, &ItemEdit::gutterClicked, this, &TJournal::toggleLine);
    auto* tools = new QHBoxLayout;
    auto* check = new QPushButton(tr("Check"), this);
    check->setObjectName(QStringLiteral("btnCheck"));
    check->setToolTip(tr("Check off the line at the cursor"));
    auto* sort = new QPushButton(tr("Sort"), this);
    sort->setObjectName(QStringLiteral("btnSort"));
    auto* email = new QPushButton(tr("E-mail"), this);
    email->setObjectName(QStringLiteral("btnEmail"));
    email->setToolTip(tr("E-mail this plan to the addresses of the settings"));
    auto* print = new QPushButton(tr("Print"), this);
    print->setObjectName(QStringLiteral("btnPrint"));
    print->setToolTip(tr("Print this plan"));
    connect(check, &QPushButton::clicked, this, &TJournal::toggleCaretLine);
    connect(sort, &QPushButton::clicked, this, &TJournal::sortList);
    auto* pdf = new QPushButton(tr("Save as PDF…"), this);
    pdf->setObjectName(QStringLiteral("btnSavePdf"));
    connect(print, &QPushButton::clicked, this,
            [this] { this->host()->pagePrinter().printTitled(title()->text(), m_edit->toPlainText()); });
    connect(pdf, &QPushButton::clicked, this, [this] {
        this->host()->pagePrinter().printTitled(title()->text(), m_edit->toPlainText(), TPagePrinter::Target::Pdf);
    });
    connect(email, &QPushButton::clicked, this,
            [this] { this->host()->mailer().send(TEmail::Sender::Window, title()->text(), m_edit->toPlainText()); });
    for (QPushButton* b : {check, sort, email, print, pdf})
        tools->addWidget(b);
    tools->addStretch(1);
    body()->addLayout(tools);
    body()->addWidget(m_edit, 1);
}

QMap<QString, QString> TJournal::shownTexts() const
{
    return {{QStringLiteral("todo"), m_edit->toPlainText()}};
}

void TJournal::showTexts(const QMap<QString, QString>& texts)
{
    m_edit->setLines(texts.value(QStringLiteral("todo")).split(u'\n'));
}

void TJournal::toggleLine(int line)
{
    const QString text = m_edit->lineText(line);
    const QString changed = TodoItem::toggled(text);
    if (changed != text)
        m_edit->replaceLine(line, changed);
}

void TJournal::toggleCaretLine()
{
    // The caret's block number is the same zero-based line index that the gutter click passes.
    toggleLine(m_edit->textCursor().blockNumber());
}

void TJournal::sortList()
{
    const QStringList sorted = TodoItem::sorted(m_edit->toPlainText().split(u'\n'));
    // Replacing through a cursor over the whole document keeps the sort in the editor's undo
    // history, which setPlainText would clear.
    QTextCursor all(m_edit->document());
    all.select(QTextCursor::Document);
    all.insertText(sorted.join(u'\n'));
}

bool TJournal::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the editor writes the topic's list.
    if (watched == m_edit && event->type() == QEvent::FocusOut)
        saveCurrent();
    // The base class still filters every event, including the focus-out handled here.
    return TopicBookPage::eventFilter(watched, event);
}

} // namespace dayloom

#include "conditions/ui/NotePage.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace conditions {

NotePage::NotePage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pagenote"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout();
    Caption = new QLabel(this);
    Caption->setObjectName(QStringLiteral("lblNote"));
    Caption->setStyleSheet(QStringLiteral("color: #5B6B78;"));
    left->addWidget(Caption);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("memoNote"));
    Memo->setPlaceholderText(QStringLiteral("Type a note for this day"));
    Memo->installEventFilter(this);
    left->addWidget(Memo, 1);
    row->addLayout(left, 1);
    auto* buttons = new QVBoxLayout();
    Save = new QPushButton(QStringLiteral("save"), this);
    Save->setObjectName(QStringLiteral("btnNoteSave"));
    Delete = new QPushButton(QStringLiteral("delete"), this);
    Delete->setObjectName(QStringLiteral("btnNoteDelete"));
    ViewAll = new QPushButton(QStringLiteral("view all"), this);
    ViewAll->setObjectName(QStringLiteral("btnNoteViewAll"));
    for (QPushButton* b : {Save, Delete, ViewAll})
        buttons->addWidget(b);
    buttons->addStretch(1);
    row->addLayout(buttons);
}

bool NotePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Memo && event->type() == QEvent::FocusOut)
        emit memoLeft();
    return false;
}

} // namespace conditions

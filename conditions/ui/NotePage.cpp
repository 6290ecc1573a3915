/*
 * Builds the note page: a caption, a text box for the day's note, and save, delete and view-all
 * buttons. open loads a note and remembers its log book and day. saveToItsDay and deleteItsNote
 * then act on that day even after another book or year is shown. Leaving the text box is reported
 * through memoLeft.
 */
#include "conditions/ui/NotePage.h"

#include "conditions/core/ReadingsStore.h"
#include "foundation/DateFormat.h"
#include "foundation/SaveResult.h"
#include "platform/Dialogs.h"

#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace foundation;
using namespace platform;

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

void NotePage::open(const ReadingsStore& store, const QString& parameter, int year, int month, int day)
{
    m_parameter = parameter;
    m_year = year;
    m_month = month;
    // Kept even when the date is invalid, so a later save or delete still targets this day.
    m_day = day;
    Memo->setPlainText(store.LoadNote(parameter, year, month, day));
    const QDate date(year, month, day);
    Caption->setText(date.isValid()
                         ? DateFormat::format(QStringLiteral("mmm dd, yyyy"), date) + QStringLiteral(" note:")
                         : QStringLiteral("Not a valid date for this month"));
}

bool NotePage::saveToItsDay(const ReadingsStore& store, const QString& shownParameter, int shownYear,
                            ReadingsTable& shown)
{
    // Nothing has been opened yet, so there is no note to save.
    if (m_month == 0)
        return false;
    const QString text = Memo->toPlainText();
    // Blank text and the bare word "note" are not saved.
    if (text.trimmed().isEmpty() || text == QStringLiteral("note"))
        return false;
    // Unchanged text is not written again.
    if (text == store.LoadNote(m_parameter, m_year, m_month, m_day))
        return false;
    // The flag belongs to the shown table only while it is the note's own.
    ReadingsTable* table = m_parameter == shownParameter && m_year == shownYear ? &shown : nullptr;
    // A failed write is shown in a dialog, yet true is still returned because a save was
    // attempted.
    if (store.SaveNote(m_parameter, m_year, m_month, m_day, text, table) == ReadingsStore::NoteResult::WriteFailed)
        Dialogs::instance().error(
            SaveResult::failed(store.NoteFileName(m_parameter, m_year, m_month, m_day)).message());
    return true;
}

bool NotePage::deleteItsNote(const ReadingsStore& store, ReadingsTable& table)
{
    if (m_month == 0)
        return false;
    // The opened day's note is deleted, and the given table is passed on for its flag.
    store.DeleteNote(m_parameter, m_year, m_month, m_day, &table);
    Memo->clear();
    return true;
}

bool NotePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Memo && event->type() == QEvent::FocusOut)
        emit memoLeft();
    // Returning false lets the text box still handle its own focus change.
    return false;
}

} // namespace conditions

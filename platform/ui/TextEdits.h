#pragma once

#include <QPlainTextEdit>
#include <QTextCursor>

namespace platform {

// Empties a text field the way typing would, so Ctrl+Z brings the text back;
// QPlainTextEdit::clear() would forget the undo history with it.
inline void clearUndoably(QPlainTextEdit* edit)
{
    QTextCursor cursor(edit->document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
}

} // namespace platform

/*
 * Colours to-do lines in a document: after a line's done mark the rest is drawn grey and italic,
 * struck out when cross-out is on, and with headers on, bracketed lines are drawn bold. Changing
 * either setting re-runs highlighting over the whole document.
 */
#include "planner/ui/DoneHighlighter.h"

#include "planner/core/TodoItem.h"

#include <QTextCharFormat>

namespace dayloom {

DoneHighlighter::DoneHighlighter(QTextDocument* document) : QSyntaxHighlighter(document)
{
}

void DoneHighlighter::setCrossOut(bool crossOut)
{
    // Unchanged values skip the costly full rehighlight; setHeaders has no such check.
    if (crossOut == m_crossOut)
        return;
    m_crossOut = crossOut;
    rehighlight();
}

void DoneHighlighter::setHeaders(bool headers)
{
    m_headers = headers;
    rehighlight();
}

void DoneHighlighter::highlightBlock(const QString& text)
{
    // A header is judged on the trimmed end, so "[Work]  " still counts, and it gets no done
    // styling.
    if (m_headers && text.startsWith(u'[') && text.trimmed().endsWith(u']')) {
        QTextCharFormat header;
        header.setFontWeight(QFont::Bold);
        header.setForeground(QColor(0x1f, 0x6f, 0x8b));
        setFormat(0, int(text.size()), header);
        return;
    }
    const qsizetype at = TodoItem::markAt(text);
    // A negative position means the line has no mark and keeps the plain format.
    if (at < 0)
        return;
    QTextCharFormat done;
    done.setForeground(QColor(0xa0, 0xa4, 0xa8));
    done.setFontItalic(true);
    done.setFontStrikeOut(m_crossOut);
    setFormat(int(at), int(text.size() - at), done);
}

} // namespace dayloom

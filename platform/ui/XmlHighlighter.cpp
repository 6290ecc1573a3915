/*
 * Colours one text block at a time with four patterns, run in the order tag, attribute, value,
 * comment. Each later pass overwrites earlier formats where they overlap, so a comment's grey
 * covers the tags inside it.
 */
#include "platform/ui/XmlHighlighter.h"

namespace platform {

XmlHighlighter::XmlHighlighter(QTextDocument* document) : QSyntaxHighlighter(document)
{
    m_tag.setForeground(QColor(0x1f, 0x4e, 0x9c));
    m_tag.setFontWeight(QFont::DemiBold);
    m_attribute.setForeground(QColor(0x8a, 0x2b, 0x8a));
    m_value.setForeground(QColor(0x1a, 0x7f, 0x37));
    m_comment.setForeground(QColor(0x80, 0x80, 0x80));
    m_comment.setFontItalic(true);
}

void XmlHighlighter::apply(const QString& text, const QRegularExpression& pattern, const QTextCharFormat& format)
{
    auto it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // With a capture group only group 1 is coloured: in ` id="x"` only `id`, not the space or
        // the equals sign.
        const int group = pattern.captureCount() > 0 ? 1 : 0;
        setFormat(int(m.capturedStart(group)), int(m.capturedLength(group)), format);
    }
}

void XmlHighlighter::highlightBlock(const QString& text)
{
    static const QRegularExpression tag(QStringLiteral("</?[A-Za-z_?][^\\s>/]*|/?[?]?>"));
    static const QRegularExpression attribute(QStringLiteral("\\s([A-Za-z_:][\\w:.-]*)="));
    static const QRegularExpression value(QStringLiteral("\"[^\"]*\"|'[^']*'"));
    // The greedy match runs from the first "<!--" to the last "-->" within one block, so text
    // between two comments on one line turns grey too; a comment spread over several lines is not
    // matched, since no state carries across blocks.
    static const QRegularExpression comment(QStringLiteral("<!--.*-->"));
    apply(text, tag, m_tag);
    apply(text, attribute, m_attribute);
    apply(text, value, m_value);
    apply(text, comment, m_comment);
}

} // namespace platform

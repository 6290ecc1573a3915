/*
 * Converts journal text between its stored and shown forms. Double quotes become "%q" on the way
 * into the database and come back on the way out. MarkupToHtml turns bracket tags into HTML in one
 * scan, and publishable then passes the result through SafeHtml::clean. linkTag builds the text
 * that MarkupToHtml later reads as a link.
 */
#include "host/core/JournalMarkup.h"

#include "host/core/SafeHtml.h"

namespace tidewell {

namespace JournalMarkup {
QString encode(const QString& text)
{
    return QString(text).replace(u'"', QStringLiteral("%q"));
}

QString decode(const QString& stored)
{
    return QString(stored).replace(QStringLiteral("%q"), QStringLiteral("\""));
}

QString publishable(const QString& text)
{
    // Cleaning runs after conversion, so the HTML that the tags produce is cleaned along with any
    // HTML typed into the text.
    return SafeHtml::clean(MarkupToHtml(text));
}

QString linkTag(const QString& address, const QString& description)
{
    return QStringLiteral("[url=") + address.trimmed() + u']' + description + QStringLiteral("[/url]");
}

QString MarkupToHtml(const QString& text)
{
    // Matched without regard to case and without its closing bracket, so "[/code]" and "[/CODE x]"
    // both end a block.
    static const QString codeEnd = QStringLiteral("[/CODE");
    static const QString linkStart = QStringLiteral("<a target=\"_blank\" href=\"");
    QString out;
    out.reserve(text.size() + text.size() / 8);
    qsizetype pos = 0;
    // Counts of [url=] and [img=] tags still open. A closing tag is converted only while its count
    // is above zero; otherwise it is copied as typed.
    int openLinks = 0;
    int openImages = 0;
    // Once no "[/CODE" follows some point, none follows any later point either: remembering
    // that keeps a text full of unclosed [CODE] tags linear.
    bool noCodeEnd = false;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(u'[', pos);
        if (open < 0)
            break;
        out += QStringView(text).mid(pos, open - pos);
        // A '[' with no ']' after it ends the scan, and the rest of the text is copied unchanged.
        const qsizetype close = text.indexOf(u']', open + 1);
        if (close < 0) {
            out += QStringView(text).mid(open);
            return out;
        }
        const QStringView bracketed = QStringView(text).mid(open, close - open + 1);
        const QString tag = bracketed.mid(1, bracketed.size() - 2).toString();
        pos = close + 1;
        // Only tags of 4 to 254 characters between the brackets are read, so "[b]" stays text.
        // Example: "[/url]" holds the 4-character tag "/url".
        if (tag.size() >= 255 || tag.size() < 4) {
            out += bracketed;
            continue;
        }
        // The first four characters, upper-cased, choose the tag, so "url=" and "URL=" are the
        // same tag; rest is kept exactly as typed.
        const QString head = tag.left(4).toUpper();
        const QString rest = tag.mid(4);
        if (head == QLatin1String("URL=")) {
            // Example: "[url=a.org]site[/url]" gives <a target="_blank" href="a.org">site</a>.
            out += linkStart + rest + QStringLiteral("\">");
            ++openLinks;
        } else if (head == QLatin1String("URL ")) {
            out += linkStart + rest + QStringLiteral("\">") + rest + QStringLiteral("</a>");
        } else if (head == QLatin1String("IMG=")) {
            // The text up to [/img] becomes the alt text, and [/img] writes the closing quote and
            // bracket.
            out += QStringLiteral("<img src=\"") + rest + QStringLiteral("\" alt=\"");
            ++openImages;
        } else if (head == QLatin1String("IMG ")) {
            out += QStringLiteral("<img src=\"") + rest + QStringLiteral("\">");
        } else if (head == QLatin1String("GIF ")) {
            // The extension is the first three characters as typed: "[gif smile]" gives
            // src="smile.gif", and "[GIF smile]" gives "smile.GIF".
            out += QStringLiteral("<img src=\"") + rest + u'.' + tag.left(3) + QStringLiteral("\">");
        } else if (head == QLatin1String("CODE") && tag.size() == 4) {
            // The block's content is copied raw, with no tags inside it converted.
            const qsizetype end = noCodeEnd ? -1 : text.indexOf(codeEnd, pos, Qt::CaseInsensitive);
            if (end < 0) {
                noCodeEnd = true;
                out += bracketed;
                continue;
            }
            out += QStringLiteral("<div id=sourcecode>");
            out += QStringView(text).mid(pos, end - pos);
            out += QStringLiteral("</div>");
            // Everything from "[/CODE" up to the next ']' is dropped.
            const qsizetype endClose = text.indexOf(u']', end + codeEnd.size());
            if (endClose < 0) {
                // A closing tag without its bracket ends the block; the rest stays as typed.
                out += QStringView(text).mid(end);
                return out;
            }
            pos = endClose + 1;
        } else if (head == QLatin1String("/URL") && openLinks > 0) {
            out += QStringLiteral("</a>");
            --openLinks;
        } else if (head == QLatin1String("/IMG") && openImages > 0) {
            out += QStringLiteral("\">");
            --openImages;
        } else {
            out += bracketed;
        }
    }
    out += QStringView(text).mid(pos);
    return out;
}
} // namespace JournalMarkup

} // namespace tidewell

/*
 * Turns a typed HTML fragment into HTML that can be published, using an allow-list. clean()
 * returns text without a '<' unchanged. It escapes the whole text when withinLimits rejects it or
 * when parsing fails. Otherwise it parses the text with gumbo as body content, and rebuild() walks
 * the tree with an explicit stack. treatmentOf decides for each element whether it is kept,
 * dropped with its content, unwrapped or shown as typed. Kept start tags are rewritten with only
 * the attributes that keptAttribute passes, and all text is escaped again on the way out.
 */
#include "host/core/SafeHtml.h"

#include <gumbo.h>

#include <QByteArray>
#include <QSet>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string_view>

#include <vector>

namespace tidewell {
namespace SafeHtml {

namespace {
// The choice treatmentOf makes for each element; rebuild writes the start tag, the closing text
// and the children according to it.
enum class Treatment
{
    Keep,       // the element with its allowed attributes
    Drop,       // the element and all it holds
    Unwrap,     // what it holds, without the element
    ShowAsTyped // an unknown tag: its text shown, what it holds kept
};

// clang-format off
const QSet<GumboTag> Kept{
    GUMBO_TAG_A, GUMBO_TAG_B, GUMBO_TAG_I, GUMBO_TAG_U, GUMBO_TAG_S, GUMBO_TAG_STRIKE, GUMBO_TAG_STRONG,
    GUMBO_TAG_EM, GUMBO_TAG_SMALL, GUMBO_TAG_BIG, GUMBO_TAG_SUB, GUMBO_TAG_SUP, GUMBO_TAG_TT, GUMBO_TAG_MARK,
    GUMBO_TAG_DEL, GUMBO_TAG_INS, GUMBO_TAG_ABBR, GUMBO_TAG_CITE, GUMBO_TAG_Q, GUMBO_TAG_KBD, GUMBO_TAG_SAMP,
    GUMBO_TAG_VAR, GUMBO_TAG_CODE, GUMBO_TAG_PRE, GUMBO_TAG_P, GUMBO_TAG_BR, GUMBO_TAG_WBR, GUMBO_TAG_HR,
    GUMBO_TAG_DIV, GUMBO_TAG_SPAN, GUMBO_TAG_CENTER, GUMBO_TAG_FONT, GUMBO_TAG_BLOCKQUOTE, GUMBO_TAG_ADDRESS,
    GUMBO_TAG_H1, GUMBO_TAG_H2, GUMBO_TAG_H3, GUMBO_TAG_H4, GUMBO_TAG_H5, GUMBO_TAG_H6,
    GUMBO_TAG_UL, GUMBO_TAG_OL, GUMBO_TAG_LI, GUMBO_TAG_DL, GUMBO_TAG_DT, GUMBO_TAG_DD,
    GUMBO_TAG_IMG, GUMBO_TAG_FIGURE, GUMBO_TAG_FIGCAPTION,
    GUMBO_TAG_TABLE, GUMBO_TAG_CAPTION, GUMBO_TAG_THEAD, GUMBO_TAG_TBODY, GUMBO_TAG_TFOOT, GUMBO_TAG_TR,
    GUMBO_TAG_TD, GUMBO_TAG_TH, GUMBO_TAG_COLGROUP, GUMBO_TAG_COL,
    GUMBO_TAG_SECTION, GUMBO_TAG_ARTICLE, GUMBO_TAG_HEADER, GUMBO_TAG_FOOTER, GUMBO_TAG_ASIDE, GUMBO_TAG_NAV,
    GUMBO_TAG_MAIN, GUMBO_TAG_TIME};
// treatmentOf checks this set before Kept, so a tag listed in both would be dropped.
const QSet<GumboTag> Dropped{
    GUMBO_TAG_SCRIPT, GUMBO_TAG_STYLE, GUMBO_TAG_IFRAME, GUMBO_TAG_FRAME, GUMBO_TAG_FRAMESET, GUMBO_TAG_OBJECT,
    GUMBO_TAG_EMBED, GUMBO_TAG_APPLET, GUMBO_TAG_NOSCRIPT, GUMBO_TAG_TEMPLATE, GUMBO_TAG_SVG, GUMBO_TAG_MATH,
    GUMBO_TAG_LINK, GUMBO_TAG_META, GUMBO_TAG_BASE, GUMBO_TAG_TITLE, GUMBO_TAG_HEAD, GUMBO_TAG_FORM,
    GUMBO_TAG_INPUT, GUMBO_TAG_BUTTON, GUMBO_TAG_SELECT, GUMBO_TAG_TEXTAREA, GUMBO_TAG_OPTION,
    GUMBO_TAG_OPTGROUP, GUMBO_TAG_CANVAS, GUMBO_TAG_VIDEO, GUMBO_TAG_AUDIO, GUMBO_TAG_SOURCE, GUMBO_TAG_TRACK,
    GUMBO_TAG_PARAM, GUMBO_TAG_NOEMBED, GUMBO_TAG_NOFRAMES, GUMBO_TAG_XMP, GUMBO_TAG_PLAINTEXT,
    GUMBO_TAG_MAP, GUMBO_TAG_AREA, GUMBO_TAG_ISINDEX, GUMBO_TAG_KEYGEN};
// Names are matched exactly and case-sensitively. href on a and src on img are judged by
// keptAttribute before this list is read, so they never depend on it.
constexpr std::string_view Attributes[]{
    "title", "class", "id", "align", "valign", "width", "height", "border", "colspan", "rowspan", "span",
    "cellpadding", "cellspacing", "bgcolor", "color", "size", "face", "alt", "target", "name", "start",
    "type", "style", "datetime", "clear", "nowrap", "dir", "lang"};
// clang-format on
const QSet<QByteArray> Schemes{"http", "https", "ftp", "mailto"};

// Order matters: anything outside the HTML namespace (svg or math content) is dropped before the
// sets are read. For example, "<sand>" parses as GUMBO_TAG_UNKNOWN and is shown as typed, while a
// known tag in neither set, such as body, is unwrapped.
Treatment treatmentOf(const GumboElement& e)
{
    if (e.tag_namespace != GUMBO_NAMESPACE_HTML || Dropped.contains(e.tag))
        return Treatment::Drop;
    if (Kept.contains(e.tag))
        return Treatment::Keep;
    if (e.tag == GUMBO_TAG_UNKNOWN)
        return Treatment::ShowAsTyped;
    return Treatment::Unwrap;
}

// Double quotes are escaped only inside attributes, because appendStartTag always wraps values in
// double quotes. Single quotes pass through for the same reason. Example: a<b&c becomes
// a&lt;b&amp;c.
void appendEscaped(QByteArray& out, const char* text, size_t length, bool inAttribute)
{
    for (size_t i = 0; i < length; ++i) {
        const char c = text[i];
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += inAttribute ? "&quot;" : "\"";
            break;
        default:
            out += c;
        }
    }
}

// Browsers skip blanks and control characters inside a scheme ("java\tscript:"), so they
// are skipped here too before the scheme is read.
bool safeAddress(const QByteArray& value)
{
    // Every byte up to 0x20 (space, tab, newline, control characters) is removed. The unsigned
    // cast keeps UTF-8 bytes at 0x80 and above, which a signed char would make negative.
    QByteArray plain;
    for (const char c : value) {
        if (static_cast<unsigned char>(c) > 0x20)
            plain += c;
    }
    plain = plain.toLower();
    const qsizetype colon = plain.indexOf(':');
    // No colon means no scheme, so the address is relative.
    if (colon < 0)
        return true;
    // Example: "page?x=a:b" has '?' at index 4 before the colon at 6, so it is a relative address
    // and kept.
    for (const char stop : {'/', '?', '#'}) {
        const qsizetype at = plain.indexOf(stop);
        if (at >= 0 && at < colon)
            return true; // a relative address with a colon further on
    }
    // Only the text before the first colon is compared, already lowercased. "Mailto:x" gives
    // "mailto", which is kept; a "data:" address is refused.
    return Schemes.contains(plain.left(colon));
}

// Backslashes are removed along with blanks and control bytes, so a CSS escape or a split word
// cannot hide a listed token. For example, "u\rl (" collapses to "url(" and the style is refused.
bool safeStyle(const QByteArray& value)
{
    QByteArray plain;
    for (const char c : value) {
        if (static_cast<unsigned char>(c) > 0x20 && c != '\\')
            plain += c;
    }
    plain = plain.toLower();
    for (const char* bad : {"url(", "expression(", "javascript:", "@import", "behavior:", "-moz-binding", "image("})
        if (plain.contains(bad))
            return false;
    return true;
}

// Event attributes such as onclick are not in Attributes, so they fall through to the final lookup
// and are dropped. href on any tag other than a is also absent from the list and is dropped.
bool keptAttribute(GumboTag tag, const GumboAttribute& a)
{
    const std::string_view name(a.name);
    if ((tag == GUMBO_TAG_A && name == "href") || (tag == GUMBO_TAG_IMG && name == "src"))
        return safeAddress(QByteArray(a.value));
    if (name == "style")
        return safeStyle(QByteArray(a.value));
    return std::find(std::begin(Attributes), std::end(Attributes), name) != std::end(Attributes);
}

// The tag name comes from gumbo's normalized name, not from the typed spelling. Each kept
// attribute is written again with double quotes and escaped, so no quoting from the input
// survives.
void appendStartTag(QByteArray& out, const GumboElement& e)
{
    out += '<';
    out += gumbo_normalized_tagname(e.tag);
    for (unsigned i = 0; i < e.attributes.length; ++i) {
        const auto* a = static_cast<const GumboAttribute*>(e.attributes.data[i]);
        if (!keptAttribute(e.tag, *a))
            continue;
        out += ' ';
        out += a->name;
        out += "=\"";
        appendEscaped(out, a->value, qstrlen(a->value), true);
        out += '"';
    }
    out += '>';
}

// Kept elements that get no end tag; this must cover every void tag in Kept.
bool isVoid(GumboTag tag)
{
    return tag == GUMBO_TAG_BR || tag == GUMBO_TAG_HR || tag == GUMBO_TAG_IMG || tag == GUMBO_TAG_WBR ||
           tag == GUMBO_TAG_COL;
}

// Limits on what the parser is given, counted the simple way (every start tag opens, every
// end tag closes; tags that close by themselves left out). The parser's work grows with the
// square of the nesting depth, and a formatting element left open (<b>, <i>, <font>, ...) is
// opened again at each later run of text; a text beyond either limit (a hostile paste, never
// a page) is shown as plain text instead.
constexpr int MaxNesting = 500;
// Compared with the product of the most formatting elements open at once and the number of text
// runs.
constexpr qint64 MaxReopened = 4'000'000;

// A rough scan of the raw bytes before parsing. Example, "<b>x<b>y</b>": each "<b>" is followed by
// text, so textRuns becomes 2 and open reaches 2 (mostOpen 2). "</b>" ends the input, so it adds
// no run and lowers open and depth to 1. 2 × 2 = 4, which is within MaxReopened, and the depth
// never exceeds 2.
bool withinLimits(const QByteArray& html)
{
    static const QSet<GumboTag> selfClosing{
        GUMBO_TAG_BR,     GUMBO_TAG_HR,       GUMBO_TAG_IMG,      GUMBO_TAG_WBR,     GUMBO_TAG_COL,   GUMBO_TAG_INPUT,
        GUMBO_TAG_META,   GUMBO_TAG_LINK,     GUMBO_TAG_AREA,     GUMBO_TAG_BASE,    GUMBO_TAG_PARAM, GUMBO_TAG_SOURCE,
        GUMBO_TAG_TRACK,  GUMBO_TAG_EMBED,    GUMBO_TAG_P,        GUMBO_TAG_LI,      GUMBO_TAG_DT,    GUMBO_TAG_DD,
        GUMBO_TAG_TR,     GUMBO_TAG_TD,       GUMBO_TAG_TH,       GUMBO_TAG_THEAD,   GUMBO_TAG_TBODY, GUMBO_TAG_TFOOT,
        GUMBO_TAG_OPTION, GUMBO_TAG_OPTGROUP, GUMBO_TAG_COLGROUP, GUMBO_TAG_CAPTION, GUMBO_TAG_KEYGEN};
    static const QSet<GumboTag> formatting{
        GUMBO_TAG_A,    GUMBO_TAG_B, GUMBO_TAG_BIG,   GUMBO_TAG_CODE,   GUMBO_TAG_EM,     GUMBO_TAG_FONT, GUMBO_TAG_I,
        GUMBO_TAG_NOBR, GUMBO_TAG_S, GUMBO_TAG_SMALL, GUMBO_TAG_STRIKE, GUMBO_TAG_STRONG, GUMBO_TAG_TT,   GUMBO_TAG_U};
    int depth = 0;
    int open = 0;     // formatting elements not closed yet
    int mostOpen = 0; // the most at any one time
    qint64 textRuns = 0;
    const qsizetype size = html.size();
    // A '<' in the last byte ends the scan, since there is nothing after it to read.
    for (qsizetype i = html.indexOf('<'); i >= 0 && i + 1 < size; i = html.indexOf('<', i + 1)) {
        const bool closing = html.at(i + 1) == '/';
        const qsizetype start = i + (closing ? 2 : 1);
        qsizetype end = start;
        while (end < size && std::isalnum(static_cast<unsigned char>(html.at(end))))
            ++end;
        // "<!--", "< " and similar have no alphanumeric name and are skipped without counting.
        if (end == start)
            continue;
        const qsizetype tagEnd = html.indexOf('>', end);
        // A text run is counted when the byte after a tag's '>' is not another '<'.
        if (tagEnd >= 0 && tagEnd + 1 < size && html.at(tagEnd + 1) != '<')
            ++textRuns;
        const GumboTag name = gumbo_tagn_enum(html.constData() + start, unsigned(end - start));
        if (formatting.contains(name)) {
            // Stray end tags never take the counts below zero, so they cannot cancel openings that
            // come later.
            open = closing ? std::max(0, open - 1) : open + 1;
            mostOpen = std::max(mostOpen, open);
        }
        // Formatting is counted before this check, but self-closing tags leave the depth alone.
        if (selfClosing.contains(name))
            continue;
        depth = closing ? std::max(0, depth - 1) : depth + 1;
        if (depth > MaxNesting)
            return false;
    }
    return qint64(mostOpen) * textRuns <= MaxReopened;
}

// One level of rebuild's walk: the children being written, the index of the next one, and the text
// to append once all of them are done (an end tag, the escaped original end tag, or nothing).
struct Open
{
    const GumboVector* children;
    unsigned next;
    QByteArray closing;
};

// An explicit stack rather than recursion: a pasted text may nest thousands of levels.
QByteArray rebuild(const GumboNode* root)
{
    QByteArray out;
    std::vector<Open> stack;
    // The root's own tag is never written, only what it holds, closed by an empty text.
    stack.push_back({&root->v.element.children, 0, QByteArray()});
    while (!stack.empty()) {
        // top is not used after the push_back further down, which may move the vector's elements.
        Open& top = stack.back();
        if (top.next >= top.children->length) {
            out += top.closing;
            stack.pop_back();
            continue;
        }
        // next is advanced before the child is handled, so returning to this level resumes with
        // the following child.
        const auto* node = static_cast<const GumboNode*>(top.children->data[top.next++]);
        switch (node->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_CDATA:
        case GUMBO_NODE_WHITESPACE:
            appendEscaped(out, node->v.text.text, qstrlen(node->v.text.text), false);
            break;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE: {
            const GumboElement& e = node->v.element;
            // A template node is dropped whatever its tag.
            const Treatment treatment = node->type == GUMBO_NODE_TEMPLATE ? Treatment::Drop : treatmentOf(e);
            QByteArray closing;
            if (treatment == Treatment::Drop)
                break;
            if (treatment == Treatment::Keep) {
                appendStartTag(out, e);
                if (!isVoid(e.tag))
                    closing = QByteArray("</") + gumbo_normalized_tagname(e.tag) + '>';
            } else if (treatment == Treatment::ShowAsTyped) {
                // The original tag text is escaped, so "<sand>" shows as the literal text
                // &lt;sand&gt;. Its end tag is closed the same way once the children are written,
                // and nothing is written when no end tag was typed.
                appendEscaped(out, e.original_tag.data, e.original_tag.length, false);
                appendEscaped(closing, e.original_end_tag.data, e.original_end_tag.length, false);
            }
            // Unwrap reaches here with an empty closing, so only the children appear.
            stack.push_back({&e.children, 0, closing});
            break;
        }
        default: // comments and the document itself
            break;
        }
    }
    return out;
}
} // namespace

// Returns the input itself, an escaped copy of it, or the rebuilt HTML.
QString clean(const QString& fragment)
{
    // Without a "<" there is no element and no attribute: nothing can run.
    if (!fragment.contains(u'<'))
        return fragment;
    // gumbo reads UTF-8 bytes. This buffer must outlive rebuild, because the original_tag pieces
    // point into it.
    const QByteArray utf8 = fragment.toUtf8();
    if (!withinLimits(utf8))
        return fragment.toHtmlEscaped();
    GumboOptions options = kGumboDefaultOptions;
    // Parsed as content of a body element rather than as a whole document.
    options.fragment_context = GUMBO_TAG_BODY;
    options.fragment_namespace = GUMBO_NAMESPACE_HTML;
    // Records no parse errors: only the tree is read.
    options.max_errors = 0;
    GumboOutput* output = gumbo_parse_with_options(&options, utf8.constData(), size_t(utf8.size()));
    if (!output)
        return fragment.toHtmlEscaped();
    const QByteArray html = rebuild(output->root);
    // Freed only after rebuild, which reads text straight out of the tree.
    gumbo_destroy_output(&options, output);
    return QString::fromUtf8(html);
}

} // namespace SafeHtml
} // namespace tidewell

/*
 * Splits and joins comma-text item lists. join() quotes only the items that need it, so split()
 * reads each joined list back as the same items.
 */
#include "foundation/CommaText.h"

namespace foundation {

namespace {
// Every control character counts as a blank, NUL included: text from a damaged file
// must still come apart into items instead of stopping the reader.
bool isBlank(QChar c)
{
    // Codes 0 to 32 count, so space and every ASCII control character are blanks.
    return c.unicode() <= u' ';
}

bool needsQuotes(const QString& item)
{
    // Quoting keeps a lone empty item: join of one empty item gives two quote marks, which split
    // reads back as one empty item, while empty text splits into no items.
    if (item.isEmpty())
        return true;
    for (QChar c : item)
        if (c.unicode() <= u' ' || c == u'"' || c == u',')
            return true;
    return false;
}
} // namespace

namespace CommaText {
QString quote(const QString& item)
{
    QString inner = item;
    // Inner quotes are doubled, so a"b becomes "a""b".
    inner.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

QString join(const QStringList& items)
{
    QStringList parts;
    parts.reserve(items.size());
    for (const QString& item : items)
        parts.append(needsQuotes(item) ? quote(item) : item);
    return parts.join(u',');
}

QStringList split(const QString& text)
{
    QStringList items;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && isBlank(text.at(i)))
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        // A quoted item runs to the next lone quote mark; an unterminated quote takes the rest of
        // the text.
        if (text.at(i) == u'"') {
            ++i;
            while (i < n) {
                if (text.at(i) == u'"') {
                    if (i + 1 < n && text.at(i + 1) == u'"') {
                        item.append(u'"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item.append(text.at(i++));
            }
        } else {
            // An unquoted item ends at the first blank or comma, so "a b" gives two items.
            const qsizetype start = i;
            while (i < n && !isBlank(text.at(i)) && text.at(i) != u',')
                ++i;
            item = text.mid(start, i - start);
        }
        items.append(item);
        skipBlanks();
        if (i < n && text.at(i) == u',') {
            // A comma as the last character ends the loop, so the empty item after it is added
            // here: "a," gives "a" and "".
            if (i + 1 == n)
                items.append(QString());
            ++i;
            skipBlanks();
        }
    }
    return items;
}

bool containsText(const QString& commaText, const QString& item)
{
    // This is a plain substring test, so "b" is found in "ab,cd".
    return commaText.contains(item, Qt::CaseInsensitive);
}
} // namespace CommaText

} // namespace foundation

#pragma once

#include <QString>

namespace tidewell {

// The journal's text rules: how titles and notes are kept in the database, and how the
// bracket tags of a text become HTML.
namespace JournalMarkup {
// Stored form of a title or note: every double quote becomes "%q", so databases written
// by earlier versions read the same.
QString encode(const QString& text);
// Every "%q" becomes a double quote again.
QString decode(const QString& stored);

// Converts [url=..]..[/url], [url ..], [img=..]..[/img], [img ..], [gif ..] and
// [CODE]..[/CODE] into HTML in one left-to-right pass. Everything else, HTML included,
// is copied unchanged.
QString MarkupToHtml(const QString& text);

// A title, note or introduction as it goes into a page: the bracket tags converted, then
// whatever HTML remains passed through SafeHtml::clean.
QString publishable(const QString& text);

// What the "link" button appends: "[url=" + address + "]" + description + "[/url]".
QString linkTag(const QString& address, const QString& description);
} // namespace JournalMarkup

} // namespace tidewell

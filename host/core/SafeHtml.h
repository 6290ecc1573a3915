#pragma once

#include <QString>

namespace tidewell {

// The HTML a keeper types into the journal (bold, italics, lists, links, pictures, tables)
// made safe to publish: the text is parsed as a browser parses it and rebuilt from an
// allow-list. Scripts, style sheets, frames and plug-in objects go with their content;
// event attributes, and addresses other than http, https, ftp, mailto and relative ones,
// go too. A tag the list does not know (a "<sand>" in a title) is shown as typed.
namespace SafeHtml {
QString clean(const QString& fragment);
} // namespace SafeHtml

} // namespace tidewell

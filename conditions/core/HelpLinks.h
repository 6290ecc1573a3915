#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace conditions {

// The help page's glossary and the web addresses the readings window opens.
namespace HelpLinks {
// Built-in glossary lines: abbreviation, " = ", meaning.
const QStringList& glossary();
// The glossary lines that name the parameter as a word (as written or in lower case);
// the parameter alone when none does.
QStringList glossaryFor(const QString& parameter);

// The encyclopedia article of a glossary line: base + "/wiki/" + the text after "="
// (the whole line when it has none), percent-encoded.
QUrl articleUrl(const QString& base, const QString& line);
// The product search of a parameter: base + "/products" with the query, parameter encoded.
QUrl productSearchUrl(const QString& base, const QString& parameter);

// Only complete http and https addresses are ever handed to the browser.
bool isWebAddress(const QUrl& url);
// Opens the address in the user's browser when it is a web address (a message says so when
// no browser could be started); false otherwise.
bool open(const QUrl& url);

// The deployment's addresses, with public defaults when the install folder names none.
QString encyclopediaBase(const QString& installDir);
QString productSearchBase(const QString& installDir);
} // namespace HelpLinks

} // namespace conditions

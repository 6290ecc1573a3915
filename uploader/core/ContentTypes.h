#pragma once

#include <QString>

namespace skylift {

namespace ContentTypes {
// The content type of an upload from the text after the last "." of the name, compared
// exactly; an unknown extension or a name without a dot gives the empty text.
QString forFileName(const QString& fileName);
// Every extension of the table, for tests that walk it.
int extensionCount();
int contentTypeCount();
} // namespace ContentTypes

} // namespace skylift

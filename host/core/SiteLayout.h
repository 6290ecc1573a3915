#pragma once

#include <QString>

namespace foundation {
class TDir;
}

namespace tidewell {

namespace SiteLayout {
// Assembles the folder that cloud publishing uploads (flat merge of the four report folders,
// "menu2.html" over "menu.html"). Returns an empty text on success, else the message to show.
// The caller refreshes the report site first.
QString BuildWebFolder(const foundation::TDir& dir, const QString& webFolder);
} // namespace SiteLayout

} // namespace tidewell

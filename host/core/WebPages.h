#pragma once

#include <QString>
#include <QUrl>

namespace tidewell {

// The maker's on-line pages shown in the main window: forum, photo album and chat. Their
// addresses are the "[Web]" values of "deployment.ini".
namespace WebPages {
QString forum(const QString& installDir);
QString album(const QString& installDir); // ends in "/album/"
QString chat(const QString& installDir);

QUrl forumLogin(const QString& forum);                     // forum + "/ucp.php?mode=login"
QUrl forumRegister(const QString& forum);                  // forum + "/ucp.php?mode=register"
QUrl albumPage(const QString& album, const QString& page); // "login.php" under the album
// chat + "/chat/index.php?user=" + the name, percent-encoded so any name stays one value.
QUrl chatRoom(const QString& chat, const QString& user);
} // namespace WebPages

} // namespace tidewell

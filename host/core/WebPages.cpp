/*
 * Builds the addresses of the forum, album and chat pages from the deployment's web values,
 * trimming trailing slashes so each added path joins with exactly one slash.
 */
#include "host/core/WebPages.h"

#include "foundation/Deployment.h"

using namespace foundation;

namespace tidewell {

namespace WebPages {
namespace {
QString withoutSlash(QString address)
{
    while (address.endsWith(u'/'))
        address.chop(1);
    return address;
}
} // namespace

QString forum(const QString& installDir)
{
    return Deployment::webAddress(installDir, QStringLiteral("Forum"));
}

QString album(const QString& installDir)
{
    const QString address = withoutSlash(Deployment::webAddress(installDir, QStringLiteral("Album")));
    // "…/album" and "…/album/" both become "…/album/"; any other base gets "/album/" added.
    return address.endsWith(QLatin1String("/album")) ? address + u'/' : address + QStringLiteral("/album/");
}

QString chat(const QString& installDir)
{
    return Deployment::webAddress(installDir, QStringLiteral("Chat"));
}

QUrl forumLogin(const QString& forum)
{
    return QUrl(withoutSlash(forum) + QStringLiteral("/ucp.php?mode=login"));
}

QUrl forumRegister(const QString& forum)
{
    return QUrl(withoutSlash(forum) + QStringLiteral("/ucp.php?mode=register"));
}

QUrl albumPage(const QString& album, const QString& page)
{
    return QUrl(withoutSlash(album) + u'/' + page);
}

QUrl chatRoom(const QString& chat, const QString& user)
{
    const QByteArray name = QUrl::toPercentEncoding(user);
    // toPercentEncoding turns "&", "=", spaces and non-ASCII characters into escapes, so the name
    // stays one query value.
    return QUrl(withoutSlash(chat) + QStringLiteral("/chat/index.php?user=") + QString::fromLatin1(name),
                QUrl::StrictMode);
}
} // namespace WebPages

} // namespace tidewell

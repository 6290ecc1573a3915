/*
 * Builds the help page's glossary matches and the web addresses the readings window opens, and
 * opens an address only after checking that it is http or https with a host. Base addresses come
 * from the deployment settings of the install folder, with public defaults, and lose their
 * trailing slashes before the path is appended.
 */
#include "conditions/core/HelpLinks.h"

#include "foundation/Deployment.h"
#include "platform/Shell.h"

#include <QRegularExpression>

using namespace foundation;
using namespace platform;

namespace conditions {

namespace {
bool namesWord(const QString& line, const QString& word)
{
    // Without this check an empty word would match every line.
    if (word.isEmpty())
        return false;
    // The word followed by a blank, or ending the line.
    return line.contains(word + u' ') || line.endsWith(word);
}

QString trimmedBase(QString base)
{
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}
} // namespace

namespace HelpLinks {
QStringList glossaryFor(const QString& parameter)
{
    QStringList found;
    const QString lower = parameter.toLower();
    for (const QString& line : glossary()) {
        if (namesWord(line, parameter) || namesWord(line, lower))
            found.append(line);
    }
    // With no match, the parameter itself stands as the only line.
    if (found.isEmpty())
        found.append(parameter);
    return found;
}

QUrl articleUrl(const QString& base, const QString& line)
{
    const int eq = line.indexOf(u'=');
    // Only the first "=" splits the line; the name is trimmed and its blanks become underscores.
    // Example: "KH = Carbonate hardness" gives "/wiki/Carbonate_hardness".
    QString name = (eq >= 0 ? line.mid(eq + 1) : line).trimmed();
    name.replace(u' ', u'_');
    // Every character outside the unreserved set and these kept ones is percent-encoded.
    const QByteArray encoded = QUrl::toPercentEncoding(name, "_()-.,");
    return QUrl(trimmedBase(base) + QStringLiteral("/wiki/") + QString::fromLatin1(encoded), QUrl::StrictMode);
}

QUrl productSearchUrl(const QString& base, const QString& parameter)
{
    QString words = QString::fromLatin1(QUrl::toPercentEncoding(parameter.trimmed()));
    // Encoded blanks become "+" in the query, so "nitrate test" gives "aquarium+nitrate+test".
    words.replace(QStringLiteral("%20"), QStringLiteral("+"));
    return QUrl(trimmedBase(base) + QStringLiteral("/products?btnG=Search+Products&q=aquarium+") + words +
                    QStringLiteral("&sa=N&lnk=next&start=20"),
                QUrl::StrictMode);
}

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    // The scheme is compared in lower case; a relative address or one without a host is refused.
    return url.isValid() && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")) &&
           !url.host().isEmpty();
}

bool open(const QUrl& url)
{
    if (!isWebAddress(url))
        return false;
    // Returns what the shell reports; nothing is started for a refused address.
    return Shell::openUrlOrTell(url.toString(QUrl::FullyEncoded));
}

QString encyclopediaBase(const QString& installDir)
{
    const QString base = Deployment::webAddress(installDir, QStringLiteral("Encyclopedia"));
    // An empty deployment address falls back to the public default.
    return base.isEmpty() ? QStringLiteral("https://en.wikipedia.org") : base;
}

QString productSearchBase(const QString& installDir)
{
    const QString base = Deployment::webAddress(installDir, QStringLiteral("ProductSearch"));
    return base.isEmpty() ? QStringLiteral("https://www.google.com") : base;
}
} // namespace HelpLinks

} // namespace conditions

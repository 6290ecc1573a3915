/*
 * Keeps a "yes" or "no" per FTP host in "plainlogin.ini", under the section PlainLogin, through
 * ProfileFile. Without a settings folder nothing is read or written, and every host counts as not
 * asked.
 */
#include "host/core/PlainLogins.h"

#include "platform/ProfileFile.h"

#include <QDir>
#include <QFileInfo>

using namespace platform;

namespace tidewell {

namespace {
const QString Section = QStringLiteral("PlainLogin");

// Host names are matched without regard to case; "=" and blanks never belong to one.
QString keyOf(const QString& host)
{
    // Example: " Ftp.Host=A " becomes the key "ftp.host_a".
    QString key = host.trimmed().toLower();
    key.replace(u'=', u'_');
    return key;
}
} // namespace

PlainLogins::PlainLogins(const QString& settingsFolder)
    : m_file(settingsFolder.isEmpty() ? QString() : QDir(settingsFolder).filePath(QStringLiteral("plainlogin.ini")))
{
}

PlainLogins::Answer PlainLogins::answer(const QString& host) const
{
    if (m_file.isEmpty())
        return NotAsked;
    const QString value = ProfileFile(m_file).readString(Section, keyOf(host));
    // Only the exact values "yes" and "no" count; a missing key or any other text reads as not
    // asked.
    if (value == QLatin1String("yes"))
        return Allowed;
    if (value == QLatin1String("no"))
        return Refused;
    return NotAsked;
}

void PlainLogins::remember(const QString& host, bool allowed)
{
    if (m_file.isEmpty())
        return;
    // The folder may not exist before the first answer, so it is created before writing.
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    ProfileFile(m_file).writeString(Section, keyOf(host), allowed ? QStringLiteral("yes") : QStringLiteral("no"));
}

} // namespace tidewell

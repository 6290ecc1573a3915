/*
 * Reads and writes the publish settings file through ProfileFile, with the passwords kept in the
 * secret store rather than in the file. Every text value passes through ConfValue::escape on save
 * and ConfValue::unescape on load, so line breaks, "=", "%" and blanks at either end survive the
 * line-based file. load moves any password still found in the file into the store and blanks its
 * key. A scrambled password is first undone with a PasswordScramble whose keys come from the
 * deployment settings. save writes both passwords to the store before it writes the file, whose
 * password keys it leaves blank.
 */
#include "host/core/PublishSettings.h"

#include "foundation/Deployment.h"
#include "platform/ProfileFile.h"
#include "platform/Secrets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace foundation;
using namespace platform;

namespace tidewell {

namespace {
const QString SecretOwner = QStringLiteral("tidewell");
const QString EscapeMark = QStringLiteral("@esc:");

// A missing value, a non-numeric one or one above 16 bits in the PublishScramble section keeps the
// fallback.
quint16 deploymentValue(const QString& installDir, const QString& key, quint16 fallback)
{
    bool ok = false;
    const uint value = Deployment::value(installDir, QStringLiteral("PublishScramble"), key).toUInt(&ok);
    return ok && value <= 0xFFFF ? quint16(value) : fallback;
}

bool needsEscape(QChar c)
{
    // '%' is escaped too, so in an escaped value every '%' starts a code.
    return c == u'\r' || c == u'\n' || c == QChar(0) || c == u'=' || c == u'%';
}

// The reader trims white space of every kind at both ends of a value.
bool isBlank(QChar c)
{
    return c.isSpace();
}

int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return -1;
}

QString hexByte(QChar c)
{
    // Example: '=' gives "%3D", 'é' gives "%E9", and '€', above 0xFF, gives "%u20AC". The 'u'
    // stays lower case so that unescape can tell the two forms apart.
    if (c.unicode() > 0xFF)
        return QStringLiteral("%u%1").arg(c.unicode(), 4, 16, QChar(u'0')).toUpper().replace(u'U', u'u');
    return QStringLiteral("%%1").arg(c.unicode(), 2, 16, QChar(u'0')).toUpper();
}

int hexValue(const QString& text, qsizetype from, int digits)
{
    // Exactly digits hex digits must follow; too few characters, or one that is not hex, gives -1.
    if (from + digits > text.size())
        return -1;
    int value = 0;
    for (int i = 0; i < digits; ++i) {
        const int d = hexDigit(text[from + i]);
        if (d < 0)
            return -1;
        value = value * 16 + d;
    }
    return value;
}

// A password found in the file goes to the store and the key is blanked; without one in
// the file the store answers.
QString takePassword(ProfileFile& file, const QString& section, const QString& secretName, bool scrambled,
                     const PasswordScramble& scramble)
{
    const QString stored = ConfValue::unescape(file.readString(section, QStringLiteral("Password")));
    // A blank key means the password already lives in the store, or was never set.
    if (stored.isEmpty())
        return Secrets::read(SecretOwner, secretName);
    QByteArray bytes = ConfValue::toBytes(stored);
    // A scrambled value that was not written in escaped form is read again, byte for byte,
    // straight from the file by rawValue rather than through ProfileFile.
    if (scrambled && !file.readString(section, QStringLiteral("Password")).startsWith(EscapeMark)) {
        if (const auto raw = ConfValue::rawValue(file.path(), section, QStringLiteral("Password")))
            bytes = *raw;
    }
    // Unscrambled bytes are read as UTF-8 text.
    const QString plain = scrambled ? QString::fromUtf8(scramble.unscramble(bytes)) : stored;
    // The key is blanked only after the store has taken the password, so a failed store write
    // leaves it in the file for the next load. The password is returned either way.
    if (Secrets::write(SecretOwner, secretName, plain))
        file.writeString(section, QStringLiteral("Password"), QString());
    return plain;
}
} // namespace

PasswordScramble PasswordScramble::fromDeployment(const QString& installDir)
{
    PasswordScramble s;
    s.StartKey = deploymentValue(installDir, QStringLiteral("StartKey"), s.StartKey);
    s.Addend = deploymentValue(installDir, QStringLiteral("Addend"), s.Addend);
    s.Multiplier = deploymentValue(installDir, QStringLiteral("Multiplier"), s.Multiplier);
    return s;
}

// Each byte is XORed with the high byte of a 16-bit state. The state then moves on from the output
// byte as Addend minus (state + byte) times Multiplier, kept to 16 bits. An empty input gives an
// empty output.
QByteArray PasswordScramble::scramble(const QByteArray& plain) const
{
    QByteArray out(plain.size(), '\0');
    quint16 state = StartKey;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const quint8 byte = quint8(plain[i]) ^ quint8(state >> 8);
        out[i] = char(byte);
        state = quint16(Addend - (state + byte) * Multiplier);
    }
    return out;
}

QByteArray PasswordScramble::unscramble(const QByteArray& scrambled) const
{
    QByteArray out(scrambled.size(), '\0');
    quint16 state = StartKey;
    for (qsizetype i = 0; i < scrambled.size(); ++i) {
        const quint8 byte = quint8(scrambled[i]);
        out[i] = char(byte ^ quint8(state >> 8));
        // The state moves on from the scrambled input byte, the same byte that scramble fed it, so
        // both functions walk the same state sequence and each undoes the other.
        state = quint16(Addend - (state + byte) * Multiplier);
    }
    return out;
}

namespace ConfValue {
QString escape(const QString& value)
{
    // A value stays as written unless it begins with the escape mark, has white space at either
    // end or holds a character that needsEscape names; the empty string stays empty.
    bool plain =
        !value.startsWith(EscapeMark) && (value.isEmpty() || (!isBlank(value.front()) && !isBlank(value.back())));
    for (QChar c : value)
        plain = plain && !needsEscape(c);
    if (plain)
        return value;
    // A value that itself begins with "@esc:" gets a second mark: "@esc:x" is stored as
    // "@esc:@esc:x", and unescape gives back "@esc:x".
    QString out = EscapeMark;
    out.reserve(value.size() * 3 + EscapeMark.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // Blanks are escaped only at the two ends, and inner ones stay. Example: " a=b" becomes
        // "@esc:%20a%3Db".
        const bool edge = (i == 0 || i == value.size() - 1) && isBlank(c);
        out += needsEscape(c) || edge ? hexByte(c) : QString(c);
    }
    return out;
}

QString unescape(const QString& stored)
{
    if (!stored.startsWith(EscapeMark))
        return stored;
    QString out;
    out.reserve(stored.size());
    for (qsizetype i = EscapeMark.size(); i < stored.size(); ++i) {
        if (stored[i] == u'%') {
            // "%u" with four hex digits is a character above 0xFF; otherwise two hex digits
            // follow. The index then skips the digits, 5 or 2 characters plus the loop's own step.
            const bool wide = i + 1 < stored.size() && stored[i + 1] == u'u';
            const int code = wide ? hexValue(stored, i + 2, 4) : hexValue(stored, i + 1, 2);
            if (code >= 0) {
                out += QChar(char16_t(code));
                i += wide ? 5 : 2;
                continue;
            }
        }
        out += stored[i]; // a stray "%" stays as it is
    }
    return out;
}

QString fromBytes(const QByteArray& bytes)
{
    // Latin-1 maps each byte to the character with the same code, and toBytes maps it back, so
    // scrambled bytes pass through a QString unchanged.
    return QString::fromLatin1(bytes);
}

QByteArray toBytes(const QString& text)
{
    return text.toLatin1();
}

std::optional<QByteArray> rawValue(const QString& path, const QString& section, const QString& key)
{
    // Reads the file's bytes with no decoding. Section and key match without regard to case, only
    // spaces and tabs are trimmed, and the first matching key wins. An unreadable file or an
    // absent key gives nullopt.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const auto trimmed = [](QByteArray text) {
        while (!text.isEmpty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove(0, 1);
        while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\t'))
            text.chop(1);
        return text;
    };
    const QByteArray wantedSection = section.toUtf8().toLower();
    const QByteArray wantedKey = key.toUtf8().toLower();
    bool inSection = false;
    for (QByteArray line : file.readAll().split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QByteArray plain = trimmed(line);
        if (plain.startsWith('[') && plain.endsWith(']')) {
            inSection = trimmed(plain.mid(1, plain.size() - 2)).toLower() == wantedSection;
            continue;
        }
        // A line that starts with '=' has no key and is passed over; the value is everything after
        // the first '='.
        const qsizetype equals = line.indexOf('=');
        if (inSection && equals > 0 && trimmed(line.left(equals)).toLower() == wantedKey)
            return trimmed(line.mid(equals + 1));
    }
    return std::nullopt;
}
} // namespace ConfValue

bool PublishSettings::load(const QString& folder, const QString& buildDir, const PasswordScramble& scramble)
{
    // Set before the checks, so DirName holds the build folder even when load returns false and
    // leaves every other field as it was.
    DirName = buildDir;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    ProfileFile file(fileName(folder));
    file.setOwnerOnly(true);
    const auto text = [&file](const QString& section, const QString& key, const QString& fallback) {
        return ConfValue::unescape(file.readString(section, key, fallback));
    };
    const QString publish = QStringLiteral("Publish");
    const QString ftp = QStringLiteral("FTP");
    const QString proxy = QStringLiteral("Proxy");
    Destination = text(publish, QStringLiteral("Destination"), QStringLiteral("Webserver"));
    DirName = text(publish, QStringLiteral("DirName"), buildDir);
    URL = text(publish, QStringLiteral("URL"), QStringLiteral("http://"));
    Host = text(ftp, QStringLiteral("Host"), QStringLiteral("ftp.domain.com"));
    Directory = text(ftp, QStringLiteral("Directory"), QString());
    UserID = text(ftp, QStringLiteral("UserID"), QString());
    Passive = file.readBool(ftp, QStringLiteral("Passive"), true);
    // Read before the passwords, because takePassword unscrambles only when this flag is set. The
    // proxy password follows the same FTP flag.
    EncyptPassword = file.readBool(ftp, QStringLiteral("EncyptPassword"), false);
    MFTP = file.readBool(ftp, QStringLiteral("MFTP"), false);
    Password = takePassword(file, ftp, ftpSecretName(), EncyptPassword, scramble);
    FilePath = text(QStringLiteral("File"), QStringLiteral("Path"), QString());
    ProxyEnabled = file.readBool(proxy, QStringLiteral("Enabled"), false);
    ProxyHost = text(proxy, QStringLiteral("Host"), QString());
    ProxyUser = text(proxy, QStringLiteral("User"), QString());
    ProxyPort = file.readInteger(proxy, QStringLiteral("Port"), 0);
    ProxyPassword = takePassword(file, proxy, proxySecretName(), EncyptPassword, scramble);
    ProxyType = text(proxy, QStringLiteral("Type"), QStringLiteral("None"));
    // "Auto Update" is never shown, so the editor always holds it unticked.
    AutoUpdate = false;
    return true;
}

SaveResult PublishSettings::save(const QString& folder, const PasswordScramble& scramble) const
{
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return SaveResult::failed(folder, QStringLiteral("unable to create directory ") + folder);
    ProfileFile file(fileName(folder));
    file.setOwnerOnly(true);
    file.beginUpdate();
    const auto text = [&file](const QString& section, const QString& key, const QString& value) {
        file.writeString(section, key, ConfValue::escape(value));
    };
    const QString ftp = QStringLiteral("FTP");
    const QString proxy = QStringLiteral("Proxy");
    // The passwords go to the store; their keys stay in the file, blank, where they always were.
    const bool ftpKept = Secrets::write(SecretOwner, ftpSecretName(), Password);
    const bool proxyKept = Secrets::write(SecretOwner, proxySecretName(), ProxyPassword);
    const auto blankPassword = [&](const QString& section) {
        // Scrambling no bytes gives no bytes, so the key reads back blank either way and load then
        // asks the store.
        text(section, QStringLiteral("Password"),
             EncyptPassword ? ConfValue::fromBytes(scramble.scramble(QByteArray())) : QString());
    };
    text(QStringLiteral("Publish"), QStringLiteral("URL"), URL);
    text(ftp, QStringLiteral("Host"), Host);
    text(ftp, QStringLiteral("Directory"), Directory);
    text(ftp, QStringLiteral("UserID"), UserID);
    file.writeBool(ftp, QStringLiteral("Passive"), Passive);
    file.writeBool(ftp, QStringLiteral("MFTP"), MFTP);
    file.writeBool(ftp, QStringLiteral("EncyptPassword"), EncyptPassword);
    text(QStringLiteral("File"), QStringLiteral("Path"), FilePath);
    blankPassword(ftp);
    file.writeBool(proxy, QStringLiteral("Enabled"), ProxyEnabled);
    text(proxy, QStringLiteral("Host"), ProxyHost);
    text(proxy, QStringLiteral("User"), ProxyUser);
    file.writeInteger(proxy, QStringLiteral("Port"), ProxyPort);
    blankPassword(proxy);
    text(proxy, QStringLiteral("Type"), ProxyType);
    file.writeBool(ftp, QStringLiteral("AutoUpdate"), AutoUpdate);
    if (!file.endUpdate())
        return SaveResult::failed(file.path(),
                                  QStringLiteral("Invalid ini Name. Do not use invalid file name characters. todo will "
                                                 "not be synchronized autmatically"));
    // The failure names the keyring when that is the store's backend, and otherwise the fallback
    // file's path.
    if (!ftpKept || !proxyKept)
        return SaveResult::failed(Secrets::backend() == Secrets::Backend::Keyring ? QStringLiteral("the keyring")
                                                                                  : Secrets::fallbackFile(),
                                  QStringLiteral("The password could not be kept in the secret store."));
    return SaveResult::saved();
}

} // namespace tidewell

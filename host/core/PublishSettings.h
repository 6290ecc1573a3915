#pragma once

#include "foundation/SaveResult.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {
class ProfileFile;
}

namespace tidewell {

// The password scramble of "conf.ini": each byte XOR the high byte of a 16-bit state, the
// state then becoming (Addend - (state + scrambled byte) * Multiplier) kept to 16 bits.
// Its three values are deployment settings ([PublishScramble] of "deployment.ini"); the
// defaults below are what files written so far used.
struct PasswordScramble
{
    quint16 StartKey = 18731;
    quint16 Addend = 52845;
    quint16 Multiplier = 22719;

    static PasswordScramble fromDeployment(const QString& installDir);

    QByteArray scramble(const QByteArray& plain) const;
    QByteArray unscramble(const QByteArray& scrambled) const;
};

// Values in "conf.ini" whose bytes would break an INI line (CR, LF, NUL, "=", blanks at
// either end, which the reader trims) are written as "@esc:" and the text percent-encoded.
// Anything else is written as it is, so a value written by older versions reads unchanged.
namespace ConfValue {
QString escape(const QString& value);
QString unescape(const QString& stored);
// Latin-1 bytes (a scrambled password) in a stored value and back.
QString fromBytes(const QByteArray& bytes);
QByteArray toBytes(const QString& text);
// The value of key in section exactly as its bytes stand in the file at path, blanks at
// both ends trimmed; nullopt when the file or the key is missing. An old file holds a
// scrambled password as raw bytes, which no text decoding gives back whole.
std::optional<QByteArray> rawValue(const QString& path, const QString& section, const QString& key);
} // namespace ConfValue

// The publish editor's settings, file FtpConfigDir + "conf.ini". Passwords are kept in the
// secret store under the owner "tidewell": "conf.ini" is readable by others and travels
// with the data; a password still found in it is moved to the store and blanked.
struct PublishSettings
{
    QString Destination = QStringLiteral("Webserver"); // read, never applied
    QString DirName;                                   // read, never written
    QString URL = QStringLiteral("http://");
    QString Host = QStringLiteral("ftp.domain.com");
    QString Directory;
    QString UserID;
    bool Passive = true;
    bool EncyptPassword = false;
    bool MFTP = false;
    QString Password;
    bool AutoUpdate = false;
    QString FilePath;
    bool ProxyEnabled = false;
    QString ProxyHost;
    QString ProxyUser;
    int ProxyPort = 0;
    QString ProxyPassword;
    QString ProxyType = QStringLiteral("None");

    static QString fileName(const QString& folder) { return folder + QStringLiteral("conf.ini"); }

    // Reads folder + "conf.ini"; buildDir is the default of "DirName". False (and the
    // defaults kept) when the folder does not exist.
    bool load(const QString& folder, const QString& buildDir, const PasswordScramble& scramble = {});
    // Writes in the fixed order, creating the folder; the file is owner-only. A failure names
    // the folder, "conf.ini" or the password store that could not be written.
    foundation::SaveResult save(const QString& folder, const PasswordScramble& scramble = {}) const;

    // Names in the secret store.
    static QString ftpSecretName() { return QStringLiteral("conf.ini/FTP/Password"); }
    static QString proxySecretName() { return QStringLiteral("conf.ini/Proxy/Password"); }
};

} // namespace tidewell

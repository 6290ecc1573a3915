/*
 * Loads and saves the host's settings in an application.ini through ProfileFile, while the two
 * passwords go to the platform secret store. The constructor reads the file and writes it straight
 * back so every key exists. Read(configDir) swaps the ProfileFile only when the folder changes,
 * and Read() fills the public fields, taking passwords through takePassword. Write stores both
 * passwords, then rewrites every key between beginUpdate and endUpdate with the password keys
 * blanked, and names the file or the store that failed. Static helpers read unpacking limits from
 * the home settings file and manage the autostart entry.
 */
#include "host/core/TConfig.h"

#include "foundation/FloatFormat.h"
#include "platform/Autostart.h"
#include "platform/ProfileFile.h"
#include "platform/Secrets.h"
#include "platform/Uptime.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>

using namespace foundation;
using namespace platform;

namespace tidewell {

namespace {
// Section and store names shared by Read and Write; PasswordKey and S3PasswordKey name both the
// file keys that get blanked and the store entries.
const QString App = QStringLiteral("Application");
const QString SecretOwner = QStringLiteral("tidewell");
const QString PasswordKey = QStringLiteral("Password");
const QString S3PasswordKey = QStringLiteral("s3_password");
} // namespace

// bounded(5000) gives 0 to 4999, so the default name runs from "User0" to "User4999"; it is drawn
// before Read so s3_folder can fall back to it.
TConfig::TConfig(const QString& configDir, const QString& homeConfigDir)
    : m_homeConfigDir(homeConfigDir.isEmpty() ? configDir : homeConfigDir),
      m_defaultFolder(QStringLiteral("User") + QString::number(QRandomGenerator::global()->bounded(5000)))
{
    // m_configDir is still empty and m_file null here, so this call always creates the
    // ProfileFile.
    Read(configDir);
    // Fills in what was missing; a file that cannot be written is reported by the next save
    // the user makes, which writes the same file.
    (void)Write();
}

TConfig::~TConfig() = default;

QString TConfig::defaultTaskCategories()
{
    return QStringLiteral("Additives,Alarms,Cooling,Feeding,Heating,Lights,\"Water Motion\",\"Water Change\","
                          "\"Water Top-Off\",Filtration,Maintenance,Room");
}

QString TConfig::FileName() const
{
    // The folder is joined without a separator, so configDir must end with one:
    // "/home/a/.tidewell/" gives "/home/a/.tidewell/application.ini".
    return m_configDir + QStringLiteral("application.ini");
}

void TConfig::Read(const QString& configDir)
{
    // Re-reading the same folder keeps the existing ProfileFile; a new one is made only when the
    // folder differs.
    if (configDir != m_configDir || !m_file) {
        m_configDir = configDir;
        m_file = std::make_unique<ProfileFile>(FileName());
    }
    Read();
}

bool TConfig::isHome() const
{
    // cleanPath drops a trailing slash and doubled separators, so "/a/b/" and "/a//b" are the same
    // folder; links and letter case are not resolved.
    return QDir::cleanPath(m_configDir) == QDir::cleanPath(m_homeConfigDir);
}

QString TConfig::takePassword(const QString& section, const QString& key)
{
    // The user's own password moves to the store. One that arrived inside a tank file from
    // elsewhere is someone else's: it never reaches the settings.
    if (isHome())
        return Secrets::takeFromFile(SecretOwner, *m_file, section, key);
    // A foreign file's key is blanked only when it holds something, and the password then comes
    // from the store as if the file held none.
    if (!m_file->readString(section, key).isEmpty())
        m_file->writeString(section, key, QString());
    return Secrets::read(SecretOwner, key);
}

void TConfig::Read()
{
    const ProfileFile& f = *m_file;
    TaskCategories = f.readString(App, QStringLiteral("TaskCategories"), defaultTaskCategories());
    TaskLocations = f.readString(App, QStringLiteral("TaskLocations"), QStringLiteral("Aquarium"));
    Disabled = f.readString(QStringLiteral("Plugins"), QStringLiteral("Disabled"));
    Units = f.readString(App, QStringLiteral("Units"), QStringLiteral("US"));
    StartMinimized = f.readBool(App, QStringLiteral("StartMinimized"), true);
    AutoUpdate = f.readBool(QStringLiteral("FTP"), QStringLiteral("AutoUpdate"), false);
    Username = f.readString(App, QStringLiteral("Username"));
    Password = takePassword(App, PasswordKey);
    Debug = f.readBool(App, QStringLiteral("Debug"), false);
    CommentCode = f.readBool(App, QStringLiteral("CommentCode"), true);
    StartWatchdog = f.readBool(App, QStringLiteral("StartWatchdog"), true);
    ReminderTime = FloatFormat::parseStored(f.readString(QStringLiteral("Reminder"), QStringLiteral("Time")), 0.0);
    Weekdays = f.readString(QStringLiteral("Reminder"), QStringLiteral("Weekdays"));
    // The name drawn in the constructor is the fallback; the constructor's Write stores whichever
    // value results, so later starts read it back.
    s3_folder = f.readString(QStringLiteral("s3"), QStringLiteral("s3_folder"), m_defaultFolder);
    s3_password = takePassword(QStringLiteral("s3"), S3PasswordKey);
    s3_pubtimes = f.readInteger(QStringLiteral("s3"), QStringLiteral("s3_pubtimes"), 0);
    s3_tos = f.readBool(QStringLiteral("s3"), QStringLiteral("s3_tos"), false);
}

SaveResult TConfig::Write()
{
    // && stops at the first failed store write, so the S3 password is not stored when the main one
    // fails; either way the file is still written.
    const bool secretsKept =
        Secrets::write(SecretOwner, PasswordKey, Password) && Secrets::write(SecretOwner, S3PasswordKey, s3_password);
    ProfileFile& f = *m_file;
    f.beginUpdate();
    f.writeString(App, QStringLiteral("TaskCategories"), TaskCategories);
    f.writeString(App, QStringLiteral("TaskLocations"), TaskLocations);
    f.writeString(App, QStringLiteral("Units"), Units);
    f.writeBool(App, QStringLiteral("Debug"), Debug);
    f.writeBool(App, QStringLiteral("CommentCode"), CommentCode);
    f.writeBool(App, QStringLiteral("StartWatchdog"), StartWatchdog);
    f.writeBool(QStringLiteral("FTP"), QStringLiteral("AutoUpdate"), AutoUpdate);
    f.writeString(QStringLiteral("Reminder"), QStringLiteral("Time"), FloatFormat::store(ReminderTime));
    f.writeString(QStringLiteral("Reminder"), QStringLiteral("Weekdays"), Weekdays);
    f.writeBool(App, QStringLiteral("StartMinimized"), StartMinimized);
    f.writeString(QStringLiteral("s3"), QStringLiteral("s3_folder"), s3_folder);
    // The password keys are written empty so a value moved to the store does not stay behind in
    // the file.
    f.writeString(QStringLiteral("s3"), S3PasswordKey, QString());
    f.writeInteger(QStringLiteral("s3"), QStringLiteral("s3_pubtimes"), s3_pubtimes);
    f.writeBool(QStringLiteral("s3"), QStringLiteral("s3_tos"), s3_tos);
    f.writeString(App, QStringLiteral("status"), status);
    f.writeString(App, QStringLiteral("Username"), Username);
    f.writeString(App, PasswordKey, QString());
    // Passwords are kept elsewhere; the settings of someone who has them still stay private.
    f.setOwnerOnly(!Password.isEmpty() || !s3_password.isEmpty());
    if (!f.endUpdate())
        return SaveResult::failed(f.path());
    // A file failure is reported ahead of a store failure, so only one location is named.
    if (!secretsKept)
        return SaveResult::failed(Secrets::backend() == Secrets::Backend::Keyring ? QStringLiteral("the keyring")
                                                                                  : Secrets::fallbackFile());
    return SaveResult::saved();
}

namespace {
// A positive whole number of the default settings, at most max; the default is written
// back when the value is missing or unusable.
qint64 positiveSetting(const QString& homeConfigDir, const QString& key, qint64 fallback, qint64 max)
{
    // The home file is opened directly, not through a TConfig, so the limit comes from the default
    // data root even while a tank file's settings are loaded.
    ProfileFile f(homeConfigDir + QStringLiteral("application.ini"));
    bool ok = false;
    const qint64 value = f.readString(App, key).toLongLong(&ok);
    // Text such as "abc", "0", "-5" or anything above max is unusable; "4096" is returned as 4096.
    if (ok && value > 0 && value <= max)
        return value;
    // The default is stored so the next read finds a usable value.
    f.writeString(App, key, QString::number(fallback));
    return fallback;
}
} // namespace

qint64 TConfig::TankFileLimit(const QString& homeConfigDir)
{
    // Megabytes become bytes by shifting 20: the default 2048 gives 2147483648 bytes; the cap of 1
    // << 30 MB keeps the result at most 1 << 50, inside qint64.
    return positiveSetting(homeConfigDir, QStringLiteral("TankFileLimitMB"), 2048, qint64(1) << 30) << 20;
}

qint64 TConfig::TankFileEntryLimit(const QString& homeConfigDir)
{
    // A count, so no unit conversion; the same cap of 1 << 30 applies.
    return positiveSetting(homeConfigDir, QStringLiteral("TankFileEntryLimit"), 20000, qint64(1) << 30);
}

QString TConfig::VersionText()
{
    const QStringList parts = QCoreApplication::applicationVersion().split(u'.');
    if (parts.size() < 3)
        return {};
    return parts.mid(0, 3).join(u'.');
}

int TConfig::UptimeMinutes()
{
    return Uptime::minutes();
}

bool TConfig::AddAutoStart(const QString& executable)
{
    // Removing first replaces an entry that points at another executable; the result of the
    // removal is ignored.
    Autostart::remove(QStringLiteral("tidewell"));
    return Autostart::add(QStringLiteral("tidewell"), executable, QStringLiteral("Tidewell"));
}

bool TConfig::RemoveAutoStart(QString* error)
{
    return Autostart::remove(QStringLiteral("tidewell"), error);
}

bool TConfig::setAutoStart(bool on, const QString& executable, QString* error)
{
    // Only the off path can fill error; AddAutoStart has no error output.
    return on ? AddAutoStart(executable) : RemoveAutoStart(error);
}

bool TConfig::autoStartExists()
{
    return Autostart::exists(QStringLiteral("tidewell"));
}

} // namespace tidewell

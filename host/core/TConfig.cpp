#include "TConfig.h"

#include "foundation/FloatFormat.h"
#include "platform/Autostart.h"
#include "platform/ProfileFile.h"
#include "platform/Uptime.h"

#include <QCoreApplication>
#include <QRandomGenerator>

namespace
{
const QString App = QStringLiteral("Application");
}

TConfig::TConfig(const QString& configDir)
    : m_defaultFolder(QStringLiteral("User") + QString::number(QRandomGenerator::global()->bounded(5000)))
{
    Read(configDir);
    Write();
}

TConfig::~TConfig() = default;

QString TConfig::DefaultTaskCategories()
{
    return QStringLiteral("Additives,Alarms,Cooling,Feeding,Heating,Lights,\"Water Motion\",\"Water Change\","
                          "\"Water Top-Off\",Filtration,Maintenance,Room");
}

QString TConfig::FileName() const
{
    return m_configDir + QStringLiteral("application.ini");
}

void TConfig::Read(const QString& configDir)
{
    if (configDir != m_configDir || !m_file) {
        m_configDir = configDir;
        m_file = std::make_unique<ProfileFile>(FileName());
    }
    Read();
}

void TConfig::Read()
{
    const ProfileFile& f = *m_file;
    TaskCategories = f.readString(App, QStringLiteral("TaskCategories"), DefaultTaskCategories());
    TaskLocations = f.readString(App, QStringLiteral("TaskLocations"), QStringLiteral("Aquarium"));
    Disabled = f.readString(QStringLiteral("Plugins"), QStringLiteral("Disabled"));
    Units = f.readString(App, QStringLiteral("Units"), QStringLiteral("US"));
    StartMinimized = f.readBool(App, QStringLiteral("StartMinimized"), true);
    AutoUpdate = f.readBool(QStringLiteral("FTP"), QStringLiteral("AutoUpdate"), false);
    Username = f.readString(App, QStringLiteral("Username"));
    Password = f.readString(App, QStringLiteral("Password"));
    Debug = f.readBool(App, QStringLiteral("Debug"), false);
    CommentCode = f.readBool(App, QStringLiteral("CommentCode"), true);
    StartWatchdog = f.readBool(App, QStringLiteral("StartWatchdog"), true);
    ReminderTime = FloatFormat::parseStored(f.readString(QStringLiteral("Reminder"), QStringLiteral("Time")), 0.0);
    Weekdays = f.readString(QStringLiteral("Reminder"), QStringLiteral("Weekdays"));
    s3_folder = f.readString(QStringLiteral("s3"), QStringLiteral("s3_folder"), m_defaultFolder);
    s3_password = f.readString(QStringLiteral("s3"), QStringLiteral("s3_password"));
    s3_pubtimes = f.readInteger(QStringLiteral("s3"), QStringLiteral("s3_pubtimes"), 0);
    s3_tos = f.readBool(QStringLiteral("s3"), QStringLiteral("s3_tos"), false);
}

bool TConfig::Write()
{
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
    f.writeString(QStringLiteral("s3"), QStringLiteral("s3_password"), s3_password);
    f.writeInteger(QStringLiteral("s3"), QStringLiteral("s3_pubtimes"), s3_pubtimes);
    f.writeBool(QStringLiteral("s3"), QStringLiteral("s3_tos"), s3_tos);
    f.writeString(App, QStringLiteral("status"), status);
    f.writeString(App, QStringLiteral("Username"), Username);
    f.writeString(App, QStringLiteral("Password"), Password);
    // The file holds passwords: readable by its owner only.
    f.setOwnerOnly(!Password.isEmpty() || !s3_password.isEmpty());
    return f.endUpdate();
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
    Autostart::remove(QStringLiteral("tidewell"));
    return Autostart::add(QStringLiteral("tidewell"), executable, QStringLiteral("Tidewell"));
}

bool TConfig::RemoveAutoStart(QString* error)
{
    return Autostart::remove(QStringLiteral("tidewell"), error);
}

bool TConfig::AutoStartExists()
{
    return Autostart::exists(QStringLiteral("tidewell"));
}

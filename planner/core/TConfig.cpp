/*
 * Loads and saves the planner's settings file. read fills the public fields from the Application,
 * Email and Store sections, passing each field's current value as the fallback. write puts them
 * all back and also hands the mail password to the secret store. The constructor reads, sets
 * userDb from dbDir, writes at once and keeps that outcome for the start to report. The static
 * autostart calls all act on one entry name.
 */
#include "planner/core/TConfig.h"

#include "platform/Autostart.h"
#include "platform/ProfileFile.h"
#include "platform/Secrets.h"
#include "platform/StandardFolders.h"

#include <QFileInfo>

using namespace foundation;
using namespace platform;

namespace dayloom {

namespace {
// The password lives in the secret store under SecretOwner and MailPasswordKey; the same key stays
// blank in the Email section.
const QString App = QStringLiteral("Application");
const QString Email = QStringLiteral("Email");
const QString Store = QStringLiteral("Store");
const QString SecretOwner = QStringLiteral("dayloom");
const QString MailPasswordKey = QStringLiteral("smtp_password");
} // namespace

TConfig::TConfig(const QString& configDir, const QString& defaultDocumentsDir, const QString& dbDir)
    : m_path(configDir + QStringLiteral("application.ini")), m_defaultDocumentsDir(defaultDocumentsDir)
{
    // Reading first lets the class's initial values act as defaults. userDb is set afterwards
    // because User_DB is never read back, so dbDir always wins.
    read();
    userDb = dbDir;
    // Writing straight back adds any keys the file lacked and blanks a password left in it.
    m_writtenAtStart = write();
}

QString TConfig::usableDocumentsDir(const QString& candidate) const
{
    const QString c = candidate.trimmed();
    // The checks run on the trimmed text. Only an accepted folder goes through withSlash; the
    // default is returned unchanged.
    if (c.isEmpty() || c == QLatin1String("\\") || c == QLatin1String("/") || !QFileInfo(c).isDir())
        return m_defaultDocumentsDir;
    return StandardFolders::withSlash(c);
}

void TConfig::read()
{
    ProfileFile ini(m_path);
    smtpHost = ini.readString(Email, QStringLiteral("smtp_host"), smtpHost);
    smtpPort = ini.readString(Email, QStringLiteral("smtp_port"), smtpPort);
    smtpUserId = ini.readString(Email, QStringLiteral("smtp_userid"), smtpUserId);
    // The mail password lives in the secret store; one still in the file moves there.
    smtpPassword = Secrets::takeFromFile(SecretOwner, ini, Email, MailPasswordKey);
    smtpYourName = ini.readString(Email, QStringLiteral("smtp_YourName"), smtpYourName);
    smtpEmailAddress = ini.readString(Email, QStringLiteral("smtp_EmailAddress"), smtpEmailAddress);
    smtpCustom = ini.readBool(Email, QStringLiteral("smtp_custom"), smtpCustom);
    smtpPlainLoginHost = ini.readString(Email, QStringLiteral("smtp_PlainLoginHost"), smtpPlainLoginHost);
    shopList = ini.readString(Email, QStringLiteral("shoplist"), shopList);

    crossOut = ini.readBool(App, QStringLiteral("CrossOut"), crossOut);
    enumerate = ini.readBool(App, QStringLiteral("Enumerate"), enumerate);
    autoSchedule = ini.readBool(App, QStringLiteral("AutoSchedule"), autoSchedule);
    autoEmail = ini.readBool(App, QStringLiteral("AutoEmail"), autoEmail);
    autoPrint = ini.readBool(App, QStringLiteral("AutoPrint"), autoPrint);
    rescheduleAtStart = ini.readBool(App, QStringLiteral("RescheduleAtStart"), rescheduleAtStart);
    // No fallback is passed here; a stored folder that no longer exists turns into the default.
    documentsDir = usableDocumentsDir(ini.readString(App, QStringLiteral("DocumentsDir")));
    country = ini.readString(App, QStringLiteral("Country"), country);
    autoStart = ini.readBool(App, QStringLiteral("AutoStart"), autoStart);
    autoSizeGrid = ini.readBool(App, QStringLiteral("AutoSizeGrid"), autoSizeGrid);
    left = ini.readInteger(App, QStringLiteral("Left"), left);
    top = ini.readInteger(App, QStringLiteral("Top"), top);
    heigth = ini.readInteger(App, QStringLiteral("Heigth"), heigth);
    width = ini.readInteger(App, QStringLiteral("Width"), width);
    resetPhrase = ini.readString(App, QStringLiteral("ResetPhrase"), resetPhrase);
    dbCleared = ini.readBool(App, QStringLiteral("dbcleared"), dbCleared);

    storeName = ini.readString(Store, QStringLiteral("name"), storeName);
    storeId = ini.readString(Store, QStringLiteral("ID"), storeId);
}

SaveResult TConfig::write()
{
    // The secret is stored first but reported only after the file; when both fail, only the file
    // is named.
    const bool secretKept = Secrets::write(SecretOwner, MailPasswordKey, smtpPassword);
    ProfileFile ini(m_path);
    // Settings stay private to their owner, as they were while they held the mail password.
    ini.setOwnerOnly(true);
    ini.beginUpdate();
    ini.writeString(App, QStringLiteral("Country"), country);
    ini.writeBool(App, QStringLiteral("AutoStart"), autoStart);
    ini.writeBool(App, QStringLiteral("AutoSizeGrid"), autoSizeGrid);
    ini.writeBool(App, QStringLiteral("CrossOut"), crossOut);
    ini.writeInteger(App, QStringLiteral("Left"), left);
    ini.writeInteger(App, QStringLiteral("Top"), top);
    ini.writeInteger(App, QStringLiteral("Heigth"), heigth);
    ini.writeInteger(App, QStringLiteral("Width"), width);
    ini.writeString(App, QStringLiteral("User_DB"), userDb);
    ini.writeString(App, QStringLiteral("ResetPhrase"), resetPhrase);
    ini.writeString(Store, QStringLiteral("name"), storeName);
    ini.writeString(Store, QStringLiteral("ID"), storeId);
    ini.writeBool(App, QStringLiteral("AutoSchedule"), autoSchedule);
    ini.writeBool(App, QStringLiteral("AutoEmail"), autoEmail);
    ini.writeBool(App, QStringLiteral("AutoPrint"), autoPrint);
    ini.writeBool(App, QStringLiteral("Enumerate"), enumerate);
    ini.writeBool(App, QStringLiteral("RescheduleAtStart"), rescheduleAtStart);
    ini.writeString(Email, QStringLiteral("smtp_host"), smtpHost);
    ini.writeString(Email, QStringLiteral("smtp_port"), smtpPort);
    ini.writeString(Email, QStringLiteral("smtp_userid"), smtpUserId);
    // Always blank, so a password moved to the secret store does not stay in the file.
    ini.writeString(Email, MailPasswordKey, QString());
    ini.writeString(Email, QStringLiteral("smtp_YourName"), smtpYourName);
    ini.writeString(Email, QStringLiteral("smtp_EmailAddress"), smtpEmailAddress);
    ini.writeBool(Email, QStringLiteral("smtp_custom"), smtpCustom);
    ini.writeString(Email, QStringLiteral("smtp_PlainLoginHost"), smtpPlainLoginHost);
    ini.writeString(Email, QStringLiteral("shoplist"), shopList);
    ini.writeBool(App, QStringLiteral("dbcleared"), dbCleared);
    ini.writeString(App, QStringLiteral("DocumentsDir"), documentsDir);
    // Always written false, whatever the file held.
    ini.writeBool(App, QStringLiteral("ForceLogin"), false);
    // Only endUpdate's result is checked; the single writes report nothing.
    if (!ini.endUpdate())
        return SaveResult::failed(m_path);
    if (!secretKept)
        return SaveResult::failed(Secrets::backend() == Secrets::Backend::Keyring ? QStringLiteral("the keyring")
                                                                                  : Secrets::fallbackFile(),
                                  QStringLiteral("The mail password could not be kept."));
    return SaveResult::saved();
}

namespace {
// One entry name, so add, remove and exists all act on the same autostart entry.
const QString AutostartProgram = QStringLiteral("dayloom");
}

bool TConfig::AddAutoStart(const QString& executable)
{
    return Autostart::add(AutostartProgram, executable, QStringLiteral("Dayloom"));
}

bool TConfig::RemoveAutoStart()
{
    return Autostart::remove(AutostartProgram);
}

bool TConfig::autoStartExists()
{
    return Autostart::exists(AutostartProgram);
}

// Returns the add or remove result unchanged; turning autostart off ignores the executable.
bool TConfig::setAutoStart(bool on, const QString& executable)
{
    return on ? AddAutoStart(executable) : RemoveAutoStart();
}

} // namespace dayloom

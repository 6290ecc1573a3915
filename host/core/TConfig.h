#pragma once

#include "foundation/SaveResult.h"

#include <QString>
#include <memory>

namespace platform {
class ProfileFile;
}

namespace tidewell {

// The host's settings: "application.ini" in the settings folder of the current data root.
// Its passwords live in the secret store, never in the file: the file travels inside tank
// files. A password still found in the file of the default data root (homeConfigDir) is
// moved to the store; one found in a tank file's settings is dropped.
class TConfig
{
public:
    // Reads the file of configDir and at once writes it back with every key. Without
    // homeConfigDir, configDir is the default data root's.
    explicit TConfig(const QString& configDir, const QString& homeConfigDir = {});
    ~TConfig();

    // Re-reads from configDir (the data root may have moved since).
    void Read(const QString& configDir);
    void Read();
    // The settings file and the passwords; a failure names the file (or the password store).
    foundation::SaveResult Write();

    QString FileName() const;
    // The log name used while "s3_folder" is missing ("User" and a number drawn at start).
    QString defaultLogName() const { return m_defaultFolder; }

    static QString VersionText();
    static int UptimeMinutes();
    static bool AddAutoStart(const QString& executable);
    // error, when given, receives why the entry could not be removed.
    static bool RemoveAutoStart(QString* error = nullptr);
    static bool autoStartExists();
    // What the settings' tick box does: on adds the entry, off removes it (error as above).
    static bool setAutoStart(bool on, const QString& executable, QString* error = nullptr);
    static QString defaultTaskCategories();
    // The most a tank file may unpack to, in bytes: "TankFileLimitMB" of the default data
    // root's "application.ini" (a tank file cannot raise its own), written there with its
    // default of 2048 when missing or unusable.
    static qint64 TankFileLimit(const QString& homeConfigDir);
    // The most files and folders a tank file may unpack to: "TankFileEntryLimit" beside
    // "TankFileLimitMB", written there with its default of 20000 when missing or unusable.
    static qint64 TankFileEntryLimit(const QString& homeConfigDir);

    QString TaskCategories;
    QString TaskLocations;
    QString Disabled;
    QString Units;
    bool StartMinimized = true;
    bool AutoUpdate = false;
    QString Username;
    QString Password;
    bool Debug = false;
    bool CommentCode = true;
    bool StartWatchdog = true;
    double ReminderTime = 0;
    QString Weekdays;
    QString s3_folder;
    QString s3_password;
    int s3_pubtimes = 0;
    bool s3_tos = false;
    QString status;
    bool UploadAll = false; // not stored

private:
    QString takePassword(const QString& section, const QString& key);
    bool isHome() const;

    QString m_configDir;
    QString m_homeConfigDir;
    QString m_defaultFolder; // drawn once per settings object
    std::unique_ptr<platform::ProfileFile> m_file;
};

} // namespace tidewell

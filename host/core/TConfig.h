#pragma once

#include <QString>
#include <memory>

class ProfileFile;

// The host's settings: "application.ini" in the settings folder of the current data root.
class TConfig
{
public:
    // Reads the file of configDir and at once writes it back with every key.
    explicit TConfig(const QString& configDir);
    ~TConfig();

    // Re-reads from configDir (the data root may have moved since).
    void Read(const QString& configDir);
    void Read();
    bool Write();

    QString FileName() const;

    static QString VersionText();
    static int UptimeMinutes();
    static bool AddAutoStart(const QString& executable);
    // error, when given, receives why the entry could not be removed.
    static bool RemoveAutoStart(QString* error = nullptr);
    static bool AutoStartExists();
    static QString DefaultTaskCategories();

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
    QString m_configDir;
    QString m_defaultFolder; // drawn once per settings object
    std::unique_ptr<ProfileFile> m_file;
};

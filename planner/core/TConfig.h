#pragma once

#include "foundation/SaveResult.h"

#include <QString>

namespace dayloom {

// The planner's settings in "application.ini" of the Config folder.
class TConfig
{
public:
    // Reads the file (defaults for what is missing) and writes it straight back.
    // defaultDocumentsDir is the documents folder + "@Planner/"; dbDir is written as User_DB.
    // The user's sender address is kept as typed.
    TConfig(const QString& configDir, const QString& defaultDocumentsDir, const QString& dbDir);

    QString path() const { return m_path; }
    const QString& defaultDocumentsDir() const { return m_defaultDocumentsDir; }
    // A folder that exists and is not empty or a bare separator; otherwise the default.
    QString usableDocumentsDir(const QString& candidate) const;
    // A failure names the settings file, or the password store when the mail password
    // could not be kept.
    foundation::SaveResult write();
    // How the write-back of the constructor went, for the start to report.
    const foundation::SaveResult& writtenAtStart() const { return m_writtenAtStart; }

    // Start at logon: the planner's autostart entry. setAutoStart is what the settings'
    // tick box does: on adds the entry, off removes it.
    static bool AddAutoStart(const QString& executable);
    static bool RemoveAutoStart();
    static bool autoStartExists();
    static bool setAutoStart(bool on, const QString& executable);

    // [Email]
    QString smtpHost;
    QString smtpPort = QStringLiteral("25");
    QString smtpUserId;
    QString smtpPassword;
    QString smtpYourName;
    QString smtpEmailAddress;
    bool smtpCustom = true;
    // The one host the user allowed to log in without STARTTLS; empty: none.
    QString smtpPlainLoginHost;
    QString shopList;
    // [Application]
    bool crossOut = true;
    bool enumerate = false;
    bool autoSchedule = false;
    bool autoEmail = false;
    bool autoPrint = false;
    bool rescheduleAtStart = true;
    QString documentsDir;
    QString userDb;
    QString country = QStringLiteral("US");
    bool autoStart = false;
    bool autoSizeGrid = true;
    int left = 2;
    int top = 2;
    int heigth = 600;
    int width = 800;
    QString resetPhrase = QStringLiteral("walnut");
    bool dbCleared = false;
    // [Store]
    QString storeName = QStringLiteral("Store #1");
    QString storeId = QStringLiteral("1");

private:
    void read();

    QString m_path;
    QString m_defaultDocumentsDir;
    foundation::SaveResult m_writtenAtStart;
};

} // namespace dayloom

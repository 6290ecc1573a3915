#pragma once

#include <QString>

namespace foundation {
class TLevelLog;
}

namespace skylift {

// The uploader's settings: "application.ini", section "s3". Read and written back once
// at start; what a run changes stays in memory.
class TConfig
{
public:
    TConfig(const QString& path, const foundation::TLevelLog* log);

    // Reads the keys (the remote folder defaults to "Log" + a number below 3000) and
    // writes all of them back at once.
    bool Load();

    QString s3_folder;
    QString s3_password;
    int s3_pubtimes = 0;
    // Files sent at once (1-16): "Transfers", or QUILLFEN_STORAGE_TRANSFERS when set.
    int Transfers = 4;
    QString transfersError; // the value was junk: named here, and the default kept

    QString CurrentFolder; // the remote folder of the run in progress
    QString Guid;          // the access file's identifier while the program runs

    const QString& path() const { return m_path; }

private:
    QString m_path;
    const foundation::TLevelLog* m_log;
};

} // namespace skylift

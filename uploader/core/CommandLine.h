#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace skylift {

// skylift [--password-fd N] SITE_FOLDER REMOTE_FOLDER [PASSWORD] [all]
// The password comes first from the inherited descriptor N (read to its end, then
// closed: unlike a variable it leaves no trace in the process), then from
// SKYLIFT_PASSWORD (for a user's own scripts), so it need not be on the command line.
struct CommandLine
{
    QString siteFolder;              // ends with "/" when given
    QString remoteFolder;            // trimmed; empty: the main window is used
    std::optional<QString> password; // none: the settings' password applies
    bool uploadAll = false;
    QString options; // argument 4 as given
    int passwordFd = -1;
    QString passwordFdError; // why the descriptor gave no password

    // arguments without the program name; envPassword is the variable's value when set.
    // "--password-fd N" is taken out wherever it stands; reading N is fromProcess's job.
    static CommandLine parse(const QStringList& arguments, const std::optional<QString>& envPassword);
    // parse, with the descriptor read and SKYLIFT_PASSWORD.
    static CommandLine fromProcess(const QStringList& arguments);
    // The text of descriptor fd up to its end (at most MaxPasswordBytes), which is closed
    // after; nothing when it cannot be read or holds more.
    static std::optional<QString> readPassword(int fd, QString* error);
    static constexpr int MaxPasswordBytes = 4096;

    // A remote folder becomes part of every key and the transfer log's file name, so it
    // must be one plain path segment: letters, digits, ".", "_" and "-".
    static bool isSafeRemoteFolder(const QString& name);
};

} // namespace skylift

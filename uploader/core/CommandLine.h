#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace skylift {

// skylift SITE_FOLDER REMOTE_FOLDER [PASSWORD] [all]
// The password comes from SKYLIFT_PASSWORD first, so it need not be on the command line.
struct CommandLine
{
    QString siteFolder;              // ends with "/" when given
    QString remoteFolder;            // trimmed; empty: the main window is used
    std::optional<QString> password; // none: the settings' password applies
    bool uploadAll = false;
    QString options; // argument 4 as given

    // arguments without the program name; envPassword is the variable's value when set.
    static CommandLine parse(const QStringList& arguments, const std::optional<QString>& envPassword);
    static CommandLine fromProcess(const QStringList& arguments); // reads SKYLIFT_PASSWORD

    // A remote folder becomes part of every key and the transfer log's file name, so it
    // must be one plain path segment: letters, digits, ".", "_" and "-".
    static bool isSafeRemoteFolder(const QString& name);
};

} // namespace skylift

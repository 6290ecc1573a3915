#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace tidewell {

class HostContext;

// Publishing the report site to the cloud: the log name, the public address and the run of
// the uploader "skylift" from the install folder.
namespace CloudPublish {

// Blanks removed, then \ / : ? * " < > | ; each made a blank, then trimmed. The log name
// becomes a remote folder and a part of the public address, so the blanks left inside become
// "_", anything else the uploader would refuse is dropped, names of dots only come out
// empty and the length is capped. Empty: nothing usable was typed.
QString CleanLogName(const QString& text);
constexpr int MaxLogNameLength = 100;

// "http://" + siteHost + "/" + logName + "/index.html"
QString publicAddress(const QString& siteHost, const QString& logName);
// "http://" + siteHost + "/" + text, as shown while the name is typed.
QString typedAddress(const QString& siteHost, const QString& text);

// The uploader's arguments: the web folder, the log name and, when every file is to be
// sent again, "all". The password never goes on the command line.
QStringList uploaderArguments(const QString& webFolder, const QString& logName, bool uploadAll);
// base without SKYLIFT_PASSWORD: the password goes through an inherited pipe
// ("--password-fd N"), since a process's environment stays readable for its whole life.
// Without a password the uploader falls back to its own settings.
QProcessEnvironment uploaderEnvironment(const QProcessEnvironment& base);
QString uploaderPath(const QString& installDir);

struct UploadOutcome
{
    bool started = false;
    int exitCode = -1; // -1 also when the uploader crashed or was killed
    bool succeeded() const { return started && exitCode == 0; }
    QString message; // empty on success
    QString status;  // what the status label says on failure
    QString summary; // the uploader's last line ("Published: N file(s) sent, M unchanged.")
};

// Counts the start in "s3_pubtimes" (saved at once), then runs the uploader on webFolder and
// waits for it while the windows keep painting. A stored log name that is not clean (a
// settings file from elsewhere) is refused before anything starts. Failures are logged.
UploadOutcome runUploader(HostContext& context, const QString& webFolder, bool uploadAll);

// The terms of service shown from the "Publish Online" window.
QString termsOfService();

} // namespace CloudPublish

} // namespace tidewell

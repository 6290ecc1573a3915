/*
 * Publishes the aquarium log by running the separate uploader program. runUploader refuses a log
 * name that cleaning would change, counts and saves the attempt, then starts the uploader with the
 * web folder, the log name and an optional "all". A password travels through an inherited pipe
 * whose descriptor is named by "--password-fd", not through the arguments or the environment. The
 * uploader's last output line becomes the summary, and whether it started and how it exited choose
 * the status, message and log line.
 */
#include "host/core/CloudPublish.h"

#include "foundation/TLog.h"
#include "host/core/HostContext.h"
#include "host/core/TConfig.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <fcntl.h>
#include <unistd.h>

using namespace foundation;
using namespace platform;

namespace tidewell {

namespace CloudPublish {

namespace {
// Removed from the uploader's environment so a value set in the host's environment never reaches
// it.
const QString PasswordVariable = QStringLiteral("SKYLIFT_PASSWORD");

// ASCII letters and digits only, unlike QChar::isLetterOrNumber.
bool isPlain(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' || c == u'_' ||
           c == u'-';
}
} // namespace

// Drops all whitespace, turns path and shell separators into spaces, trims, then keeps only spaces
// (as "_") and plain characters: "Reef Tank/One" becomes "ReefTank One" and then "ReefTank_One".
// Because whitespace goes first, only former separators become underscores.
QString CleanLogName(const QString& text)
{
    QString name;
    for (const QChar c : text)
        if (!c.isSpace())
            name.append(c);
    static const QString separators = QStringLiteral("\\/:?*\"<>|;");
    for (QChar& c : name)
        if (separators.contains(c))
            c = u' ';
    name = name.trimmed();

    QString plain;
    for (const QChar c : name) {
        if (c == u' ')
            plain.append(u'_');
        else if (isPlain(c))
            plain.append(c);
    }
    plain.truncate(MaxLogNameLength);
    // An empty result, or one made only of dots such as "..", gives an empty name.
    bool dotsOnly = true;
    for (const QChar c : plain)
        dotsOnly = dotsOnly && c == u'.';
    return dotsOnly ? QString() : plain;
}

QString publicAddress(const QString& siteHost, const QString& logName)
{
    return typedAddress(siteHost, logName) + QStringLiteral("/index.html");
}

QString typedAddress(const QString& siteHost, const QString& text)
{
    return QStringLiteral("http://") + siteHost + u'/' + text;
}

// Blank values are dropped instead of being passed as empty strings, so with an empty web folder
// the log name becomes the first argument.
QStringList uploaderArguments(const QString& webFolder, const QString& logName, bool uploadAll)
{
    QStringList arguments;
    // A value that is empty or only blanks adds no argument.
    for (const QString& value : {webFolder, logName, uploadAll ? QStringLiteral("all") : QString()})
        if (!value.trimmed().isEmpty())
            arguments.append(value);
    return arguments;
}

QProcessEnvironment uploaderEnvironment(const QProcessEnvironment& base)
{
    QProcessEnvironment environment = base;
    environment.remove(PasswordVariable);
    return environment;
}

namespace {
// A pipe holding the password, its reading end left for the child to inherit. -1 when
// none could be made or the password does not fit (the pipe is never waited on).
int passwordPipe(const QString& password)
{
    // Close-on-exec keeps both ends out of any other process started in the meantime; only the
    // child set up in runUploader clears it.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return -1;
    const QByteArray bytes = password.toUtf8();
    ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
    const bool whole = ::write(fds[1], bytes.constData(), size_t(bytes.size())) == ssize_t(bytes.size());
    ::close(fds[1]);
    if (!whole) {
        ::close(fds[0]);
        return -1;
    }
    return fds[0];
}

// Runs the uploader and waits while the windows keep painting; its standard output (the
// summary line) is kept, its errors pass through.
bool runAndKeepOutput(QProcess& process, int* exitCode, QByteArray* output)
{
    process.start();
    // Allows ten seconds to start; false makes the caller treat the uploader as not started.
    if (!process.waitForStarted(10000))
        return false;
    // The events run between waits may see the end first; waiting on then would never return.
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(50)) {
        *output += process.readAllStandardOutput();
        // Repaints and timers run, but user input waits until the uploader ends.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    *output += process.readAllStandardOutput();
    *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return true;
}

QString lastLine(const QByteArray& output)
{
    // Trimming also strips the "\r" that "\r\n" line ends leave behind.
    const QStringList lines = QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts);
    for (auto it = lines.crbegin(); it != lines.crend(); ++it)
        if (!it->trimmed().isEmpty())
            return it->trimmed();
    return QString();
}
} // namespace

QString uploaderPath(const QString& installDir)
{
    return installDir + QStringLiteral("/skylift");
}

UploadOutcome runUploader(HostContext& context, const QString& webFolder, bool uploadAll)
{
    TConfig& config = *context.config();
    TLog* log = context.log();
    UploadOutcome outcome;
    // Only names that are already clean pass: "Reef Tank" cleans to "ReefTank", so it is refused.
    if (config.s3_folder.isEmpty() || CleanLogName(config.s3_folder) != config.s3_folder) {
        outcome.status = QStringLiteral("Not published");
        outcome.message = QStringLiteral("The log name \"%1\" cannot be used online. Choose another one with "
                                         "Settings, Reset Publish Settings.")
                              .arg(config.s3_folder);
        if (log)
            log->Error(QStringLiteral("Publish.refused log name ") + config.s3_folder);
        return outcome;
    }
    // Every start counts, also one that fails; saved now so a crash cannot lose it.
    ++config.s3_pubtimes;
    // A failed save is only logged; publishing goes on.
    if (const SaveResult saved = config.Write(); !saved && log)
        log->Error(QStringLiteral("Publish.") + saved.message());

    const QString program = uploaderPath(context.installDir());
    QStringList arguments = uploaderArguments(webFolder, config.s3_folder, uploadAll);
    int passwordFd = -1;
    if (!config.s3_password.isEmpty()) {
        passwordFd = passwordPipe(config.s3_password);
        if (passwordFd < 0 && log)
            log->Error(QStringLiteral("Publish.no pipe for the password"));
        // The descriptor goes first as "--password-fd N". If no pipe was made, N is -1, but the
        // check below then skips the launch.
        arguments = QStringList{QStringLiteral("--password-fd"), QString::number(passwordFd)} + arguments;
    }
    // When skipped, runAndKeepOutput is never called and outcome.started keeps the value it was
    // constructed with.
    if (QFileInfo(program).isExecutable() && (config.s3_password.isEmpty() || passwordFd >= 0)) {
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        process.setWorkingDirectory(QFileInfo(program).absolutePath());
        process.setProcessEnvironment(uploaderEnvironment(QProcessEnvironment::systemEnvironment()));
        // Standard error goes straight to the host's, so only standard output is collected.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Only this child gets the pipe: it is opened close-on-exec, and cleared in the child alone.
        if (passwordFd >= 0)
            process.setChildProcessModifier([passwordFd] { ::fcntl(passwordFd, F_SETFD, 0); });
        QByteArray output;
        outcome.started = runAndKeepOutput(process, &outcome.exitCode, &output);
        outcome.summary = lastLine(output);
    }
    // The host's copy of the reading end is closed once the uploader has ended or was never
    // started.
    if (passwordFd >= 0)
        ::close(passwordFd);
    if (!outcome.started) {
        outcome.status = QStringLiteral("Uploader missing");
        outcome.message = QStringLiteral("The uploader %1 could not be started, so nothing was published. "
                                         "Please install Tidewell again.")
                              .arg(program);
        if (log)
            log->Error(QStringLiteral("Publish.Could not start ") + program);
    } else if (outcome.exitCode != 0) {
        outcome.status = QStringLiteral("Upload failed");
        outcome.message = QStringLiteral("The upload of your log \"%1\" did not complete. Your log online may be "
                                         "missing pages; please publish again later.")
                              .arg(config.s3_folder);
        if (log)
            log->Error(QStringLiteral("Publish.skylift ended with %1").arg(outcome.exitCode));
    } else if (log) {
        log->Info(QStringLiteral("Publish.online ") + config.s3_folder + u' ' + outcome.summary);
    }
    return outcome;
}

QString termsOfService()
{
    return QStringLiteral(
        "Terms of Service\n\n"
        "Publishing puts the reports of your aquarium log on our web server under the log name you choose. "
        "Anyone who knows or finds the address can read them.\n\n"
        "1. Publish only what is yours to share: your own notes, readings and photos.\n"
        "2. Do not publish anything unlawful, hateful, or that advertises or sells.\n"
        "3. Keep your log password to yourself; it protects your log name from others.\n"
        "4. The service is offered as it is, free of charge and without a guarantee that it is always "
        "reachable or that published pages are kept for ever.\n"
        "5. Logs that break these terms, or that have not been published again for a long time, may be "
        "removed without notice.\n\n"
        "By ticking the box you agree to these terms.");
}

} // namespace CloudPublish

} // namespace tidewell

/*
 * Turns the uploader's arguments into a CommandLine. parse strips "--password-fd N" and any empty
 * arguments, then reads the rest by position. fromProcess passes in the SKYLIFT_PASSWORD variable
 * and reads the descriptor afterwards, so a password from the descriptor replaces the variable's.
 * readPassword drains the descriptor and then closes it, and isSafeRemoteFolder is the check the
 * publish path applies to the remote folder name.
 */
#include "uploader/core/CommandLine.h"

#include "platform/StandardFolders.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

using namespace platform;

namespace skylift {

namespace {
bool isAll(const QString& argument)
{
    return argument.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0;
}
} // namespace

CommandLine CommandLine::parse(const QStringList& arguments, const std::optional<QString>& envPassword)
{
    CommandLine line;
    // An empty argument does not count, as with the quoted empty value the host may pass.
    QStringList args;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        // The flag takes the next argument as its number; when the flag is the last argument it
        // has none, and it is kept as an ordinary argument.
        if (a == QLatin1String("--password-fd") && i + 1 < arguments.size()) {
            bool number = false;
            const int fd = arguments.at(++i).toInt(&number);
            // Descriptors 0, 1 and 2 are the standard streams, so only higher numbers are
            // accepted.
            line.passwordFd = number && fd > 2 ? fd : -1;
            if (line.passwordFd < 0)
                line.passwordFdError = QStringLiteral("--password-fd needs a descriptor number above 2");
        } else if (!a.isEmpty()) {
            args.append(a);
        }
    }
    // arg counts from 1 and gives empty text past the end.
    const auto arg = [&args](int n) { return n <= args.size() ? args.at(n - 1) : QString(); };

    if (!arg(1).isEmpty())
        line.siteFolder = StandardFolders::withSlash(arg(1));
    line.remoteFolder = arg(2).trimmed();
    line.uploadAll = isAll(arg(3)) || isAll(arg(4));
    line.options = arg(4);
    // Examples: "site remote secret all" gives password "secret" and uploadAll; "site remote all"
    // gives no password, so the settings' password applies; a set variable wins over both.
    if (envPassword)
        line.password = *envPassword;
    // With an empty password the host leaves it out and "all" moves up to argument 3.
    else if (args.size() >= 4 || (args.size() == 3 && !isAll(arg(3))))
        line.password = arg(3);
    return line;
}

CommandLine CommandLine::fromProcess(const QStringList& arguments)
{
    std::optional<QString> env;
    if (qEnvironmentVariableIsSet("SKYLIFT_PASSWORD"))
        env = qEnvironmentVariable("SKYLIFT_PASSWORD");
    CommandLine line = parse(arguments, env);
    if (line.passwordFd >= 0) {
        if (std::optional<QString> piped = readPassword(line.passwordFd, &line.passwordFdError))
            line.password = *piped;
    }
    return line;
}

std::optional<QString> CommandLine::readPassword(int fd, QString* error)
{
    QByteArray bytes;
    char buffer[512];
    bool failed = false;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // An interrupted read is retried rather than treated as a failure.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            failed = true;
            if (error)
                *error = QStringLiteral("the password descriptor %1 cannot be read: %2")
                             .arg(fd)
                             .arg(QString::fromLocal8Bit(std::strerror(errno)));
            break;
        }
        if (n == 0)
            break;
        bytes.append(buffer, n);
        // The limit is checked after appending, so up to one buffer beyond MaxPasswordBytes is
        // read before giving up.
        if (bytes.size() > MaxPasswordBytes) {
            failed = true;
            if (error)
                *error =
                    QStringLiteral("the password descriptor %1 holds more than %2 bytes").arg(fd).arg(MaxPasswordBytes);
            break;
        }
    }
    ::close(fd);
    // The copies go: what is left of the password lives only in the returned text.
    const QString password = QString::fromUtf8(bytes);
    // The raw bytes and the buffer are zeroed on every path, including failure, where nothing is
    // returned.
    bytes.fill('\0');
    std::memset(buffer, 0, sizeof buffer);
    if (failed)
        return std::nullopt;
    return password;
}

bool CommandLine::isSafeRemoteFolder(const QString& name)
{
    // Names over 200 characters are refused, as are "." and "..", which name no folder of their
    // own; "..." passes.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.size() > 200)
        return false;
    for (const QChar c : name) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                           c == u'.' || c == u'_' || c == u'-';
        if (!plain)
            return false;
    }
    return true;
}

} // namespace skylift

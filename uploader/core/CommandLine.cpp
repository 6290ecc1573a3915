#include "uploader/core/CommandLine.h"

#include "platform/StandardFolders.h"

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
    // An empty argument does not count, as with the quoted empty value the host may pass.
    QStringList args;
    for (const QString& a : arguments)
        if (!a.isEmpty())
            args.append(a);
    const auto arg = [&args](int n) { return n <= args.size() ? args.at(n - 1) : QString(); };

    CommandLine line;
    if (!arg(1).isEmpty())
        line.siteFolder = StandardFolders::withSlash(arg(1));
    line.remoteFolder = arg(2).trimmed();
    line.uploadAll = isAll(arg(3)) || isAll(arg(4));
    line.options = arg(4);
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
    return parse(arguments, env);
}

bool CommandLine::isSafeRemoteFolder(const QString& name)
{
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

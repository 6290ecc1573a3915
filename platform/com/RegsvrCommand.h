#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The command line of the registration program: [/s] [/u] library. Exit codes follow the
// system program it stands in for.
namespace Com {
struct RegsvrOutcome
{
    enum Code
    {
        Success = 0,
        BadArguments = 1,
        LoadFailed = 3,
        EntryMissing = 4,
        CallFailed = 5
    };
    int exitCode = BadArguments;
    bool silent = false;
    QString message;
};

RegsvrOutcome runRegsvr(const QStringList& arguments);
} // namespace Com

} // namespace platform

/*
 * Parses the registration program's arguments, calls the library's register or unregister entry
 * through callServerEntry, and turns the result into an exit code and a message. Parsing errors
 * return early with BadArguments, the outcome's default, so only the switch below sets the other
 * codes.
 */
#include "platform/com/RegsvrCommand.h"

#include "platform/com/ComRuntime.h"

namespace platform {

namespace Com {
RegsvrOutcome runRegsvr(const QStringList& arguments)
{
    RegsvrOutcome out;
    bool unregister = false;
    QString library;
    for (const QString& arg : arguments) {
        // Switches match in any letter case with either a / or a - prefix; the first other
        // non-empty argument is taken as the library.
        const QString lower = arg.toLower();
        if (lower == QLatin1String("/s") || lower == QLatin1String("-s"))
            out.silent = true;
        else if (lower == QLatin1String("/u") || lower == QLatin1String("-u"))
            unregister = true;
        else if (library.isEmpty() && !arg.isEmpty())
            library = arg;
        else {
            out.message = QStringLiteral("Unrecognized argument: ") + arg;
            return out;
        }
    }
    // Flags alone, or no arguments at all, give the usage text.
    if (library.isEmpty()) {
        out.message = QStringLiteral("Usage: regsvr [/u] [/s] library");
        return out;
    }

    const ServerCall call = unregister ? ServerCall::Unregister : ServerCall::Register;
    const QString entry = unregister ? QStringLiteral("DllUnregisterServer") : QStringLiteral("DllRegisterServer");
    const ServerResult r = callServerEntry(library, call);
    switch (r.outcome) {
    case ServerResult::LoadFailed:
        out.exitCode = RegsvrOutcome::LoadFailed;
        out.message = QStringLiteral("The module \"%1\" failed to load.\n%2").arg(library, r.message);
        break;
    case ServerResult::EntryMissing:
        out.exitCode = RegsvrOutcome::EntryMissing;
        out.message =
            QStringLiteral("The module \"%1\" was loaded but the entry-point %2 was not found.").arg(library, entry);
        break;
    case ServerResult::Done:
        // Done covers both results of the entry call; a negative status such as 0x80004005 gives
        // exit code 5 and is shown in hex.
        if (succeeded(r.status)) {
            out.exitCode = RegsvrOutcome::Success;
            out.message = QStringLiteral("%1 in %2 succeeded.").arg(entry, library);
        } else {
            out.exitCode = RegsvrOutcome::CallFailed;
            out.message = QStringLiteral("The module \"%1\" was loaded but the call to %2 failed with error code "
                                         "0x%3.")
                              .arg(library, entry)
                              .arg(static_cast<std::uint32_t>(r.status), 8, 16, QLatin1Char('0'));
        }
        break;
    }
    return out;
}
} // namespace Com

} // namespace platform

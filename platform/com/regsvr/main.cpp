/*
 * Passes every argument after the program name to the registration command, prints its message
 * unless the outcome is silent, and exits with the outcome's code.
 */
#include "platform/com/RegsvrCommand.h"

#include <QCoreApplication>

#include <cstdio>

using namespace platform;

// Stand-in for the system's registration program: regsvr [/u] [/s] library
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const Com::RegsvrOutcome outcome = Com::runRegsvr(app.arguments().mid(1));
    // A bad-arguments outcome is printed even when silent.
    if (!outcome.silent || outcome.exitCode == Com::RegsvrOutcome::BadArguments) {
        // Exit code 0 prints to stdout; any other code prints to stderr.
        FILE* stream = outcome.exitCode == 0 ? stdout : stderr;
        std::fprintf(stream, "%s\n", outcome.message.toLocal8Bit().constData());
    }
    return outcome.exitCode;
}

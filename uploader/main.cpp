/*
 * Sets up the application, reads the command line, builds the context and main window, then either
 * publishes once without showing the window when a remote folder was given, or runs the window's
 * event loop. In the one-shot case the exit code is 0 only when every file arrived, and the run's
 * summary line goes to standard output.
 */
#include "platform/Shell.h"
#include "platform/ui/WidgetDialogs.h"
#include "uploader/core/CommandLine.h"
#include "uploader/core/UploaderContext.h"
#include "uploader/ui/TfrmMain.h"

#include <QApplication>
#include <cstdio>

using namespace foundation;
using namespace platform;
using namespace skylift;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Skylift"));
    QApplication::setApplicationVersion(QStringLiteral(SUITE_VERSION));
    WidgetDialogs dialogs;
    Dialogs::install(&dialogs);
    Shell::watchDesktopOpener();

    const CommandLine commandLine = CommandLine::fromProcess(QApplication::arguments().mid(1));
    // Nothing started from here needs the password.
    qunsetenv("SKYLIFT_PASSWORD");

    UploaderContext context(QApplication::applicationDirPath());
    if (!commandLine.passwordFdError.isEmpty())
        context.Log->Error(QStringLiteral("Main.") + commandLine.passwordFdError);
    TfrmMain frmMain(context, commandLine);
    if (!commandLine.remoteFolder.isEmpty()) {
        const bool complete = frmMain.Publish(commandLine.siteFolder, commandLine.remoteFolder);
        // The caller (tidewell, or a user's script) reads how it went from here.
        if (!frmMain.lastSummary().isEmpty()) {
            std::fputs(frmMain.lastSummary().toUtf8().constData(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
        }
        // Removes the stack-owned dialog handler before main returns and destroys it, on both exit
        // paths.
        Dialogs::install(nullptr);
        return complete ? 0 : 1;
    }
    frmMain.show();
    const int result = QApplication::exec();
    Dialogs::install(nullptr);
    return result;
}

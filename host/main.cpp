/*
 * Starts the program in one of two ways. With "--export-site" anywhere among the arguments, it
 * runs a windowless export and exits with that export's status. Otherwise it builds the GUI
 * application, installs a dialogs implementation, checks for another instance working on the same
 * user-data folder, and then shows the main window. If a second start is handed over, it returns
 * 0, and the first instance brings its window forward on raiseRequested. Dialogs::install(nullptr)
 * runs on both GUI exit paths, so the dialogs objects that live in main are not left installed.
 */
#include "foundation/TLog.h"
#include "host/core/SingleInstance.h"
#include "host/core/SiteExport.h"
#include "host/ui/EmbeddedBrowser.h"
#include "host/ui/TfrmMain.h"
#include "platform/PrintedDialogs.h"
#include "platform/Shell.h"
#include "platform/StandardFolders.h"
#include "platform/ui/WidgetDialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>

#include <memory>

using namespace foundation;
using namespace platform;
using namespace tidewell;

namespace {
// No window and no question: the outcome goes to the standard streams and the exit status.
int exportSite(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tidewell"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SUITE_VERSION));
    // arguments().mid(1) drops only the program path, so the "--export-site" switch itself stays
    // in the list given to SiteExport::run.
    const SiteExport::Outcome outcome = SiteExport::run(QCoreApplication::applicationDirPath(), app.arguments().mid(1));
    // A status of 0 sends the messages to stdout; any other status sends them to stderr.
    QTextStream out(outcome.status == 0 ? stdout : stderr);
    for (const QString& line : outcome.messages)
        out << line << Qt::endl;
    return outcome.status;
}
} // namespace

int main(int argc, char* argv[])
{
    // The switch is scanned before any application object exists, so an export never creates a
    // QApplication.
    for (int i = 1; i < argc; ++i) {
        if (QLatin1String(argv[i]) == QLatin1String("--export-site"))
            return exportSite(argc, argv);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tidewell"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tidewell"));
    QApplication::setApplicationVersion(QStringLiteral(SUITE_VERSION));
    // Closing the last window does not by itself make app.exec() return.
    QApplication::setQuitOnLastWindowClosed(false);
    EmbeddedBrowser::prepare();
    WidgetDialogs dialogs;
    const std::unique_ptr<PrintedDialogs> printed = PrintedDialogs::fromEnvironment();
    // A PrintedDialogs object from the environment, when there is one, takes the place of the
    // widget dialogs; both objects live until main returns.
    Dialogs::install(printed ? static_cast<Dialogs*>(printed.get()) : &dialogs);
    Shell::watchDesktopOpener();

    // A second start on the same data offers to bring the first window forward instead.
    SingleInstance instance(StandardFolders::userData() + QStringLiteral("Quillfen/Tidewell/"));
    // The question is asked only when claim() fails, and handOver() is tried only on Yes; a No or
    // a failed handover falls through and opens a window in this process too.
    if (!instance.claim() && Dialogs::instance().question(QString(), SingleInstance::question()) == Dialogs::Yes &&
        instance.handOver()) {
        Dialogs::install(nullptr);
        return 0;
    }

    TfrmMain window(QApplication::applicationDirPath(), app.arguments().mid(1));
    QObject::connect(&instance, &SingleInstance::raiseRequested, &window, [&window] {
        if (TLog* log = window.context().log())
            log->Info(QStringLiteral("main.brought forward for a second start"));
        // A minimized or hidden window is shown maximized before it is raised and activated.
        if (window.isMinimized() || !window.isVisible())
            window.showMaximized();
        window.raise();
        window.activateWindow();
    });
    // For the start-up benchmark: report when the window is up, then leave.
    if (qEnvironmentVariableIsSet("TIDEWELL_EXIT_WHEN_SHOWN")) {
        QObject::connect(&window, &TfrmMain::startupFinished, &app, [&window] {
            QTextStream(stdout) << "tidewell.shown" << Qt::endl;
            window.close();
        });
    }
    const int rc = app.exec();
    // Clears the installed dialogs before `dialogs` and `printed` are destroyed at the end of
    // main.
    Dialogs::install(nullptr);
    return rc;
}

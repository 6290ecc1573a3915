/*
 * Starts the planner. It sets up the application, its style and the dialogs service, and builds
 * the main form from the arguments after the program name. It then links session-end signals and
 * the quit signal to saving and ending the form, and runs the event loop.
 */
#include "planner/ui/PlannerStyle.h"
#include "planner/ui/TForm1.h"
#include "platform/Autostart.h"
#include "platform/SessionEnd.h"
#include "platform/Shell.h"
#include "platform/ui/WidgetDialogs.h"

#include <QApplication>

using namespace dayloom;
using namespace foundation;
using namespace platform;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dayloom"));
    QApplication::setApplicationVersion(QStringLiteral(SUITE_VERSION));
    QApplication::setQuitOnLastWindowClosed(false); // the tray keeps it running when hidden
    PlannerStyle::apply(app);
    WidgetDialogs dialogs;
    Dialogs::install(&dialogs);
    Shell::watchDesktopOpener();
    // mid(1) drops the program name.
    QStringList arguments = QApplication::arguments().mid(1);
    Autostart::takeLogonMarker(arguments);
    TForm1 form(QApplication::applicationDirPath(), arguments);
    SessionEnd session;
    QObject::connect(&session, &SessionEnd::saveRequested, &form, [&form] { form.saveEverything(false); });
    QObject::connect(&session, &SessionEnd::terminateRequested, &form, &TForm1::endSession);
    // Whatever ends the event loop, what an item dialog handed back on its way out is kept.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &form, [&form] { form.saveEverything(false); });
    const int rc = app.exec();
    // The dialogs object lives on this stack frame, so it is uninstalled before it goes away.
    Dialogs::install(nullptr);
    return rc;
}

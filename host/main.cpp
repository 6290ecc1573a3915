#include "host/ui/EmbeddedBrowser.h"
#include "host/ui/TfrmMain.h"
#include "platform/ui/WidgetDialogs.h"

#include <QApplication>
#include <QTextStream>

using namespace foundation;
using namespace platform;
using namespace tidewell;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tidewell"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tidewell"));
    QApplication::setApplicationVersion(QStringLiteral(SUITE_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);
    EmbeddedBrowser::prepare();
    WidgetDialogs dialogs;
    Dialogs::install(&dialogs);

    TfrmMain window(QApplication::applicationDirPath(), app.arguments().mid(1));
    // For the start-up benchmark: report when the window is up, then leave.
    if (qEnvironmentVariableIsSet("TIDEWELL_EXIT_WHEN_SHOWN")) {
        QObject::connect(&window, &TfrmMain::startupFinished, &app, [&window] {
            QTextStream(stdout) << "tidewell.shown" << Qt::endl;
            window.close();
        });
    }
    const int rc = app.exec();
    Dialogs::install(nullptr);
    return rc;
}

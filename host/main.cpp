#include "platform/ui/WidgetDialogs.h"
#include "ui/EmbeddedBrowser.h"
#include "ui/TfrmMain.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tidewell"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tidewell"));
    QApplication::setApplicationVersion(QStringLiteral(APP_VERSION));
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

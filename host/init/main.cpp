#include "host/core/plugin/QuickInstall.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace tidewell;

// The quick install ("INIT"): makes every installed plug-in's data folders for this user and
// registers the plug-ins, printing what it did. Exit status 0 when all of it worked.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("INIT"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SUITE_VERSION));
    const QuickInstall::Report report = QuickInstall::run(QCoreApplication::applicationDirPath());
    QTextStream out(stdout);
    for (const QString& line : report.lines)
        out << line << Qt::endl;
    out << (report.ok ? "Quick install finished." : "Quick install finished with errors.") << Qt::endl;
    return report.ok ? 0 : 1;
}

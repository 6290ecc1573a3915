// Median time from starting tidewell to its main window being shown, with 20 tanks.
// Usage: bench_startup [runs]   (offscreen; prints, never asserts)
#include "platform/ProfileFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

using namespace platform;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Defaults to 11 runs.
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 11;
    QTextStream out(stdout);
    QTemporaryDir home;
    const QString data = home.path() + "/data";
    // The settings file sits under the data home set below, so the started program finds 20 tanks
    // there.
    const QString config = data + "/Quillfen/Tidewell/user_data/config/";
    QDir().mkpath(config);
    QStringList tanks;
    for (int i = 1; i <= 20; ++i)
        tanks << QStringLiteral("\"Tank %1\"").arg(i);
    ProfileFile(config + "application.ini").writeString("Application", "TaskLocations", tanks.join(','));

    // The system environment is copied and then overridden, so the child keeps its other variables
    // but uses the private home.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", data);
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    env.insert("XDG_DATA_DIRS", home.path() + "/common");
    env.insert("TMPDIR", home.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TIDEWELL_EXIT_WHEN_SHOWN", "1");
    env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");

    // The per-user set-up the first start of a new account runs (the settings made above mean
    // this home is no longer new), so no start asks for it.
    QProcess install;
    install.setProcessEnvironment(env);
    // Runs once, with a limit of one minute, before any timed start.
    install.start(STAGE_DIR "/INIT");
    if (!install.waitForFinished(60000) || install.exitCode() != 0) {
        out << "the quick install did not finish: " << install.readAllStandardError() << '\n';
        return 1;
    }

    QList<qint64> times;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        p.setProcessEnvironment(env);
        QElapsedTimer timer;
        timer.start();
        p.start(STAGE_DIR "/tidewell");
        qint64 shown = -1;
        // Keeps reading while the process runs or lines remain buffered, so a line printed just
        // before exit is not lost. Each wait polls for 100 ms.
        while (p.state() != QProcess::NotRunning || p.canReadLine()) {
            if (p.canReadLine() || p.waitForReadyRead(100)) {
                if (p.readLine().startsWith("tidewell.shown")) {
                    // The time counts from before the process start to reading the line, so
                    // process start-up is included.
                    shown = timer.elapsed();
                    break;
                }
            }
        }
        // Waits up to 30 seconds for the process to exit, so the next run does not overlap it.
        p.waitForFinished(30000);
        if (shown < 0) {
            out << "run " << i + 1 << ": the window was never shown\n";
            return 1;
        }
        times << shown;
    }
    // Sorting gives the median as the upper middle, and the minimum and maximum as the ends.
    std::sort(times.begin(), times.end());
    out << "tidewell start-up with 20 tanks, " << runs << " runs: median " << times.at(times.size() / 2) << " ms (min "
        << times.first() << ", max " << times.last() << "); includes the one-second start timer\n";
    return 0;
}

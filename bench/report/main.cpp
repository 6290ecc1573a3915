// Times RefreshReportSite for 50 tanks: the menu page written, the journal page of 5,000
// entries (about 750 KB) and a photo copied in, once with every file changed since the last
// refresh and once with nothing changed (the view shown again). The goal is under 50 ms.
// Usage: bench_report [install folder]   (prints, never asserts)
#include "foundation/TDir.h"
#include "host/core/ReportSite.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <vector>

using namespace foundation;
using namespace tidewell;

using namespace tidewell;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    // A private home, so the user's own data is never touched.
    for (const char* var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "XDG_RUNTIME_DIR", "TMPDIR"}) {
        const QString dir = home.path() + u'/' + QLatin1String(var);
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(var, dir.toLocal8Bit());
    }
    const QString install = argc > 1 ? QString::fromLocal8Bit(argv[1]) : home.path() + QStringLiteral("/install");
    QDir().mkpath(install);
    TDir dir(install);

    QStringList tanks{QStringLiteral("All")};
    for (int i = 0; i < 50; ++i)
        tanks << QStringLiteral("Tank %1 <%2>").arg(i).arg(QChar(u'A' + i % 26));
    {
        QFile blog(dir.BlogDir + QStringLiteral("blog.html"));
        blog.open(QIODevice::WriteOnly);
        QTextStream out(&blog);
        out << "<html><body>";
        for (int i = 0; i < 5000; ++i)
            out << "<h3>Entry " << i << "</h3><p>Topped up, fed, checked the skimmer and the lights; "
                << "alkalinity steady, calcium a little low. Water change planned for Sunday.</p>\r\n";
        out << "</body></html>";
        QFile photo(dir.BlogDir + QStringLiteral("user.jpg"));
        photo.open(QIODevice::WriteOnly);
        photo.write(QByteArray(40 * 1024, '\x7f'));
    }

    auto measure = [&](bool changed) {
        std::vector<double> times, cpu;
        for (int run = 0; run < 21; ++run) {
            if (changed) {
                // Another tank, another journal entry, another photo: all three written.
                tanks.last() = QStringLiteral("Tank 49 run %1").arg(run);
                for (const char* name : {"blog.html", "user.jpg"}) {
                    QFile f(dir.BlogDir + QLatin1String(name));
                    f.open(QIODevice::Append);
                    f.write("x");
                }
            }
            QElapsedTimer timer;
            timer.start();
            const std::clock_t cpuStart = std::clock();
            if (!ReportSite::RefreshReportSite(dir, tanks))
                return false;
            times.push_back(timer.nsecsElapsed() / 1e6);
            cpu.push_back((std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC);
        }
        std::sort(times.begin(), times.end());
        std::sort(cpu.begin(), cpu.end());
        QTextStream(stdout) << QStringLiteral("RefreshReportSite, 50 tanks, %1 KB journal, %2: median %3 ms, "
                                              "worst %4 ms, processor time median %5 ms (goal: under 50 ms)\n")
                                   .arg(QFile(dir.BlogDir + QStringLiteral("blog.html")).size() / 1024)
                                   .arg(changed ? QStringLiteral("all changed") : QStringLiteral("unchanged"))
                                   .arg(times[times.size() / 2], 0, 'f', 2)
                                   .arg(times.back(), 0, 'f', 2)
                                   .arg(cpu[cpu.size() / 2], 0, 'f', 2);
        return true;
    };
    if (!measure(true) || !measure(false)) {
        QTextStream(stderr) << "RefreshReportSite failed\n";
        return 1;
    }
    return 0;
}

// Times FTP publishing of a report site against lftp's reverse mirror of the same files.
#include "foundation/TDir.h"
#include "host/core/FtpPublisher.h"
#include "tests/peers/FtpPeer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

using namespace foundation;
using namespace tidewell;

namespace {
// Creates any missing parent folders first, so nested shares such as "Images/" can be written. If
// the open fails, the write is skipped without a message; a missing file then shows up only as a
// mismatch between filesSent() and total.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
}

// Pictures are random bytes sized 6000 + (i % 20) * 500, so i = 3 gives 7500 bytes and i = 25
// gives 8500. Pages are HTML tables with 10 + i % 40 rows, so i = 45 gives 15 rows.
QByteArray content(int i, bool picture)
{
    if (picture) {
        QByteArray bytes(6000 + (i % 20) * 500, Qt::Uninitialized);
        for (char& c : bytes)
            c = char(QRandomGenerator::global()->bounded(256));
        return bytes;
    }
    QByteArray body = "<html><body><table>";
    // Row r holds the pH value 7.8 + r / 100. For example, r = 5 prints 7.85.
    for (int r = 0; r < 10 + i % 40; ++r)
        body += "<tr><td>pH</td><td>" + QByteArray::number(7.8 + r / 100.0) + "</td></tr>";
    return body + "</table></body></html>";
}

// One file written under both the report folder and the mirror of the remote layout.
struct Layout
{
    // An absolute folder on disk. Each file name is appended to it directly, so it must end in a
    // slash.
    QString local;  // a report folder
    // Empty for the site's top level. Otherwise it ends in a slash, because the file name is
    // appended directly.
    QString remote; // where it lands, relative to the site
    // The number of files in this share. A zero or negative value makes the writing loop skip the
    // share.
    int count;
    // Selects random-byte content and the ".png" suffix instead of an HTML page and ".html".
    bool pictures;
};

// Converts the timer's nanoseconds to seconds as a double, for the timings and the trace prefix.
double elapsed(const QElapsedTimer& clock)
{
    return clock.nsecsElapsed() / 1e9;
}
} // namespace

int main(int argc, char* argv[])
{
    // Every environment variable below points into this folder. It is removed when main returns.
    QTemporaryDir home;
    for (const char* sub : {"data", "config", "tmp", "runtime"})
        QDir().mkpath(home.filePath(QLatin1String(sub)));
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.filePath("runtime").toUtf8());
    // Qt warns about a runtime folder that is not owner-only, so the folder gets mode 0700.
    QFile::setPermissions(home.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The environment is changed before the application object and the publisher exist, so
    // everything created later sees the private home.
    QCoreApplication app(argc, argv);
    int files = 500;
    const QStringList args = app.arguments();
    // "at > 0" skips the program name, and "at + 1 < size" makes sure a value follows. A value
    // that is not a number gives 0 files.
    if (const qsizetype at = args.indexOf(QStringLiteral("--files")); at > 0 && at + 1 < args.size())
        files = args.at(at + 1).toInt();

    TDir dir(QStringLiteral(STAGE_DIR));
    const QString data = home.filePath(QStringLiteral("reports/"));
    dir.ReportDir = data + QStringLiteral("Report/");
    dir.InventoryReportDir = data + QStringLiteral("inventory_report/");
    dir.TodoReportDir = data + QStringLiteral("todo_report/");
    dir.ConditionsReportDir = data + QStringLiteral("conditions_report/");
    const QString mirror = home.filePath(QStringLiteral("mirror/"));
    // Shares of the site: pages at the top, style sheets, pictures, and the three report folders.
    const Layout layout[] = {
        {dir.ReportDir, QString(), files * 16 / 100, false},
        {dir.ReportDir + QStringLiteral("theme/"), QStringLiteral("theme/"), 4, false},
        {dir.ReportDir + QStringLiteral("Images/"), QStringLiteral("Images/"), files * 10 / 100, true},
        {dir.InventoryReportDir, QStringLiteral("inventory_report/"), files * 24 / 100, false},
        {dir.InventoryReportDir + QStringLiteral("images/"), QStringLiteral("inventory_report/images/"),
         files * 10 / 100, true},
        {dir.TodoReportDir, QStringLiteral("todo_report/"), files * 10 / 100, false},
        {dir.ConditionsReportDir, QStringLiteral("conditions_report/"), files * 20 / 100, false},
        {dir.ConditionsReportDir + QStringLiteral("images/"), QStringLiteral("conditions_report/images/"),
         files * 10 / 100 - 4, true},
    };
    // With the default 500 files, the shares hold 80 + 4 + 50 + 120 + 50 + 50 + 100 + 46 = 500
    // files. The last picture share gives up the 4 style sheets.
    int total = 0;
    for (const Layout& part : layout) {
        for (int i = 0; i < part.count; ++i) {
            // Numbering restarts at 0 in each share. Names stay distinct only because every share
            // has its own folder.
            const QString name = QStringLiteral("f%1.%2").arg(i).arg(part.pictures ? "png" : "html");
            const QByteArray bytes = content(i, part.pictures);
            writeFile(part.local + name, bytes);
            // The same bytes go to the mirror under the remote path, so lftp uploads a tree with
            // the same content and layout.
            writeFile(mirror + part.remote + name, bytes);
            ++total;
        }
    }
    std::printf("site: %d files in the four report folders\n", total);

    FtpPeer peer;
    FtpPeer::Options options;
    options.silent = true;
    // TLS is on unless BENCH_NO_TLS is set to a non-empty value.
    options.tls = qEnvironmentVariableIsEmpty("BENCH_NO_TLS");
    // Exits with 2 when the peer is unavailable, apart from 1 for a failed publish.
    if (!peer.start(options)) {
        std::fprintf(stderr, "the FTP peer is not available: %s\n", qPrintable(peer.errorString()));
        return 2;
    }
    QDir().mkpath(peer.root() + QStringLiteral("ours"));
    // Separate target folders keep each run from finding the other's files on the server.
    QDir().mkpath(peer.root() + QStringLiteral("lftp"));

    FtpPublishSettings settings;
    settings.host = peer.host();
    settings.user = FtpPeer::user();
    settings.password = FtpPeer::password();
    settings.remoteFolder = QStringLiteral("ours/");
    settings.caFile = peer.caFile();
    QElapsedTimer clock;
    // The clock starts before the publisher is built, so both the connect time and our total
    // include construction.
    clock.start();
    FtpPublisher publisher(dir, settings);
    if (!qEnvironmentVariableIsEmpty("BENCH_TRACE")) {
        // The lambda holds the clock by reference and prefixes each protocol line with the seconds
        // elapsed so far.
        QObject::connect(&publisher, &FtpPublisher::protocolLine, [&clock](const QString& line) {
            std::printf("%8.3f %s\n", elapsed(clock), qPrintable(line));
        });
    }
    bool ok = publisher.ConnectWithVariants();
    const double connected = elapsed(clock);
    const bool encrypted = publisher.isEncrypted();
    // Evaluation short-circuits, so a failed connect or directory change skips the upload.
    // Disconnect runs in every case.
    ok = ok && publisher.ChangeToRemote(settings.remoteFolder) && publisher.UploadSite(publisher.currentPath());
    publisher.Disconnect();
    const double ours = elapsed(clock);
    std::printf("connected after %.2f s\n", connected);
    // Success also needs no failed files and a sent count equal to the files written above.
    ok = ok && publisher.failedFiles().isEmpty() && publisher.filesSent() == total;
    std::printf("%-10s %7.2f s  (%d files sent, TLS %s)\n", "tidewell", ours, publisher.filesSent(),
                encrypted ? "yes" : "no");
    if (!ok) {
        std::fprintf(stderr, "publishing failed\n");
        return 1;
    }

    // Our run has already passed at this point, so a missing lftp ends with 0.
    const QString lftp = QStandardPaths::findExecutable(QStringLiteral("lftp"));
    if (lftp.isEmpty()) {
        std::printf("lftp not found: run bench/ftp/setup.sh to compare\n");
        return 0;
    }
    // The five-argument arg() fills %1 to %5 in one pass, so a "%" inside a password or path is
    // not expanded again. The "mirror -R" command uploads the local mirror folder into the remote
    // "lftp" folder.
    const QString script =
        QStringLiteral("set ssl:ca-file %1; set ftp:ssl-allow yes; set ftp:ssl-protect-data yes; "
                       "set net:max-retries 1; open -u %2,%3 ftp://%4; mirror -R --no-perms %5 lftp; quit")
            .arg(peer.caFile(), FtpPeer::user(), FtpPeer::password(), peer.host(), mirror);
    QProcess process;
    // Channels are merged, so readAll() on failure returns both the output and the errors.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // lftp's time includes starting the process, just as ours includes building the publisher.
    clock.restart();
    process.start(lftp, {QStringLiteral("-c"), script});
    // A timeout after 30 minutes counts as a failure, as does any non-zero exit code.
    const bool lftpOk = process.waitForFinished(30 * 60 * 1000) && process.exitCode() == 0;
    const double theirs = elapsed(clock);
    if (!lftpOk) {
        std::fprintf(stderr, "lftp failed:\n%s\n", process.readAll().constData());
        return 1;
    }
    std::printf("%-10s %7.2f s\n", "lftp", theirs);
    // A ratio above 1 means our upload was slower than lftp.
    std::printf("ratio tidewell/lftp: %.2f (goal <= 1.00)\n", ours / theirs);
    return 0;
}

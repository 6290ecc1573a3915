// Times skylift (one and four transfers) against s3cmd and rclone (one and four transfers)
// publishing the same generated sites to one s3rver, first to an empty folder and then
// again unchanged; then a run against a transfer log of 100,000 lines.
#include "tests/peers/S3rverPeer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
// Serves as the bucket name for every tool and as skylift's site host.
const QString Bucket = QStringLiteral("logs.example.net");

// A file that cannot be opened is skipped without any report.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
}

QByteArray page(int i)
{
    QByteArray body = "<html><head><title>Reading " + QByteArray::number(i) + "</title></head><body><table>";
    // bounded(40) yields 0 to 39, so a page has 10 to 49 rows; row 5 shows pH 7.85.
    const int rows = 10 + int(QRandomGenerator::global()->bounded(40));
    for (int r = 0; r < rows; ++r)
        body += "<tr><td>pH</td><td>" + QByteArray::number(7.8 + r / 100.0) + "</td></tr>";
    return body + "</table></body></html>";
}

// A site of n pages holds n + 22 files: the pages, 20 pictures of 8000 to 9900 random bytes and 2
// style sheets, so 1000 pages make the 1,022 files reported later.
void makeSite(const QString& root, int files)
{
    QDir().mkpath(root + QStringLiteral("/images"));
    QDir().mkpath(root + QStringLiteral("/theme"));
    for (int i = 0; i < files; ++i)
        writeFile(root + QStringLiteral("/page%1.html").arg(i), page(i));
    for (int i = 0; i < 20; ++i) {
        // Left uninitialised because the next loop overwrites every byte.
        QByteArray picture(8000 + i * 100, Qt::Uninitialized);
        for (char& c : picture)
            c = char(QRandomGenerator::global()->bounded(256));
        writeFile(root + QStringLiteral("/images/chart%1.png").arg(i), picture);
    }
    writeFile(root + QStringLiteral("/theme/site.css"), "body { font-family: sans-serif; }");
    writeFile(root + QStringLiteral("/theme/print.css"), "body { color: black; }");
}

// Seconds the command took, or a negative value when it failed.
double timed(const QString& program, const QStringList& arguments, const QProcessEnvironment& env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    // Merged channels let the failure message show stdout and stderr together.
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    // A timeout of thirty minutes, a crash or a non-zero exit code all count as failure.
    if (!process.waitForFinished(30 * 60 * 1000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed:\n%s\n", qPrintable(program), process.readAll().constData());
        return -1;
    }
    // Nanoseconds divided into fractional seconds.
    return clock.nsecsElapsed() / 1e9;
}

// The median of several runs of one command; the first of them against an empty folder
// when fresh() clears the folder before each.
struct Times
{
    // -1 stands for not run or failed; main's check treats any negative value as a failure and
    // skips the ratio lines.
    double first = -1;
    double unchanged = -1;
};

// Takes the upper middle value for an even count, so {1, 2, 3, 4} gives 3; an empty list gives -1.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values.at(values.size() / 2);
}

// Runs each tool against the shared server and work folder; m_nextFolder counts across all tools
// and sizes, so every measured pair publishes into a remote folder (F0, F1, ...) no other run has
// written.
class Bench
{
public:
    Bench(QTemporaryDir& work, S3rverPeer& peer, int repeat) : m_work(work), m_peer(peer), m_repeat(repeat) {}

    // A skylift with a home of its own, so its transfer log starts empty each time.
    QProcessEnvironment skyliftEnvironment(const QString& home, int transfers) const
    {
        // Creates the data, config, tmp and runtime folders the variables below point at before
        // the process starts.
        for (const char* sub : {"data", "config", "tmp", "runtime"})
            QDir().mkpath(home + u'/' + QLatin1String(sub));
        // Starts from the current environment so PATH and the rest stay available to the child.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
        env.insert(QStringLiteral("TMPDIR"), home + QStringLiteral("/tmp"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QUILLFEN_SITE_HOST"), Bucket);
        env.insert(QStringLiteral("QUILLFEN_STORAGE_HOST"), m_peer.hostAndPort());
        env.insert(QStringLiteral("QUILLFEN_STORAGE_ACCESS_KEY"), S3rverPeer::accessKey());
        env.insert(QStringLiteral("QUILLFEN_STORAGE_SECRET_KEY"), S3rverPeer::secretKey());
        // The shipped scheme, over plain HTTP like the others here.
        env.insert(QStringLiteral("QUILLFEN_STORAGE_SIGNATURE"), QStringLiteral("v4"));
        env.insert(QStringLiteral("QUILLFEN_STORAGE_SECURE"), QStringLiteral("0"));
        // The number of parallel transfers under test, 1 or 4 in main.
        env.insert(QStringLiteral("QUILLFEN_STORAGE_TRANSFERS"), QString::number(transfers));
        env.insert(QStringLiteral("SKYLIFT_PASSWORD"), QStringLiteral("bench"));
        return env;
    }

    // Runs first (into a folder of its own each time) and unchanged, repeat times each.
    Times measure(const std::function<double(const QString& folder, bool again)>& run)
    {
        // The first publish of a pair goes into a fresh folder and the second repeats the same
        // command into that same folder, timing an unchanged site.
        QList<double> first;
        QList<double> again;
        for (int i = 0; i < m_repeat; ++i) {
            const QString folder = QStringLiteral("F%1").arg(m_nextFolder++);
            // first has to come before again, as the second run depends on what the first
            // uploaded.
            first.append(run(folder, false));
            again.append(run(folder, true));
        }
        return {median(first), median(again)};
    }

    // The home is named after the remote folder, so both runs of a pair share one home and its
    // transfer log, while each new pair begins with an empty one.
    Times skylift(const QString& site, int transfers)
    {
        return measure([&](const QString& folder, bool) {
            const QString home = m_work.filePath(QStringLiteral("home-") + folder);
            // skylift gets the site folder and the remote folder name as its two arguments.
            return timed(QStringLiteral(STAGE_DIR "/skylift"), {site, folder}, skyliftEnvironment(home, transfers));
        });
    }

    Times s3cmd(const QString& site)
    {
        // The config file is written once per call and read by every run of that call; use_https
        // is off because the server is reached over plain HTTP.
        const QString config = m_work.filePath(QStringLiteral("s3cfg"));
        writeFile(config, QStringLiteral("[default]\naccess_key = %1\nsecret_key = %2\nhost_base = %3\n"
                                         "host_bucket = %3\nuse_https = False\n")
                              .arg(S3rverPeer::accessKey(), S3rverPeer::secretKey(), m_peer.hostAndPort())
                              .toUtf8());
        return measure([&](const QString& folder, bool) {
            return timed(m_s3cmd,
                         {QStringLiteral("-c"), config, QStringLiteral("--acl-public"), QStringLiteral("--no-progress"),
                          QStringLiteral("sync"), site + u'/', QStringLiteral("s3://%1/%2/").arg(Bucket, folder)},
                         QProcessEnvironment::systemEnvironment());
        });
    }

    Times rclone(const QString& site, int transfers)
    {
        // The remote named bench is defined entirely by the RCLONE_CONFIG_BENCH_ variables, which
        // the bench: prefix of the destination refers to; HOME is moved into the work folder, away
        // from the user's own.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A CA bundle for the real service would only confuse its plain-HTTP client here.
        env.remove(QStringLiteral("AWS_CA_BUNDLE"));
        env.insert(QStringLiteral("RCLONE_CONFIG_BENCH_TYPE"), QStringLiteral("s3"));
        env.insert(QStringLiteral("RCLONE_CONFIG_BENCH_PROVIDER"), QStringLiteral("Other"));
        env.insert(QStringLiteral("RCLONE_CONFIG_BENCH_ACCESS_KEY_ID"), S3rverPeer::accessKey());
        env.insert(QStringLiteral("RCLONE_CONFIG_BENCH_SECRET_ACCESS_KEY"), S3rverPeer::secretKey());
        env.insert(QStringLiteral("RCLONE_CONFIG_BENCH_ENDPOINT"), QStringLiteral("http://") + m_peer.hostAndPort());
        env.insert(QStringLiteral("RCLONE_CONFIG_BENCH_FORCE_PATH_STYLE"), QStringLiteral("true"));
        env.insert(QStringLiteral("RCLONE_CONFIG_BENCH_ACL"), QStringLiteral("public-read"));
        env.insert(QStringLiteral("HOME"), m_work.filePath(QStringLiteral("rclone-home")));
        return measure([&](const QString& folder, bool) {
            // Checkers are at least 4: 1 transfer gives 4 checkers and 4 transfers give 4.
            return timed(m_rclone,
                         {QStringLiteral("sync"), site, QStringLiteral("bench:%1/%2").arg(Bucket, folder),
                          QStringLiteral("--transfers"), QString::number(transfers), QStringLiteral("--checkers"),
                          QString::number(qMax(4, transfers)), QStringLiteral("--s3-no-check-bucket")},
                         env);
        });
    }

    // Empty when the program is not on the PATH; main then skips that tool.
    QString m_s3cmd = QStandardPaths::findExecutable(QStringLiteral("s3cmd"));
    QString m_rclone = QStandardPaths::findExecutable(QStringLiteral("rclone"));

private:
    QTemporaryDir& m_work;
    S3rverPeer& m_peer;
    int m_repeat;
    int m_nextFolder = 0;
};

void print(const char* tool, const Times& t)
{
    // A failed run prints as -1.00.
    std::printf("  %-22s first %7.2f s   unchanged %7.2f s\n", tool, t.first, t.unchanged);
}

// A transfer log of 100,000 lines, ten files of the site changed: the run must find each
// file's entry without scanning the log.
double bigLogRun(Bench& bench, QTemporaryDir& work, const QString& site)
{
    // Publishes the site once to create the BigLog transfer log, pads the log with entries for
    // files the site does not have, changes ten pages and times only the second publish; -1 when
    // the first run or the log fails.
    const QString home = work.filePath(QStringLiteral("home-biglog"));
    const QProcessEnvironment env = bench.skyliftEnvironment(home, 4);
    const QString skylift = QStringLiteral(STAGE_DIR "/skylift");
    if (timed(skylift, {site, QStringLiteral("BigLog")}, env) < 0)
        return -1;
    // The log lies under the XDG_DATA_HOME given by skyliftEnvironment and is named after the
    // folder argument BigLog.
    QFile log(home + QStringLiteral("/data/Quillfen/skylift/Config/BigLog.txt"));
    if (!log.open(QIODevice::Append))
        return -1;
    QByteArray lines;
    // The count of top-level site files plus 22 is where numbering starts, so that with the
    // entries the first run wrote the log comes to about 100,000 lines; for 1000 pages this is
    // 1022 and 98,978 lines are appended.
    const int have = int(QDir(site).entryList(QDir::Files).size()) + 22;
    for (int i = have; i < 100000; ++i)
        lines += "old/page" + QByteArray::number(i) + ".html=" + QByteArray::number(i * 7919) + "\r\n";
    log.write(lines);
    log.close();
    // Changes pages 0, 37, ..., 333, all of which exist in a site of 1000 pages.
    for (int i = 0; i < 10; ++i)
        writeFile(site + QStringLiteral("/page%1.html").arg(i * 37),
                  "<html>changed " + QByteArray::number(i) + "</html>");
    return timed(skylift, {site, QStringLiteral("BigLog")}, env);
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Without --files, both a 1000-page and a 5000-page site are measured.
    QList<int> sizes{1000, 5000};
    int repeat = 1;
    const QStringList args = app.arguments();
    // at > 0 skips the program name at index 0, and a value must follow: "--files 200" measures a
    // single size of 200.
    if (const qsizetype at = args.indexOf(QStringLiteral("--files")); at > 0 && at + 1 < args.size())
        sizes = {args.at(at + 1).toInt()};
    if (const qsizetype at = args.indexOf(QStringLiteral("--repeat")); at > 0 && at + 1 < args.size())
        repeat = qMax(1, args.at(at + 1).toInt());

    // One s3rver for every tool. The others sign their own ways (s3cmd's dates are ones
    // s3rver's check of the older scheme gets wrong), so signatures are not checked here.
    S3rverPeer peer;
    S3rverPeer::Options options;
    options.checkSignatures = false;
    if (!peer.start(Bucket, options)) {
        std::fprintf(stderr, "s3rver is not available: %s\n", qPrintable(peer.errorString()));
        // Exit code 2 keeps a missing server apart from failed runs, which exit with 1.
        return 2;
    }
    QTemporaryDir work;
    Bench bench(work, peer, repeat);
    if (bench.m_s3cmd.isEmpty() || bench.m_rclone.isEmpty())
        std::printf("s3cmd or rclone not found: run bench/upload/setup.sh to compare\n");
    bool failed = false;
    // Marks the run as failed when either time is negative and hands the times on unchanged.
    const auto check = [&failed](const Times& t) {
        failed = failed || t.first < 0 || t.unchanged < 0;
        return t;
    };
    for (const int files : sizes) {
        const QString site = work.filePath(QStringLiteral("site%1").arg(files));
        makeSite(site, files);
        std::printf("site: %d pages, 20 pictures in images/, 2 style sheets in theme/ (median of %d)\n", files, repeat);
        const Times sky1 = check(bench.skylift(site, 1));
        print("skylift, 1 transfer", sky1);
        const Times sky4 = check(bench.skylift(site, 4));
        print("skylift, 4 transfers", sky4);
        // Left at -1 when a tool is absent, so the ratio lines below are skipped.
        Times cmd, rc1, rc4;
        if (!bench.m_s3cmd.isEmpty()) {
            cmd = check(bench.s3cmd(site));
            print("s3cmd sync", cmd);
        }
        if (!bench.m_rclone.isEmpty()) {
            rc1 = check(bench.rclone(site, 1));
            print("rclone sync, 1 transfer", rc1);
            rc4 = check(bench.rclone(site, 4));
            print("rclone sync, 4 transfers", rc4);
        }
        // Requiring a value above zero also skips the ratio after a failed run.
        if (rc4.first > 0)
            std::printf("  ratio skylift (4) / rclone (4), first publish: %.2f (goal <= 0.70)\n",
                        sky4.first / rc4.first);
        if (cmd.unchanged > 0)
            std::printf("  ratio skylift (4) / s3cmd, unchanged: %.2f (goal <= 0.15)\n",
                        sky4.unchanged / cmd.unchanged);
    }
    const QString site = work.filePath(QStringLiteral("site-biglog"));
    // A site of its own, because bigLogRun overwrites ten of its pages.
    makeSite(site, 1000);
    const double big = bigLogRun(bench, work, site);
    failed = failed || big < 0;
    std::printf("transfer log of 100,000 lines, 10 of 1,022 files changed: %.2f s (goal < 2 s)\n", big);
    // 1 when any timed run, including the big log run, failed.
    return failed ? 1 : 0;
}

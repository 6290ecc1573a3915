// Times skylift against s3cmd publishing the same generated site to one s3rver.
#include "tests/peers/S3rverPeer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

namespace {
const QString Bucket = QStringLiteral("logs.example.net");

void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
}

QByteArray page(int i)
{
    QByteArray body = "<html><head><title>Reading " + QByteArray::number(i) + "</title></head><body><table>";
    const int rows = 10 + int(QRandomGenerator::global()->bounded(40));
    for (int r = 0; r < rows; ++r)
        body += "<tr><td>pH</td><td>" + QByteArray::number(7.8 + r / 100.0) + "</td></tr>";
    return body + "</table></body></html>";
}

void makeSite(const QString& root, int files)
{
    QDir().mkpath(root + QStringLiteral("/images"));
    QDir().mkpath(root + QStringLiteral("/theme"));
    for (int i = 0; i < files; ++i)
        writeFile(root + QStringLiteral("/page%1.html").arg(i), page(i));
    for (int i = 0; i < 20; ++i) {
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
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForFinished(30 * 60 * 1000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed:\n%s\n", qPrintable(program), process.readAll().constData());
        return -1;
    }
    return clock.nsecsElapsed() / 1e9;
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    int files = 1000;
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf(QStringLiteral("--files")); at > 0 && at + 1 < args.size())
        files = args.at(at + 1).toInt();

    QTemporaryDir work;
    const QString site = work.filePath(QStringLiteral("site"));
    makeSite(site, files);
    std::printf("site: %d pages, 20 pictures in images/, 2 style sheets in theme/\n", files);

    S3rverPeer peer;
    if (!peer.start(Bucket)) {
        std::fprintf(stderr, "s3rver is not available: %s\n", qPrintable(peer.errorString()));
        return 2;
    }

    // skylift with a home of its own, so its transfer log starts empty.
    const QString home = work.filePath(QStringLiteral("home"));
    for (const char* sub : {"data", "config", "tmp", "runtime"})
        QDir().mkpath(home + u'/' + QLatin1String(sub));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("TMPDIR"), home + QStringLiteral("/tmp"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QUILLFEN_SITE_HOST"), Bucket);
    env.insert(QStringLiteral("QUILLFEN_STORAGE_HOST"), peer.hostAndPort());
    env.insert(QStringLiteral("QUILLFEN_STORAGE_ACCESS_KEY"), S3rverPeer::accessKey());
    env.insert(QStringLiteral("QUILLFEN_STORAGE_SECRET_KEY"), S3rverPeer::secretKey());
    env.insert(QStringLiteral("SKYLIFT_PASSWORD"), QStringLiteral("bench"));
    const QString skylift = QStringLiteral(STAGE_DIR "/skylift");
    const double skyFirst = timed(skylift, {site, QStringLiteral("SkyliftBench")}, env);
    const double skyAgain = timed(skylift, {site, QStringLiteral("SkyliftBench")}, env);
    std::printf("%-8s first run %7.2f s   unchanged run %7.2f s\n", "skylift", skyFirst, skyAgain);

    const QString s3cmd = QStandardPaths::findExecutable(QStringLiteral("s3cmd"));
    if (s3cmd.isEmpty()) {
        std::printf("s3cmd not found: run bench/upload/setup.sh to compare\n");
        return skyFirst < 0 || skyAgain < 0 ? 1 : 0;
    }
    const QString config = work.filePath(QStringLiteral("s3cfg"));
    writeFile(config, QStringLiteral("[default]\naccess_key = %1\nsecret_key = %2\nhost_base = %3\n"
                                     "host_bucket = %3\nuse_https = False\nsignature_v2 = True\n")
                          .arg(S3rverPeer::accessKey(), S3rverPeer::secretKey(), peer.hostAndPort())
                          .toUtf8());
    const QStringList sync{QStringLiteral("-c"),
                           config,
                           QStringLiteral("--signature-v2"),
                           QStringLiteral("--acl-public"),
                           QStringLiteral("--no-progress"),
                           QStringLiteral("sync"),
                           site + u'/',
                           QStringLiteral("s3://%1/S3cmdBench/").arg(Bucket)};
    const QProcessEnvironment plain = QProcessEnvironment::systemEnvironment();
    const double cmdFirst = timed(s3cmd, sync, plain);
    const double cmdAgain = timed(s3cmd, sync, plain);
    std::printf("%-8s first run %7.2f s   unchanged run %7.2f s\n", "s3cmd", cmdFirst, cmdAgain);
    if (skyFirst > 0 && skyAgain > 0 && cmdFirst > 0 && cmdAgain > 0) {
        std::printf("ratio skylift/s3cmd: first run %.2f (goal <= 1.00), unchanged run %.2f (goal <= 0.50)\n",
                    skyFirst / cmdFirst, skyAgain / cmdAgain);
    }
    return skyFirst < 0 || skyAgain < 0 || cmdFirst < 0 || cmdAgain < 0 ? 1 : 0;
}

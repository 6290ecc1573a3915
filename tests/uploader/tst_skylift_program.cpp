/*
 * Runs the staged skylift executable as a separate process, the way the host starts it, against
 * either an S3rver peer over HTTPS or a scripted loopback HTTP server. startSkylift builds the
 * child's whole environment (site host, storage host and keys, password, transfer count, TLS
 * choice) from the two members, so each test sets m_caFile, and optionally m_transfers, before
 * starting a run. runSkylift wraps it for runs that go to the end. The tests check what is
 * published, what a repeat run skips, the files left under the user data folder, that the password
 * never shows up anywhere, and that a run killed midway resumes from its transfer log.
 */
#include "tests/peers/LoopbackHttpServer.h"
#include "tests/peers/S3rverPeer.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

namespace {
// Sent to the program as QUILLFEN_SITE_HOST; the kill test expects it as the first segment of
// every PUT path.
const QString Bucket = QStringLiteral("logs.example.net");
// Goes in SKYLIFT_PASSWORD by default and is then searched for, as UTF-8 bytes, in every output,
// log, settings file and stored object.
const QString Password = QStringLiteral("Sea-Horse-7781");

// Per-user folder where the program keeps Config and Log; the trailing slash lets callers append
// relative paths directly.
QString userDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Quillfen/skylift/");
}
} // namespace

// The staged program as the host starts it: folder and name on the command line, the
// password in the environment.
class TestSkyliftProgram : public QObject
{
    Q_OBJECT

private slots:
    void publishesThenSendsNothingUnchanged();
    void passwordThroughPipeLeavesNoTrace();
    void killedRunSendsOnlyTheRestNextTime_data();
    void killedRunSendsOnlyTheRestNextTime();

private:
    int runSkylift(const QStringList& arguments, const QString& storageHost, QByteArray* output,
                   const QString& password = Password);
    void startSkylift(QProcess& process, const QStringList& arguments, const QString& storageHost,
                      const QString& password = Password);
    // The staged deployment speaks HTTPS with version-4 signatures: trusted through the
    // peer's certificate; without one (a plain loopback server) plain HTTP is asked for.
    QString m_caFile;
    // Stays set once a test sets it, so every later run on this object passes the same transfer
    // count.
    QByteArray m_transfers; // QUILLFEN_STORAGE_TRANSFERS when not empty
};

// The child gets the system environment plus these keys; an empty password removes
// SKYLIFT_PASSWORD so a value inherited from the test's own environment cannot reach the program.
void TestSkyliftProgram::startSkylift(QProcess& process, const QStringList& arguments, const QString& storageHost,
                                      const QString& password)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUILLFEN_SITE_HOST"), Bucket);
    env.insert(QStringLiteral("QUILLFEN_STORAGE_HOST"), storageHost);
    env.insert(QStringLiteral("QUILLFEN_STORAGE_ACCESS_KEY"), S3rverPeer::accessKey());
    env.insert(QStringLiteral("QUILLFEN_STORAGE_SECRET_KEY"), S3rverPeer::secretKey());
    if (!password.isEmpty())
        env.insert(QStringLiteral("SKYLIFT_PASSWORD"), password);
    else
        env.remove(QStringLiteral("SKYLIFT_PASSWORD"));
    // Lets the program start with no display attached.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!m_transfers.isEmpty())
        env.insert(QStringLiteral("QUILLFEN_STORAGE_TRANSFERS"), QString::fromLatin1(m_transfers));
    // With no CA file the program is told to use plain HTTP, which the loopback server needs;
    // otherwise it is told which certificate to trust for the HTTPS peer.
    if (m_caFile.isEmpty())
        env.insert(QStringLiteral("QUILLFEN_STORAGE_SECURE"), QStringLiteral("0"));
    else
        env.insert(QStringLiteral("QUILLFEN_STORAGE_CA_FILE"), m_caFile);
    process.setProcessEnvironment(env);
    // Standard error joins standard output, so one readAll holds everything the program printed.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // STAGE_DIR is a compile-time string literal naming the staged build folder.
    process.start(QStringLiteral(STAGE_DIR "/skylift"), arguments);
}

// Returns the exit code only for a normal exit; a run lasting over 120 seconds is killed and, like
// a crash, reported as -1. On timeout output is left untouched.
int TestSkyliftProgram::runSkylift(const QStringList& arguments, const QString& storageHost, QByteArray* output,
                                   const QString& password)
{
    QProcess process;
    startSkylift(process, arguments, storageHost, password);
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    *output = process.readAll();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// A first run sends all three site files plus access.ini, four in all; a second run over the same
// folder must write no object and report the three site files as unchanged.
void TestSkyliftProgram::publishesThenSendsNothingUnchanged()
{
    S3rverPeer peer;
    // Skips the test when no S3rver peer can be started.
    S3RVER_START_OR_SKIP(peer, Bucket, S3rverPeer::Options::https());
    m_caFile = peer.caFile();
    QTemporaryDir site;
    TestFiles::write(site.filePath("index.html"), "<html>index</html>");
    TestFiles::write(site.filePath("images/fish.png"), QByteArray(2048, 'f'));
    TestFiles::write(site.filePath("theme/site.css"), "h1{}");

    QByteArray output;
    QCOMPARE(runSkylift({site.path(), QStringLiteral("ReefLog")}, peer.hostAndPort(), &output), 0);
    QStringList keys = peer.keys();
    keys.sort();
    QCOMPARE(keys, (QStringList{"ReefLog/access.ini", "ReefLog/images/fish.png", "ReefLog/index.html",
                                "ReefLog/theme/site.css"}));
    QVERIFY(output.contains("Published: 4 file(s) sent, 0 unchanged.\n"));
    const S3rverPeer::Snapshot before = peer.snapshot();
    // The snapshot taken before this run is what keysWrittenSince compares against, so any rewrite
    // by the second run would show up.
    QCOMPARE(runSkylift({site.path(), QStringLiteral("ReefLog")}, peer.hostAndPort(), &output), 0);
    QVERIFY(peer.keysWrittenSince(before).isEmpty());
    QVERIFY(output.contains("Published: 0 file(s) sent, 3 unchanged.\n"));

    // What it leaves behind: a log with its start lines, owner-only settings, a transfer
    // log, and nowhere the password.
    const QString settings = userDir() + QStringLiteral("Config/application.ini");
    QVERIFY(QFile::exists(settings));
    // Settings must be readable by the owner only: neither the group-read nor the other-read bit
    // may be set.
    QCOMPARE(QFile::permissions(settings) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    // The per-folder transfer log holds name=signature lines, so a sent file shows up as its name
    // followed by '='.
    QVERIFY(TestFiles::read(userDir() + QStringLiteral("Config/ReefLog.txt")).contains("index.html="));
    QByteArray logs;
    // Log files may lie in subfolders, so all of them are read and joined before searching.
    QDirIterator it(userDir() + QStringLiteral("Log"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        logs += TestFiles::read(it.next());
    QVERIFY(logs.contains("Log Created"));
    QVERIFY(logs.contains("Main.load"));
    QVERIFY(logs.contains("Published: 0 file(s) sent, 3 unchanged."));
    const QByteArray secret = Password.toUtf8();
    QVERIFY(!logs.contains(secret));
    QVERIFY(!output.contains(secret));
    QVERIFY(!TestFiles::read(settings).contains(secret));
    QVERIFY(!TestFiles::read(site.filePath("access.ini")).contains(secret));
    QVERIFY(!peer.object("ReefLog/access.ini").contains(secret));
    // libcurl's verbose trace (which holds the Authorization line) never reaches the terminal.
    QVERIFY(!output.contains("Authorization"));
}

// The first run publishes index.html with the password from the environment. The second run gets
// no password from its environment, so it can only succeed, and find index.html unchanged, by
// reading the password from the pipe.
void TestSkyliftProgram::passwordThroughPipeLeavesNoTrace()
{
    S3rverPeer peer;
    S3RVER_START_OR_SKIP(peer, Bucket, S3rverPeer::Options::https());
    m_caFile = peer.caFile();
    QTemporaryDir site;
    TestFiles::write(site.filePath("index.html"), "<html>index</html>");
    QByteArray output;
    QCOMPARE(runSkylift({site.path(), QStringLiteral("PipeLog")}, peer.hostAndPort(), &output), 0);

    // The owner's password comes through an inherited pipe; the environment and the
    // settings have none, so only the piped one can let this run in.
    int fds[2];
    // The whole password is written and the writing end closed before the program starts, so it
    // reads the password and then end-of-file.
    QCOMPARE(::pipe(fds), 0);
    const QByteArray secret = Password.toUtf8();
    QCOMPARE(::write(fds[1], secret.constData(), size_t(secret.size())), ssize_t(secret.size()));
    ::close(fds[1]);
    QProcess process;
    // An empty password argument makes startSkylift remove SKYLIFT_PASSWORD from the child's
    // environment.
    startSkylift(process,
                 {QStringLiteral("--password-fd"), QString::number(fds[0]), site.path(), QStringLiteral("PipeLog")},
                 peer.hostAndPort(), QString());
    ::close(fds[0]);
    QVERIFY(process.waitForStarted());
    // While it runs, nothing of the process's own environment holds the password.
    const QByteArray environ = TestFiles::read(QStringLiteral("/proc/%1/environ").arg(process.processId()));
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(!environ.contains(secret));
    QVERIFY(process.readAll().contains("Published: 0 file(s) sent, 1 unchanged."));
}

// Runs the kill test once with single transfers, where the order of sends is fixed, and once with
// four parallel transfers, where it is not.
void TestSkyliftProgram::killedRunSendsOnlyTheRestNextTime_data()
{
    QTest::addColumn<QByteArray>("transfers");
    QTest::newRow("one at a time") << QByteArray("1");
    QTest::newRow("four at once") << QByteArray("4");
}

void TestSkyliftProgram::killedRunSendsOnlyTheRestNextTime()
{
    QFETCH(QByteArray, transfers);
    // Clears transfer logs and settings left by earlier rows and tests, so the first run sees the
    // folder as new.
    QDir(userDir()).removeRecursively();
    m_transfers = transfers;
    QTemporaryDir site;
    const QStringList files{"a.html", "b.html", "c.html", "images/d.png"};
    for (const QString& file : files)
        TestFiles::write(site.filePath(file), "<html>" + file.toUtf8() + "</html>");

    // The new folder's access file goes first, then the files (in name order when one at a
    // time). The storage stores the access file and the first file to arrive, then stops
    // answering; the program is killed while the next one waits.
    LoopbackHttpServer stalling;
    QVERIFY(stalling.begin());
    // The loopback server has no certificate, so runs use plain HTTP.
    m_caFile.clear();
    // Replies go out in queue order: a NoSuchKey 404 first, then two 200s which, as the comment
    // above says, take the access file and the first file; every later request hangs and never
    // gets an answer.
    stalling.queue(LoopbackHttpServer::respond(404, "Not Found", "<Error><Code>NoSuchKey</Code></Error>"));
    stalling.queue(LoopbackHttpServer::respond(200, "OK"));
    stalling.queue(LoopbackHttpServer::respond(200, "OK"));
    stalling.setDefaultReply({LoopbackHttpServer::Reply::Hang, {}});
    QProcess process;
    startSkylift(process, {site.path(), QStringLiteral("KillLog")},
                 QStringLiteral("127.0.0.1:%1").arg(stalling.port()));
    // Four requests means a file request is now hanging; the process having exited also ends the
    // wait, and the checks below then fail.
    QTRY_VERIFY_WITH_TIMEOUT(stalling.requests().size() == 4 || process.state() == QProcess::NotRunning, 60000);
    // Request 2 is the one answered by the second 200; its PUT path shows which site file the
    // storage took.
    const QByteArray stored = stalling.requests().value(2);
    QString storedFile;
    for (const QString& file : files)
        if (stored.startsWith("PUT /logs.example.net/KillLog/" + file.toUtf8() + ' '))
            storedFile = file;
    QVERIFY2(!storedFile.isEmpty(), stored.constData());
    // With one transfer at a time the order is by name, so a.html is stored and b.html is the one
    // left hanging.
    if (transfers == "1") {
        QCOMPARE(storedFile, QStringLiteral("a.html"));
        QVERIFY(stalling.requests().value(3).startsWith("PUT /logs.example.net/KillLog/b.html "));
    }
    const QString logPath = userDir() + QStringLiteral("Config/KillLog.txt");
    const QByteArray storedEntry = storedFile.toUtf8() + '=';
    // The kill must wait until the stored file's entry reaches the transfer log on disk, or the
    // check below could see nothing recorded.
    QTRY_VERIFY_WITH_TIMEOUT(TestFiles::read(logPath).contains(storedEntry), 30000);
    process.kill();
    QVERIFY(process.waitForFinished(10000));
    stalling.finish();
    // Only what the storage took is recorded, whatever else was on its way.
    const QByteArray logged = TestFiles::read(logPath);
    // Each file must have an entry exactly when it is the stored one; an entry for the hanging
    // file would make the next run skip a file the storage never got.
    for (const QString& file : files)
        QCOMPARE(logged.contains(file.toUtf8() + '='), file == storedFile);

    // The real peer holds nothing from the loopback run, so its keys show exactly what the resumed
    // run sent.
    S3rverPeer peer;
    S3RVER_START_OR_SKIP(peer, Bucket, S3rverPeer::Options::https());
    m_caFile = peer.caFile();
    QByteArray output;
    QCOMPARE(runSkylift({site.path(), QStringLiteral("KillLog")}, peer.hostAndPort(), &output), 0);
    QStringList keys = peer.keys();
    keys.sort();
    QStringList expected{QStringLiteral("KillLog/access.ini")};
    // The stored file is missing from the expected keys because the rerun skips it on the strength
    // of its log entry.
    for (const QString& file : files)
        if (file != storedFile)
            expected.append(QStringLiteral("KillLog/") + file);
    expected.sort();
    QCOMPARE(keys, expected);
}

// Runs the tests with no GUI application object.
QTEST_GUILESS_MAIN(TestSkyliftProgram)

#include "tst_skylift_program.moc"

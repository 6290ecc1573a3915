/*
 * Tests UploadRun end to end by publishing a small temporary site through Publisher, either to an
 * S3rverPeer or to a scripted LoopbackHttpServer. The storage host, keys, signature, region, TLS
 * and transfer count all come from QUILLFEN_* environment variables. ScopedScriptedDialogs records
 * every message the run shows. The publish helper runs the UploadRun inside Publisher's callback
 * and copies its counters and status into an Outcome. init gives each test a fresh site and a
 * fresh dialog recorder. cleanup restores the environment, stops the peer and deletes the config
 * folder that holds the transfer log (Reef.txt) and the access record (Reef.access). The install
 * folder itself lives for the whole test case.
 */
#include "platform/Dialogs.h"
#include "tests/peers/LoopbackHttpServer.h"
#include "tests/peers/S3rverPeer.h"
#include "tests/support/TestFiles.h"
#include "uploader/core/AccessFile.h"
#include "uploader/core/AccessRecord.h"
#include "uploader/core/Publisher.h"
#include "uploader/core/UploadRun.h"
#include "uploader/core/UploaderContext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace foundation;
using namespace platform;
using namespace skylift;

namespace {
// This is also set as QUILLFEN_SITE_HOST, and requests name it as the first path segment, as in
// "GET /logs.example.net/Reef/access.ini".
const QString Bucket = QStringLiteral("logs.example.net");

// Outcome is filled inside the Publish callback. started holds Publish's result, which is false
// for requests refused before the run. A run that never starts leaves every count at zero and
// every list empty.
struct Outcome
{
    bool started = false;
    QStringList statusLines;
    QStringList errorText;
    int sent = 0;
    int failed = 0;
    int unchanged = 0;
    int derivations = 0;
    QString summary;
};

// Reads a transfer log as CRLF-separated lines with empty lines dropped. A missing file gives an
// empty list.
QStringList linesOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}
} // namespace

class TestUploadRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void siteArrivesAsLaidOut();
    void secondRunSendsNothingAndDerivesNothing();
    void accessCheckDerivesOnlyForNewBytes_data();
    void accessCheckDerivesOnlyForNewBytes();
    void lineBreakNamesAreSkipped();
    void sameSizeChangeIsSentAgain();
    void sendAllSendsEverything();
    void wrongPasswordRefusesRun();
    void accessFileSurvivesUnreachableStorage();
    void failedCheckUploadsNothing_data();
    void failedCheckUploadsNothing();
    void failedFileIsSentByNextRun_data();
    void failedFileIsSentByNextRun();
    void unreadableFileIsReportedAndRunGoesOn();
    void refusedRequestSendsNothing_data();
    void refusedRequestSendsNothing();
    void closeStopsAfterCurrentFile();
    void transferLogIsSavedAsFilesArrive();
    void olderAccessHashIsUpgraded();
    void signedOverHttps_data();
    void signedOverHttps();
    void junkStorageSettingSendsNothing_data();
    void junkStorageSettingSendsNothing();

private:
    // Sets QUILLFEN_STORAGE_HOST on every call, so one test can aim successive runs at different
    // storage. The short connect and idle timeouts keep the unreachable and silent-server cases
    // quick. before runs ahead of Run so that a test can connect to the run's signals.
    Outcome publish(const QString& storageHost, const QString& remote, const QString& password, bool sendAll = false,
                    const std::function<void(UploadRun&)>& before = {});
    void makeSite();

    S3rverPeer m_peer;
    // m_site is remade for each test, while m_install lasts the whole test case. The config folder
    // therefore stays at the same path, which is why cleanup empties it.
    std::unique_ptr<QTemporaryDir> m_site;
    std::unique_ptr<QTemporaryDir> m_install;
    std::unique_ptr<ScopedScriptedDialogs> m_dialogs;
};

void TestUploadRun::initTestCase()
{
    // These variables are set once for the test case. cleanup puts the two keys back because
    // signedOverHttps overwrites them.
    qputenv("QUILLFEN_SITE_HOST", Bucket.toUtf8());
    qputenv("QUILLFEN_STORAGE_ACCESS_KEY", S3rverPeer::accessKey().toUtf8());
    qputenv("QUILLFEN_STORAGE_SECRET_KEY", S3rverPeer::secretKey().toUtf8());
    m_install = std::make_unique<QTemporaryDir>();
    // Fewer rounds keep the many publishes here fast; olderAccessHashIsUpgraded uses the full count.
    AccessFile::setHashIterations(1000);
}

void TestUploadRun::init()
{
    m_site = std::make_unique<QTemporaryDir>();
    m_dialogs = std::make_unique<ScopedScriptedDialogs>();
    makeSite();
}

void TestUploadRun::cleanup()
{
    // These are the storage variables individual tests set; each must be cleared so that it does
    // not reach the next test.
    for (const char* name : {"QUILLFEN_STORAGE_SIGNATURE", "QUILLFEN_STORAGE_REGION", "QUILLFEN_STORAGE_SECURE",
                             "QUILLFEN_STORAGE_CA_FILE", "QUILLFEN_STORAGE_TRANSFERS"})
        qunsetenv(name);
    qputenv("QUILLFEN_STORAGE_ACCESS_KEY", S3rverPeer::accessKey().toUtf8());
    qputenv("QUILLFEN_STORAGE_SECRET_KEY", S3rverPeer::secretKey().toUtf8());
    m_dialogs.reset();
    // Each test that uses the peer starts it again, and the failed-file test expects the storage
    // to start out without the access file.
    m_peer.stop();
    // Each test starts without transfer logs.
    QDir(UploaderContext(m_install->path()).Dir->ConfigDir).removeRecursively();
}

// Seven files are expected on storage: the three top-level files and the four in images and theme.
// deep/skipped.html and images/deeper/skipped.png must not arrive. The access file makes the count
// eight.
void TestUploadRun::makeSite()
{
    const QString root = m_site->path() + u'/';
    TestFiles::write(root + "index.html", "<html><body>Reef</body></html>");
    TestFiles::write(root + "menu.html", "<html>menu</html>");
    TestFiles::write(root + "README", "no extension");
    TestFiles::write(root + "images/index.html", "<html>images</html>");
    // sameSizeChangeIsSentAgain and signedOverHttps compare against this same 3000-byte content.
    TestFiles::write(root + "images/Photo 1.JPG", QByteArray(3000, 'j'));
    TestFiles::write(root + "images/tiny.gif", "GI");
    TestFiles::write(root + "theme/site.css", "body { color: navy; }");
    TestFiles::write(root + "deep/skipped.html", "not sent");
    TestFiles::write(root + "images/deeper/skipped.png", "not sent");
}

Outcome TestUploadRun::publish(const QString& storageHost, const QString& remote, const QString& password, bool sendAll,
                               const std::function<void(UploadRun&)>& before)
{
    qputenv("QUILLFEN_STORAGE_HOST", storageHost.toUtf8());
    UploaderContext context(m_install->path());
    Publisher::Request request;
    request.localFolder = m_site->path();
    request.remoteFolder = remote;
    request.password = password;
    request.sendAll = sendAll;
    request.connectTimeoutMs = 3000;
    request.idleTimeoutSeconds = 2;
    Outcome outcome;
    // The lambda captures outcome by reference, so what it records is returned after Publish ends.
    // If Publish refuses the request, only started is set.
    outcome.started = Publisher(context).Publish(request, [&](UploadRun& run) {
        if (before)
            before(run);
        run.Run();
        outcome.statusLines = run.statusLines();
        outcome.errorText = run.errorText();
        outcome.sent = run.sentCount();
        outcome.failed = run.failedCount();
        outcome.unchanged = run.unchangedCount();
        outcome.derivations = run.derivationCount();
        outcome.summary = run.summary();
    });
    return outcome;
}

void TestUploadRun::siteArrivesAsLaidOut()
{
    S3RVER_START_OR_SKIP(m_peer, Bucket);
    const Outcome out = publish(m_peer.hostAndPort(), QStringLiteral("Reef"), QStringLiteral("pw"));
    QVERIFY(out.started);
    QCOMPARE(out.failed, 0);
    QStringList keys = m_peer.keys();
    keys.sort();
    // The expected keys are the seven site files plus access.ini, all under the remote folder. The
    // space in "Photo 1.JPG" is kept in its key.
    QCOMPARE(keys, (QStringList{"Reef/README", "Reef/access.ini", "Reef/images/Photo 1.JPG", "Reef/images/index.html",
                                "Reef/images/tiny.gif", "Reef/index.html", "Reef/menu.html", "Reef/theme/site.css"}));
    QCOMPARE(m_peer.object("Reef/index.html"), QByteArray("<html><body>Reef</body></html>"));
    QCOMPARE(m_peer.object("Reef/images/index.html"), QByteArray("<html>images</html>"));
    QCOMPARE(m_peer.object("Reef/images/tiny.gif"), QByteArray("GI"));
    QCOMPARE(m_peer.contentType("Reef/index.html"), QStringLiteral("text/html"));
    QCOMPARE(m_peer.contentType("Reef/images/Photo 1.JPG"), QStringLiteral("image/jpeg"));
    QCOMPARE(m_peer.contentType("Reef/theme/site.css"), QStringLiteral("text/css"));

    // The published access file names the folder and holds no clear password.
    const QByteArray access = m_peer.object("Reef/access.ini");
    QVERIFY(access.contains("folder=Reef\r\n"));
    QVERIFY(access.contains("password=pbkdf2-sha256:"));
    QVERIFY(!access.contains("password=pw\r\n"));
    // Status lines name a file without its folder, so the top-level index.html and the one in
    // images both match, giving 2.
    QCOMPARE(out.statusLines.filter(QStringLiteral("Sending :  index.html")).size(), 2); // top and images
    // access.ini is uploaded, but it gets no "Sending" line of its own.
    QVERIFY(out.statusLines.filter(QStringLiteral("Sending :  access.ini")).isEmpty());
    // The final count of 8 includes the access file.
    QVERIFY(out.statusLines.last().endsWith(QStringLiteral(":Published: 8 file(s) sent, 0 unchanged.")));
}

void TestUploadRun::secondRunSendsNothingAndDerivesNothing()
{
    S3RVER_START_OR_SKIP(m_peer, Bucket);
    const Outcome first = publish(m_peer.hostAndPort(), QStringLiteral("Reef"), QStringLiteral("pw"));
    QCOMPARE(first.failed, 0);
    QCOMPARE(first.derivations, 1); // the new folder's access hash, nothing to check yet
    const S3rverPeer::Snapshot before = m_peer.snapshot();
    const Outcome again = publish(m_peer.hostAndPort(), QStringLiteral("Reef"), QStringLiteral("pw"));
    QCOMPARE(again.failed, 0);
    QCOMPARE(again.sent, 0);
    QCOMPARE(again.derivations, 0); // the same access file that matched last time
    QVERIFY(m_peer.keysWrittenSince(before).isEmpty());
    // The access file is not counted, so "unchanged" covers only the seven site files.
    QCOMPARE(again.summary, QStringLiteral("Published: 0 file(s) sent, 7 unchanged."));
    QVERIFY(again.statusLines.last().endsWith(u':' + again.summary));

    // The record beside the transfer log is the owner's alone and holds no password.
    const QString record = UploaderContext(m_install->path()).Dir->ConfigDir + QStringLiteral("Reef.access");
    // The owner's read and write bits are masked off; any bit left over would be a group or other
    // permission.
    QCOMPARE(QFile::permissions(record) & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
             QFile::Permissions());
    QVERIFY(!TestFiles::read(record).contains("pw"));
}

void TestUploadRun::accessCheckDerivesOnlyForNewBytes_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("derivations");
    QTest::addColumn<bool>("published");
    // Losing the record, damaging it, or pairing it with other access-file bytes each costs one
    // derivation, and the run still publishes. A different password also costs one derivation, but
    // the run is refused.
    QTest::newRow("record lost") << "record"
                                 << "pw" << 1 << true;
    QTest::newRow("record damaged") << "damage"
                                    << "pw" << 1 << true;
    QTest::newRow("access file replaced") << "remote"
                                          << "pw" << 1 << true;
    QTest::newRow("other password") << ""
                                    << "intruder" << 1 << false;
}

void TestUploadRun::accessCheckDerivesOnlyForNewBytes()
{
    QFETCH(QString, change);
    QFETCH(QString, password);
    QFETCH(int, derivations);
    QFETCH(bool, published);
    S3RVER_START_OR_SKIP(m_peer, Bucket);
    QCOMPARE(publish(m_peer.hostAndPort(), QStringLiteral("Reef"), QStringLiteral("pw")).failed, 0);
    const QString record = UploaderContext(m_install->path()).Dir->ConfigDir + QStringLiteral("Reef.access");
    QVERIFY(QFile::exists(record));
    if (change == QLatin1String("record"))
        QVERIFY(QFile::remove(record));
    if (change == QLatin1String("damage"))
        TestFiles::write(record, "0123");
    if (change == QLatin1String("remote")) // the record speaks for bytes the storage no longer holds
        TestFiles::write(record, AccessRecord::keyedHash("an older access file", QStringLiteral("pw")));
    // The messages from the first publish are cleared, so last() below comes from this run.
    m_dialogs->messages.clear();
    const Outcome out = publish(m_peer.hostAndPort(), QStringLiteral("Reef"), password);
    QCOMPARE(out.derivations, derivations);
    // The site has not changed, so a run that was let in sends nothing. A refused run's summary
    // does not start this way.
    QCOMPARE(out.summary.startsWith(QStringLiteral("Published: 0 file(s) sent")), published);
    if (published) {
        // Trusted again without a derivation next time.
        QCOMPARE(publish(m_peer.hostAndPort(), QStringLiteral("Reef"), password).derivations, 0);
    } else {
        // The refusal must be the last message shown.
        QCOMPARE(m_dialogs->messages.last().text, UploadRun::badPasswordMessage());
    }
}

void TestUploadRun::lineBreakNamesAreSkipped()
{
    S3RVER_START_OR_SKIP(m_peer, Bucket);
    // These names contain a real newline and a real carriage return; the status lines below show
    // them escaped as \n and \r.
    TestFiles::write(m_site->filePath(QStringLiteral("two\nlines.html")), "<html>odd</html>");
    TestFiles::write(m_site->filePath(QStringLiteral("images/cr\r.png")), "odd");
    const Outcome out = publish(m_peer.hostAndPort(), QStringLiteral("Reef"), QStringLiteral("pw"));
    QCOMPARE(out.failed, 0);
    // The two odd files are neither sent nor counted as failed, so the count matches the plain
    // site's 8.
    QCOMPARE(out.sent, 8);
    QVERIFY(
        !out.statusLines.filter(QStringLiteral(":Skipped (a line break in the name):  two\\nlines.html")).isEmpty());
    QVERIFY(!out.statusLines.filter(QStringLiteral(":Skipped (a line break in the name):  cr\\r.png")).isEmpty());
    QVERIFY(!m_peer.keys().join(u' ').contains(QStringLiteral("lines")));
    const QByteArray log =
        TestFiles::read(UploaderContext(m_install->path()).Dir->ConfigDir + QStringLiteral("Reef.txt"));
    QVERIFY(log.contains("index.html="));
    QVERIFY(!log.contains("lines"));
    QVERIFY(!log.contains("cr"));
}

void TestUploadRun::sameSizeChangeIsSentAgain()
{
    S3RVER_START_OR_SKIP(m_peer, Bucket);
    QCOMPARE(publish(m_peer.hostAndPort(), QStringLiteral("Reef"), QStringLiteral("pw")).failed, 0);
    const S3rverPeer::Snapshot before = m_peer.snapshot();
    QByteArray photo(3000, 'j');
    photo[0] = 'k'; // outside the middle of the file, same length
    // The content changes but the length stays 3000, so the run has to notice the change by
    // something other than the size. Only the photo may be written; access.ini stays as it is.
    TestFiles::write(m_site->filePath(QStringLiteral("images/Photo 1.JPG")), photo);
    QCOMPARE(publish(m_peer.hostAndPort(), QStringLiteral("Reef"), QStringLiteral("pw")).failed, 0);
    QStringList written = m_peer.keysWrittenSince(before);
    written.sort();
    QCOMPARE(written, (QStringList{"Reef/images/Photo 1.JPG"}));
    QCOMPARE(m_peer.object("Reef/images/Photo 1.JPG"), photo);
}

void TestUploadRun::sendAllSendsEverything()
{
    S3RVER_START_OR_SKIP(m_peer, Bucket);
    QCOMPARE(publish(m_peer.hostAndPort(), QStringLiteral("Reef"), QStringLiteral("pw")).failed, 0);
    const S3rverPeer::Snapshot before = m_peer.snapshot();
    const Outcome all = publish(m_peer.hostAndPort(), QStringLiteral("Reef"), QStringLiteral("pw"), true);
    // Every file of the site; the access file stays as it is.
    QCOMPARE(all.sent, 7);
    // This counts writes on storage, not the run's own count, so access.ini being written would
    // also show up here.
    QCOMPARE(m_peer.keysWrittenSince(before).size(), 7);
}

void TestUploadRun::wrongPasswordRefusesRun()
{
    S3RVER_START_OR_SKIP(m_peer, Bucket);
    QCOMPARE(publish(m_peer.hostAndPort(), QStringLiteral("Reef"), QStringLiteral("right")).failed, 0);
    const S3rverPeer::Snapshot before = m_peer.snapshot();
    m_dialogs->messages.clear();
    const Outcome out = publish(m_peer.hostAndPort(), QStringLiteral("Reef"), QStringLiteral("wrong"));
    QCOMPARE(out.sent, 0);
    QVERIFY(m_peer.keysWrittenSince(before).isEmpty());
    // The run shows exactly one message, and it is the bad-password one.
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages.first().text, UploadRun::badPasswordMessage());
    // The access file was fetched, but nothing in the status calls the run a success.
    QVERIFY2(out.statusLines.filter(QStringLiteral("Succeeded")).isEmpty(), qPrintable(out.statusLines.join(u'\n')));
    QVERIFY(out.statusLines.last().endsWith(u':' + UploadRun::badPasswordMessage()));
    // The owner still gets in.
    const Outcome owner = publish(m_peer.hostAndPort(), QStringLiteral("Reef"), QStringLiteral("right"));
    QCOMPARE(owner.summary, QStringLiteral("Published: 0 file(s) sent, 7 unchanged."));
}

void TestUploadRun::accessFileSurvivesUnreachableStorage()
{
    S3RVER_START_OR_SKIP(m_peer, Bucket);
    QCOMPARE(publish(m_peer.hostAndPort(), QStringLiteral("Reef"), QStringLiteral("owner")).failed, 0);
    const QByteArray access = m_peer.object("Reef/access.ini");
    // Nothing listens on a free port, so the access file cannot be fetched. The other password
    // must then neither publish nor replace access.ini.
    const Outcome out = publish(QStringLiteral("127.0.0.1:%1").arg(S3rverPeer::freePort()), QStringLiteral("Reef"),
                                QStringLiteral("intruder"));
    QCOMPARE(out.sent, 0);
    QVERIFY(m_dialogs->messages.last().text.contains(QStringLiteral("could not be checked")));
    QCOMPARE(m_peer.object("Reef/access.ini"), access);
    // A later run against the storage still refuses the other password.
    publish(m_peer.hostAndPort(), QStringLiteral("Reef"), QStringLiteral("intruder"));
    QCOMPARE(m_dialogs->messages.last().text, UploadRun::badPasswordMessage());
    QCOMPARE(m_peer.object("Reef/access.ini"), access);
}

void TestUploadRun::failedCheckUploadsNothing_data()
{
    // kind selects how the server answers every request (respond, hang or drop), and raw is the
    // bytes it sends. Each row must end as "could not be checked", with no upload.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("raw");
    QTest::newRow("403")
        << int(LoopbackHttpServer::Reply::Respond)
        << LoopbackHttpServer::respond(403, "Forbidden", "<Error><Code>AccessDenied</Code></Error>").raw;
    QTest::newRow("500") << int(LoopbackHttpServer::Reply::Respond)
                         << LoopbackHttpServer::respond(500, "Internal Server Error").raw;
    QTest::newRow("silence") << int(LoopbackHttpServer::Reply::Hang) << QByteArray();
    // The headers are cut off partway through, after which the connection is dropped.
    QTest::newRow("dropped") << int(LoopbackHttpServer::Reply::Drop) << QByteArray("HTTP/1.1 200 OK\r\nContent-Le");
    QTest::newRow("damaged access file") << int(LoopbackHttpServer::Reply::Respond)
                                         << LoopbackHttpServer::respond(200, "OK", "\x01\x02 not an ini").raw;
    QTest::newRow("hash with absurd rounds")
        << int(LoopbackHttpServer::Reply::Respond)
        << LoopbackHttpServer::respond(
               200, "OK", "[pub]\r\npassword=pbkdf2-sha256:10000000:00112233:" + QByteArray(64, '0') + "\r\n")
               .raw;
    // 8 << 20 is 8388608 bytes of filler after a password line written in clear.
    QTest::newRow("8 MB of text")
        << int(LoopbackHttpServer::Reply::Respond)
        << LoopbackHttpServer::respond(200, "OK", "[pub]\r\npassword=pw\r\n" + QByteArray(8 << 20, 'x')).raw;
}

void TestUploadRun::failedCheckUploadsNothing()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, raw);
    LoopbackHttpServer server;
    QVERIFY(server.begin());
    server.setDefaultReply({LoopbackHttpServer::Reply::Kind(kind), raw});
    const Outcome out =
        publish(QStringLiteral("127.0.0.1:%1").arg(server.port()), QStringLiteral("Reef"), QStringLiteral("pw"));
    server.finish();
    QCOMPARE(out.sent, 0);
    // Exactly one request, the GET for access.ini, may be made: the run neither retries nor
    // uploads after a failed check.
    QCOMPARE(server.requests().size(), 1);
    QVERIFY(server.requests().first().startsWith("GET /logs.example.net/Reef/access.ini "));
    QCOMPARE(m_dialogs->messages.size(), 1);
    QVERIFY(m_dialogs->messages.first().text.contains(QStringLiteral("could not be checked")));
    QVERIFY(out.statusLines.last().contains(QStringLiteral("could not be checked")));
    QVERIFY(out.statusLines.filter(QStringLiteral("Succeeded")).isEmpty());
}

void TestUploadRun::failedFileIsSentByNextRun_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<int>("transfers");
    const QByteArray busy = LoopbackHttpServer::respond(500, "Internal Server Error", "<Error>busy</Error>").raw;
    QTest::newRow("500") << int(LoopbackHttpServer::Reply::Respond) << busy << 1;
    QTest::newRow("dropped mid-upload") << int(LoopbackHttpServer::Reply::Drop) << QByteArray() << 1;
    QTest::newRow("500, four at once") << int(LoopbackHttpServer::Reply::Respond) << busy << 4;
    QTest::newRow("dropped, four at once") << int(LoopbackHttpServer::Reply::Drop) << QByteArray() << 4;
}

void TestUploadRun::failedFileIsSentByNextRun()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, raw);
    QFETCH(int, transfers);
    // Each row runs with one transfer or with four at a time.
    qputenv("QUILLFEN_STORAGE_TRANSFERS", QByteArray::number(transfers));
    // Files go in name order without regard to case: access.ini, index.html, menu.html,
    // README, then images and theme; several at once arrive in any order.
    LoopbackHttpServer server;
    QVERIFY(server.begin());
    // Queued replies are consumed in order. The 404 NoSuchKey answers the GET for access.ini, the
    // 200 answers that file's upload, and the third reply is what the first site file to arrive
    // receives.
    server.queue(LoopbackHttpServer::respond(404, "Not Found", "<Error><Code>NoSuchKey</Code></Error>"));
    server.queue(LoopbackHttpServer::respond(200, "OK"));       // access.ini
    server.queue({LoopbackHttpServer::Reply::Kind(kind), raw}); // the first file to arrive fails
    const Outcome first =
        publish(QStringLiteral("127.0.0.1:%1").arg(server.port()), QStringLiteral("Reef"), QStringLiteral("pw"));
    server.finish();
    // Every one of the eight files, the access file included, is accounted for as either sent or
    // failed.
    QCOMPARE(first.sent + first.failed, 8);
    // What the second run must send: the access file the empty storage lacks, and every file
    // that failed.
    QStringList expected{QStringLiteral("Reef/access.ini")};
    if (transfers == 1) {
        QCOMPARE(first.failed, 1);
        // Request 2 is the third request (GET, access.ini PUT, first file). mid(4) skips "PUT "
        // and stops before " HTTP/", so "PUT /logs.example.net/Reef/index.html HTTP/1.1" yields
        // "/logs.example.net/Reef/index.html" once percent-decoded.
        const QByteArray failedRequest = server.requests().value(2);
        const QString failedKey = QString::fromUtf8(
            QByteArray::fromPercentEncoding(failedRequest.mid(4, failedRequest.indexOf(" HTTP/") - 4)));
        QCOMPARE(failedKey, u'/' + Bucket + QStringLiteral("/Reef/index.html"));
        // The status line right after the failed file's "Sending" line must end with ":Error".
        const qsizetype at = first.statusLines.indexOf(first.statusLines.filter("Sending :  index.html").value(0));
        QVERIFY(first.statusLines.value(at + 1).endsWith(QStringLiteral(":Error")));
        QVERIFY(first.errorText.value(0).startsWith(QStringLiteral("Http Result: ")));
        expected.append(QStringLiteral("Reef/index.html"));
    } else {
        // Several at once: the connection that failed can take a transfer waiting on it along
        // (seen on a loaded machine), so one or more fail, each reported once.
        QVERIFY(first.failed >= 1);
        const QString marker = QStringLiteral(":Error Sending :  ");
        const QStringList errors = first.statusLines.filter(marker);
        // Each failure gets exactly one status line of this form, and the file name follows the
        // marker.
        QCOMPARE(errors.size(), first.failed);
        for (const QString& line : errors)
            expected.append(QStringLiteral("Reef/") + line.mid(line.indexOf(marker) + marker.size()).trimmed());
    }
    QCOMPARE(m_dialogs->messages.size(), 1); // the run says some files are missing
    // The final status reports how many files failed, using the count from this run.
    QVERIFY(first.statusLines.last().endsWith(u':' + UploadRun::failedFilesMessage(first.failed)));

    // The config folder still holds the first run's transfer log. The peer starts with no objects,
    // so its keys afterwards are exactly what the second run sent.
    S3RVER_START_OR_SKIP(m_peer, Bucket);
    const Outcome second = publish(m_peer.hostAndPort(), QStringLiteral("Reef"), QStringLiteral("pw"));
    QStringList keys = m_peer.keys();
    keys.sort();
    // Only the files that failed are sent again.
    expected.sort();
    QCOMPARE(keys, expected);
    QCOMPARE(second.failed, 0);
}

void TestUploadRun::unreadableFileIsReportedAndRunGoesOn()
{
    S3RVER_START_OR_SKIP(m_peer, Bucket);
    // QFile::link(target, linkName) makes broken.html a link to gone.html, which does not exist,
    // so broken.html cannot be read.
    QVERIFY(
        QFile::link(m_site->filePath(QStringLiteral("gone.html")), m_site->filePath(QStringLiteral("broken.html"))));
    const Outcome out = publish(m_peer.hostAndPort(), QStringLiteral("Reef"), QStringLiteral("pw"));
    QVERIFY(!out.statusLines.filter(QStringLiteral(":Error Sending :  broken.html")).isEmpty());
    QCOMPARE(out.failed, 1);
    // The files after the unreadable one still arrive, so one failure does not end the run.
    QVERIFY(m_peer.hasObject("Reef/menu.html"));
    QVERIFY(m_peer.hasObject("Reef/theme/site.css"));
    QVERIFY(!m_peer.hasObject("Reef/broken.html"));
}

void TestUploadRun::refusedRequestSendsNothing_data()
{
    QTest::addColumn<QString>("remote");
    QTest::addColumn<bool>("siteExists");
    // A parent reference, a slash, or a blank in the remote name is refused, and so is a missing
    // local site folder.
    QTest::newRow("parent") << "../other" << true;
    QTest::newRow("slash") << "a/b" << true;
    QTest::newRow("blank inside") << "my log" << true;
    QTest::newRow("missing site folder") << "Reef" << false;
}

void TestUploadRun::refusedRequestSendsNothing()
{
    QFETCH(QString, remote);
    QFETCH(bool, siteExists);
    LoopbackHttpServer server;
    QVERIFY(server.begin());
    if (!siteExists)
        m_site->remove();
    const Outcome out = publish(QStringLiteral("127.0.0.1:%1").arg(server.port()), remote, QStringLiteral("pw"));
    server.finish();
    QVERIFY(!out.started);
    // The refusal happens before any network request, and exactly one message explains it.
    QVERIFY(server.requests().isEmpty());
    QCOMPARE(m_dialogs->messages.size(), 1);
}

void TestUploadRun::closeStopsAfterCurrentFile()
{
    S3RVER_START_OR_SKIP(m_peer, Bucket);
    qputenv("QUILLFEN_STORAGE_TRANSFERS", "1"); // one file at a time: "the current file" is one
    const Outcome out =
        publish(m_peer.hostAndPort(), QStringLiteral("Reef"), QStringLiteral("pw"), false, [](UploadRun& run) {
            // The connection uses run as its context, so it ends with the run. Cancel is called
            // when index.html comes up, and the run still finishes that file. With the access
            // file, that makes 2 sent.
            QObject::connect(&run, &UploadRun::fileNameChanged, &run, [&run](const QString& name) {
                if (name == QLatin1String("index.html"))
                    run.Cancel();
            });
        });
    QStringList keys = m_peer.keys();
    keys.sort();
    QCOMPARE(keys, (QStringList{"Reef/access.ini", "Reef/index.html"}));
    QCOMPARE(out.sent, 2);
    // The final status reports the number sent before stopping.
    QVERIFY(out.statusLines.last().contains(QStringLiteral(":Stopped after 2 file(s) were sent.")));
}

void TestUploadRun::transferLogIsSavedAsFilesArrive()
{
    S3RVER_START_OR_SKIP(m_peer, Bucket);
    qputenv("QUILLFEN_STORAGE_TRANSFERS", "1"); // in order, so the test knows what must be there
    // The access file goes first, then index.html, menu.html, README: when the third file is
    // examined the first two are already on disk, so a run killed now would not send them again.
    const QString logPath = UploaderContext(m_install->path()).Dir->ConfigDir + QStringLiteral("Reef.txt");
    QStringList onDisk;
    const Outcome out =
        publish(m_peer.hostAndPort(), QStringLiteral("Reef"), QStringLiteral("pw"), false, [&](UploadRun& run) {
            // The log is read when README, the third site file, comes up, before README is sent.
            QObject::connect(&run, &UploadRun::fileNameChanged, &run, [&](const QString& name) {
                if (name == QLatin1String("README"))
                    onDisk = linesOf(logPath);
            });
        });
    QCOMPARE(out.failed, 0);
    // Only the two site files are logged; access.ini is never written to the transfer log.
    QCOMPARE(onDisk.size(), 2);
    QVERIFY(onDisk.at(0).startsWith(QStringLiteral("index.html=")));
    QVERIFY(onDisk.at(1).startsWith(QStringLiteral("menu.html=")));
}

void TestUploadRun::olderAccessHashIsUpgraded()
{
    S3RVER_START_OR_SKIP(m_peer, Bucket);
    AccessFile::setHashIterations(4096); // as earlier versions wrote it
    QCOMPARE(publish(m_peer.hostAndPort(), QStringLiteral("Reef"), QStringLiteral("pw")).failed, 0);
    QVERIFY(m_peer.object("Reef/access.ini").contains("password=pbkdf2-sha256:4096:"));

    // With the count set to 0, the next run must resend only access.ini and store a hash of at
    // least 600000 rounds that still matches "pw".
    AccessFile::setHashIterations(0);
    const Outcome out = publish(m_peer.hostAndPort(), QStringLiteral("Reef"), QStringLiteral("pw"));
    // The iteration count is restored before any check, so a failure here cannot leave the setting
    // changed for later tests.
    AccessFile::setHashIterations(1000);
    QCOMPARE(out.sent, 1);
    const QByteArray access = m_peer.object("Reef/access.ini");
    const qsizetype at = access.indexOf("password=");
    QVERIFY(at >= 0);
    // The offset 9 is the length of "password=", and trimming drops the trailing CRLF.
    const QString stored = QString::fromUtf8(access.mid(at + 9)).trimmed();
    QVERIFY2(AccessFile::iterationsOf(stored) >= 600000, qPrintable(stored));
    QVERIFY(AccessFile::passwordMatches(stored, QStringLiteral("pw")));
}

void TestUploadRun::signedOverHttps_data()
{
    // v4 and v2 signing both publish over HTTPS. The failing rows expect messages containing
    // "clock" for a wrong v2 secret, "InvalidAccessKeyId" for an unknown key, and "certificate"
    // when no CA file is given.
    QTest::addColumn<QString>("signature");
    QTest::addColumn<QString>("accessKey");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<QString>("refusal"); // empty: the run publishes
    const QString key = S3rverPeer::accessKey();
    const QString secret = S3rverPeer::secretKey();
    QTest::newRow("v4") << "v4" << key << secret << true << "";
    QTest::newRow("v2") << "v2" << key << secret << true << "";
    QTest::newRow("v2, wrong secret") << "v2" << key << "WRONG" << true << "clock";
    QTest::newRow("v4, unknown key") << "v4"
                                     << "NOBODY" << secret << true << "InvalidAccessKeyId";
    QTest::newRow("v4, untrusted certificate") << "v4" << key << secret << false << "certificate";
}

void TestUploadRun::signedOverHttps()
{
    QFETCH(QString, signature);
    QFETCH(QString, accessKey);
    QFETCH(QString, secret);
    QFETCH(bool, trusted);
    QFETCH(QString, refusal);
    // This peer serves HTTPS; the run reaches it as localhost, with TLS turned on by
    // QUILLFEN_STORAGE_SECURE.
    S3RVER_START_OR_SKIP(m_peer, Bucket, S3rverPeer::Options::https());
    qputenv("QUILLFEN_STORAGE_SIGNATURE", signature.toUtf8());
    qputenv("QUILLFEN_STORAGE_SECURE", "1");
    qputenv("QUILLFEN_STORAGE_REGION", "eu-west-2");
    qputenv("QUILLFEN_STORAGE_ACCESS_KEY", accessKey.toUtf8());
    qputenv("QUILLFEN_STORAGE_SECRET_KEY", secret.toUtf8());
    // Without the test's certificate only the system's authorities count.
    if (trusted)
        qputenv("QUILLFEN_STORAGE_CA_FILE", m_peer.caFile().toUtf8());
    const Outcome out =
        publish(QStringLiteral("localhost:%1").arg(m_peer.port()), QStringLiteral("Reef"), QStringLiteral("pw"));
    if (refusal.isEmpty()) {
        QCOMPARE(out.failed, 0);
        QCOMPARE(out.summary, QStringLiteral("Published: 8 file(s) sent, 0 unchanged."));
        QCOMPARE(m_peer.object("Reef/images/Photo 1.JPG"), QByteArray(3000, 'j'));
        QCOMPARE(m_peer.contentType("Reef/theme/site.css"), QStringLiteral("text/css"));
        return;
    }
    QCOMPARE(out.sent, 0);
    // A refused signature leaves the storage empty and shows a single message.
    QVERIFY(m_peer.keys().isEmpty());
    QCOMPARE(m_dialogs->messages.size(), 1);
    const QString message = m_dialogs->messages.first().text;
    QVERIFY2(message.contains(refusal), qPrintable(message));
    if (refusal == QLatin1String("clock"))
        QVERIFY2(message.contains(QStringLiteral("secret key")), qPrintable(message));
    // Nothing is recorded as sent.
    const QString config = UploaderContext(m_install->path()).Dir->ConfigDir;
    // Neither a transfer log entry nor an access record may exist after a refused run.
    QVERIFY(TestFiles::read(config + QStringLiteral("Reef.txt")).isEmpty());
    QVERIFY(!QFile::exists(config + QStringLiteral("Reef.access")));
}

void TestUploadRun::junkStorageSettingSendsNothing_data()
{
    // Each row sets one storage variable to an unusable value. The message must quote both the
    // variable's name and its value.
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("signature") << QByteArray("QUILLFEN_STORAGE_SIGNATURE") << QByteArray("v3");
    QTest::newRow("region") << QByteArray("QUILLFEN_STORAGE_REGION") << QByteArray("us east/1");
    QTest::newRow("secure") << QByteArray("QUILLFEN_STORAGE_SECURE") << QByteArray("yes please");
    QTest::newRow("CA file") << QByteArray("QUILLFEN_STORAGE_CA_FILE") << QByteArray("/nowhere/ca.pem");
    QTest::newRow("transfers") << QByteArray("QUILLFEN_STORAGE_TRANSFERS") << QByteArray("17");
}

void TestUploadRun::junkStorageSettingSendsNothing()
{
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, value);
    LoopbackHttpServer server;
    QVERIFY(server.begin());
    qputenv(variable.constData(), value);
    const Outcome out =
        publish(QStringLiteral("127.0.0.1:%1").arg(server.port()), QStringLiteral("Reef"), QStringLiteral("pw"));
    server.finish();
    // A bad setting stops the run before it starts, and no request reaches the server.
    QVERIFY(!out.started);
    QVERIFY(server.requests().isEmpty());
    QCOMPARE(m_dialogs->messages.size(), 1);
    const QString message = m_dialogs->messages.first().text;
    QVERIFY2(message.contains(QString::fromLatin1(variable)) && message.contains(QString::fromLatin1(value)),
             qPrintable(message));
}

QTEST_GUILESS_MAIN(TestUploadRun)

#include "tst_uploadrun.moc"

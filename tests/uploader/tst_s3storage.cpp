#include "tests/peers/LoopbackHttpServer.h"
#include "tests/peers/S3rverPeer.h"
#include "uploader/core/S3Signing.h"
#include "uploader/core/TS3Storage.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QTest>
#include <thread>

using namespace skylift;

namespace {
const QString AccessKey = QStringLiteral("AKIAQUILLFENTESTKEY0");
const QString Secret = QStringLiteral("tEsTSeCrEtKeY/0123456789+abcdefghijklmno");

struct Captured
{
    QString requestLine;
    QStringList names; // header names in order
    QMap<QString, QString> values;
    QByteArray body;
};

Captured parse(const QByteArray& raw)
{
    Captured c;
    const qsizetype end = raw.indexOf("\r\n\r\n");
    const QList<QByteArray> lines = raw.left(end).split('\n');
    c.requestLine = QString::fromLatin1(lines.first().trimmed());
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        const QString name = QString::fromLatin1(line.left(colon));
        c.names.append(name);
        c.values.insert(name, QString::fromLatin1(line.mid(colon + 1).trimmed()));
    }
    c.body = raw.mid(end + 4);
    return c;
}
} // namespace

class TestS3Storage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void putRequestLayout();
    void putWithoutContentType();
    void getRequestLayout();
    void replyOutcome_data();
    void replyOutcome();
    void successEmptiesReplyText();
    void failedGetLeavesTargetUntouched();
    void getWritesAtCurrentPosition();
    void refusedConnection();
    void silentServerTimesOut();
    void droppedReply();
    void statusEventsCountBytesAndHideSecrets();
    void abortEndsRequest();

private:
    std::unique_ptr<TS3Storage> client();
    std::unique_ptr<LoopbackHttpServer> m_server;
};

void TestS3Storage::init()
{
    m_server = std::make_unique<LoopbackHttpServer>();
    QVERIFY(m_server->begin());
}

void TestS3Storage::cleanup()
{
    m_server.reset();
}

std::unique_ptr<TS3Storage> TestS3Storage::client()
{
    auto storage = std::make_unique<TS3Storage>(AccessKey, Secret);
    storage->setStorageHost(QStringLiteral("127.0.0.1:%1").arg(m_server->port()));
    storage->setTimeouts(5000, 5);
    return storage;
}

void TestS3Storage::putRequestLayout()
{
    auto storage = client();
    QBuffer source;
    source.setData("<html>hello</html>");
    QVERIFY(source.open(QIODevice::ReadOnly));
    source.seek(5); // the whole stream is sent, from its start
    QVERIFY(storage->PutObject(QStringLiteral("logs.example.net"), QStringLiteral("F/my%20file%5F1.htm"),
                               QStringLiteral("text/html"), &source));

    QCOMPARE(m_server->requests().size(), 1);
    const Captured c = parse(m_server->requests().first());
    QCOMPARE(c.requestLine, QStringLiteral("PUT /logs.example.net/F/my%20file%5F1.htm HTTP/1.1"));
    QCOMPARE(c.names, (QStringList{"Host", "Content-Length", "Content-Type", "User-Agent", "Connection", "x-amz-date",
                                   "Authorization", "acl"}));
    QCOMPARE(c.values.value("Host"), QStringLiteral("127.0.0.1:%1").arg(m_server->port()));
    QCOMPARE(c.values.value("Content-Length"), QStringLiteral("18"));
    QCOMPARE(c.values.value("Content-Type"), QStringLiteral("text/html"));
    QCOMPARE(c.values.value("acl"), QStringLiteral("public-read"));
    static const QRegularExpression date(QStringLiteral(
        "^(Mon|Tue|Wed|Thu|Fri|Sat|Sun), [1-9]\\d? [A-Z][a-z]{2} \\d{4} \\d\\d:\\d\\d:\\d\\d [+-]\\d{4}$"));
    QVERIFY2(date.match(c.values.value("x-amz-date")).hasMatch(), qPrintable(c.values.value("x-amz-date")));
    QCOMPARE(QStringLiteral("Authorization: ") + c.values.value("Authorization"),
             S3Signing::authorizationLineAmzDate(AccessKey, Secret.toUtf8(), QStringLiteral("PUT"),
                                                 QStringLiteral("text/html"), c.values.value("x-amz-date"),
                                                 QStringLiteral("/logs.example.net/F/my%20file%5F1.htm")));
    QCOMPARE(c.body, QByteArray("<html>hello</html>"));
}

void TestS3Storage::putWithoutContentType()
{
    auto storage = client();
    QBuffer source;
    source.setData("data");
    QVERIFY(source.open(QIODevice::ReadOnly));
    QVERIFY(storage->PutObject(QStringLiteral("B"), QStringLiteral("F/README"), QString(), &source));
    const Captured c = parse(m_server->requests().first());
    QVERIFY(!c.names.contains(QStringLiteral("Content-Type")));
    QCOMPARE(QStringLiteral("Authorization: ") + c.values.value("Authorization"),
             S3Signing::authorizationLineAmzDate(AccessKey, Secret.toUtf8(), QStringLiteral("PUT"), QString(),
                                                 c.values.value("x-amz-date"), QStringLiteral("/B/F/README")));
}

void TestS3Storage::getRequestLayout()
{
    m_server->queue(LoopbackHttpServer::respond(200, "OK", "[pub]\r\n", "text/plain"));
    auto storage = client();
    QBuffer target;
    QVERIFY(target.open(QIODevice::WriteOnly));
    QVERIFY(storage->GetObject(QStringLiteral("B"), QStringLiteral("F/access.ini"), &target));
    QCOMPARE(target.data(), QByteArray("[pub]\r\n"));

    const Captured c = parse(m_server->requests().first());
    QCOMPARE(c.requestLine, QStringLiteral("GET /B/F/access.ini HTTP/1.1"));
    QCOMPARE(c.names,
             (QStringList{"Host", "Content-Length", "User-Agent", "Connection", "x-amz-date", "Authorization"}));
    QCOMPARE(c.values.value("Content-Length"), QStringLiteral("0"));
    QCOMPARE(QStringLiteral("Authorization: ") + c.values.value("Authorization"),
             S3Signing::authorizationLineAmzDate(AccessKey, Secret.toUtf8(), QStringLiteral("GET"), QString(),
                                                 c.values.value("x-amz-date"), QStringLiteral("/B/F/access.ini")));
}

void TestS3Storage::replyOutcome_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("replyText");
    QTest::newRow("200 ok, any case") << QByteArray("HTTP/1.1 200 ok\r\nContent-Length: 0\r\n\r\n") << true
                                      << QStringList();
    QTest::newRow("204 No Content") << QByteArray("HTTP/1.1 204 No Content\r\n\r\n") << false
                                    << QStringList{"Http Result: No Content"};
    QTest::newRow("403 Forbidden with XML")
        << LoopbackHttpServer::respond(403, "Forbidden",
                                       "<?xml version=\"1.0\"?>\n<Error><Code>AccessDenied</Code></Error>")
               .raw
        << false
        << QStringList{"Http Result: Forbidden", "<?xml version=\"1.0\"?>", "<Error><Code>AccessDenied</Code></Error>"};
    QTest::newRow("500") << LoopbackHttpServer::respond(500, "Internal Server Error").raw << false
                         << QStringList{"Http Result: Internal Server Error"};
    QTest::newRow("redirect") << LoopbackHttpServer::respond(301, "Moved Permanently").raw << false
                              << QStringList{"Http Result: Moved Permanently"};
}

void TestS3Storage::replyOutcome()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, ok);
    QFETCH(QStringList, replyText);
    m_server->queue({LoopbackHttpServer::Reply::Respond, reply});
    auto storage = client();
    QBuffer source;
    source.setData("x");
    QVERIFY(source.open(QIODevice::ReadOnly));
    QCOMPARE(storage->PutObject(QStringLiteral("B"), QStringLiteral("F/x.txt"), QStringLiteral("text/plain"), &source),
             ok);
    QCOMPARE(storage->ReplyText, replyText);
}

void TestS3Storage::successEmptiesReplyText()
{
    m_server->queue(LoopbackHttpServer::respond(403, "Forbidden", "<Error/>"));
    auto storage = client();
    QBuffer source;
    source.setData("x");
    QVERIFY(source.open(QIODevice::ReadOnly));
    QVERIFY(!storage->PutObject(QStringLiteral("B"), QStringLiteral("F/x"), QString(), &source));
    QCOMPARE(storage->statusCode(), 403);
    QCOMPARE(storage->ReplyText.value(0), QStringLiteral("Http Result: Forbidden"));
    QVERIFY(storage->PutObject(QStringLiteral("B"), QStringLiteral("F/x"), QString(), &source));
    QVERIFY(storage->ReplyText.isEmpty());
    QCOMPARE(storage->statusCode(), 200);
}

void TestS3Storage::failedGetLeavesTargetUntouched()
{
    m_server->queue(LoopbackHttpServer::respond(404, "Not Found", "<Error><Code>NoSuchKey</Code></Error>"));
    auto storage = client();
    QBuffer target;
    target.setData("before");
    QVERIFY(target.open(QIODevice::ReadWrite));
    target.seek(6);
    QVERIFY(!storage->GetObject(QStringLiteral("B"), QStringLiteral("F/access.ini"), &target));
    QCOMPARE(target.data(), QByteArray("before"));
    QCOMPARE(storage->statusCode(), 404);
}

void TestS3Storage::getWritesAtCurrentPosition()
{
    m_server->queue(LoopbackHttpServer::respond(200, "OK", "xyz", "text/plain"));
    auto storage = client();
    QBuffer target;
    target.setData("abc");
    QVERIFY(target.open(QIODevice::ReadWrite));
    target.seek(3);
    QVERIFY(storage->GetObject(QStringLiteral("B"), QStringLiteral("F/a"), &target));
    QCOMPARE(target.data(), QByteArray("abcxyz"));
}

void TestS3Storage::refusedConnection()
{
    TS3Storage storage(AccessKey, Secret);
    storage.setStorageHost(QStringLiteral("127.0.0.1:%1").arg(S3rverPeer::freePort()));
    QBuffer source;
    source.setData("x");
    QVERIFY(source.open(QIODevice::ReadOnly));
    QVERIFY(!storage.PutObject(QStringLiteral("B"), QStringLiteral("F/x"), QString(), &source));
    QCOMPARE(storage.ReplyText, QStringList{QStringLiteral("Http Result: ")});
    QCOMPARE(storage.statusCode(), 0);
    QVERIFY(!storage.transportError().isEmpty());
}

void TestS3Storage::silentServerTimesOut()
{
    m_server->queue({LoopbackHttpServer::Reply::Hang, {}});
    auto storage = client();
    storage->setTimeouts(2000, 1);
    QBuffer target;
    QVERIFY(target.open(QIODevice::WriteOnly));
    QVERIFY(!storage->GetObject(QStringLiteral("B"), QStringLiteral("F/access.ini"), &target));
    QCOMPARE(storage->ReplyText, QStringList{QStringLiteral("Http Result: ")});
    QVERIFY(!storage->transportError().isEmpty());
}

void TestS3Storage::droppedReply()
{
    m_server->queue({LoopbackHttpServer::Reply::Drop, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nabc"});
    auto storage = client();
    QBuffer target;
    QVERIFY(target.open(QIODevice::WriteOnly));
    QVERIFY(!storage->GetObject(QStringLiteral("B"), QStringLiteral("F/a"), &target));
    QCOMPARE(storage->ReplyText.value(0), QStringLiteral("Http Result: "));
    QVERIFY(target.data().isEmpty());
}

void TestS3Storage::statusEventsCountBytesAndHideSecrets()
{
    const QByteArray reply = LoopbackHttpServer::respond(200, "OK", "0123456789", "text/plain").raw;
    m_server->queue({LoopbackHttpServer::Reply::Respond, reply});
    auto storage = client();
    QList<int> reasons;
    qint64 written = 0;
    qint64 read = 0;
    QStringList values;
    storage->OnStatus = [&](TS3Storage* sender, int reason, const QString& value) {
        QCOMPARE(sender, storage.get());
        reasons.append(reason);
        values.append(value);
        if (reason == TS3Storage::BytesWritten)
            written += value.toLongLong();
        if (reason == TS3Storage::BytesRead)
            read += value.toLongLong();
    };
    QBuffer source;
    source.setData(QByteArray(1000, 'z'));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QVERIFY(storage->PutObject(QStringLiteral("B"), QStringLiteral("F/z.txt"), QStringLiteral("text/plain"), &source));
    QVERIFY(reasons.contains(TS3Storage::SocketCreated));
    QVERIFY(reasons.contains(TS3Storage::Connected));
    // The counts are the file's and the reply's content, without the headers around them.
    QVERIFY(m_server->requests().first().size() > 1000);
    QCOMPARE(written, qint64(1000));
    QCOMPARE(read, qint64(10));
    for (const QString& value : values) {
        QVERIFY(!value.contains(Secret));
        QVERIFY(!value.contains(QStringLiteral("Authorization")));
    }
}

void TestS3Storage::abortEndsRequest()
{
    m_server->queue({LoopbackHttpServer::Reply::Hang, {}});
    auto storage = client();
    storage->setTimeouts(5000, 600);
    TS3Storage* raw = storage.get();
    std::thread aborter([this, raw] {
        while (m_server->requests().isEmpty())
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        raw->Abort();
    });
    QBuffer target;
    QVERIFY(target.open(QIODevice::WriteOnly));
    const bool ok = storage->GetObject(QStringLiteral("B"), QStringLiteral("F/a"), &target);
    aborter.join();
    QVERIFY(!ok);
    QCOMPARE(storage->transportError(), QStringLiteral("The request was aborted"));
}

QTEST_GUILESS_MAIN(TestS3Storage)

#include "tst_s3storage.moc"

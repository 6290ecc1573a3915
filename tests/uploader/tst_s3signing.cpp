#include "uploader/core/ContentTypes.h"
#include "uploader/core/S3Signing.h"
#include "uploader/core/SignatureV4.h"
#include "uploader/core/TS3Storage.h"

#include <QTest>
#include <QTimeZone>

using namespace skylift;

class TestS3Signing : public QObject
{
    Q_OBJECT

private slots:
    void publishedExamples_data();
    void publishedExamples();
    void amzDateIsSignedAsAHeader();
    void v4PublishedExamples_data();
    void v4PublishedExamples();
    void v4HeadersAreCanonical();
    void v4PathEncoding_data();
    void v4PathEncoding();
    void regionNames_data();
    void regionNames();
    void requestDate_data();
    void requestDate();
    void encodeKeyPart_data();
    void encodeKeyPart();
    void contentTypeFor_data();
    void contentTypeFor();
    void contentTypeTableSize();
};

void TestS3Signing::publishedExamples_data()
{
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QByteArray>("stringToSign");
    QTest::addColumn<QString>("authorization");

    // The storage service's documentation examples, with its example account.
    QTest::newRow("GET object") << "GET"
                                << ""
                                << "Tue, 27 Mar 2007 19:36:42 +0000"
                                << "/awsexamplebucket1/photos/puppy.jpg"
                                << QByteArray("GET\n\n\nTue, 27 Mar 2007 19:36:42 +0000\n"
                                              "/awsexamplebucket1/photos/puppy.jpg")
                                << "Authorization: AWS AKIAIOSFODNN7EXAMPLE:qgk2+6Sv9/oM7G3qLEjTH1a1l1g=";
    QTest::newRow("PUT object") << "PUT"
                                << "image/jpeg"
                                << "Tue, 27 Mar 2007 21:15:45 +0000"
                                << "/awsexamplebucket1/photos/puppy.jpg"
                                << QByteArray("PUT\n\nimage/jpeg\nTue, 27 Mar 2007 21:15:45 +0000\n"
                                              "/awsexamplebucket1/photos/puppy.jpg")
                                << "Authorization: AWS AKIAIOSFODNN7EXAMPLE:iqRzw+ileNPu1fhspnRs8nOjjIA=";
    QTest::newRow("GET, older edition") << "GET"
                                        << ""
                                        << "Tue, 27 Mar 2007 19:36:42 +0000"
                                        << "/johnsmith/photos/puppy.jpg"
                                        << QByteArray("GET\n\n\nTue, 27 Mar 2007 19:36:42 +0000\n"
                                                      "/johnsmith/photos/puppy.jpg")
                                        << "Authorization: AWS AKIAIOSFODNN7EXAMPLE:bWq2s1WEIj+Ydj0vQ697zp+IXMU=";
    QTest::newRow("PUT, older edition") << "PUT"
                                        << "image/jpeg"
                                        << "Tue, 27 Mar 2007 21:15:45 +0000"
                                        << "/johnsmith/photos/puppy.jpg"
                                        << QByteArray("PUT\n\nimage/jpeg\nTue, 27 Mar 2007 21:15:45 +0000\n"
                                                      "/johnsmith/photos/puppy.jpg")
                                        << "Authorization: AWS AKIAIOSFODNN7EXAMPLE:MyyxeRY7whkBe+bq8fHCL/2kKUg=";
}

void TestS3Signing::publishedExamples()
{
    QFETCH(QString, verb);
    QFETCH(QString, contentType);
    QFETCH(QString, date);
    QFETCH(QString, resource);
    QFETCH(QByteArray, stringToSign);
    QFETCH(QString, authorization);
    const QByteArray secret("wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY");
    QCOMPARE(S3Signing::stringToSign(verb, QString(), contentType, date, resource), stringToSign);
    QCOMPARE(
        S3Signing::authorizationLine(QStringLiteral("AKIAIOSFODNN7EXAMPLE"), secret, verb, contentType, date, resource),
        authorization);
}

void TestS3Signing::amzDateIsSignedAsAHeader()
{
    // With the date in x-amz-date the Date line stays empty and the header is signed.
    QCOMPARE(S3Signing::stringToSignAmzDate(QStringLiteral("PUT"), QStringLiteral("text/html"),
                                            QStringLiteral("Tue, 27 Mar 2007 21:15:45 +0000"),
                                            QStringLiteral("/b/F/index.html")),
             QByteArray("PUT\n\ntext/html\n\nx-amz-date:Tue, 27 Mar 2007 21:15:45 +0000\n/b/F/index.html"));
}

void TestS3Signing::v4PublishedExamples_data()
{
    using Headers = QList<std::pair<QByteArray, QByteArray>>;
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("uri");
    QTest::addColumn<Headers>("headers");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QByteArray>("secret");
    QTest::addColumn<QByteArray>("region");
    QTest::addColumn<QByteArray>("service");
    QTest::addColumn<QByteArray>("canonicalHash");
    QTest::addColumn<QByteArray>("authorization");

    const QByteArray s3Secret("wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY");
    const QByteArray empty("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    const QDateTime may24(QDate(2013, 5, 24), QTime(0, 0), QTimeZone::utc());
    // The storage service's examples of header-signed requests, with its example account.
    QTest::newRow("GET object, range")
        << QByteArray("GET") << QByteArray("/test.txt")
        << Headers{{"Host", "examplebucket.s3.amazonaws.com"},
                   {"Range", "bytes=0-9"},
                   {"x-amz-content-sha256", empty},
                   {"x-amz-date", "20130524T000000Z"}}
        << QByteArray() << may24 << s3Secret << QByteArray("us-east-1") << QByteArray("s3")
        << QByteArray("7344ae5b7ee6c3e7e6b0fe0640412a37625d1fbfff95c48bbb2dc43964946972")
        << QByteArray("AWS4-HMAC-SHA256 Credential=AKIAIOSFODNN7EXAMPLE/20130524/us-east-1/s3/aws4_request, "
                      "SignedHeaders=host;range;x-amz-content-sha256;x-amz-date, "
                      "Signature=f0e8bdb87c964420e857bd35b5d6ed310bd44f0170aba48dd91039c6036bdb41");
    QTest::newRow("PUT object")
        << QByteArray("PUT") << SignatureV4::encodePath("/test$file.text")
        << Headers{{"Date", "Fri, 24 May 2013 00:00:00 GMT"},
                   {"Host", "examplebucket.s3.amazonaws.com"},
                   {"x-amz-content-sha256", "44ce7dd67c959e0d3524ffac1771dfbba87d2b6b4b4e99e42034a8b803f8b072"},
                   {"x-amz-date", "20130524T000000Z"},
                   {"x-amz-storage-class", "REDUCED_REDUNDANCY"}}
        << QByteArray("Welcome to Amazon S3.") << may24 << s3Secret << QByteArray("us-east-1") << QByteArray("s3")
        << QByteArray()
        << QByteArray("AWS4-HMAC-SHA256 Credential=AKIAIOSFODNN7EXAMPLE/20130524/us-east-1/s3/aws4_request, "
                      "SignedHeaders=date;host;x-amz-content-sha256;x-amz-date;x-amz-storage-class, "
                      "Signature=98ad721746da40c64f1a55b78f14c238d841ea1380cd77a1b5971af0ece108bd");
    // The scheme's own test suite ("get-vanilla"), another service and secret.
    QTest::newRow("get-vanilla")
        << QByteArray("GET") << QByteArray("/")
        << Headers{{"Host", "example.amazonaws.com"}, {"X-Amz-Date", "20150830T123600Z"}} << QByteArray()
        << QDateTime(QDate(2015, 8, 30), QTime(12, 36), QTimeZone::utc())
        << QByteArray("wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY") << QByteArray("us-east-1") << QByteArray("service")
        << QByteArray("bb579772317eb040ac9ed261061d46c1f17a8133879d6129b6e1c25292927e63")
        << QByteArray("AWS4-HMAC-SHA256 Credential=AKIAIOSFODNN7EXAMPLE/20150830/us-east-1/service/aws4_request, "
                      "SignedHeaders=host;x-amz-date, "
                      "Signature=5fa00fa31553b73ebf1942676e86291e8372ff2a2260956d9b8aae1d763fbf31");
}

void TestS3Signing::v4PublishedExamples()
{
    using Headers = QList<std::pair<QByteArray, QByteArray>>;
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, uri);
    QFETCH(Headers, headers);
    QFETCH(QByteArray, body);
    QFETCH(QDateTime, when);
    QFETCH(QByteArray, secret);
    QFETCH(QByteArray, region);
    QFETCH(QByteArray, service);
    QFETCH(QByteArray, canonicalHash);
    QFETCH(QByteArray, authorization);
    SignatureV4::Request request;
    request.method = method;
    request.canonicalUri = uri;
    request.headers = headers;
    request.payloadHash = SignatureV4::hexSha256(body);
    if (!canonicalHash.isEmpty())
        QCOMPARE(SignatureV4::hexSha256(SignatureV4::canonicalRequest(request)), canonicalHash);
    QCOMPARE(SignatureV4::authorization("AKIAIOSFODNN7EXAMPLE", secret, region, service, when, request), authorization);
}

void TestS3Signing::v4HeadersAreCanonical()
{
    SignatureV4::Request request;
    request.method = "PUT";
    request.canonicalUri = "/b/k";
    request.payloadHash = "00";
    request.headers = {{"X-Amz-Meta-B", "  two   words "}, {"host", "h"}, {"x-amz-meta-b", "again"}};
    QCOMPARE(SignatureV4::canonicalRequest(request),
             QByteArray("PUT\n/b/k\n\nhost:h\nx-amz-meta-b:two words,again\n\nhost;x-amz-meta-b\n00"));
    QCOMPARE(SignatureV4::amzDate(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), QTimeZone(3600))),
             QByteArray("20260102T020405Z"));
}

void TestS3Signing::v4PathEncoding_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("plain") << QByteArray("/b/F/index.html") << QByteArray("/b/F/index.html");
    QTest::newRow("unreserved kept") << QByteArray("/b/a-b_c.d~e") << QByteArray("/b/a-b_c.d~e");
    QTest::newRow("blank and reserved") << QByteArray("/b/Photo 1+$!.JPG") << QByteArray("/b/Photo%201%2B%24%21.JPG");
    QTest::newRow("UTF-8") << QByteArray("/b/caf\xc3\xa9") << QByteArray("/b/caf%C3%A9");
}

void TestS3Signing::v4PathEncoding()
{
    QFETCH(QByteArray, raw);
    QFETCH(QByteArray, encoded);
    QCOMPARE(SignatureV4::encodePath(raw), encoded);
}

void TestS3Signing::regionNames_data()
{
    QTest::addColumn<QString>("region");
    QTest::addColumn<bool>("valid");
    QTest::newRow("us-east-1") << "us-east-1" << true;
    QTest::newRow("eu-central-2") << "eu-central-2" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("upper case") << "US-EAST-1" << false;
    QTest::newRow("slash") << "us/east" << false;
    QTest::newRow("blank") << "us east" << false;
    QTest::newRow("line break") << "us-east-1\nx" << false;
    QTest::newRow("too long") << QString(40, u'a') << false;
}

void TestS3Signing::regionNames()
{
    QFETCH(QString, region);
    QFETCH(bool, valid);
    QCOMPARE(SignatureV4::isValidRegion(region), valid);
}

void TestS3Signing::requestDate_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("expected");
    const auto at = [](int y, int m, int d, int h, int n, int s, int offsetSeconds) {
        return QDateTime(QDate(y, m, d), QTime(h, n, s), QTimeZone(offsetSeconds));
    };
    QTest::newRow("five hours behind") << at(2013, 3, 5, 14, 2, 9, -5 * 3600) << "Tue, 5 Mar 2013 14:02:09 -0500";
    QTest::newRow("UTC") << at(2007, 3, 27, 19, 36, 42, 0) << "Tue, 27 Mar 2007 19:36:42 +0000";
    QTest::newRow("half hour ahead") << at(2024, 1, 7, 0, 0, 5, 5 * 3600 + 1800) << "Sun, 7 Jan 2024 00:00:05 +0530";
    QTest::newRow("half hour behind") << at(2021, 12, 31, 23, 59, 59, -(3 * 3600 + 1800))
                                      << "Fri, 31 Dec 2021 23:59:59 -0330";
    QTest::newRow("fourteen ahead") << at(2020, 2, 29, 9, 8, 7, 14 * 3600) << "Sat, 29 Feb 2020 09:08:07 +1400";
    QTest::newRow("named zone, summer") << QDateTime(QDate(2022, 7, 14), QTime(12, 0), QTimeZone("Europe/Berlin"))
                                        << "Thu, 14 Jul 2022 12:00:00 +0200";
}

void TestS3Signing::requestDate()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, expected);
    QCOMPARE(S3Signing::requestDate(when), expected);
}

void TestS3Signing::encodeKeyPart_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("blank and underscore") << "my file_1.htm"
                                          << "my%20file%5F1.htm";
    QTest::newRow("trimmed") << " \t index.html \r\n"
                             << "index.html";
    QTest::newRow("plain") << "Photo-1.JPG"
                           << "Photo-1.JPG";
    QTest::newRow("reserved") << "\"#%&+/:;<=>?@[\\]^_`{|}~"
                              << "%22%23%25%26%2B%2F%3A%3B%3C%3D%3E%3F%40%5B%5C%5D%5E%5F%60%7B%7C%7D%7E";
    QTest::newRow("kept") << "a!$'()*,.-"
                          << "a!$'()*,.-";
    QTest::newRow("beyond ASCII") << QString::fromUtf8("caf\u00e9.html") << "caf%C3%A9.html";
    QTest::newRow("DEL") << QStringLiteral("a") + QChar(0x7f) + u'b' << "a%7Fb";
    QTest::newRow("bucket with dots") << "logs.example.net"
                                      << "logs.example.net";
}

void TestS3Signing::encodeKeyPart()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(TS3Storage::EncodeKeyPart(text), expected);
}

void TestS3Signing::contentTypeFor_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("html") << "index.html"
                          << "text/html";
    QTest::newRow("htm") << "a.htm"
                         << "text/html";
    QTest::newRow("jpeg from lower case") << QStringLiteral("Photo 1.JPG").toLower() << "image/jpeg";
    QTest::newRow("upper case is not looked up") << "PHOTO.JPG"
                                                 << "";
    QTest::newRow("ini") << "access.ini"
                         << "text/plain";
    QTest::newRow("css") << "style.css"
                         << "text/css";
    QTest::newRow("js") << "menu.js"
                        << "application/x-javascript";
    QTest::newRow("png") << "chart.png"
                         << "image/png";
    QTest::newRow("last dot counts") << "archive.tar.gz"
                                     << "";
    QTest::newRow("no dot") << "README"
                            << "";
    QTest::newRow("wbxml is not listed") << "page.wbxml"
                                         << "";
    QTest::newRow("wbmxl is") << "page.wbmxl"
                              << "application/vnd.wap.wbxml";
    QTest::newRow("single letter") << "doc.t"
                                   << "application/x-troff";
    QTest::newRow("octet stream") << "lib.so"
                                  << "application/octet-stream";
    QTest::newRow("xhtml") << "page.xhtml"
                           << "application/xhtml+xml";
    QTest::newRow("zip") << "site.zip"
                         << "application/zip";
    QTest::newRow("trailing dot") << "name."
                                  << "";
}

void TestS3Signing::contentTypeFor()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(TS3Storage::ContentTypeFor(name), expected);
}

void TestS3Signing::contentTypeTableSize()
{
    // Guards against a row lost or an extension listed twice.
    QCOMPARE(ContentTypes::contentTypeCount(), 117);
    QCOMPARE(ContentTypes::extensionCount(), 172);
}

QTEST_GUILESS_MAIN(TestS3Signing)

#include "tst_s3signing.moc"

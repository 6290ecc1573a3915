#include "uploader/core/ContentTypes.h"
#include "uploader/core/S3Signing.h"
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

#include "platform/ProfileFile.h"
#include "uploader/core/AccessFile.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestAccessFile : public QObject
{
    Q_OBJECT

private slots:
    void linesInOrder();
    void dateLineOnlyForNewIdentifier();
    void writtenFileReadsAsIni();
    void guidForm();
    void hashNeverHoldsPassword();
    void passwordMatches_data();
    void passwordMatches();
    void check_data();
    void check();
};

void TestAccessFile::linesInOrder()
{
    const QStringList lines =
        AccessFile::lines(QStringLiteral("MyLog"), QStringLiteral("{G}"), QStringLiteral("H"), QDate(2024, 3, 5));
    QCOMPARE(lines,
             (QStringList{QStringLiteral("date_created=03/05/2024"), QStringLiteral("[pub]"),
                          QStringLiteral("folder=MyLog"), QStringLiteral("guid={G}"), QStringLiteral("password=H")}));
}

void TestAccessFile::dateLineOnlyForNewIdentifier()
{
    const QStringList lines = AccessFile::lines(QStringLiteral("F"), QStringLiteral("{G}"), QStringLiteral("H"));
    QCOMPARE(lines.first(), QStringLiteral("[pub]"));
    QCOMPARE(lines.size(), 4);
}

void TestAccessFile::writtenFileReadsAsIni()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("access.ini"));
    const QString hash = AccessFile::hashPassword(QStringLiteral("pw"));
    QVERIFY(AccessFile::write(path,
                              AccessFile::lines(QStringLiteral("F"), QStringLiteral("{G}"), hash, QDate(2024, 1, 2))));
    const ProfileFile ini(path);
    QCOMPARE(ini.sections(), QStringList{QStringLiteral("pub")});
    QCOMPARE(ini.readString(QStringLiteral("pub"), QStringLiteral("folder")), QStringLiteral("F"));
    QCOMPARE(ini.readString(QStringLiteral("pub"), QStringLiteral("password")), hash);
}

void TestAccessFile::guidForm()
{
    static const QRegularExpression form(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    const QString a = AccessFile::newGuid();
    QVERIFY2(form.match(a).hasMatch(), qPrintable(a));
    QVERIFY(a != AccessFile::newGuid());
}

void TestAccessFile::hashNeverHoldsPassword()
{
    const QString password = QStringLiteral("reef-tank-2024");
    const QString a = AccessFile::hashPassword(password);
    const QString b = AccessFile::hashPassword(password);
    QVERIFY(AccessFile::isHashed(a));
    QVERIFY(!a.contains(password));
    QVERIFY(!a.contains(QString::fromLatin1(password.toUtf8().toHex())));
    QVERIFY(a != b); // salted
    QVERIFY(AccessFile::passwordMatches(a, password));
    QVERIFY(AccessFile::passwordMatches(b, password));
}

void TestAccessFile::passwordMatches_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("matches");
    const QString hashed = AccessFile::hashPassword(QStringLiteral("secret"));
    QTest::newRow("hash, right") << hashed << "secret" << true;
    QTest::newRow("hash, wrong") << hashed << "Secret" << false;
    QTest::newRow("hash, empty given") << hashed << "" << false;
    QTest::newRow("empty password hashed") << AccessFile::hashPassword(QString()) << "" << true;
    QTest::newRow("legacy clear, right") << "secret"
                                         << "secret" << true;
    QTest::newRow("legacy clear, wrong") << "secret"
                                         << "secret " << false;
    QTest::newRow("legacy empty, empty") << ""
                                         << "" << true;
    QTest::newRow("legacy empty, given") << ""
                                         << "x" << false;
    QTest::newRow("damaged hash") << "pbkdf2-sha256:20000:zz:00"
                                  << "secret" << false;
    QTest::newRow("hostile iterations") << "pbkdf2-sha256:2000000000:00112233:" + QString(64, u'0') << "secret"
                                        << false;
    QTest::newRow("truncated hash") << hashed.left(hashed.size() - 2) << "secret" << false;
}

void TestAccessFile::passwordMatches()
{
    QFETCH(QString, stored);
    QFETCH(QString, given);
    QFETCH(bool, matches);
    QCOMPARE(AccessFile::passwordMatches(stored, given), matches);
}

void TestAccessFile::check_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("expected");
    const QByteArray hashed = AccessFile::hashPassword(QStringLiteral("pw")).toUtf8();
    QTest::newRow("hashed, right") << "date_created=01/02/2024\r\n[pub]\r\nfolder=F\r\nguid={G}\r\npassword=" + hashed
                                   << int(AccessFile::Check::Match);
    QTest::newRow("legacy clear") << QByteArray("[pub]\r\nfolder=F\r\npassword=pw\r\n")
                                  << int(AccessFile::Check::Match);
    QTest::newRow("other password") << QByteArray("[pub]\npassword=other\n") << int(AccessFile::Check::Mismatch);
    QTest::newRow("no password key") << QByteArray("[pub]\nfolder=F\n") << int(AccessFile::Check::Unreadable);
    QTest::newRow("not an ini") << QByteArray("\x89PNG\r\n\x1a\n\0\0garbage", 17) << int(AccessFile::Check::Unreadable);
    QTest::newRow("empty") << QByteArray() << int(AccessFile::Check::Unreadable);
}

void TestAccessFile::check()
{
    QFETCH(QByteArray, content);
    QFETCH(int, expected);
    QCOMPARE(int(AccessFile::check(content, QStringLiteral("pw"))), expected);
}

QTEST_GUILESS_MAIN(TestAccessFile)
#include "tst_accessfile.moc"

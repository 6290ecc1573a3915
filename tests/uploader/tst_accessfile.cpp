/*
 * Checks the access-file helpers: the order of the file's lines, the GUID form, salted
 * PBKDF2-SHA256 hashes stored as "pbkdf2-sha256:rounds:salt:digest", password checks against both
 * hashed and clear-text stored values, and the limits on the round count read from a stored hash.
 * check() reads a whole file and sorts it into Match, Mismatch or Unreadable, so damaged content
 * is kept apart from a wrong password. The round count for new hashes is a global setting;
 * initTestCase lowers it, and only newHashesTakeTheFullRounds briefly puts the full count back.
 */
#include "platform/ProfileFile.h"
#include "uploader/core/AccessFile.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;
using namespace skylift;

class TestAccessFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void linesInOrder();
    void dateLineOnlyForNewIdentifier();
    void writtenFileReadsAsIni();
    void guidForm();
    void hashNeverHoldsPassword();
    void passwordMatches_data();
    void passwordMatches();
    void check_data();
    void check();
    void newHashesTakeTheFullRounds();
    void olderHashStillVerifies();
    void iterationLimits_data();
    void iterationLimits();
};

void TestAccessFile::initTestCase()
{
    // The full count costs about a second per hash; newHashesTakeTheFullRounds checks it.
    AccessFile::setHashIterations(1000);
}

void TestAccessFile::linesInOrder()
{
    // With a creation date the date line comes first, above the section header, then folder, guid
    // and password in that order.
    const QStringList lines =
        AccessFile::lines(QStringLiteral("MyLog"), QStringLiteral("{G}"), QStringLiteral("H"), QDate(2024, 3, 5));
    // The date is written month first, with two digits for month and day and four for the year.
    QCOMPARE(lines,
             (QStringList{QStringLiteral("date_created=03/05/2024"), QStringLiteral("[pub]"),
                          QStringLiteral("folder=MyLog"), QStringLiteral("guid={G}"), QStringLiteral("password=H")}));
}

void TestAccessFile::dateLineOnlyForNewIdentifier()
{
    // Without a date there is no date line, leaving four lines headed by the section.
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
    // The written lines must parse as an ini file with one section holding the same values.
    const ProfileFile ini(path);
    QCOMPARE(ini.sections(), QStringList{QStringLiteral("pub")});
    QCOMPARE(ini.readString(QStringLiteral("pub"), QStringLiteral("folder")), QStringLiteral("F"));
    QCOMPARE(ini.readString(QStringLiteral("pub"), QStringLiteral("password")), hash);
}

void TestAccessFile::guidForm()
{
    // Braced, uppercase hex in 8-4-4-4-12 groups; two calls must give different values.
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
    // Neither the password nor its UTF-8 hex form may appear in the stored hash.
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
    // Hashing an empty password is allowed and matches only an empty answer.
    QTest::newRow("empty password hashed") << AccessFile::hashPassword(QString()) << "" << true;
    // A stored value without the hash prefix is compared as clear text, exactly, so a trailing
    // space fails.
    QTest::newRow("legacy clear, right") << "secret"
                                         << "secret" << true;
    QTest::newRow("legacy clear, wrong") << "secret"
                                         << "secret " << false;
    QTest::newRow("legacy empty, empty") << ""
                                         << "" << true;
    QTest::newRow("legacy empty, given") << ""
                                         << "x" << false;
    // The salt "zz" is not hex and the digest is empty, so the entry must fail rather than throw
    // or match.
    QTest::newRow("damaged hash") << "pbkdf2-sha256:20000:zz:00"
                                  << "secret" << false;
    // Two billion rounds is far over the limit tested in iterationLimits, so the value is rejected
    // without hashing.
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
    // A file as write() produces it; the password line is last and has no line ending.
    QTest::newRow("hashed, right") << "date_created=01/02/2024\r\n[pub]\r\nfolder=F\r\nguid={G}\r\npassword=" + hashed
                                   << int(AccessFile::Check::Match);
    QTest::newRow("legacy clear") << QByteArray("[pub]\r\nfolder=F\r\npassword=pw\r\n")
                                  << int(AccessFile::Check::Match);
    QTest::newRow("other password") << QByteArray("[pub]\npassword=other\n") << int(AccessFile::Check::Mismatch);
    // A file with no password key, or one that is not an ini at all, is Unreadable rather than a
    // mismatch.
    QTest::newRow("no password key") << QByteArray("[pub]\nfolder=F\n") << int(AccessFile::Check::Unreadable);
    // The length 17 keeps the embedded zero bytes in the array.
    QTest::newRow("not an ini") << QByteArray("\x89PNG\r\n\x1a\n\0\0garbage", 17) << int(AccessFile::Check::Unreadable);
    QTest::newRow("empty") << QByteArray() << int(AccessFile::Check::Unreadable);
    // Checking such a hash would stall the run for many seconds: it is damaged, not a
    // wrong password.
    QTest::newRow("rounds over the limit") << "[pub]\r\npassword=pbkdf2-sha256:5000001:00112233:" + QByteArray(64, '0')
                                           << int(AccessFile::Check::Unreadable);
    QTest::newRow("rounds far over the limit")
        << "[pub]\r\npassword=pbkdf2-sha256:10000000:00112233:" + QByteArray(64, '0')
        << int(AccessFile::Check::Unreadable);
    // Cutting two characters off the digest leaves a hash of the wrong length, which counts as
    // damaged.
    QTest::newRow("digest cut short") << "[pub]\r\npassword=" + hashed.left(hashed.size() - 2)
                                      << int(AccessFile::Check::Unreadable);
}

void TestAccessFile::check()
{
    QFETCH(QByteArray, content);
    QFETCH(int, expected);
    QCOMPARE(int(AccessFile::check(content, QStringLiteral("pw"))), expected);
}

void TestAccessFile::newHashesTakeTheFullRounds()
{
    // Zero here makes hashPassword use its full round count, at least 600000 as checked next.
    AccessFile::setHashIterations(0);
    const QString hash = AccessFile::hashPassword(QStringLiteral("pw"));
    // The low count is set back before verify, which still matches because it takes the rounds
    // from the stored string, not from the setting.
    AccessFile::setHashIterations(1000);
    QVERIFY2(AccessFile::iterationsOf(hash) >= 600000, qPrintable(hash));
    QCOMPARE(AccessFile::verify(hash, QStringLiteral("pw")), AccessFile::Check::Match);
}

void TestAccessFile::olderHashStillVerifies()
{
    // Written by an earlier version with 4,096 rounds; the digest was worked out with
    // another PBKDF2 implementation.
    const QString older = QStringLiteral("pbkdf2-sha256:4096:0f1e2d3c4b5a69788796a5b4c3d2e1f0:"
                                         "f5bfd85974893115b61d6ee016098bb4a717a8f0c18dea2a51685fe3249a6f24");
    // Stored hashes carry their own round count, so entries written with 4096 rounds still verify,
    // and a near-miss password still fails.
    QCOMPARE(AccessFile::verify(older, QStringLiteral("reef-2019")), AccessFile::Check::Match);
    QCOMPARE(AccessFile::verify(older, QStringLiteral("reef-2018")), AccessFile::Check::Mismatch);
    const QByteArray file = "[pub]\r\nfolder=F\r\npassword=" + older.toUtf8() + "\r\n";
    // The same entry is also accepted when read from a whole file.
    QCOMPARE(AccessFile::check(file, QStringLiteral("reef-2019")), AccessFile::Check::Match);
}

void TestAccessFile::iterationLimits_data()
{
    QTest::addColumn<QString>("rounds");
    QTest::addColumn<int>("accepted");
    QTest::newRow("one") << "1" << 1;
    QTest::newRow("older default") << "4096" << 4096;
    QTest::newRow("at the limit") << "5000000" << 5000000;
    QTest::newRow("over the limit") << "5000001" << 0;
    // A count that overflows an int, like zero, a negative or a non-number, reads as 0.
    QTest::newRow("beyond int") << "99999999999" << 0;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("negative") << "-5" << 0;
    QTest::newRow("not a number") << "many" << 0;
}

void TestAccessFile::iterationLimits()
{
    QFETCH(QString, rounds);
    QFETCH(int, accepted);
    // Only the round field varies; the salt and the 64-character digest stay fixed so the result
    // depends on the rounds alone.
    const QString stored = QStringLiteral("pbkdf2-sha256:") + rounds + QStringLiteral(":00112233:") + QString(64, u'a');
    QCOMPARE(AccessFile::iterationsOf(stored), accepted);
}

QTEST_GUILESS_MAIN(TestAccessFile)

#include "tst_accessfile.moc"

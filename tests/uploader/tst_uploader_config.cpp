/*
 * Tests how TConfig loads the uploader's INI settings. Each test builds its own application.ini in
 * a temporary folder, constructs TConfig with that path and a null second argument, calls Load,
 * and then reads the file back through ProfileFile to compare the file with the fields TConfig
 * exposes. The tests cover three cases: the defaults written on a first start, stored values that
 * survive a load (with the password taken out of the file), and the Transfers count, which comes
 * from the file or from QUILLFEN_STORAGE_TRANSFERS. Refused Transfers values are reported through
 * transfersError.
 */
#include "platform/ProfileFile.h"
#include "tests/support/TestFiles.h"
#include "uploader/core/TConfig.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;
using namespace skylift;

class TestUploaderConfig : public QObject
{
    Q_OBJECT

private slots:
    void firstStartWritesDefaults();
    void storedValuesAreKept();
    void transfers_data();
    void transfers();
};

void TestUploaderConfig::firstStartWritesDefaults()
{
    // The temporary folder is deleted when the test ends, so application.ini does not exist until
    // Load runs; this is what makes it a first start.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("application.ini"));
    TConfig config(path, nullptr);
    QVERIFY(config.Load());
    // The picked folder must be "Log" followed by digits below 3000: "Log42" passes, while
    // "Log3000" and "Logs" fail.
    static const QRegularExpression folder(QStringLiteral("^Log(\\d+)$"));
    const QRegularExpressionMatch m = folder.match(config.s3_folder);
    QVERIFY2(m.hasMatch(), qPrintable(config.s3_folder));
    QVERIFY(m.captured(1).toInt() < 3000);
    QVERIFY(config.Guid.isEmpty());

    const ProfileFile file(path);
    // A first Load must leave exactly these four keys in the s3 section, in this order.
    QCOMPARE(file.keys(QStringLiteral("s3")),
             (QStringList{QStringLiteral("s3_folder"), QStringLiteral("s3_password"), QStringLiteral("s3_pubtimes"),
                          QStringLiteral("Transfers")}));
    QCOMPARE(file.readInteger(QStringLiteral("s3"), QStringLiteral("Transfers"), 0), 4);
    QCOMPARE(config.Transfers, 4);
    QCOMPARE(file.readString(QStringLiteral("s3"), QStringLiteral("s3_folder")), config.s3_folder);
    // The file can hold a password.
    QCOMPARE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());

    // The next start keeps the folder picked the first time.
    TConfig again(path, nullptr);
    // The second load finds the folder already stored, so it must not pick a new one.
    QVERIFY(again.Load());
    QCOMPARE(again.s3_folder, config.s3_folder);
}

void TestUploaderConfig::storedValuesAreKept()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("application.ini"));
    {
        // The inner block ends this ProfileFile's lifetime before TConfig opens the same path.
        ProfileFile file(path);
        file.writeString(QStringLiteral("other"), QStringLiteral("kept"), QStringLiteral("yes"));
        file.writeString(QStringLiteral("s3"), QStringLiteral("s3_folder"), QStringLiteral("ReefLog"));
        file.writeString(QStringLiteral("s3"), QStringLiteral("s3_password"), QStringLiteral("Tang-Reef-31"));
        file.writeInteger(QStringLiteral("s3"), QStringLiteral("s3_pubtimes"), 7);
    }
    TConfig config(path, nullptr);
    QVERIFY(config.Load());
    QCOMPARE(config.s3_folder, QStringLiteral("ReefLog"));
    QCOMPARE(config.s3_password, QStringLiteral("Tang-Reef-31"));
    QCOMPARE(config.s3_pubtimes, 7);
    config.s3_folder = QStringLiteral("Changed"); // a run's folder stays in memory
    // The file is re-read after the field changed, and it still shows "ReefLog", so assigning to
    // s3_folder writes nothing.
    const ProfileFile file(path);
    QCOMPARE(file.readString(QStringLiteral("s3"), QStringLiteral("s3_folder")), QStringLiteral("ReefLog"));
    QCOMPARE(file.readInteger(QStringLiteral("s3"), QStringLiteral("s3_pubtimes"), 0), 7);
    QCOMPARE(file.readString(QStringLiteral("other"), QStringLiteral("kept")), QStringLiteral("yes"));
    // The password moved to the secret store: the file no longer holds it, the next start has it.
    QCOMPARE(file.readString(QStringLiteral("s3"), QStringLiteral("s3_password")), QString());
    // The raw bytes are searched as well as the key, so the password may not survive under any
    // other key or section either.
    QVERIFY(!TestFiles::read(path).contains("Tang-Reef-31"));
    TConfig again(path, nullptr);
    QVERIFY(again.Load());
    QCOMPARE(again.s3_password, QStringLiteral("Tang-Reef-31"));
}

void TestUploaderConfig::transfers_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QByteArray>("environment");
    QTest::addColumn<int>("transfers");
    QTest::addColumn<QString>("named"); // the setting a refusal names; empty: none
    // A stored 8 is used as it is; a set variable overrides the file. A zero, a non-number, or a
    // variable of 17 each fall back to 4, not to the stored value, and the error names the setting
    // that was refused.
    QTest::newRow("stored") << "8" << QByteArray() << 8 << "";
    QTest::newRow("one") << "1" << QByteArray() << 1 << "";
    QTest::newRow("variable wins") << "8" << QByteArray("16") << 16 << "";
    QTest::newRow("stored zero") << "0" << QByteArray() << 4 << "Transfers in application.ini";
    QTest::newRow("stored junk") << "many" << QByteArray() << 4 << "Transfers in application.ini";
    QTest::newRow("variable too high") << "2" << QByteArray("17") << 4 << "QUILLFEN_STORAGE_TRANSFERS";
}

void TestUploaderConfig::transfers()
{
    QFETCH(QString, stored);
    QFETCH(QByteArray, environment);
    QFETCH(int, transfers);
    QFETCH(QString, named);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("application.ini"));
    // The value is written as a string so that a non-number such as "many" can be stored.
    ProfileFile(path).writeString(QStringLiteral("s3"), QStringLiteral("Transfers"), stored);
    // An empty environment cell means the variable stays unset for that row.
    if (!environment.isEmpty())
        qputenv("QUILLFEN_STORAGE_TRANSFERS", environment);
    TConfig config(path, nullptr);
    QVERIFY(config.Load());
    // The variable is removed before any check, because a failing QCOMPARE returns early and the
    // variable would otherwise carry into the next row.
    qunsetenv("QUILLFEN_STORAGE_TRANSFERS");
    QCOMPARE(config.Transfers, transfers);
    // QString::contains with an empty argument is true, so for rows with no refusal only the next
    // line decides.
    QCOMPARE(config.transfersError.contains(named), true);
    QCOMPARE(config.transfersError.isEmpty(), named.isEmpty());
}

QTEST_GUILESS_MAIN(TestUploaderConfig)

#include "tst_uploader_config.moc"

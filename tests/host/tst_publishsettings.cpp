/*
 * Checks PublishSettings and its helpers against real INI files, each case in its own folder under
 * one temporary directory. The cases cover PasswordScramble's round trip and its constants read
 * from deployment.ini. They cover ConfValue's escaping of bytes that would break an INI line and
 * its raw byte reads of old files. They also cover the defaults after load and the exact key order
 * that save writes. Passwords must end up in the Secrets file backend, which is emptied before
 * each case, and never in conf.ini; old files that still hold one are read, moved to the store and
 * blanked. The last cases make save fail and check that SaveResult names the path and the reason.
 */
#include "host/core/PublishSettings.h"
#include "platform/ProfileFile.h"
#include "platform/Secrets.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace foundation;
using namespace platform;
using namespace tidewell;

// "conf.ini" of the publish editor: the scramble, escaped values, the write order and the
// passwords kept in the secret store.
class TestPublishSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    // Incremented on each freshFolder call, so every call gets a new conf<N>/ folder, starting at
    // conf1/, and no two cases share files.
    int m_case = 0;

    QString freshFolder()
    {
        const QString folder = m_tmp.path() + QStringLiteral("/conf%1/").arg(++m_case);
        QDir().mkpath(folder);
        return folder;
    }
private slots:
    // QTest runs init before each test function. The file backend plus removing its file means no
    // earlier case's passwords remain.
    void init()
    {
        Secrets::useBackend(Secrets::Backend::File);
        QFile::remove(Secrets::fallbackFile());
    }

    void scrambleRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("scrambled");
        // Each row is what a password scrambles to; the password is derived from it, so the
        // rows hold exactly the bytes that break an INI line.
        QTest::newRow("carriage return") << QByteArray("ab\rcd");
        QTest::newRow("line feed") << QByteArray("\nxyz");
        QTest::newRow("NUL and equals") << QByteArray("k\0=v", 4);
        QTest::newRow("blanks at the ends") << QByteArray(" mid ");
        QTest::newRow("high bytes and percent") << QByteArray("\xff\x80%41");
    }
    // Unscrambling and then scrambling must give back the row's bytes exactly, so the two calls
    // are inverses on these inputs.
    void scrambleRoundTrip()
    {
        QFETCH(QByteArray, scrambled);
        const PasswordScramble scramble;
        const QByteArray password = scramble.unscramble(scrambled);
        QCOMPARE(scramble.scramble(password), scrambled);

        // Written escaped into an INI file and read back, it comes back whole.
        const QString path = freshFolder() + QStringLiteral("conf.ini");
        // Each ProfileFile is opened separately. Writing Host after the escaped Password checks
        // that the value does not spill into the next key.
        ProfileFile(path).writeString("FTP", "Password", ConfValue::escape(ConfValue::fromBytes(scrambled)));
        ProfileFile(path).writeString("FTP", "Host", "after");
        const QString read = ConfValue::unescape(ProfileFile(path).readString("FTP", "Password"));
        // The read reverses each step in turn: unescape, then toBytes, then unscramble, which
        // yields the original password.
        QCOMPARE(scramble.unscramble(ConfValue::toBytes(read)), password);
        QCOMPARE(ProfileFile(path).readString("FTP", "Host"), QString("after"));
    }

    void scrambleConstantsAreSettings()
    {
        const QString install = freshFolder();
        TestFiles::write(install + "deployment.ini", "[PublishScramble]\r\nStartKey=1\r\nAddend=2\r\nMultiplier=3\r\n");
        // StartKey, Addend and Multiplier are read from the PublishScramble section. The values 1,
        // 2 and 3 must change the output, and a folder without the file falls back to the default
        // constants.
        const PasswordScramble custom = PasswordScramble::fromDeployment(install);
        QCOMPARE(custom.StartKey, quint16(1));
        QCOMPARE(custom.Addend, quint16(2));
        QCOMPARE(custom.Multiplier, quint16(3));
        QVERIFY(custom.scramble("secret") != PasswordScramble().scramble("secret"));
        // Without the section the shipped values hold.
        const PasswordScramble plain = PasswordScramble::fromDeployment(freshFolder());
        QCOMPARE(plain.scramble("secret"), PasswordScramble().scramble("secret"));
    }

    void oldRawValuesReadAsTheyAre_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("windows path") << QString("C:\\web\\site");
        QTest::newRow("percent signs") << QString("50%off%");
        QTest::newRow("address") << QString("http://example.org/a?b");
    }
    void oldRawValuesReadAsTheyAre()
    {
        QFETCH(QString, stored);
        // Old unescaped values with backslashes, percent signs or URLs read back unchanged. Those
        // without '%' also escape to themselves.
        QCOMPARE(ConfValue::unescape(stored), stored);
        // Values that need no escape are written as they are, readable by older versions.
        if (!stored.contains('%'))
            QCOMPARE(ConfValue::escape(stored), stored);
    }

    void defaultsWhenMissing()
    {
        const QString folder = freshFolder();
        PublishSettings s;
        // The folder exists but holds no conf.ini, so load succeeds with defaults, and DirName
        // takes load's second argument. A folder that does not exist makes load return false.
        QVERIFY(s.load(folder, "/opt/build/"));
        QCOMPARE(s.Destination, QString("Webserver"));
        QCOMPARE(s.DirName, QString("/opt/build/"));
        QCOMPARE(s.URL, QString("http://"));
        QCOMPARE(s.Host, QString("ftp.domain.com"));
        QVERIFY(s.Passive);
        QVERIFY(!s.EncyptPassword);
        QVERIFY(!s.MFTP);
        QCOMPARE(s.ProxyType, QString("None"));
        QCOMPARE(s.ProxyPort, 0);
        PublishSettings missing;
        QVERIFY(!missing.load(folder + "nothing/", "/b/"));
    }

    void writeOrderAndRoundTrip()
    {
        const QString folder = freshFolder();
        PublishSettings s;
        s.URL = "http://example.org/=x";
        s.Host = "ftp.example.org";
        s.Directory = "public_html/site/";
        s.UserID = "keeper";
        s.Passive = false;
        s.EncyptPassword = true;
        s.MFTP = true;
        // The password holds CR, LF and '=', the bytes that would break the INI line if written
        // there.
        s.Password = "pw\r\n=zz";
        s.ProxyEnabled = true;
        s.ProxyHost = "proxy.example.org";
        s.ProxyUser = "me";
        s.ProxyPort = 3128;
        s.ProxyPassword = "proxy pw ";
        s.ProxyType = "Http Proxy With Ftp";
        QVERIFY(s.save(folder).ok());

        const QString text = QString::fromUtf8(TestFiles::read(PublishSettings::fileName(folder)));
        QStringList keys;
        // Each key is the text before the first '='. Section headers have no '=', so each appears
        // whole, which lets one list check both the sections and the key order.
        for (const QString& line : text.split("\r\n", Qt::SkipEmptyParts))
            keys << line.section('=', 0, 0);
        const QStringList expected{"[Publish]",  "URL",     "[FTP]", "Host",           "Directory",
                                   "UserID",     "Passive", "MFTP",  "EncyptPassword", "Password",
                                   "AutoUpdate", "[File]",  "Path",  "[Proxy]",        "Enabled",
                                   "Host",       "User",    "Port",  "Password",       "Type"};
        QCOMPARE(keys, expected);
        // No password in the file; the store has them.
        QVERIFY(!text.contains("zz"));
        QVERIFY(!text.contains("proxy pw"));
        QCOMPARE(Secrets::read("tidewell", PublishSettings::ftpSecretName()), QString("pw\r\n=zz"));
        // The saved file must carry no group or other read or write permission.
        QVERIFY(!(QFileInfo(PublishSettings::fileName(folder)).permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)));

        PublishSettings back;
        QVERIFY(back.load(folder, "/b/"));
        QCOMPARE(back.URL, s.URL);
        QCOMPARE(back.Host, s.Host);
        QCOMPARE(back.Directory, s.Directory);
        QCOMPARE(back.Passive, false);
        QCOMPARE(back.EncyptPassword, true);
        QCOMPARE(back.MFTP, true);
        QCOMPARE(back.Password, s.Password);
        QCOMPARE(back.ProxyEnabled, true);
        QCOMPARE(back.ProxyPort, 3128);
        QCOMPARE(back.ProxyPassword, s.ProxyPassword);
        QCOMPARE(back.ProxyType, s.ProxyType);
    }

    void savingLeavesDirNameAndDestination()
    {
        const QString folder = freshFolder();
        // Destination and DirName are written into the file directly, before any load or save.
        TestFiles::write(PublishSettings::fileName(folder), "[Publish]\r\nDestination=File\r\nDirName=/srv/x\r\n");
        PublishSettings s;
        s.load(folder, "/b/");
        QCOMPARE(s.Destination, QString("File"));
        QCOMPARE(s.DirName, QString("/srv/x"));
        s.DirName = "/changed";
        // save must leave both keys as the file had them, even though DirName was changed in
        // memory.
        QVERIFY(s.save(folder).ok());
        ProfileFile file(PublishSettings::fileName(folder));
        QCOMPARE(file.readString("Publish", "Destination"), QString("File"));
        QCOMPARE(file.readString("Publish", "DirName"), QString("/srv/x"));
    }

    void oldPasswordMovesToTheStore_data()
    {
        QTest::addColumn<bool>("encrypted");
        QTest::addColumn<QByteArray>("password");
        QTest::newRow("in clear") << false << QByteArray("old-ftp-pw");
        QTest::newRow("scrambled") << true << QByteArray("old-ftp-pw");
        // Scrambles to bytes 0x80-0x9F, which a text decoding of the file turns into others.
        QTest::newRow("scrambled secret") << true << QByteArray("secret");
    }
    void oldPasswordMovesToTheStore()
    {
        QFETCH(bool, encrypted);
        QFETCH(QByteArray, password);
        const QString folder = freshFolder();
        // Old files hold the password either in the clear or scrambled, matching the
        // EncyptPassword flag written below.
        const QByteArray stored = encrypted ? PasswordScramble().scramble(password) : password;
        // An old file: raw bytes, no escapes. These passwords scramble to no line-breaking byte.
        QVERIFY(!stored.contains('\r') && !stored.contains('\n') && !stored.contains('='));
        TestFiles::write(PublishSettings::fileName(folder),
                         "[FTP]\r\nHost=ftp.example.org\r\nEncyptPassword=" + QByteArray(encrypted ? "1" : "0") +
                             "\r\nPassword=" + stored + "\r\n[Proxy]\r\nPassword=proxy-old\r\n");
        PublishSettings s;
        s.load(folder, "/b/");
        QCOMPARE(s.Password, QString(password));
        // When EncyptPassword is 1, the proxy password is unscrambled as well.
        QCOMPARE(s.ProxyPassword,
                 encrypted ? QString::fromUtf8(PasswordScramble().unscramble("proxy-old")) : QString("proxy-old"));
        ProfileFile file(PublishSettings::fileName(folder));
        // After load, both Password keys read empty while other keys stay, showing that the
        // passwords were moved out of the file.
        QCOMPARE(file.readString("FTP", "Password"), QString());
        QCOMPARE(file.readString("Proxy", "Password"), QString());
        QCOMPARE(file.readString("FTP", "Host"), QString("ftp.example.org"));
        Secrets::useBackend(Secrets::Backend::File); // as a new process would
        QCOMPARE(Secrets::read("tidewell", PublishSettings::ftpSecretName()), QString(password));
        PublishSettings again;
        again.load(folder, "/b/");
        // A second load finds the password in the store, now that the file no longer has it.
        QCOMPARE(again.Password, QString(password));
    }

    // Every byte a scrambled password may hold comes back from an old file as it was.
    void oldScrambledBytesReadAsBytes()
    {
        // Every byte from 0x80 to 0x9F, then a few more bytes ending in " x".
        QByteArray scrambled;
        for (int b = 0x80; b <= 0x9F; ++b)
            scrambled += char(b);
        scrambled += "\xC3\xA9\xFF\x01 x";
        const QString path = freshFolder() + "conf.ini";
        // Section and key differ in case from the lookup and have blanks around '='. The value
        // must still come back with the outer blanks trimmed, and the Password key under [Other]
        // must be ignored.
        TestFiles::write(path, "[Other]\r\nPassword=no\r\n[ftp]\r\n password = " + scrambled + " \r\n");
        QCOMPARE(ConfValue::rawValue(path, "FTP", "Password"), std::optional<QByteArray>(scrambled));
        // A key that is absent gives nullopt rather than an empty array.
        QCOMPARE(ConfValue::rawValue(path, "FTP", "Host"), std::nullopt);
    }

    // A file where the folder would be made, and a disk that takes no more than a few bytes
    // per file: both stop every user, root too, and the failure names what was not written.
    void unwritableFolder()
    {
        // A plain file sits where the folder should go, so creating blocker/sub/ fails whatever
        // the user's rights.
        const QString blocker = freshFolder() + "blocker";
        TestFiles::write(blocker, "a file, not a folder");
        PublishSettings s;
        const SaveResult saved = s.save(blocker + "/sub/");
        QCOMPARE(saved.Path, blocker + "/sub/");
        QCOMPARE(saved.Reason, QString("unable to create directory ") + blocker + "/sub/");
    }
    void fullDisk()
    {
        const QString folder = freshFolder();
        TestFiles::write(PublishSettings::fileName(folder), "[FTP]\r\nHost=kept.example.org\r\n");
        PublishSettings s;
        s.Host = "ftp.example.org";
        SaveResult saved;
        {
            // active() confirms that the 8-byte limit took effect. The scope lifts the limit
            // before the file is read back.
            FileSizeLimit limit(8);
            QVERIFY(limit.active());
            saved = s.save(folder);
        }
        QCOMPARE(saved.Path, PublishSettings::fileName(folder));
        QCOMPARE(saved.Reason, QString("Invalid ini Name. Do not use invalid file name characters. todo will not be "
                                       "synchronized autmatically"));
        // The failed save leaves the existing file with its old Host.
        QCOMPARE(ProfileFile(PublishSettings::fileName(folder)).readString("FTP", "Host"), QString("kept.example.org"));
    }
};

// No widgets are used here, so the GUI-less test main is enough.
QTEST_GUILESS_MAIN(TestPublishSettings)
#include "tst_publishsettings.moc"

/*
 * Tests ProfileFile, an INI-style reader and writer, on files in a temporary folder owned by the
 * test object. The cases cover section and key lookup without regard to case, values returned
 * without unquoting, and rewrites that keep unknown lines and comments in place and write CRLF
 * line ends. Others check number and boolean parsing with defaults, listing and deleting, picking
 * up changes from another ProfileFile on the same path, batched writes between beginUpdate and
 * endUpdate, and the owner-only file mode.
 */
#include "platform/ProfileFile.h"
#include "platform/TextFile.h"
#include "tests/support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

class TestProfileFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // All files share one folder for the whole run; each test uses its own name, except b.ini,
    // which every data row rewrites.
    QString path(const QString& name) { return m_dir.filePath(name); }
private slots:
    void readsWithoutRegardToCase()
    {
        TestFiles::write(path("a.ini"), "[General]\nUnits=Metric\n");
        ProfileFile ini(path("a.ini"));
        // Names match whatever their case; a missing key or section gives the default.
        QCOMPARE(ini.readString("general", "UNITS"), QString("Metric"));
        QCOMPARE(ini.readString("General", "missing", "dflt"), QString("dflt"));
        QCOMPARE(ini.readString("Other", "Units", "dflt"), QString("dflt"));
    }

    void valuesAreRaw()
    {
        TestFiles::write(path("raw.ini"), "[S]\nQ=\"quoted, value\"\nP=  padded  \nE=\n");
        ProfileFile ini(path("raw.ini"));
        // Quotes stay part of the value, surrounding blanks are trimmed, and an empty value comes
        // back empty rather than as the default.
        QCOMPARE(ini.readString("S", "Q"), QString("\"quoted, value\""));
        QCOMPARE(ini.readString("S", "P"), QString("padded"));
        QCOMPARE(ini.readString("S", "E", "x"), QString(""));
    }

    void rewriteKeepsUnknownContentInPlace()
    {
        TestFiles::write(path("keep.ini"),
                         "; top comment\r\n[Mine]\r\nA=1\r\n[Unknown]\r\nX=y\r\n; note\r\n[Mine2]\r\nB=2\r\n");
        ProfileFile ini(path("keep.ini"));
        // The write finds [Mine] and A despite the lower-case names, and keeps the file's own
        // spelling.
        QVERIFY(ini.writeString("mine", "a", "5"));
        QVERIFY(ini.writeString("Mine", "New", "n"));
        QVERIFY(ini.writeString("Fresh", "K", "v"));
        // A new key goes at the end of its section, before the next header, and a new section at
        // the end of the file; CRLF is kept throughout.
        QCOMPARE(
            TestFiles::read(path("keep.ini")),
            QByteArray("; top comment\r\n[Mine]\r\nA=5\r\nNew=n\r\n[Unknown]\r\nX=y\r\n; note\r\n[Mine2]\r\nB=2\r\n"
                       "[Fresh]\r\nK=v\r\n"));
    }

    void booleansAndIntegers_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("asBool");
        QTest::addColumn<int>("asInt");
        QTest::newRow("one") << "1" << true << 1;
        QTest::newRow("zero") << "0" << false << 0;
        QTest::newRow("other number") << "7" << true << 7;
        QTest::newRow("negative") << "-2" << true << -2;
        // A leading $ marks hexadecimal: $10 reads as 16.
        QTest::newRow("hex") << "$10" << true << 16;
        // Text that is not a number keeps both defaults, true and 42; an empty value does the
        // same. Any other number is true as a boolean, and only 0 is false.
        QTest::newRow("garbage keeps default") << "yes" << true << 42;
        QTest::newRow("empty keeps default") << "" << true << 42;
    }
    void booleansAndIntegers()
    {
        QFETCH(QString, stored);
        QFETCH(bool, asBool);
        QFETCH(int, asInt);
        ProfileFile ini(path("b.ini"));
        // Each row overwrites the same key in b.ini, so an earlier row's value cannot remain.
        ini.writeString("S", "K", stored);
        QCOMPARE(ini.readBool("S", "K", true), asBool);
        QCOMPARE(ini.readInteger("S", "K", 42), asInt);
    }

    void sectionsKeysEraseDelete()
    {
        TestFiles::write(path("c.ini"), "[One]\nA=1\nB=2\n[Two]\nC=3\n");
        ProfileFile ini(path("c.ini"));
        QCOMPARE(ini.sections(), QStringList({"One", "Two"}));
        QCOMPARE(ini.keys("one"), QStringList({"A", "B"}));
        QVERIFY(ini.deleteKey("ONE", "a"));
        QCOMPARE(ini.keys("One"), QStringList({"B"}));
        QVERIFY(ini.eraseSection("two"));
        QCOMPARE(ini.sections(), QStringList({"One"}));
        // The rewrite uses CRLF line ends, though the file was first written with LF.
        QCOMPARE(TestFiles::read(path("c.ini")), QByteArray("[One]\r\nB=2\r\n"));
    }

    void seesChangesByAnotherWriter()
    {
        ProfileFile first(path("shared.ini"));
        ProfileFile second(path("shared.ini"));
        first.writeString("S", "K", "one");
        // second sees first's write without being reopened.
        QCOMPARE(second.readString("S", "K"), QString("one"));
        // A longer value: the file's size tells the change even within the clock's tick.
        second.writeString("S", "K", "two-longer");
        QCOMPARE(first.readString("S", "K"), QString("two-longer"));
    }

    void updateBlockWritesOnce()
    {
        ProfileFile ini(path("batch.ini"));
        ini.beginUpdate();
        ini.writeString("S", "A", "1");
        ini.writeString("S", "B", "2");
        // Inside the update block nothing reaches disk: the file does not exist until endUpdate.
        QVERIFY(!QFile::exists(path("batch.ini")));
        QVERIFY(ini.endUpdate());
        QCOMPARE(TestFiles::read(path("batch.ini")), QByteArray("[S]\r\nA=1\r\nB=2\r\n"));
    }

    void ownerOnlyModeSurvivesRewrite()
    {
        ProfileFile ini(path("secret.ini"));
        ini.writeString("S", "Password", "x");
        // The mode is set between two writes; what is checked is that the second rewrite keeps
        // owner-only permissions.
        ini.setOwnerOnly(true);
        ini.writeString("S", "Password", "y");
        const auto perms = QFile::permissions(path("secret.ini"));
        QVERIFY(perms.testFlags(QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(!(perms & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)));
    }

    void windows1252ValuesRead()
    {
        // These bytes are not valid UTF-8, and they must still read as the expected text.
        TestFiles::write(path("w.ini"), "[S]\r\nName=Caf\xe9 \x80\r\n");
        ProfileFile ini(path("w.ini"));
        QCOMPARE(ini.readString("S", "Name"), QString::fromUtf8("Café €"));
    }
};

QTEST_GUILESS_MAIN(TestProfileFile)

#include "tst_profilefile.moc"

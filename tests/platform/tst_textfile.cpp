#include "platform/TextFile.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

class TestTextFile : public QObject
{
    Q_OBJECT

private slots:
    void splitLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("crlf") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("lf") << "a\nb" << QStringList{"a", "b"};
        QTest::newRow("lone cr") << "a\rb\r" << QStringList{"a", "b"};
        QTest::newRow("blank lines kept") << "a\r\n\r\nb\r\n" << QStringList{"a", "", "b"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void splitLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(TextFile::splitLines(text), lines);
    }

    void decodeFallsBackToWindows1252_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("utf8") << QByteArray("pH \xc2\xb0"
                                            "C")
                              << QString::fromUtf8("pH °C");
        QTest::newRow("cp1252") << QByteArray("\x93quoted\x94 \xe9") << QString::fromUtf8("“quoted” é");
        QTest::newRow("bom") << QByteArray("\xef\xbb\xbfx") << QString("x");
    }
    void decodeFallsBackToWindows1252()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(TextFile::decode(bytes), text);
    }

    void writeUsesCrLfAndReplacesWhole()
    {
        QTemporaryDir dir;
        const QString p = dir.filePath("t.txt");
        QVERIFY(TextFile::write(p, "one\ntwo\r\nthree"));
        QFile f(p);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("one\r\ntwo\r\nthree"));
        f.close();
        QVERIFY(TextFile::writeLines(p, {"x"}));
        QCOMPARE(*TextFile::read(p), QString("x\r\n"));
        // A failure names the file and says why; a missing name is a failure, never a save.
        const foundation::SaveResult failed = TextFile::write(dir.filePath("missing/dir/t.txt"), "x");
        QCOMPARE(failed.Path, dir.filePath("missing/dir/t.txt"));
        QVERIFY(!failed.Reason.isEmpty());
        QVERIFY(!TextFile::writeBytes(QString(), "x"));
    }

    // A disk that takes only part of the text: the save fails and the old file stays whole,
    // also for a text small enough to wait in the write buffer until the file is committed.
    // A write the disk refuses all of, part of, or only when the buffer is flushed at the end
    // fails, names the file, and leaves the old file whole with no partial beside it.
    void cutOffWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("size");
        QTest::newRow("nothing written") << 0 << 5000;
        QTest::newRow("part written") << 100 << 5000;
        QTest::newRow("inside the buffer") << 512 << 2000;
        QTest::newRow("past the buffer") << 512 << 100000;
    }
    void cutOffWriteKeepsTheOldFile()
    {
        QFETCH(int, limit);
        QFETCH(int, size);
        QTemporaryDir dir;
        const QString p = dir.filePath("t.txt");
        QVERIFY(TextFile::writeBytes(p, "the old text"));
        foundation::SaveResult saved;
        {
            FileSizeLimit small(limit);
            QVERIFY(small.active());
            saved = TextFile::writeBytes(p, QByteArray(size, 'x'));
        }
        QCOMPARE(saved.Path, p);
        QVERIFY(!saved.Reason.isEmpty());
        QCOMPARE(TextFile::read(p).value_or("<none>"), QString("the old text"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"t.txt"});
    }
};

QTEST_GUILESS_MAIN(TestTextFile)

#include "tst_textfile.moc"

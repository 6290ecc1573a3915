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
        QVERIFY(!TextFile::write(dir.filePath("missing/dir/t.txt"), "x"));
    }

    // A write the disk refuses part of (or all of) fails and leaves the old file whole.
    void refusedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("limit");
        QTest::newRow("nothing written") << 0;
        QTest::newRow("part written") << 100;
    }
    void refusedWriteKeepsTheOldFile()
    {
        QFETCH(int, limit);
        QTemporaryDir dir;
        const QString p = dir.filePath("t.txt");
        QVERIFY(TextFile::write(p, "old"));
        QString error;
        {
            FileSizeLimit small(limit);
            QVERIFY(small.active());
            QVERIFY(!TextFile::write(p, QString(5000, u'x'), &error));
        }
        QVERIFY(!error.isEmpty());
        QCOMPARE(*TextFile::read(p), QString("old"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"t.txt"});
    }
};

QTEST_GUILESS_MAIN(TestTextFile)

#include "tst_textfile.moc"

/*
 * Tests the daily text logs against a clock pinned through Clock::setNow, so file names and time
 * stamps are fixed. TLog writes tab-separated lines into a file named after the log and the day,
 * and rebuilds an index page of the folder when a new file begins. TLog drops Debug lines unless
 * the static debug switch is on. TLevelLog turns numeric levels into words and can start a log
 * with system lines, and WindowsVersion::text turns a version record into a short label. init
 * resets the folder, clock and switch before each test, and cleanup removes the clock override.
 */
#include "foundation/Clock.h"
#include "foundation/TLevelLog.h"
#include "foundation/TLog.h"
#include "foundation/WindowsVersion.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace foundation;
using namespace platform;

class TestTLog : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The time Clock returns during a test; a test moves it forward to cross into the next day
    // without waiting.
    QDateTime m_now;
    QString folder() { return m_dir.path() + "/Logs/"; }
    // A missing or unreadable file reads as the single line "<missing>", so a failed comparison
    // shows that value instead of an empty list.
    QStringList lines(const QString& file) { return TextFile::readLines(file).value_or(QStringList{"<missing>"}); }

private slots:
    void init()
    {
        // Each test starts without a log folder, so checks that a file or index is absent cannot
        // be fooled by an earlier test.
        QDir(folder()).removeRecursively();
        m_now = QDateTime(QDate(2011, 1, 5), QTime(14, 3, 9));
        Clock::setNow([this] { return m_now; });
        // The debug switch is static; without this reset, debugSwitch turning it on would carry
        // into the tests after it.
        TLog::setDebug(false);
    }
    void cleanup() { Clock::setNow({}); }

    void fileNameAndLineFormat()
    {
        TLog log(folder(), "Tidewell");
        QCOMPARE(log.FileFor("Tidewell", QDate(2011, 1, 5)), QString("Tidewell-Jan-5-2011.txt"));
        QCOMPARE(log.CurrentFile(), folder() + "Tidewell-Jan-5-2011.txt");
        log.Info("Started 1.0.0");
        log.Error("plugins.missing");
        log.Info("with\ttab");
        QFile f(log.CurrentFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Each line is the time in 12-hour form (14:03:09 prints as 02:03:09 PM), a tab, the level
        // word (empty for Info), a tab, the message with its own tab kept, a trailing tab and
        // CRLF.
        QCOMPARE(f.readAll(), QByteArray("02:03:09 PM\t\tStarted 1.0.0\t\r\n"
                                         "02:03:09 PM\tError\tplugins.missing\t\r\n"
                                         "02:03:09 PM\t\twith\ttab\t\r\n"));
    }

    void indexRebuiltOnlyForNewFile()
    {
        TLog log(folder(), "Tidewell");
        QVERIFY(TextFile::write(folder() + "Other-Jan-1-2011.txt", "x"));
        log.Info("first");
        const QString index = folder() + "index.html";
        // The index links every file in the folder, not only this log's, here Other before
        // Tidewell, between a fixed header and footer line.
        QCOMPARE(lines(index),
                 QStringList({"<html><head>Logs</head><body><h4>Log Files</h4>",
                              "<a href='Other-Jan-1-2011.txt'>Other-Jan-1-2011.txt</a>",
                              "<a href='Tidewell-Jan-5-2011.txt'>Tidewell-Jan-5-2011.txt</a>", "</body></html>"}));
        // With the index gone, another line into the same day's file must not bring it back: the
        // index is written only when a new file begins.
        QFile::remove(index);
        log.Info("second");
        QVERIFY(!QFile::exists(index));

        // Past midnight the next line starts a new file and a fresh index.
        m_now = QDateTime(QDate(2011, 1, 6), QTime(0, 0, 1));
        log.Info("after midnight");
        // Just after midnight the time prints as 12:00:01 AM.
        QCOMPARE(lines(folder() + "Tidewell-Jan-6-2011.txt"), QStringList({"12:00:01 AM\t\tafter midnight\t"}));
        QVERIFY(lines(index).contains("<a href='Tidewell-Jan-6-2011.txt'>Tidewell-Jan-6-2011.txt</a>"));
    }

    void debugSwitch()
    {
        TLog log(folder(), "Tidewell");
        log.Debug("hidden");
        // A suppressed Debug line does not even create the file.
        QVERIFY(!QFile::exists(log.CurrentFile()));
        TLog::setDebug(true);
        log.Debug("shown");
        QCOMPARE(lines(log.CurrentFile()), QStringList({"02:03:09 PM\tDebug\tshown\t"}));
    }

    void unwritableFolderIsSilent()
    {
        // The parent folders do not exist; the log neither creates them nor raises an error, and
        // the lines are lost.
        TLog log(m_dir.path() + "/missing/deeper/", "Tidewell");
        log.Info("lost");
        log.Error("lost");
        QVERIFY(!QFile::exists(log.CurrentFile()));
    }

    void deleteCurrent()
    {
        TLog log(folder(), "Tidewell");
        log.Info("x");
        // CurrentFile still names the deleted file afterwards, which lets the check look for it.
        log.DeleteCurrent();
        QVERIFY(!QFile::exists(log.CurrentFile()));
    }

    void levelLogWords()
    {
        TLevelLog log(folder(), "Conditions");
        // Levels 0 to 3 and 5 have words; level 4 has none and prints as "?".
        for (int level = 0; level <= 5; ++level)
            log.Write(level, "m");
        QCOMPARE(lines(log.CurrentFile()),
                 QStringList({"02:03:09 PM\tInfo\tm\t", "02:03:09 PM\tWarning\tm\t", "02:03:09 PM\tError\tm\t",
                              "02:03:09 PM\tDebug\tm\t", "02:03:09 PM\t?\tm\t", "02:03:09 PM\tStatus\tm\t"}));
        // A TLevelLog writing into the same folder leaves no index page.
        QVERIFY(!QFile::exists(folder() + "index.html"));
    }

    void uploaderLogStartsWithSystemLines()
    {
        std::unique_ptr<TLevelLog> log(TLevelLog::createUploaderLog(folder(), "Log"));
        // The uploader log goes into a subfolder named after the log.
        QCOMPARE(log->CurrentFile(), folder() + "Log/Log-Jan-5-2011.txt");
        const QStringList l = lines(log->CurrentFile());
        // Creation writes six system lines before any caller message: the version label first and
        // the service pack text last.
        QCOMPARE(l.size(), 6);
        QVERIFY(l.at(0).startsWith("02:03:09 PM\tInfo\tWinVersion ? "));
        QVERIFY(l.at(1).contains("\tWin32Platform 0\t"));
        QVERIFY(l.at(5).contains("\tWin32CSDVersion "));
    }

    void windowsVersionText_data()
    {
        // clang-format off
        QTest::addColumn<int>("platform");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<uint>("build");
        QTest::addColumn<QString>("sp");
        QTest::addColumn<QString>("text");
        // Each label ends with a space and the service pack text, so an empty pack leaves a
        // trailing space; on platform 2, major 4 reads as WinNT with a version, and major 5 reads
        // as Win2000 whatever the minor.
        QTest::newRow("nt4") << 2 << 4 << 0 << 1381u << "Service Pack 6" << "WinNT v4.0 Service Pack 6";
        QTest::newRow("xp is Win2000") << 2 << 5 << 1 << 2600u << "" << "Win2000 ";
        QTest::newRow("95") << 1 << 4 << 0 << 0x040003B6u << "" << "Win95 ";
        QTest::newRow("98") << 1 << 4 << 10 << 0x040A07CEu << "" << "Win98 ";
        QTest::newRow("me by next byte") << 1 << 4 << 90 << 0x045A0BB8u << "" << "WinME ";
        // A platform 1 record with no known name falls back to "Win" and major.minor.
        QTest::newRow("other 9x") << 1 << 3 << 95 << 0u << "" << "Win3.95 ";
        QTest::newRow("not windows") << 0 << 6 << 1 << 0u << "Debian" << "? Debian";
        // clang-format on
    }
    void windowsVersionText()
    {
        QFETCH(int, platform);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(uint, build);
        QFETCH(QString, sp);
        QFETCH(QString, text);
        WindowsVersion::Record r;
        r.platform = platform;
        r.major = major;
        r.minor = minor;
        r.build = build;
        r.servicePack = sp;
        QCOMPARE(WindowsVersion::text(r), text);
    }
};

QTEST_GUILESS_MAIN(TestTLog)

#include "tst_tlog.moc"

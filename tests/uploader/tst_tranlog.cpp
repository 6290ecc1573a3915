/*
 * Tests skylift's TTranLog, the per-folder transfer log of name=signature lines that decides which
 * site files need sending. Static helpers give a content signature, from bytes or from a file, as
 * a signed 32-bit decimal string. An opened log answers ReadSignature and HasChanged from its
 * entries; WriteSignature changes entries in memory, Save rewrites the file, and Record appends
 * one entry to the file at once so it survives a killed run. Each test gets a fresh temporary
 * folder from init; the cases cover signature coverage, file format, damaged and missing logs,
 * repeated names, names read back byte for byte, and names that cannot be logged.
 */
#include "uploader/core/TTranLog.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace skylift;

class TestTranLog : public QObject
{
    Q_OBJECT

private slots:
    // Called before each test function and each data row, so every case starts in an empty folder.
    void init();
    void sameSizeChangeAnywhereIsSeen_data();
    void sameSizeChangeAnywhereIsSeen();
    void tinyFilesHaveSignatures_data();
    void tinyFilesHaveSignatures();
    void fileSignatureMatchesContent();
    void unreadableFileHasNoSignature();
    void hasChangedComparesWithEntry();
    void writeReplacesAppendsAndRemoves();
    void namesWithEqualsSignRoundTrip();
    void savedFileFormat();
    void damagedLogKeepsOnlyEntries();
    void missingLogStartsEmpty();
    void recordedEntriesNeedNoSave_data();
    void recordedEntriesNeedNoSave();
    void laterLineOfANameHolds();
    void namesReadBackExactly_data();
    void namesReadBackExactly();
    void lineBreakNamesAreNeverLogged_data();
    void lineBreakNamesAreNeverLogged();

private:
    QString writeFile(const QString& name, const QByteArray& content);
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestTranLog::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

// Returns the path even if opening or writing fails; callers rely on the later checks to notice.
QString TestTranLog::writeFile(const QString& name, const QByteArray& content)
{
    const QString path = m_dir->filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

void TestTranLog::sameSizeChangeAnywhereIsSeen_data()
{
    // Each row changes one byte of a 10000-byte block of 'a' to 'b' and expects the signature to
    // change, with the size kept the same.
    QTest::addColumn<int>("position");
    // Positions the old middle sample missed: start, just before the middle, the last
    // bytes, and past the first 2000 bytes of the second half.
    QTest::newRow("first byte") << 0;
    QTest::newRow("first half") << 4000;
    QTest::newRow("last byte") << 9999;
    QTest::newRow("beyond sample") << 8000;
}

void TestTranLog::sameSizeChangeAnywhereIsSeen()
{
    QFETCH(int, position);
    QByteArray content(10000, 'a');
    const QString before = TTranLog::signatureOf(content);
    content[position] = 'b';
    QVERIFY(TTranLog::signatureOf(content) != before);
}

// Each row pairs a content with a different one of at most three bytes; the written file must get
// a non-empty signature that differs from the other's.
void TestTranLog::tinyFilesHaveSignatures_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("other");
    QTest::newRow("empty vs one byte") << QByteArray() << QByteArray("x");
    QTest::newRow("one byte") << QByteArray("x") << QByteArray("y");
    QTest::newRow("three bytes") << QByteArray("abc") << QByteArray("abd");
}

void TestTranLog::tinyFilesHaveSignatures()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, other);
    const QString path = writeFile(QStringLiteral("tiny.txt"), content);
    const std::optional<QString> signature = TTranLog::FileSignature(path);
    QVERIFY(signature.has_value());
    QVERIFY(!signature->isEmpty());
    QVERIFY(*signature != TTranLog::signatureOf(other));

    TTranLog log;
    log.Open(m_dir->filePath(QStringLiteral("F.txt")));
    // An empty log has no entry for the name, so even a tiny file counts as changed and is sent.
    QVERIFY(log.HasChanged(QStringLiteral("tiny.txt"), *signature)); // a new tiny file is sent
}

void TestTranLog::fileSignatureMatchesContent()
{
    const QByteArray content = QByteArray("<html>").repeated(5000);
    const QString path = writeFile(QStringLiteral("index.html"), content);
    // 30000 bytes read from disk must give the same signature as the same bytes in memory.
    QCOMPARE(TTranLog::FileSignature(path).value(), TTranLog::signatureOf(content));
    bool numeric = false;
    TTranLog::signatureOf(content).toInt(&numeric);
    QVERIFY(numeric); // a signed 32-bit value in decimal
}

void TestTranLog::unreadableFileHasNoSignature()
{
    // A path that is missing and a path that is a folder both give no signature rather than an
    // empty string.
    QVERIFY(!TTranLog::FileSignature(m_dir->filePath(QStringLiteral("missing.html"))).has_value());
    QVERIFY(!TTranLog::FileSignature(m_dir->path()).has_value()); // a folder
}

void TestTranLog::hasChangedComparesWithEntry()
{
    TTranLog log;
    log.Open(m_dir->filePath(QStringLiteral("F.txt")));
    // A name with no entry always counts as changed.
    QVERIFY(log.HasChanged(QStringLiteral("a.html"), QStringLiteral("12")));
    log.WriteSignature(QStringLiteral("a.html"), QStringLiteral("12"));
    QVERIFY(!log.HasChanged(QStringLiteral("a.html"), QStringLiteral("12")));
    QVERIFY(log.HasChanged(QStringLiteral("a.html"), QStringLiteral("13")));
    // Case matters: the storage keys differ too.
    QVERIFY(log.HasChanged(QStringLiteral("A.html"), QStringLiteral("12")));
    // Same name in another folder is another entry.
    QVERIFY(log.HasChanged(QStringLiteral("images/a.html"), QStringLiteral("12")));
    // Checking records nothing.
    QCOMPARE(log.lines(), QStringList{QStringLiteral("a.html=12")});
}

// Rewriting a name replaces its line in place, keeping order; writing an empty signature removes
// the entry, after which ReadSignature returns an empty string.
void TestTranLog::writeReplacesAppendsAndRemoves()
{
    TTranLog log;
    log.Open(m_dir->filePath(QStringLiteral("F.txt")));
    log.WriteSignature(QStringLiteral("a.html"), QStringLiteral("1"));
    log.WriteSignature(QStringLiteral("b.html"), QStringLiteral("-2"));
    log.WriteSignature(QStringLiteral("a.html"), QStringLiteral("3"));
    QCOMPARE(log.lines(), (QStringList{QStringLiteral("a.html=3"), QStringLiteral("b.html=-2")}));
    log.WriteSignature(QStringLiteral("a.html"), QString());
    QCOMPARE(log.lines(), QStringList{QStringLiteral("b.html=-2")});
    QCOMPARE(log.ReadSignature(QStringLiteral("a.html")), QString());
    QCOMPARE(log.ReadSignature(QStringLiteral("b.html")), QStringLiteral("-2"));
}

// The name itself holds '=', yet after saving and reopening the whole "a=b.html" must map to 77
// and stay a single entry.
void TestTranLog::namesWithEqualsSignRoundTrip()
{
    const QString path = m_dir->filePath(QStringLiteral("F.txt"));
    {
        TTranLog log;
        log.Open(path);
        log.WriteSignature(QStringLiteral("a=b.html"), QStringLiteral("77"));
        QVERIFY(log.Save());
    }
    TTranLog again;
    again.Open(path);
    QCOMPARE(again.ReadSignature(QStringLiteral("a=b.html")), QStringLiteral("77"));
    QVERIFY(!again.HasChanged(QStringLiteral("a=b.html"), QStringLiteral("77")));
    again.WriteSignature(QStringLiteral("a=b.html"), QStringLiteral("78"));
    QCOMPARE(again.lines().size(), 1); // replaced, not appended
}

void TestTranLog::savedFileFormat()
{
    const QString path = m_dir->filePath(QStringLiteral("F.txt"));
    TTranLog log;
    log.Open(path);
    log.WriteSignature(QStringLiteral("index.html"), QStringLiteral("-5"));
    log.WriteSignature(QStringLiteral("images/a.png"), QStringLiteral("9"));
    QVERIFY(log.Save());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Lines are saved in entry order, each ended by CR LF.
    QCOMPARE(f.readAll(), QByteArray("index.html=-5\r\nimages/a.png=9\r\n"));
}

void TestTranLog::damagedLogKeepsOnlyEntries()
{
    // Besides two valid entries the file holds a line of control bytes with no '=', a line with an
    // empty name and value, and an empty line; the last entry ends in a bare LF.
    const QString path =
        writeFile(QStringLiteral("F.txt"), QByteArray("a.html=1\r\n\x01\x02garbage\r\n=\r\n\nb.html=2\n"));
    TTranLog log;
    log.Open(path);
    QCOMPARE(log.ReadSignature(QStringLiteral("a.html")), QStringLiteral("1"));
    QCOMPARE(log.ReadSignature(QStringLiteral("b.html")), QStringLiteral("2"));
    // Only the two well-formed entries survive; the others are dropped rather than failing the
    // open.
    QCOMPARE(log.lines().size(), 2);
}

void TestTranLog::missingLogStartsEmpty()
{
    TTranLog log;
    log.Open(m_dir->filePath(QStringLiteral("none.txt")));
    QVERIFY(log.lines().isEmpty());
    // Opening a log that does not exist must not create the file.
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("none.txt"))));
}

// Record must leave the file readable with no Save: when the file does not end in a line break, CR
// LF is added before the new entry, so "x.css=5" turns into "x.css=5\r\n" followed by the two new
// lines.
void TestTranLog::recordedEntriesNeedNoSave_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("no file yet") << QByteArray() << QByteArray("a.html=1\r\nb.html=-2\r\n");
    QTest::newRow("saved file") << QByteArray("x.css=5\r\n") << QByteArray("x.css=5\r\na.html=1\r\nb.html=-2\r\n");
    QTest::newRow("last line not ended") << QByteArray("x.css=5") << QByteArray("x.css=5\r\na.html=1\r\nb.html=-2\r\n");
}

void TestTranLog::recordedEntriesNeedNoSave()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    const QString path = m_dir->filePath(QStringLiteral("F.txt"));
    if (!before.isEmpty())
        writeFile(QStringLiteral("F.txt"), before);
    {
        // Never saved, as when the program is killed during the run.
        TTranLog log;
        log.Open(path);
        QVERIFY(log.Record(QStringLiteral("a.html"), QStringLiteral("1")));
        QVERIFY(log.Record(QStringLiteral("b.html"), QStringLiteral("-2")));
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), after);
    TTranLog again;
    again.Open(path);
    QVERIFY(!again.HasChanged(QStringLiteral("a.html"), QStringLiteral("1")));
    QVERIFY(!again.HasChanged(QStringLiteral("b.html"), QStringLiteral("-2")));
}

// After the save the file holds a.html=1 and b.html=2, and Record appends a.html=3. On reopening,
// the later line's value takes the first line's place, and saving writes each name once.
void TestTranLog::laterLineOfANameHolds()
{
    // A file sent twice between saves (changed, then changed again) has two lines.
    const QString path = m_dir->filePath(QStringLiteral("F.txt"));
    {
        TTranLog log;
        log.Open(path);
        log.WriteSignature(QStringLiteral("a.html"), QStringLiteral("1"));
        log.WriteSignature(QStringLiteral("b.html"), QStringLiteral("2"));
        QVERIFY(log.Save());
        QVERIFY(log.Record(QStringLiteral("a.html"), QStringLiteral("3")));
    }
    TTranLog again;
    again.Open(path);
    QCOMPARE(again.lines(), (QStringList{QStringLiteral("a.html=3"), QStringLiteral("b.html=2")}));
    QVERIFY(again.Save());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("a.html=3\r\nb.html=2\r\n"));
}

// U+FEFF at the start of a name must not be taken for a byte order mark and dropped when the log
// is read back, whether the entry was recorded or saved; blanks at either end must not be trimmed.
void TestTranLog::namesReadBackExactly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("saved"); // else only recorded, as by a run that was killed
    const QString mark = QString(QChar(0xFEFF));
    QTest::newRow("mark first, recorded") << mark + QStringLiteral("index.html") << false;
    QTest::newRow("mark first, saved") << mark + QStringLiteral("index.html") << true;
    QTest::newRow("three marks, saved") << mark + mark + mark + QStringLiteral("a.html") << true;
    QTest::newRow("accents and blanks") << QStringLiteral(" caf\u00e9 \u00fc.html ") << true;
}

void TestTranLog::namesReadBackExactly()
{
    QFETCH(QString, name);
    QFETCH(bool, saved);
    const QString path = m_dir->filePath(QStringLiteral("F.txt"));
    {
        TTranLog log;
        log.Open(path);
        QVERIFY(log.Record(name, QStringLiteral("7")));
        QVERIFY(log.Record(QStringLiteral("b.html"), QStringLiteral("8")));
        if (saved)
            QVERIFY(log.Save());
    }
    TTranLog again;
    again.Open(path);
    QCOMPARE(again.lines(), (QStringList{name + QStringLiteral("=7"), QStringLiteral("b.html=8")}));
    QVERIFY(!again.HasChanged(name, QStringLiteral("7")));
}

// Each row's name holds a CR or an LF, which could break the log into extra lines; the LF row's
// name even carries a text that would read back as a separate entry.
void TestTranLog::lineBreakNamesAreNeverLogged_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("LF") << QStringLiteral("a\nb.html=1");
    QTest::newRow("CR") << QStringLiteral("a\rb.html");
    QTest::newRow("CR LF at end") << QStringLiteral("a.html\r\n");
}

void TestTranLog::lineBreakNamesAreNeverLogged()
{
    QFETCH(QString, name);
    const QString path = writeFile(QStringLiteral("F.txt"), "x.css=5\r\n");
    TTranLog log;
    log.Open(path);
    // Such a name cannot be recorded and always counts as changed, so the file is offered for
    // sending on every run while the saved log stays exactly as it was.
    QVERIFY(!TTranLog::isLoggable(name));
    QVERIFY(!log.Record(name, QStringLiteral("2")));
    QVERIFY(log.HasChanged(name, QStringLiteral("2")));
    QVERIFY(log.Save());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("x.css=5\r\n"));
}

QTEST_GUILESS_MAIN(TestTranLog)

#include "tst_tranlog.moc"

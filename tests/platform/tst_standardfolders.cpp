/*
 * Checks StandardFolders::privateTemp against a scratch folder tree. init points TMPDIR at a fresh
 * tmp folder, unsets XDG_RUNTIME_DIR and drains the event list, so each test starts with nothing
 * left over. Without a runtime folder, the result must be a randomly named folder under TMPDIR;
 * with one, it must be a fixed quillfen folder inside it. Each data-driven test first plants
 * something at the name privateTemp looks at first. It then checks that the folder returned is
 * private and in the same parent, that the victim folder stays empty, and that exactly one refusal
 * event was logged.
 */
#include "platform/StandardFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

// The private temporary folder, in a scratch TMPDIR and a scratch XDG_RUNTIME_DIR where
// folders are planted the way another user of a shared /tmp could plant them.
class TestStandardFolders : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_scratch;
    QString m_tmp;
    QString m_runtime;
    QString m_victim;

    // lstat rather than stat judges a symbolic link as the link itself, so it fails S_ISDIR
    // instead of passing as the folder it points to. The 07777 mask keeps the setuid, setgid and
    // sticky bits, so only exactly 0700 passes: 01700 is refused.
    static bool isPrivateFolder(const QString& path)
    {
        struct stat st;
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
               st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0700;
    }

    // The effective uid as decimal text, the form embedded in the folder names: uid 1000 gives
    // names starting quillfen-1000-.
    static QString uid() { return QString::number(::geteuid()); }

    // What an attacker leaves at path: a link to the victim folder, a folder anyone may
    // enter, a plain file, or (as root only) a folder of another user.
    void plant(const QString& kind, const QString& path)
    {
        if (kind == "link") {
            QVERIFY(QFile::link(m_victim, path));
        } else if (kind == "open folder") {
            QVERIFY(QDir().mkdir(path));
            // chmod after mkdir sets the mode exactly, so the umask cannot narrow 0777.
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0777) == 0);
        } else if (kind == "group folder") {
            QVERIFY(QDir().mkdir(path));
            // Opening the folder only to the group is still enough to fail the exact 0700 check.
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0750) == 0);
        } else if (kind == "file") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (kind == "other user's folder") {
            // A run that is not root cannot give a folder to another owner, so this row is skipped
            // there.
            if (::geteuid() != 0)
                QSKIP("only root can make a folder that belongs to another user");
            QVERIFY(QDir().mkdir(path));
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0700) == 0);
            // Owner 65534 differs from root's uid 0, so the uid check fails for this folder even
            // though its mode is exactly 0700.
            QVERIFY(::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0);
        }
    }

    void plantKinds()
    {
        QTest::addColumn<QString>("kind");
        // Each row is named after its kind, so a failing row says what was planted.
        for (const char* kind : {"link", "open folder", "group folder", "file", "other user's folder"})
            QTest::newRow(kind) << QString(kind);
    }

private slots:
    void init()
    {
        // Each test gets a new scratch tree; cleanup resets it, which deletes everything planted.
        m_scratch = std::make_unique<QTemporaryDir>();
        QVERIFY(m_scratch->isValid());
        m_tmp = m_scratch->path() + "/tmp";
        m_runtime = m_scratch->path() + "/runtime";
        m_victim = m_scratch->path() + "/victim";
        QVERIFY(QDir().mkpath(m_tmp));
        QVERIFY(QDir().mkpath(m_runtime));
        QVERIFY(QDir().mkpath(m_victim));
        QVERIFY(::chmod(QFile::encodeName(m_runtime).constData(), 0700) == 0);
        qputenv("TMPDIR", QFile::encodeName(m_tmp));
        // Unset, privateTemp falls back to TMPDIR; the runtime tests set this variable themselves.
        qunsetenv("XDG_RUNTIME_DIR");
        // Drains events left by an earlier test, so each test's event count starts at zero.
        StandardFolders::takeTempEvents();
    }

    void cleanup() { m_scratch.reset(); }

    void randomNameInTheTemporaryFolder()
    {
        const QString dir = StandardFolders::privateTemp();
        QVERIFY(dir.endsWith(u'/'));
        // The result ends in '/', so it is chopped before QFileInfo is used; otherwise the last
        // path part would be empty.
        QCOMPARE(QFileInfo(dir.chopped(1)).absolutePath(), m_tmp);
        const QRegularExpression randomName("^quillfen-" + uid() + "-[A-Za-z0-9]{6}$");
        QVERIFY2(randomName.match(QFileInfo(dir.chopped(1)).fileName()).hasMatch(), qPrintable(dir));
        QVERIFY(isPrivateFolder(dir.chopped(1)));
        // The next run finds it again instead of leaving another one behind.
        QCOMPARE(StandardFolders::privateTemp(), dir);
        // A single entry under TMPDIR shows that the second call reused the first folder.
        QCOMPARE(QDir(m_tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
        QVERIFY(StandardFolders::takeTempEvents().isEmpty());
    }

    void plantedNameInTheTemporaryFolderIsRefused_data() { plantKinds(); }
    void plantedNameInTheTemporaryFolderIsRefused()
    {
        QFETCH(QString, kind);
        // Sorts before any name mkdtemp can make, so it is the first one looked at.
        const QString planted = m_tmp + "/quillfen-" + uid() + "-000000";
        plant(kind, planted);
        const QString dir = StandardFolders::privateTemp();
        QVERIFY(!dir.isEmpty());
        QVERIFY(dir != planted + u'/');
        QVERIFY(isPrivateFolder(dir.chopped(1)));
        QCOMPARE(QFileInfo(dir.chopped(1)).absolutePath(), m_tmp);
        const QStringList events = StandardFolders::takeTempEvents();
        QCOMPARE(events.size(), 1);
        // The event has the form "dir.temp refused <planted>: <reason>; using <dir>".
        QVERIFY2(events.first().startsWith("dir.temp refused " + planted + ": "), qPrintable(events.first()));
        QVERIFY2(events.first().endsWith("; using " + dir), qPrintable(events.first()));
        // An empty victim folder shows that nothing was created through a planted link.
        QVERIFY(QDir(m_victim).isEmpty());
    }

    // The name earlier versions used, fixed and guessable, is not taken even when it is there.
    void oldFixedNameIsNotUsed()
    {
        plant("link", m_tmp + "/quillfen-" + uid());
        const QString dir = StandardFolders::privateTemp();
        QVERIFY(isPrivateFolder(dir.chopped(1)));
        QVERIFY(dir != m_tmp + "/quillfen-" + uid() + "/");
        // canonicalFilePath resolves links, so a result inside the victim would show that the old
        // name's link was followed.
        QVERIFY(!QFileInfo(dir).canonicalFilePath().startsWith(QFileInfo(m_victim).canonicalFilePath()));
    }

    void runtimeFolderWhenSet()
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime));
        const QString dir = StandardFolders::privateTemp();
        // With a runtime folder the name has no random part, so every run lands on the same path.
        QCOMPARE(dir, m_runtime + "/quillfen/");
        QVERIFY(isPrivateFolder(m_runtime + "/quillfen"));
        QCOMPARE(StandardFolders::privateTemp(), dir);
        // An empty TMPDIR shows the runtime folder was used instead of TMPDIR, not as well as it.
        QVERIFY(QDir(m_tmp).isEmpty());
        QVERIFY(StandardFolders::takeTempEvents().isEmpty());
    }

    void plantedRuntimeFolderIsRefused_data() { plantKinds(); }
    void plantedRuntimeFolderIsRefused()
    {
        QFETCH(QString, kind);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime));
        const QString planted = m_runtime + "/quillfen";
        plant(kind, planted);
        const QString dir = StandardFolders::privateTemp();
        QVERIFY(dir != planted + u'/');
        QVERIFY(isPrivateFolder(dir.chopped(1)));
        QCOMPARE(QFileInfo(dir.chopped(1)).absolutePath(), m_runtime);
        const QStringList events = StandardFolders::takeTempEvents();
        QCOMPARE(events.size(), 1);
        QVERIFY2(events.first().startsWith("dir.temp refused " + planted + ": "), qPrintable(events.first()));
        // The replacement is found again by the next run: no new folder each time.
        QCOMPARE(StandardFolders::privateTemp(), dir);
        // Two entries are expected, the planted one and its replacement; QDir::System makes the
        // planted entry count whatever its kind.
        QCOMPARE(QDir(m_runtime).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(), 2);
        QVERIFY(QDir(m_victim).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestStandardFolders)

#include "tst_standardfolders.moc"

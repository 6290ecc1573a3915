#include "ZipFixture.h"
#include "core/TankArchive.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestTankArchive : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString& p) { return m_dir.path() + "/" + p; }
    static void put(const QString& file, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QStringList filesUnder(const QString& root)
    {
        QStringList found;
        QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found.append(it.next().mid(root.size() + 1));
        found.sort();
        return found;
    }

private slots:
    void packAndExtractRoundTrip()
    {
        put(path("src/user_data/config/application.ini"), "[Application]\r\nTaskLocations=Reef\r\n");
        put(path("src/user_data/notes/Reef.txt"), QByteArray(100000, 'x'));
        QDir().mkpath(path("src/user_data/empty"));
        QVERIFY(TankArchive::pack(path("src/user_data"), path("reef.aqu")).ok);
        const QStringList names = ZipFixture::names(path("reef.aqu"));
        QVERIFY(names.contains("user_data/"));
        QVERIFY(names.contains("user_data/empty/"));
        QVERIFY(names.contains("user_data/notes/Reef.txt"));
        for (const QString& n : names)
            QVERIFY2(n.startsWith("user_data/"), qPrintable(n));
        QVERIFY(QFileInfo(path("reef.aqu")).size() < 5000); // deflated

        QVERIFY(TankArchive::extract(path("reef.aqu"), path("out")).ok);
        QCOMPARE(filesUnder(path("out")), filesUnder(path("src")));
        QCOMPARE(TextFile::read(path("out/user_data/config/application.ini")).value(),
                 QString("[Application]\r\nTaskLocations=Reef\r\n"));
    }

    void emptyArchiveIsTheEndRecord()
    {
        QVERIFY(TankArchive::pack(path("no-such-folder"), path("empty.aqu")).ok);
        QCOMPARE(QFileInfo(path("empty.aqu")).size(), qint64(22));
        QVERIFY(TankArchive::extract(path("empty.aqu"), path("empty-out")).ok);
    }

    void failedPackLeavesOldFileWhole()
    {
        put(path("keep/old.aqu"), "previous tank file");
        put(path("keep-src/user_data/a.txt"), "a");
        QFile::setPermissions(path("keep"), QFile::ReadOwner | QFile::ExeOwner);
        if (QFileInfo(path("keep")).isWritable() && QFile(path("keep/probe")).open(QIODevice::WriteOnly)) {
            QFile::remove(path("keep/probe"));
            QFile::setPermissions(path("keep"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("running with rights that ignore folder permissions");
        }
        const TankArchive::Result r = TankArchive::pack(path("keep-src/user_data"), path("keep/old.aqu"));
        QFile::setPermissions(path("keep"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!r.ok);
        QVERIFY(!r.message.isEmpty());
        QCOMPARE(TextFile::read(path("keep/old.aqu")).value(), QString("previous tank file"));
    }

    void hostileArchivesWriteNothing_data()
    {
        QTest::addColumn<QList<ZipFixture::Entry>>("entries");
        using E = ZipFixture::Entry;
        QTest::newRow("parent traversal") << QList<E>{{"user_data/a.txt", "ok"}, {"user_data/../../evil.txt", "x"}};
        QTest::newRow("absolute") << QList<E>{{"user_data/a.txt", "ok"}, {"/tmp/evil.txt", "x"}};
        QTest::newRow("backslash") << QList<E>{{"user_data/a.txt", "ok"}, {"user_data\\..\\..\\evil.txt", "x"}};
        QTest::newRow("drive letter") << QList<E>{{"user_data/a.txt", "ok"}, {"C:/evil.txt", "x"}};
        QTest::newRow("symlink") << QList<E>{{"user_data/a.txt", "ok"}, {"user_data/link", "/etc", true}};
    }
    void hostileArchivesWriteNothing()
    {
        QFETCH(QList<ZipFixture::Entry>, entries);
        const QString archive = path(QString("hostile-%1.aqu").arg(QTest::currentDataTag()).replace(' ', '-'));
        QVERIFY(ZipFixture::write(archive, entries));
        const QString target = path("hostile-out");
        QDir(target).removeRecursively();
        const TankArchive::Result r = TankArchive::extract(archive, target);
        QVERIFY(!r.ok);
        QVERIFY(!r.message.isEmpty());
        QVERIFY(filesUnder(target).isEmpty());
        QVERIFY(!QFile::exists(m_dir.path() + "/evil.txt"));
        QVERIFY(!QFile::exists("/tmp/evil.txt"));
    }

    void truncatedArchiveIsRefused()
    {
        put(path("t/user_data/a.txt"), QByteArray(50000, 'a'));
        QVERIFY(TankArchive::pack(path("t/user_data"), path("trunc.aqu")).ok);
        QFile f(path("trunc.aqu"));
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.resize(f.size() / 2);
        f.close();
        const TankArchive::Result r = TankArchive::extract(path("trunc.aqu"), path("trunc-out"));
        QVERIFY(!r.ok);
        QVERIFY(r.message.contains("trunc.aqu"));
    }

    void ordinaryZipToolsAgree()
    {
        const QString zip = QStandardPaths::findExecutable("zip");
        const QString unzip = QStandardPaths::findExecutable("unzip");
        if (zip.isEmpty() || unzip.isEmpty()) {
            if (qEnvironmentVariable("CI") == "true")
                QFAIL("zip and unzip are needed");
            QSKIP("zip and unzip are not installed");
        }
        put(path("z/user_data/config/application.ini"), "[Application]\r\n");
        put(path("z/user_data/Report/index.html"), "<html></html>");
        QProcess p;
        p.setWorkingDirectory(path("z"));
        p.start(zip, {"-q", "-r", path("byzip.aqu"), "user_data"});
        QVERIFY(p.waitForFinished());
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(TankArchive::extract(path("byzip.aqu"), path("zip-out")).ok);
        QVERIFY(QFile::exists(path("zip-out/user_data/Report/index.html")));

        QVERIFY(TankArchive::pack(path("z/user_data"), path("ours.aqu")).ok);
        p.setWorkingDirectory(m_dir.path());
        p.start(unzip, {"-l", path("ours.aqu")});
        QVERIFY(p.waitForFinished());
        QCOMPARE(p.exitCode(), 0);
        const QString listing = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY(listing.contains("user_data/config/application.ini"));
        QVERIFY(listing.contains("user_data/Report/"));
        p.start(unzip, {"-t", "-q", path("ours.aqu")});
        QVERIFY(p.waitForFinished());
        QCOMPARE(p.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestTankArchive)
#include "tst_tankarchive.moc"

/*
 * Tests TankArchive, which packs a user_data folder into a zip-format .aqu file and extracts one
 * back. Packing is checked for round trips, owner-only permissions and never leaving a
 * half-written file. Failures, stops asked through the progress callback and killed processes must
 * leave the old file whole, and partial files from earlier saves must be cleared. Extraction is
 * checked against hostile names and links, truncated input, and the Limits on total size, ratio,
 * declared sizes, free space and entry count; each must leave the target as it was. The helpers in
 * the anonymous namespace build such archives and read modes and compression ratios.
 */
#include "host/core/TankArchive.h"
#include "platform/TextFile.h"
#include "tests/host/ZipFixture.h"
#include "tests/support/CiSkip.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

using namespace foundation;
using namespace platform;
using namespace tidewell;

namespace {
// Returns the permission bits of path, including the setuid, setgid and sticky bits, as stat
// reports them for the file a link leads to. It returns 0 when stat fails, so a missing file never
// matches 0600.
unsigned modeOf(const QString& path)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Text that deflate cannot shrink much, so size limits and not ratios decide.
QByteArray noisy(int size, quint32 seed)
{
    // Each byte comes from a linear congruential step. The bits from 16 up are used because the
    // low bits of such a generator repeat quickly, and they are then folded into a to z. The same
    // seed always gives the same bytes, so every row is reproducible.
    QByteArray out(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i) {
        seed = seed * 1103515245u + 12345u;
        out[i] = char('a' + (seed >> 16) % 26);
    }
    return out;
}

// Rewrites the unpacked size that the central directory and the local header declare for
// the last entry of an archive, as a zip bomb that lies about itself does.
bool declareSize(const QString& archive, quint32 size)
{
    // Reads the whole archive, patches two 4-byte fields in memory and writes it back over the
    // start. The file size stays the same.
    QFile f(archive);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = f.readAll();
    // Reads a little-endian unsigned field of width bytes at offset at, which is how zip stores
    // its numbers. For example, bytes 0x16 0x00 with width 2 give 22.
    const auto get = [&](qsizetype at, int width) {
        quint32 v = 0;
        for (int b = width - 1; b >= 0; --b)
            v = (v << 8) | quint8(bytes[at + b]);
        return qsizetype(v);
    };
    // Writes size into the 4 bytes at at, least significant byte first.
    const auto put = [&](qsizetype at) {
        for (int b = 0; b < 4; ++b)
            bytes[at + b] = char((size >> (8 * b)) & 0xff);
    };
    // Finds the end-of-central-directory record by its signature, searching from the end because
    // that record closes the file.
    const qsizetype end = bytes.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0)
        return false;
    // Offset 16 of that record holds where the central directory starts, and offset 10 holds how
    // many entries it lists.
    qsizetype central = get(end + 16, 4);
    qsizetype last = -1;
    // Walks the central directory headers in order. Each is 46 fixed bytes plus its name, extra
    // field and comment, whose lengths sit at offsets 28, 30 and 32. A 15-character name with no
    // extra field or comment puts the next header 61 bytes on. After the loop, last holds the
    // final header.
    for (qsizetype n = get(end + 10, 2); n > 0; --n) {
        last = central;
        central += 46 + get(central + 28, 2) + get(central + 30, 2) + get(central + 32, 2);
    }
    // An archive with no entries has nothing to rewrite.
    if (last < 0)
        return false;
    // Offset 24 of the central header is the unpacked size. Offset 42 gives the start of the
    // entry's local header, whose own unpacked size sits at 22. Both are rewritten, so whichever
    // one a reader trusts tells the same lie.
    put(last + 24);
    put(get(last + 42, 4) + 22);
    f.seek(0);
    // Succeeds only when every byte was written back.
    return f.write(bytes) == bytes.size();
}

// Opens the archive read-only with libzip and returns an entry's unpacked size divided by its
// packed size. It returns 0 when the archive or the entry cannot be read. zip_discard closes the
// archive without writing anything back.
double ratioOf(const QString& archive, const QString& entry)
{
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    if (!z)
        return 0;
    zip_stat_t st;
    const bool ok = zip_stat(z, entry.toUtf8().constData(), 0, &st) == 0;
    zip_discard(z);
    return ok ? double(st.size) / double(st.comp_size) : 0;
}
} // namespace

class TestTankArchive : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString& p) { return m_dir.path() + "/" + p; }
    // Lists every entry below root as sorted paths relative to root; mid cuts off root and its
    // slash. Hidden and system entries are included, so dot-named partial files are counted. A
    // missing root gives an empty list, which the refusal tests rely on.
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
        TestFiles::write(path("src/user_data/config/application.ini"), "[Application]\r\nTaskLocations=Reef\r\n");
        // 100000 repeated bytes deflate to very little, which keeps the whole archive under the
        // 5000 bytes checked below.
        TestFiles::write(path("src/user_data/notes/Reef.txt"), QByteArray(100000, 'x'));
        // An empty folder must survive as its own directory entry, user_data/empty/.
        QDir().mkpath(path("src/user_data/empty"));
        QVERIFY(TankArchive::pack(path("src/user_data"), path("reef.aqu")).ok());
        const QStringList names = ZipFixture::names(path("reef.aqu"));
        // Names start with the folder's own name, so the archive holds user_data/ itself, not just
        // its contents.
        QVERIFY(names.contains("user_data/"));
        QVERIFY(names.contains("user_data/empty/"));
        QVERIFY(names.contains("user_data/notes/Reef.txt"));
        for (const QString& n : names)
            QVERIFY2(n.startsWith("user_data/"), qPrintable(n));
        QVERIFY(QFileInfo(path("reef.aqu")).size() < 5000); // deflated

        QVERIFY(TankArchive::extract(path("reef.aqu"), path("out")).ok);
        // Comparing the listings of out and src checks the whole tree, including the empty folder.
        QCOMPARE(filesUnder(path("out")), filesUnder(path("src")));
        // The CRLF line ends must come back unchanged, so neither side converts text.
        QCOMPARE(TextFile::read(path("out/user_data/config/application.ini")).value(),
                 QString("[Application]\r\nTaskLocations=Reef\r\n"));
    }

    // A missing source folder still packs successfully. The 22 bytes are exactly an
    // end-of-central-directory record with no entries and no comment, and extracting it succeeds
    // too.
    void emptyArchiveIsTheEndRecord()
    {
        QVERIFY(TankArchive::pack(path("no-such-folder"), path("empty.aqu")).ok());
        QCOMPARE(QFileInfo(path("empty.aqu")).size(), qint64(22));
        QVERIFY(TankArchive::extract(path("empty.aqu"), path("empty-out")).ok);
    }

    void failedPackLeavesOldFileWhole()
    {
        TestFiles::write(path("keep/old.aqu"), "previous tank file");
        // 200000 noisy bytes cannot deflate below the 4 KB limit, so the write is sure to fail.
        TestFiles::write(path("keep-src/user_data/a.txt"), noisy(200000, 5));
        SaveResult r;
        {
            // The archive cannot grow past 4 KB: the write fails for any user, root too.
            FileSizeLimit limit(4096);
            QVERIFY(limit.active());
            r = TankArchive::pack(path("keep-src/user_data"), path("keep/old.aqu"));
        }
        // SaveResult tests false on failure.
        QVERIFY(!r);
        QCOMPARE(r.Path, path("keep/old.aqu"));
        QVERIFY(!r.Reason.isEmpty());
        QCOMPARE(TextFile::read(path("keep/old.aqu")).value(), QString("previous tank file"));
        // Only old.aqu is left, hidden files included, so no partial file remains beside it.
        QCOMPARE(QDir(path("keep")).entryList(QDir::Files | QDir::Hidden), QStringList{"old.aqu"});
    }

    // A stop asked half-way: saving leaves the old file whole and no partial beside it,
    // opening leaves no folder or file behind.
    void stopHalfWayLeavesEverythingAsItWas_data()
    {
        QTest::addColumn<bool>("saving");
        QTest::newRow("save") << true;
        QTest::newRow("open") << false;
    }
    void stopHalfWayLeavesEverythingAsItWas()
    {
        QFETCH(bool, saving);
        const QString tag = QTest::currentDataTag();
        // Eight large incompressible files make the work long enough to be reported in several
        // steps.
        for (int i = 0; i < 8; ++i)
            TestFiles::write(path(tag + "-src/user_data/f" + QString::number(i) + ".txt"), noisy(300000, quint32(i)));
        TestFiles::write(path(tag + "/old.aqu"), "previous tank file");
        // To test opening, a whole archive is first packed with no callback into a separate file.
        if (!saving)
            QVERIFY(TankArchive::pack(path(tag + "-src/user_data"), path(tag + "/whole.aqu")).ok());
        QList<int> told;
        // The callback records every percent it is given and returns true to go on while below 50.
        // The first call at 50 or above asks to stop.
        const auto stopAtHalf = [&told](int percent) {
            told.append(percent);
            return percent < 50;
        };
        if (saving) {
            const SaveResult r = TankArchive::pack(path(tag + "-src/user_data"), path(tag + "/old.aqu"), stopAtHalf);
            QVERIFY(r.Cancelled);
            QCOMPARE(TextFile::read(path(tag + "/old.aqu")).value(), QString("previous tank file"));
            QCOMPARE(QDir(path(tag)).entryList(QDir::Files | QDir::Hidden), QStringList{"old.aqu"});
        } else {
            // {} keeps the default Limits.
            const TankArchive::Result r =
                TankArchive::extract(path(tag + "/whole.aqu"), path(tag + "-out/into"), {}, stopAtHalf);
            QVERIFY(!r.ok);
            QVERIFY(r.cancelled);
            // The check is on tag-out, the parent of the target tag-out/into, so folders made on
            // the way to the target must be gone too.
            QVERIFY(!QFileInfo::exists(path(tag + "-out")));
        }
        // It was told along the way and stopped half-way, not at the end.
        QVERIFY(told.size() >= 2);
        // The last percent is at least 50, where the callback said stop, and below 100, so the
        // stop took effect before the work was done.
        QVERIFY(told.last() >= 50 && told.last() < 100);
    }

    // Each row puts a harmless entry before one whose name or type would reach outside the target.
    // A refusal that came only at the second entry would leave a.txt behind.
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
        // The data tag goes into the file name, with spaces made dashes, so each row writes its
        // own archive.
        const QString archive = path(QString("hostile-%1.aqu").arg(QTest::currentDataTag()).replace(' ', '-'));
        QVERIFY(ZipFixture::write(archive, entries));
        const QString target = path("hostile-out");
        // The shared target is emptied first, so files left by another row cannot hide or fake a
        // result.
        QDir(target).removeRecursively();
        const TankArchive::Result r = TankArchive::extract(archive, target);
        QVERIFY(!r.ok);
        QVERIFY(!r.message.isEmpty());
        // No file at all may be in the target, not even the harmless a.txt listed first.
        QVERIFY(filesUnder(target).isEmpty());
        // Also checks the two places the escaping names point at.
        QVERIFY(!QFile::exists(m_dir.path() + "/evil.txt"));
        QVERIFY(!QFile::exists("/tmp/evil.txt"));
    }

    void truncatedArchiveIsRefused()
    {
        TestFiles::write(path("t/user_data/a.txt"), QByteArray(50000, 'a'));
        QVERIFY(TankArchive::pack(path("t/user_data"), path("trunc.aqu")).ok());
        QFile f(path("trunc.aqu"));
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Halving the file cuts off the central directory at its end, so the archive can no longer
        // be read as a whole.
        f.resize(f.size() / 2);
        f.close();
        const TankArchive::Result r = TankArchive::extract(path("trunc.aqu"), path("trunc-out"));
        QVERIFY(!r.ok);
        // The message must name the archive.
        QVERIFY(r.message.contains("trunc.aqu"));
    }

    void packedFileIsOwnerOnly()
    {
        TestFiles::write(path("mode/user_data/notes/Reef.txt"), "private notes");
        TestFiles::write(path("mode/reef.aqu"), "an older, readable copy");
        // The existing target is first made readable by group and others. The 0600 check below
        // therefore proves the save sets the mode itself rather than keeping the old one.
        QVERIFY(QFile::setPermissions(path("mode/reef.aqu"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        QVERIFY(TankArchive::pack(path("mode/user_data"), path("mode/reef.aqu")).ok());
        QCOMPARE(modeOf(path("mode/reef.aqu")), 0600u);
        // An empty pack from a missing folder gets the same mode.
        QVERIFY(TankArchive::pack(path("mode/none"), path("mode/empty.aqu")).ok());
        QCOMPARE(modeOf(path("mode/empty.aqu")), 0600u);
        // Only the two archives remain, with no partial files beside them.
        QCOMPARE(QDir(path("mode")).entryList(QDir::Files), QStringList({"empty.aqu", "reef.aqu"}));
    }

    void saveClearsPartialsOfKilledSaves()
    {
        const QString dir = path("killed/");
        TestFiles::write(dir + "src/user_data/a.txt", noisy(300000, 7));
        QVERIFY(TankArchive::pack(dir + "src/user_data", dir + "whole.aqu").ok());
        const QByteArray whole = [&] {
            QFile f(dir + "whole.aqu");
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QVERIFY(whole.size() > 1000);
        // What saves killed midway leave: part of an archive, under the marked names only
        // this program makes (a whole one too, when the kill came just before the rename).
        TestFiles::write(dir + ".Reef.aqu.partial-Ab12Cd", whole.left(whole.size() / 2));
        TestFiles::write(dir + ".Reef.aqu.partial-Xy98Zw.Qr76St", whole.left(whole.size() / 3));
        TestFiles::write(dir + ".Reef.aqu.partial-Em0ty1", QByteArray());
        TestFiles::write(dir + ".Reef.aqu.partial-Wh0le1", whole);
        // The user's files beside the tank file, named like it, and another file's partial, and a link.
        TestFiles::write(dir + "Reef.aqu.sha256", "0123abcd  Reef.aqu\n");
        TestFiles::write(dir + "Reef.aqu.README", "notes about the tank file");
        TestFiles::write(dir + "Reef.aqu.Ab12Cd", whole.left(100));
        TestFiles::write(dir + "Reef.aqu.backup", whole);
        TestFiles::write(dir + ".other.aqu.partial-Ab12Cd", whole.left(100));
        // This link is named like a partial and leads to whole.aqu. It must stay in place, and
        // whole.aqu must stay untouched.
        QVERIFY(QFile::link(dir + "whole.aqu", dir + ".Reef.aqu.partial-Lnk123"));

        // Saving Reef.aqu must delete only the four regular files named .Reef.aqu.partial-*. The
        // expected listing shows that the link with that name, the other archive's partial, and
        // every file merely starting with Reef.aqu all stay.
        QVERIFY(TankArchive::pack(dir + "src/user_data", dir + "Reef.aqu").ok());
        QStringList left = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
        left.sort();
        QCOMPARE(left,
                 QStringList({".Reef.aqu.partial-Lnk123", ".other.aqu.partial-Ab12Cd", "Reef.aqu", "Reef.aqu.Ab12Cd",
                              "Reef.aqu.README", "Reef.aqu.backup", "Reef.aqu.sha256", "whole.aqu"}));
        QCOMPARE(TextFile::read(dir + "Reef.aqu.README").value(), QString("notes about the tank file"));
        // The new Reef.aqu must still open, so clearing the partials left it intact.
        QVERIFY(TankArchive::extract(dir + "Reef.aqu", dir + "out").ok);
    }

    void saveKilledMidwayIsClearedByTheNext()
    {
        const QString dir = path("kill/");
        for (int i = 0; i < 4; ++i)
            TestFiles::write(dir + QString("src/user_data/f%1.txt").arg(i), noisy(5 << 20, 20 + i));
        // Returns true once a non-empty file named .reef.aqu.partial-* exists, the sign that the
        // child is writing.
        const auto partialExists = [&] {
            for (const QFileInfo& f : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden))
                if (f.fileName().startsWith(".reef.aqu.partial-") && f.size() > 0)
                    return true;
            return false;
        };
        // The save runs in a forked child so it can be killed with SIGKILL mid-write, a signal no
        // handler can catch. The child leaves through _exit, which skips the normal exit handling
        // it inherited from the test process.
        const pid_t saver = ::fork();
        if (saver == 0) {
            ::_exit(TankArchive::pack(dir + "src/user_data", dir + "reef.aqu") ? 0 : 1);
        }
        QVERIFY(saver > 0);
        bool caught = false;
        int status = 0;
        // Polls every millisecond until a partial appears or the child ends; WNOHANG makes waitpid
        // return 0 while the child still runs.
        while (!(caught = partialExists()) && ::waitpid(saver, &status, WNOHANG) == 0)
            ::usleep(1000);
        ::kill(saver, SIGKILL);
        ::waitpid(saver, &status, 0);
        // If the child finished first there was nothing to kill, and SKIP_OR_FAIL_ON_CI decides
        // between skipping and failing.
        if (!caught)
            SKIP_OR_FAIL_ON_CI("the save finished before it could be killed");
        // A killed save must not have produced reef.aqu.
        QVERIFY(!QFile::exists(dir + "reef.aqu"));

        QVERIFY(TankArchive::pack(dir + "src/user_data", dir + "reef.aqu").ok());
        // The next save leaves only reef.aqu, so it also removed the killed save's partial.
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"reef.aqu"});
    }

    void extractionWithinLimits_data()
    {
        QTest::addColumn<QList<ZipFixture::Entry>>("entries");
        QTest::addColumn<qint64>("maxTotal");
        QTest::addColumn<qint64>("keepFree");
        QTest::addColumn<quint32>("lieAbout");
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<QString>("why");
        using E = ZipFixture::Entry;
        // twoGiB and room are generous settings, so each row trips only the limit it is named for.
        const qint64 twoGiB = qint64(2) << 30;
        const qint64 room = qint64(64) << 20;
        // Three 400000-byte entries declare 1200000 bytes in all, over the 1 MiB (1048576-byte)
        // total.
        QTest::newRow("declared total over the limit")
            << QList<E>{{"user_data/a.txt", noisy(400000, 1)},
                        {"user_data/b.txt", noisy(400000, 2)},
                        {"user_data/c.txt", noisy(400000, 3)}}
            << qint64(1 << 20) << room << 0u << false << "would unpack to more than 1.0 MiB";
        // 16 MiB of zeros deflates by far more than 1000 times. The target exists beforehand to
        // check that it is left in place.
        QTest::newRow("absurd ratio") << QList<E>{{"user_data/zeros.bin", QByteArray(16 << 20, '\0')}} << twoGiB << room
                                      << 0u << true << "grow more than 1000 times";
        // The 3 MiB entry is rewritten to declare 5000 bytes, so the lie only shows while
        // unpacking.
        QTest::newRow("entry larger than it declares") << QList<E>{{"user_data/big.txt", noisy(3 << 20, 4)}} << twoGiB
                                                       << room << 5000u << true << "holds more than it declares";
        // keepFree is 2^60 bytes, more than any disk holds, so even a 1000-byte entry would leave
        // too little free space.
        QTest::newRow("no free space for it") << QList<E>{{"user_data/a.txt", noisy(1000, 5)}} << twoGiB
                                              << (qint64(1) << 60) << 0u << false << "not enough free space";
    }
    void extractionWithinLimits()
    {
        QFETCH(QList<ZipFixture::Entry>, entries);
        QFETCH(qint64, maxTotal);
        QFETCH(qint64, keepFree);
        QFETCH(quint32, lieAbout);
        QFETCH(bool, targetExists);
        QFETCH(QString, why);
        const QString tag = QString(QTest::currentDataTag()).replace(' ', '-');
        const QString archive = path("bomb-" + tag + ".aqu");
        QVERIFY(ZipFixture::write(archive, entries));
        // Guards the row itself: if the zeros did not compress more than 1000 times, the refusal
        // could come for the wrong reason.
        if (QString(QTest::currentDataTag()) == "absurd ratio")
            QVERIFY2(ratioOf(archive, "user_data/zeros.bin") > 1000, "the fixture must be a bomb");
        if (lieAbout)
            QVERIFY(declareSize(archive, lieAbout));
        const QString target = path("bomb-out-" + tag);
        if (targetExists)
            QVERIFY(QDir().mkpath(target));

        TankArchive::Limits limits;
        limits.maxTotal = maxTotal;
        limits.keepFree = keepFree;
        const TankArchive::Result r = TankArchive::extract(archive, target, limits);
        QVERIFY(!r.ok);
        QVERIFY2(r.message.contains(why), qPrintable(r.message));
        // A target that existed before must remain and one that did not must not be created;
        // either way it stays empty.
        QCOMPARE(QFileInfo::exists(target), targetExists);
        QVERIFY(filesUnder(target).isEmpty());
    }

    // The cap counts what the extraction would make: files, folders, and the folders a path
    // only implies; nothing is written when it is passed.
    void entryCapCountsEveryFolder_data()
    {
        QTest::addColumn<QList<ZipFixture::Entry>>("entries");
        QTest::addColumn<bool>("fits");
        using E = ZipFixture::Entry;
        // With maxEntries at 5, four files plus user_data make 5 and fit.
        QTest::newRow("four files and their folder")
            << QList<E>{{"user_data/1", "x"}, {"user_data/2", "x"}, {"user_data/3", "x"}, {"user_data/4", "x"}} << true;
        // Five empty folders plus user_data make 6.
        QTest::newRow("six empty folders") << QList<E>{{"user_data/1/", {}},
                                                       {"user_data/2/", {}},
                                                       {"user_data/3/", {}},
                                                       {"user_data/4/", {}},
                                                       {"user_data/5/", {}}}
                                           << false;
        // user_data, a, b, c, d and e.txt make 6, though the archive holds only one entry.
        QTest::newRow("a path six folders deep") << QList<E>{{"user_data/a/b/c/d/e.txt", "x"}} << false;
        // user_data and a are named outright and implied again by the files. Counting each once
        // gives user_data, a, b.txt and c.txt, which is 4.
        QTest::newRow("folders named twice count once") << QList<E>{{"user_data/", {}},
                                                                    {"user_data/a/", {}},
                                                                    {"user_data/a/b.txt", "x"},
                                                                    {"user_data/a/c.txt", "x"}}
                                                        << true;
    }
    void entryCapCountsEveryFolder()
    {
        QFETCH(QList<ZipFixture::Entry>, entries);
        QFETCH(bool, fits);
        const QString tag = QString(QTest::currentDataTag()).replace(' ', '-');
        QVERIFY(ZipFixture::write(path("count-" + tag + ".aqu"), entries));
        TankArchive::Limits limits;
        limits.maxEntries = 5;
        const QString target = path("count-out-" + tag);
        const TankArchive::Result r = TankArchive::extract(path("count-" + tag + ".aqu"), target, limits);
        QCOMPARE(r.ok, fits);
        if (!fits) {
            QVERIFY2(r.message.contains("more than 5 files and folders"), qPrintable(r.message));
            QVERIFY(!QFileInfo::exists(target));
        }
    }

    void filesWrittenBeforeAStopAreRemoved()
    {
        // The first entries unpack before the last one turns out larger than it said.
        const QString archive = path("stop.aqu");
        // The entries come in this order so that the folders and ok.txt are unpacked before
        // liar.txt fails.
        QVERIFY(ZipFixture::write(archive, {{"user_data/", {}},
                                            {"user_data/notes/", {}},
                                            {"user_data/notes/ok.txt", "fine"},
                                            {"user_data/liar.txt", noisy(3 << 20, 9)}}));
        // declareSize rewrites the last entry, liar.txt, to claim 4000 bytes while it holds 3 MiB.
        QVERIFY(declareSize(archive, 4000));
        const TankArchive::Result r = TankArchive::extract(archive, path("stop-out"));
        QVERIFY(!r.ok);
        QVERIFY2(r.message.contains("liar.txt"), qPrintable(r.message));
        // stop-out did not exist before, so it must be gone entirely, notes/ok.txt included.
        QVERIFY(!QFileInfo::exists(path("stop-out")));
    }

    void ordinaryArchiveWithinLimits()
    {
        // Small files of zeros and a tight total are fine as long as they stay below both.
        const QString archive = path("fine.aqu");
        QVERIFY(ZipFixture::write(
            archive, {{"user_data/empty.log", QByteArray(500000, '\0')}, {"user_data/a.txt", noisy(300000, 11)}}));
        TankArchive::Limits limits;
        // 500000 + 300000 is exactly 800000, so a total equal to maxTotal is accepted.
        limits.maxTotal = 800000;
        QVERIFY(TankArchive::extract(archive, path("fine-out"), limits).ok);
        QCOMPARE(QFileInfo(path("fine-out/user_data/empty.log")).size(), qint64(500000));
    }

    void ordinaryZipToolsAgree()
    {
        const QString zip = QStandardPaths::findExecutable("zip");
        const QString unzip = QStandardPaths::findExecutable("unzip");
        // On CI a missing tool fails the test instead of quietly skipping it.
        if (zip.isEmpty() || unzip.isEmpty()) {
            if (qEnvironmentVariable("CI") == "true")
                QFAIL("zip and unzip are needed");
            QSKIP("zip and unzip are not installed");
        }
        TestFiles::write(path("z/user_data/config/application.ini"), "[Application]\r\n");
        TestFiles::write(path("z/user_data/Report/index.html"), "<html></html>");
        QProcess p;
        p.setWorkingDirectory(path("z"));
        // Running zip -r from inside z/ stores names starting with user_data/, the layout pack
        // also makes.
        p.start(zip, {"-q", "-r", path("byzip.aqu"), "user_data"});
        QVERIFY(p.waitForFinished());
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(TankArchive::extract(path("byzip.aqu"), path("zip-out")).ok);
        QVERIFY(QFile::exists(path("zip-out/user_data/Report/index.html")));

        QVERIFY(TankArchive::pack(path("z/user_data"), path("ours.aqu")).ok());
        p.setWorkingDirectory(m_dir.path());
        // unzip -l lists the entries; the folder entry user_data/Report/ must be among them.
        p.start(unzip, {"-l", path("ours.aqu")});
        QVERIFY(p.waitForFinished());
        QCOMPARE(p.exitCode(), 0);
        const QString listing = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY(listing.contains("user_data/config/application.ini"));
        QVERIFY(listing.contains("user_data/Report/"));
        // unzip -t checks every entry's data, and an exit code of 0 means it found no errors.
        p.start(unzip, {"-t", "-q", path("ours.aqu")});
        QVERIFY(p.waitForFinished());
        QCOMPARE(p.exitCode(), 0);
    }
};

// Same GUI-less main, followed by the moc include for the Q_OBJECT class in this file.
QTEST_GUILESS_MAIN(TestTankArchive)

#include "tst_tankarchive.moc"

/*
 * Tests the actions on a collect folder: renaming with its refusals, making numbered new text
 * files, copying a dropped item in, and moving an item to the trash. Before each test init makes a
 * new temporary folder holding Work/collect/ with one file, notes.txt. entries lists that folder
 * with hidden entries, sorted by name, so each test can check that nothing was added, lost or left
 * behind.
 */
#include "planner/core/CollectFolder.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace dayloom;
using namespace platform;

// The Files page's work on a collect folder.
class TestPlannerFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_collect;

    QStringList entries() const
    {
        return QDir(m_collect).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_collect = m_dir->path() + QStringLiteral("/Work/collect/");
        QDir().mkpath(m_collect);
        QVERIFY(TextFile::writeLines(m_collect + QStringLiteral("notes.txt"), {"keep"}));
    }

    void renameRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("why");
        // clang-format off
        QTest::newRow("slash")         << "sub/notes.txt"     << "cannot contain";
        QTest::newRow("climb")         << "../notes.txt"      << "cannot contain";
        QTest::newRow("backslash")     << "..\\notes.txt"     << "cannot contain";
        QTest::newRow("absolute")      << "/tmp/notes.txt"    << "cannot contain";
        QTest::newRow("dot dot")       << ".."                << "cannot be";
        QTest::newRow("dot")           << "."                 << "cannot be";
        QTest::newRow("blank")         << "  "                << "Enter a name";
        // The name holds a NUL character between "a" and "b".
        QTest::newRow("nul")           << QString("a") + QChar(0) + "b" << "cannot be used";
        // clang-format on
    }
    void renameRefusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, why);
        const CollectFolder::Result result = CollectFolder::rename(m_collect, QStringLiteral("notes.txt"), name);
        QVERIFY(!result.ok);
        QVERIFY2(result.message.contains(why), qPrintable(result.message));
        // A refused rename leaves the collect folder with only notes.txt.
        QCOMPARE(entries(), QStringList{"notes.txt"});
        // The temporary root must still hold only Work, so a refused name never creates or moves
        // anything outside the collect folder.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Work"});
    }

    void rename()
    {
        QVERIFY(TextFile::writeLines(m_collect + QStringLiteral("other.txt"), {"other"}));
        // An existing name is not replaced.
        QVERIFY(!CollectFolder::rename(m_collect, QStringLiteral("notes.txt"), QStringLiteral("other.txt")).ok);
        QCOMPARE(TextFile::readLines(m_collect + QStringLiteral("other.txt")).value(), QStringList{"other"});
        // Dots inside a name are allowed; only a whole name of "." or ".." is refused, as the
        // refusal rows show.
        const auto renamed = CollectFolder::rename(m_collect, QStringLiteral("notes.txt"), QStringLiteral("a..b.txt"));
        QVERIFY2(renamed.ok, qPrintable(renamed.message));
        QCOMPARE(entries(), (QStringList{"a..b.txt", "other.txt"}));
        // Excluded items are left alone without a word.
        const auto excluded = CollectFolder::rename(m_collect, QStringLiteral("Recycle Bin"), QStringLiteral("x"));
        QVERIFY(!excluded.ok && excluded.message.isEmpty());
    }

    void newTextFiles()
    {
        const auto first = CollectFolder::newTextFile(m_collect);
        QVERIFY(first.ok);
        QCOMPARE(first.path, m_collect + QStringLiteral("New File1.txt"));
        QFile f(first.path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray(" "));
        // Each call takes the next free number, up to 20.
        for (int n = 2; n <= 20; ++n)
            QCOMPARE(CollectFolder::newTextFile(m_collect).path, m_collect + QStringLiteral("New File%1.txt").arg(n));
        // With numbers 1 to 20 taken, the next call fails with no message, and nothing is added:
        // notes.txt plus 20 files make 21 entries.
        const auto none = CollectFolder::newTextFile(m_collect);
        QVERIFY(!none.ok && none.message.isEmpty());
        QCOMPARE(entries().size(), 21);
    }

    void dropped()
    {
        const QString outside = m_dir->path() + QStringLiteral("/outside/");
        QDir().mkpath(outside + QStringLiteral("folder"));
        QVERIFY(TextFile::writeLines(outside + QStringLiteral("notes.txt"), {"new"}));
        const auto folder = CollectFolder::copyDropped(outside + QStringLiteral("folder"), m_collect);
        QVERIFY(!folder.ok);
        QVERIFY(folder.message.startsWith(QStringLiteral("Folders are not copied")));
        const auto gone = CollectFolder::copyDropped(outside + QStringLiteral("vanished.txt"), m_collect);
        QVERIFY(!gone.ok);
        // A dropped path that no longer exists gives a message saying it is gone.
        QVERIFY(gone.message.contains(QStringLiteral("gone")));
        // A file of the same name is replaced.
        QVERIFY(CollectFolder::copyDropped(outside + QStringLiteral("notes.txt"), m_collect).ok);
        QCOMPARE(TextFile::readLines(m_collect + QStringLiteral("notes.txt")).value(), QStringList{"new"});
        QCOMPARE(entries(), QStringList{"notes.txt"});
    }

    void trash()
    {
        const auto moved = CollectFolder::moveToTrash(m_collect, QStringLiteral("notes.txt"));
        QVERIFY2(moved.ok, qPrintable(moved.message));
        QVERIFY(entries().isEmpty());
        // The expected path follows the freedesktop trash layout under the user's data folder, so
        // this test moves a real file into the user's trash.
        const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                              QStringLiteral("/Trash/files/notes.txt");
        QVERIFY2(QFile::exists(trash), qPrintable(trash));
        // A name that climbs out of the collect folder is refused, and the folder is still there.
        QVERIFY(!CollectFolder::moveToTrash(m_collect, QStringLiteral("../Work")).ok);
        QVERIFY(QDir(m_collect).exists());
    }
};

QTEST_GUILESS_MAIN(TestPlannerFiles)

#include "tst_planner_files.moc"

/*
 * Tests that copying and deleting folders treat symbolic links as links. Before each test, init
 * builds a fresh scratch folder holding a victim folder and a tree. The tree's links point into
 * the victim, and it also holds a dangling link and a relative link; cleanup removes the whole
 * scratch folder. Each removal row checks that its path is gone while every victim file is still
 * there, so a remover that followed a link would fail.
 */
#include "foundation/FolderOps.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace foundation;
using namespace platform;

using Remover = std::function<bool(const QString&)>;
// Registering the function type lets it serve as a QTest data column.
Q_DECLARE_METATYPE(Remover)

class TestFolderOps : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_scratch;

    QString at(const QString& relative) const { return m_scratch->path() + u'/' + relative; }

    void writeFile(const QString& relative)
    {
        QDir().mkpath(QFileInfo(at(relative)).absolutePath());
        QFile f(at(relative));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }

    void link(const QString& target, const QString& relative) { QVERIFY(QFile::link(target, at(relative))); }

    // True when the path is gone, links included (QFileInfo::exists follows links).
    bool gone(const QString& relative) const
    {
        const QFileInfo info(at(relative));
        // A dangling link reports exists() as false, so isSymLink() must be checked as well.
        return !info.exists() && !info.isSymLink();
    }

    // Lists the victim files still present, in a fixed order, so a single comparison shows whether
    // any was removed.
    QStringList victimFiles() const
    {
        QStringList names;
        for (const char* name : {"victim/a.txt", "victim/b.txt", "victim/sub/c.txt", "victim/sub/d.txt"})
            if (QFileInfo(at(name)).isFile())
                names.append(name);
        return names;
    }

private slots:
    // A folder outside the tree that links inside the tree point at, a tree with links at
    // every level, and a link standing in for a whole folder.
    void init()
    {
        m_scratch = std::make_unique<QTemporaryDir>();
        QVERIFY(m_scratch->isValid());
        for (const char* name : {"victim/a.txt", "victim/b.txt", "victim/sub/c.txt", "victim/sub/d.txt",
                                 "tree/file.txt", "tree/sub/deep.txt", "tree/sub/deeper/deepest.txt"})
            writeFile(name);
        link(at("victim"), "tree/toVictim");
        link(at("victim/a.txt"), "tree/toVictimFile");
        link(at("nowhere"), "tree/dangling");
        link(at("victim"), "tree/sub/toVictim");
        // Relative to tree/sub/deeper: up two levels and into victim/sub.
        link("../../victim/sub", "tree/sub/deeper/relativeToVictim");
        link(at("victim"), "linkTop");
        QVERIFY(QDir().mkpath(at("flat/empty")));
        writeFile("flat/one.txt");
        link(at("victim"), "flat/toVictim");
        link(at("victim/b.txt"), "flat/toVictimFile");
    }

    void cleanup() { m_scratch.reset(); }

    // A copied tree keeps its links as links: a link to a folder outside is not copied as
    // that folder, and a link back to the tree itself does not copy without end.
    void copyKeepsLinksAsLinks()
    {
        link(at("tree"), "tree/sub/loop");
        QVERIFY(Shell::copyFolderContents(at("tree"), at("copy")));
        QVERIFY(QFileInfo(at("copy/sub/deeper/deepest.txt")).isFile());
        QVERIFY(!QFileInfo(at("copy/sub/deeper/deepest.txt")).isSymLink());
        for (const char* name : {"copy/toVictim", "copy/toVictimFile", "copy/dangling", "copy/sub/loop"})
            QVERIFY2(QFileInfo(at(name)).isSymLink(), name);
        // The copied loop still names the original tree, so link targets are copied unchanged, not
        // rewritten to point into the copy.
        QCOMPARE(QFileInfo(at("copy/sub/loop")).symLinkTarget(), at("tree"));
    }

    void linksAreRemovedNeverFollowed_data()
    {
        QTest::addColumn<Remover>("remove");
        QTest::addColumn<QString>("folder");
        const Remover shellTree = [](const QString& f) { return Shell::deleteTree(f); };
        const Remover tree = &FolderOps::deleteTree;
        const Remover flat = &FolderOps::deleteFolderFlat;
        // Both tree removers get the same four rows: the tree and a link to the victim, each with
        // and without a trailing slash. On POSIX systems a trailing slash makes a link path name
        // its target folder.
        for (const auto& [name, remove] : {std::pair{"shell tree", shellTree}, std::pair{"tree", tree}}) {
            QTest::addRow("%s: tree", name) << remove << "tree";
            QTest::addRow("%s: tree/", name) << remove << "tree/";
            QTest::addRow("%s: link at the top", name) << remove << "linkTop";
            QTest::addRow("%s: link at the top/", name) << remove << "linkTop/";
        }
        // The flat remover gets a folder holding a file, an empty folder and links, plus the top
        // link with and without a slash.
        QTest::addRow("flat: folder/") << flat << "flat/";
        QTest::addRow("flat: link at the top/") << flat << "linkTop/";
        QTest::addRow("flat: link at the top") << flat << "linkTop";
    }
    void linksAreRemovedNeverFollowed()
    {
        QFETCH(Remover, remove);
        QFETCH(QString, folder);
        QVERIFY(remove(at(folder)));
        QVERIFY(gone(folder));
        QCOMPARE(victimFiles(), QStringList({"victim/a.txt", "victim/b.txt", "victim/sub/c.txt", "victim/sub/d.txt"}));
        // victim/sub is checked on its own, apart from its files, because the relative link points
        // at that folder.
        QVERIFY(QFileInfo(at("victim/sub")).isDir());
    }

    void missingFolderCountsAsDeleted()
    {
        // A folder that was never made counts as removed, with or without a trailing slash.
        QVERIFY(FolderOps::deleteTree(at("never-made/")));
        QVERIFY(Shell::deleteTree(at("never-made")));
    }
};

QTEST_GUILESS_MAIN(TestFolderOps)

#include "tst_folderops.moc"

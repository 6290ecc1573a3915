/*
 * Checks the planner's project storage against real files in a temporary folder. NoteList loads
 * and saves one text list per entry and can build a summary across entries that is never written.
 * ProjectFolders deletes an entry's folder without reaching outside the documents folder.
 * ProjectList backs up, restores, rebuilds and loads the list of entry names. Each test builds its
 * files with the write helper under m_docs, calls the class under test, then reads the disk back
 * to see what was or wasn't written.
 */
#include "planner/core/NoteList.h"
#include "planner/core/ProjectFolders.h"
#include "planner/core/ProjectList.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace dayloom;
using namespace foundation;
using namespace platform;

using namespace dayloom;

class TestPlannerProjects : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Documents folder with a trailing slash, holding one subfolder per entry; init sets it
    // afresh.
    QString m_docs;

    QString data(const QString& entry) { return m_docs + entry + "/data/"; }
    void write(const QString& path, const QStringList& lines)
    {
        // Creates the parent folders first so a file can land in an entry folder that doesn't
        // exist yet.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QVERIFY(TextFile::writeLines(path, lines));
    }

private slots:
    void init()
    {
        m_docs = m_dir.path() + "/docs/";
        // m_dir lives for the whole class, so the previous test's files are wiped here; the
        // temporary folder itself goes too, and mkpath brings it back together with docs.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_docs);
    }

    void noteListSavesOnlyWhatChanged()
    {
        write(data("Work") + "ToDo.txt", {"first", "second"});
        NoteList list("ToDo");
        const NoteList::Loaded loaded = list.load(data("Work"));
        // Lines are joined with newlines, with none after the last line.
        QCOMPARE(loaded.text, QString("first\nsecond"));
        QVERIFY(loaded.problem.isEmpty());
        QCOMPARE(list.path(), data("Work") + "ToDo.txt");
        // Deleting the file lets the next save show whether it writes anything: a clean list must
        // not recreate it.
        QFile::remove(list.path());
        QVERIFY(list.save("anything").ok()); // not changed: nothing written
        QVERIFY(!QFile::exists(data("Work") + "ToDo.txt"));
        // Only a dirty list writes, and a successful save clears the flag again.
        list.setDirty(true);
        QVERIFY(list.save("one\ntwo").ok());
        QCOMPARE(TextFile::readLines(data("Work") + "ToDo.txt").value(), QStringList({"one", "two"}));
        QVERIFY(!list.isDirty());

        // A missing file gives an empty list that is saved to the entry's folder.
        NoteList links("Links");
        // The file name is the list name given to the constructor plus .txt.
        QCOMPARE(links.load(data("Fun")).text, QString());
        QCOMPARE(links.path(), data("Fun") + "Links.txt");
        // A list that was never loaded has no file.
        NoteList never("Done");
        never.setDirty(true);
        // The save reports success even though there is no file to write.
        QVERIFY(never.save("x").ok());
        QVERIFY(never.path().isEmpty());
    }

    void aFailedSaveKeepsTheListChanged()
    {
        NoteList list("ToDo");
        // Nothing creates this folder, so the save below has nowhere to write and must fail.
        list.load(m_docs + "missing/data/");
        list.setDirty(true);
        const SaveResult result = list.save("text");
        QVERIFY(!result.ok());
        // The failed result carries the full path the list would have been written to.
        QCOMPARE(result.Path, m_docs + "missing/data/ToDo.txt");
        // Staying dirty keeps the text pending, so a later save tries again.
        QVERIFY(list.isDirty());
    }

    void aHugeListIsLeftAsItIs()
    {
        const QString path = data("Work") + "ToDo.txt";
        QDir().mkpath(data("Work"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QByteArray line(99, 'x');
        // 100 * 1024 lines of 99 bytes plus a newline make 10,240,000 bytes, which load refuses.
        for (int i = 0; i < 100 * 1024; ++i)
            f.write(line + '\n'); // 10 MB
        f.close();
        NoteList list("ToDo");
        const NoteList::Loaded loaded = list.load(data("Work"));
        // A refused file leaves the list with no text and no path.
        QVERIFY(loaded.problem.contains("too large"));
        QVERIFY(loaded.text.isEmpty());
        QVERIFY(list.path().isEmpty());
        list.setDirty(true);
        // Even when dirty, a list without a path saves nothing and still reports success; the size
        // check shows the file is untouched.
        QVERIFY(list.save("").ok());
        QCOMPARE(QFileInfo(path).size(), qint64(100 * 100 * 1024));
    }

    void summaryListsEveryOtherEntryAndIsNeverWritten()
    {
        // The first entry, the empty name and ../x are not read; "  Fun  " is trimmed to find its
        // folder, as the [Fun] heading below shows.
        const QStringList entries{"@Life", "Work", "  Fun  ", "Empty", "Summary", "../x", ""};
        write(data("Work") + "OnHold.txt", {"parts", "", "invoice"});
        write(data("Fun") + "OnHold.txt", {"tickets"});
        // An entry whose list has no lines adds no heading at all.
        write(data("Empty") + "OnHold.txt", {});
        write(data("@Life") + "OnHold.txt", {"first entry is not read"});
        write(data("Summary") + "OnHold.txt", {"own file"});
        NoteList list("OnHold");
        list.load(data("Summary"));
        const QString text = list.loadSummary(entries, m_docs);
        // Each heading is followed by its non-blank lines indented by three spaces, with one blank
        // line between entries; Work's blank middle line is dropped and Summary's own file does
        // not appear.
        QCOMPARE(text, QString("[Work]\n   parts\n   invoice\n\n[Fun]\n   tickets"));
        QVERIFY(list.isSummary());
        list.setDirty(true);
        // Saving a summary reports success but writes nowhere: the entry's own file keeps its text
        // and no file appears in the documents folder.
        QVERIFY(list.save("changed").ok());
        QCOMPARE(TextFile::readLines(data("Summary") + "OnHold.txt").value(), QStringList{"own file"});
        QVERIFY(!QFile::exists(m_docs + "OnHold.txt"));
        // Loading the entry's own list again makes it an ordinary list.
        QCOMPARE(list.load(data("Work")).text, QString("parts\n\ninvoice"));
        QVERIFY(!list.isSummary());
    }

    void deleteStaysInsideTheDocumentsFolder_data()
    {
        // The outcome is stored as an int so the enum fits a QTest column; it is compared as an
        // int too.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("outcome");
        QTest::newRow("project") << "Work" << int(ProjectFolders::Removal::Removed);
        QTest::newRow("spaces") << "  Work " << int(ProjectFolders::Removal::Removed);
        // A folder that doesn't exist still counts as removed, with no message.
        QTest::newRow("missing") << "Nowhere" << int(ProjectFolders::Removal::Removed);
        QTest::newRow("dot dot") << ".." << int(ProjectFolders::Removal::Refused);
        QTest::newRow("dot") << "." << int(ProjectFolders::Removal::Refused);
        QTest::newRow("climb") << "a/../.." << int(ProjectFolders::Removal::Refused);
        // A separator, dot names, an absolute path or nothing but spaces is refused before
        // anything is deleted.
        QTest::newRow("nested") << "Work/data" << int(ProjectFolders::Removal::Refused);
        QTest::newRow("absolute") << "/tmp" << int(ProjectFolders::Removal::Refused);
        QTest::newRow("empty") << "  " << int(ProjectFolders::Removal::Refused);
    }
    void deleteStaysInsideTheDocumentsFolder()
    {
        QFETCH(QString, entry);
        QFETCH(int, outcome);
        write(data("Work") + "ToDo.txt", {"x"});
        write(m_docs + "Keep/calendar/May-08-2024.txt", {"y"});
        write(m_dir.path() + "/outside/file.txt", {"z"});
        const ProjectFolders::Removal r = ProjectFolders::removeProject(m_docs, entry);
        QCOMPARE(int(r.outcome), outcome);
        // A refusal always comes with a message and a removal never does.
        QCOMPARE(r.message.isEmpty(), outcome == ProjectFolders::Removal::Removed);
        // Only an entry that trims to Work may take the Work folder; every other row must leave it
        // in place.
        QCOMPARE(QFileInfo::exists(m_docs + "Work"), entry.trimmed() != "Work");
        QVERIFY(QFile::exists(m_docs + "Keep/calendar/May-08-2024.txt"));
        QVERIFY(QFile::exists(m_dir.path() + "/outside/file.txt"));
        // No row, refused or accepted, may remove the documents folder itself.
        QVERIFY(QFileInfo(m_docs).isDir());
    }

    void deleteRemovesALinkNotWhereItPoints()
    {
        write(m_dir.path() + "/outside/file.txt", {"z"});
        // Linked is a symbolic link inside docs that points at a folder outside it.
        QVERIFY(QFile::link(m_dir.path() + "/outside", m_docs + "Linked"));
        QCOMPARE(ProjectFolders::removeProject(m_docs, "Linked").outcome, ProjectFolders::Removal::Removed);
        // The link is gone, but the folder it pointed at and its file remain.
        QVERIFY(!QFileInfo(m_docs + "Linked").isSymLink());
        QVERIFY(QFile::exists(m_dir.path() + "/outside/file.txt"));
        // a documents folder reached through a link is still its own folder
        QVERIFY(QFile::link(m_docs, m_dir.path() + "/docslink"));
        write(data("Work") + "ToDo.txt", {"x"});
        QCOMPARE(ProjectFolders::removeProject(m_dir.path() + "/docslink/", "Work").outcome,
                 ProjectFolders::Removal::Removed);
        QVERIFY(!QFileInfo::exists(m_docs + "Work"));
    }

    void backupRestoreAndRebuild()
    {
        const QString config = m_dir.path() + "/config/";
        QDir().mkpath(config);
        // With no backup, restore returns nothing and must not create an empty list file.
        QVERIFY(!ProjectList::restoreUserBackup(config).has_value());
        QVERIFY(!QFile::exists(ProjectList::listPath(config)));
        // The backup keeps the entries exactly as given, including the empty one and the duplicate
        // B.
        QVERIFY(ProjectList::writeUserBackup(config, {"@A", "B", "", "B"}).ok());
        const auto restored = ProjectList::restoreUserBackup(config);
        QVERIFY(restored.has_value());
        // Restoring also writes the list file, which load then reads back unchanged.
        QVERIFY(restored->written.ok());
        QCOMPARE(restored->entries, QStringList({"@A", "B", "", "B"}));
        QCOMPARE(ProjectList::load(config).entries, QStringList({"@A", "B", "", "B"}));

        QDir().mkpath(m_docs + "Journal");
        QDir().mkpath(m_docs + "Decision");
        // The first result is the given first entry and the rest are the folders found under docs,
        // so Decision appears twice; the rest is sorted so the check doesn't depend on folder
        // order.
        QStringList rebuilt = ProjectList::rebuilt({"Decision"}, m_docs);
        QCOMPARE(rebuilt.first(), QString("Decision"));
        rebuilt.removeFirst();
        rebuilt.sort();
        QCOMPARE(rebuilt, QStringList({"Decision", "Journal"}));
    }

    void oddListsLoadSafely()
    {
        const QString config = m_dir.path() + "/config/";
        write(ProjectList::listPath(config), {"", "@", "Work", "Work", "a/b", "..", "  Fun  ", ""});
        const ProjectList::Loaded loaded = ProjectList::load(config);
        // Empty names, a bare @, duplicates and padded names are kept as they stand; names with a
        // separator or .. are moved into skipped.
        QCOMPARE(loaded.entries, QStringList({"", "@", "Work", "Work", "  Fun  ", ""}));
        QCOMPARE(loaded.skipped, QStringList({"a/b", ".."}));
        // refusedNames trims each name before judging it and returns it trimmed; . is refused,
        // while an empty name and @x pass.
        QCOMPARE(ProjectList::refusedNames({"ok", " a/b ", "", ".", "@x"}), QStringList({"a/b", "."}));
    }
};

QTEST_GUILESS_MAIN(TestPlannerProjects)

#include "tst_planner_projects.moc"

/*
 * Tests TfrmFile, which opens tank files (zip archives holding a user_data folder) into a working
 * folder under TempDir, switches TDir's data root to that folder, saves the data back, and returns
 * to the default data. For each test, init builds a fresh TDir and TLog over STAGE_DIR. manager()
 * builds a TfrmFile whose hook records each data root it announces, and a ScopedScriptedDialogs
 * answers the questions and file dialogs from a queue and records the messages shown. ZipFixture
 * builds the archives and lists their entries. Two tests start this same executable a second time
 * with --open-tank-file or --hold-tank-file; main sends those arguments to otherProgram instead of
 * running the tests, so that two processes can compete for one working folder and one file lock.
 */
#include "foundation/TDir.h"
#include "foundation/TLog.h"
#include "foundation/TPluginDir.h"
#include "host/core/TConfig.h"
#include "host/core/TankArchive.h"
#include "host/core/TfrmFile.h"
#include "platform/Dialogs.h"
#include "platform/ProfileFile.h"
#include "platform/TextFile.h"
#include "tests/host/ZipFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

using namespace foundation;
using namespace platform;
using namespace tidewell;

class TestTankFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Recreated in init, so every test starts from the folders STAGE_DIR gives and from the
    // default data root.
    std::unique_ptr<TDir> m_tdir;
    std::unique_ptr<TLog> m_log;
    // Filled in announcement order; going back to the default data is announced as an empty
    // string.
    QStringList m_roots; // data roots announced through the hook

    // A place for the test's own files, outside every folder TDir manages.
    QString path(const QString& p) { return m_dir.path() + "/" + p; }

    std::unique_ptr<TfrmFile> manager()
    {
        TfrmFile::Hooks hooks;
        // Only the announced base path is recorded; the hook's bool argument is ignored.
        hooks.dataRootChanged = [this](const QString& base, bool) { m_roots.append(base); };
        auto f = std::make_unique<TfrmFile>(*m_tdir, *m_log, hooks);
        // Each manager is set up this way before any file is opened, and otherProgram does the
        // same.
        f->UseDefault(false);
        return f;
    }

    // A tank file holding one tank with a description.
    QString makeTankFile(const QString& name, const QString& tank)
    {
        // The archive holds an explicit user_data/ folder entry, a settings file naming the tank
        // in TaskLocations, and a description "about <tank>" that the tests read back through
        // NotesDir.
        const QString file = path(name);
        ZipFixture::write(
            file, {{"user_data/", {}},
                   {"user_data/config/application.ini", "[Application]\r\nTaskLocations=\"" + tank.toUtf8() + "\"\r\n"},
                   {"user_data/notes/" + tank + ".txt", "about " + tank.toUtf8()}});
        return file;
    }

private slots:
    void init()
    {
        // Emptied before each test so that nothing left in that location by an earlier test
        // carries over.
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).removeRecursively();
        m_tdir = std::make_unique<TDir>(STAGE_DIR);
        m_log = std::make_unique<TLog>(m_tdir->LogDir, "Tidewell");
        m_roots.clear();
    }

    void openSwitchesTheDataRoot()
    {
        ScopedScriptedDialogs dialogs;
        auto f = manager();
        const QString file = makeTankFile("Reef.aqu", "Reef");
        QVERIFY(f->OpenFile(file));
        QVERIFY(f->HasFile);
        QCOMPARE(f->CurrentPath, file);
        QCOMPARE(f->label(), QString("Reef.aqu"));
        // The working folder takes the file's base name, "Reef", and the data root is its
        // user_data subfolder.
        QCOMPARE(f->WorkDir, m_tdir->TempDir + "Reef/");
        QCOMPARE(m_tdir->DataRoot, m_tdir->TempDir + "Reef/user_data/");
        // The hook is told the working folder itself, not its user_data subfolder.
        QCOMPARE(m_roots.last(), f->WorkDir);
        QCOMPARE(TextFile::read(m_tdir->NotesDir + "Reef.txt").value(), QString("about Reef"));
        // The shipped report site was seeded into the new root.
        QVERIFY(QFile::exists(m_tdir->ReportDir + "index.html"));
        // A successful open puts the file into the recent list.
        QCOMPARE(f->Recent, QStringList{file});
        QVERIFY(dialogs.messages.isEmpty());

        f->UseDefault(true);
        QVERIFY(!f->HasFile);
        QVERIFY(f->CurrentPath.isEmpty());
        QCOMPARE(m_tdir->DataRoot, m_tdir->UserDataDir);
        // Returning to the default data is announced with an empty base.
        QCOMPARE(m_roots.last(), QString());
    }

    void failedOpenChangesNothing_data()
    {
        QTest::addColumn<QList<ZipFixture::Entry>>("entries");
        QTest::addColumn<QString>("messagePart");
        using E = ZipFixture::Entry;
        // No top-level user_data folder: the archive is not accepted as a tank file.
        QTest::newRow("not a tank file") << QList<E>{{"other/readme.txt", "x"}} << "no user_data";
        // "../../x.txt" would land outside the working folder, so the whole open is refused, even
        // though another entry is valid.
        QTest::newRow("traversal") << QList<E>{{"user_data/a.txt", "a"}, {"../../x.txt", "x"}} << "outside";
        // Names that use backslashes as separators are refused with their own message.
        QTest::newRow("backslash names") << QList<E>{{"user_data\\notes\\a.txt", "a"}} << "not made by this program";
    }
    void failedOpenChangesNothing()
    {
        QFETCH(QList<ZipFixture::Entry>, entries);
        QFETCH(QString, messagePart);
        ScopedScriptedDialogs dialogs;
        auto f = manager();
        const QString good = makeTankFile("Good.aqu", "Good");
        QVERIFY(f->OpenFile(good));
        // Recorded so that the checks below can show the good file is still open after the failed
        // attempt.
        const QString root = m_tdir->DataRoot;
        const QString bad = path("Bad.aqu");
        QVERIFY(ZipFixture::write(bad, entries));
        QVERIFY(!f->OpenFile(bad));
        // Exactly one message is shown for the failed open, and it names the reason.
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages.first().text.contains(messagePart), qPrintable(dialogs.messages.first().text));
        // What is wrong is the file, so trying again would not help.
        QVERIFY(!dialogs.messages.first().text.contains("restart", Qt::CaseInsensitive));
        // After the failure the good file stays open: its path, data root, unpacked notes and
        // recent list are all unchanged, and the bad file is not added to Recent.
        QCOMPARE(f->CurrentPath, good);
        QCOMPARE(m_tdir->DataRoot, root);
        QVERIFY(QFile::exists(m_tdir->NotesDir + "Good.txt"));
        QCOMPARE(f->Recent, QStringList{good});
    }

    void damagedFileIsReported()
    {
        ScopedScriptedDialogs dialogs;
        auto f = manager();
        // The bytes are not a zip archive at all, so the open fails while reading the archive.
        QVERIFY(TextFile::writeBytes(path("junk.aqu"), "this is not a zip archive at all"));
        QVERIFY(!f->OpenFile(path("junk.aqu")));
        QVERIFY(dialogs.messages.first().text.startsWith("Problems opening file: "));
        QVERIFY(f->CurrentPath.isEmpty());
        // Nothing was open before, so the default data stays the data root.
        QCOMPARE(m_tdir->DataRoot, m_tdir->UserDataDir);
        // A missing file also fails; its message is not checked here.
        QVERIFY(!f->OpenFile(path("missing.aqu")));
    }

    void sizeLimitComesFromTheDefaultSettings()
    {
        ScopedScriptedDialogs dialogs;
        auto f = manager();
        const QString home = m_tdir->UserDataDir + "config/application.ini";
        // The limit in MB is read from the default data's settings, never from the file being
        // opened, as the archive below tries to raise it.
        ProfileFile(home).writeString("Application", "TankFileLimitMB", "1");
        // 1536 KiB is 1.5 MiB of letters: above a limit of 1 and below a limit of 2. The generator
        // is seeded so every run writes the same bytes.
        QByteArray text(1536 * 1024, Qt::Uninitialized);
        QRandomGenerator noise(3);
        for (char& c : text)
            c = char('a' + noise.bounded(26));
        // The tank file's own settings cannot raise the limit it is opened under.
        const QString big = path("Big.aqu");
        QVERIFY(
            ZipFixture::write(big, {{"user_data/config/application.ini", "[Application]\r\nTankFileLimitMB=4096\r\n"},
                                    {"user_data/notes/Big.txt", text}}));
        QVERIFY(!f->OpenFile(big));
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages.first().text.contains("more than 1.0 MiB"),
                 qPrintable(dialogs.messages.first().text));
        // The refused open leaves the default data as the data root.
        QCOMPARE(m_tdir->DataRoot, m_tdir->UserDataDir);

        ProfileFile(home).writeString("Application", "TankFileLimitMB", "2");
        QVERIFY(f->OpenFile(big));
        // With the limit raised to 2, the full 1572864 bytes are unpacked.
        QCOMPARE(QFileInfo(m_tdir->NotesDir + "Big.txt").size(), qint64(text.size()));
    }

    // Files and folders are counted before anything is unpacked, the folders that a path
    // only implies too, against the default settings' cap.
    void entryCapComesFromTheDefaultSettings_data()
    {
        QTest::addColumn<QList<ZipFixture::Entry>>("entries");
        using E = ZipFixture::Entry;
        // 12 files plus the implied folders user_data and notes make 14 entries.
        QList<E> files;
        for (int i = 0; i < 12; ++i)
            files.append({QString("user_data/notes/%1.txt").arg(i), "x"});
        QTest::newRow("many files") << files;
        QList<E> folders;
        // 12 folders plus user_data make 13 entries.
        for (int i = 0; i < 12; ++i)
            folders.append({QString("user_data/%1/").arg(i), {}});
        QTest::newRow("many empty folders") << folders;
        // The folders user_data and a to k make 12, and together with the file 13 entries, all
        // from a single entry in the archive.
        QTest::newRow("one deep path") << QList<E>{{"user_data/a/b/c/d/e/f/g/h/i/j/k/l.txt", "x"}};
    }
    void entryCapComesFromTheDefaultSettings()
    {
        QFETCH(QList<ZipFixture::Entry>, entries);
        ScopedScriptedDialogs dialogs;
        auto f = manager();
        const QString home = m_tdir->UserDataDir + "config/application.ini";
        // With a cap of 10, every row goes over it.
        ProfileFile(home).writeString("Application", "TankFileEntryLimit", "10");
        const QString file = path("Many.aqu");
        QVERIFY(ZipFixture::write(file, entries));
        QVERIFY(!f->OpenFile(file));
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages.first().text.contains("more than 10 files and folders"),
                 qPrintable(dialogs.messages.first().text));
        QCOMPARE(m_tdir->DataRoot, m_tdir->UserDataDir);

        // 14 is the largest count among the rows (12 notes files plus two folders), so every row
        // now opens.
        ProfileFile(home).writeString("Application", "TankFileEntryLimit", "14");
        QVERIFY(f->OpenFile(file));
    }

    void sameNameNeverClearsTheOpenRoot()
    {
        ScopedScriptedDialogs dialogs;
        auto f = manager();
        QVERIFY(f->OpenFile(makeTankFile("Reef.aqu", "Reef")));
        const QString first = f->WorkDir;
        // Work left unsaved in the first working folder, which the second open must not clear.
        QVERIFY(TextFile::write(m_tdir->NotesDir + "unsaved.txt", "typed but not saved"));
        QDir().mkpath(path("other"));
        // A different file with the same base name "Reef", so both want the same working folder
        // name.
        const QString second = path("other/Reef.aqu");
        QVERIFY(ZipFixture::write(second, {{"user_data/notes/x.txt", "x"}}));
        QVERIFY(f->OpenFile(second));
        QVERIFY(f->WorkDir != first);
        // The second file gets its own folder, still beginning with TempDir + "Reef", instead of
        // reusing the first.
        QVERIFY(f->WorkDir.startsWith(m_tdir->TempDir + "Reef"));
        QVERIFY(QFile::exists(first + "user_data/notes/unsaved.txt"));
    }

    // A link left in the temporary folder under a tank's name is cleared as a link: the
    // folder it points to keeps every file.
    void plantedLinkIsNeverFollowed()
    {
        ScopedScriptedDialogs dialogs;
        auto f = manager();
        const QStringList names{"a.txt", "b.txt", "sub/c.txt", "sub/d.txt"};
        QVERIFY(QDir().mkpath(path("victim/sub")));
        for (const QString& name : names)
            QVERIFY(TextFile::write(path("victim/" + name), "precious"));
        QDir(m_tdir->TempDir + "Reef").removeRecursively();
        // The working folder name that "Reef.aqu" would use is replaced by a link to the folder
        // full of files.
        QVERIFY(QFile::link(path("victim"), m_tdir->TempDir + "Reef"));
        QVERIFY(f->OpenFile(makeTankFile("Reef.aqu", "Reef")));
        for (const QString& name : names)
            QVERIFY2(QFile::exists(path("victim/" + name)), qPrintable(name));
        // chopped(1) drops the trailing slash, so the folder entry itself is examined and not what
        // a link points to.
        QVERIFY(!QFileInfo(f->WorkDir.chopped(1)).isSymLink());
        QVERIFY(QFile::exists(m_tdir->NotesDir + "Reef.txt"));
    }

    void unsafeFileNameUsesAquarium()
    {
        ScopedScriptedDialogs dialogs;
        auto f = manager();
        // The part of "..aqu" before its extension cannot serve as a folder name, so the working
        // folder falls back to "Aquarium".
        const QString file = makeTankFile("..aqu", "Odd");
        QVERIFY(f->OpenFile(file));
        QCOMPARE(f->WorkDir, m_tdir->TempDir + "Aquarium/");
    }

    void recentListMostRecentFirst()
    {
        ScopedScriptedDialogs dialogs;
        auto f = manager();
        QStringList files;
        for (const QString n : {"b", "c", "d", "e", "f", "z"})
            files.append(makeTankFile(n + ".aqu", "T" + n));
        for (const QString& file : files)
            QVERIFY(f->OpenFile(file));
        // Six files were opened but the list keeps five, newest first, so "b", the oldest, has
        // dropped out.
        QCOMPARE(f->Recent, (QStringList{files[5], files[4], files[3], files[2], files[1]}));
        // Reopening a listed file moves it to the front without a second copy, and the size stays
        // at five.
        QVERIFY(f->OpenFile(files[3]));
        QCOMPARE(f->Recent.first(), files[3]);
        QCOMPARE(f->Recent.size(), 5);
        QCOMPARE(f->Recent.count(files[3]), 1);
        // Stored in the default data's settings and read back by a new manager.
        ProfileFile ini(m_tdir->UserDataDir + "config/application.ini");
        // The first entry is stored under the key Reopen1.
        QCOMPARE(ini.readString("Application", "Reopen1"), files[3]);
        QCOMPARE(manager()->Recent.first(), files[3]);
    }

    void saveAsDefaultDataStaysOnDefault()
    {
        ScopedScriptedDialogs dialogs;
        auto f = manager();
        QVERIFY(TextFile::write(m_tdir->NotesDir + "Aquarium.txt", "default tank"));
        // The name is given without an extension; the file is written as "saved.aqu".
        dialogs.queueFileName(path("saved"));
        QVERIFY(f->SaveAs());
        QVERIFY(QFile::exists(path("saved.aqu")));
        // Saving the default data to a file does not switch the program over to that file.
        QVERIFY(!f->HasFile);
        QCOMPARE(m_tdir->DataRoot, m_tdir->UserDataDir);
        QVERIFY(ZipFixture::names(path("saved.aqu")).contains("user_data/notes/Aquarium.txt"));

        // No file name is queued, so the dialog counts as cancelled and the user is told.
        QVERIFY(!f->SaveAs()); // cancelled
        QCOMPARE(dialogs.messages.last().text, QString("File not saved"));
    }

    void newFileThenSaveRoundTrips()
    {
        ScopedScriptedDialogs dialogs;
        auto f = manager();
        // The default data counts as "default file", and the user is asked whether to save it
        // first; answering No goes on without saving.
        dialogs.queueAnswer(Dialogs::No);
        QVERIFY(f->NewFile());
        QCOMPARE(dialogs.questions.first(), QString("Do you want to save changes to 'default file' first ?"));
        QVERIFY(f->HasFile);
        QCOMPARE(f->label(), QString("new file"));
        // A new file gets a working folder whose name begins with "AquariumFile", already holding
        // a settings file.
        QVERIFY(f->WorkDir.startsWith(m_tdir->TempDir + "AquariumFile"));
        QVERIFY(QFile::exists(m_tdir->ConfigDir + "application.ini"));
        QVERIFY(TextFile::write(m_tdir->NotesDir + "Aquarium.txt", "fresh"));
        dialogs.queueFileName(path("fresh.aqu"));
        // The new file has no path yet, so Save asks for a name and uses the queued one.
        QVERIFY(f->Save());
        QCOMPARE(f->CurrentPath, path("fresh.aqu"));
        QVERIFY(TextFile::write(m_tdir->NotesDir + "Aquarium.txt", "changed"));
        QVERIFY(f->Save()); // no dialog: writes the same file
        f->UseDefault(true);
        // Going back to the default data and reopening the file shows that the second Save wrote
        // "changed".
        QVERIFY(f->OpenFile(path("fresh.aqu")));
        QCOMPARE(TextFile::read(m_tdir->NotesDir + "Aquarium.txt").value(), QString("changed"));

        // Cancel at the save question stops NewFile, and the saved file stays open.
        dialogs.queueAnswer(Dialogs::Cancel);
        QVERIFY(!f->NewFile());
        QCOMPARE(f->CurrentPath, path("fresh.aqu"));
    }

    // Folders spelled as Windows spelled them: "Config", "Report", "Blog", "Conditions_data".
    void windowsMadeFileOpensWithItsOwnFolders()
    {
        ScopedScriptedDialogs dialogs;
        auto f = manager();
        const QString file = path("Windows Reef.aqu");
        // A fixed archive from the source tree, whose folder names begin with capitals.
        QVERIFY(QFile::copy(SOURCE_DIR "/tests/fixtures/host/windows-made.aqu", file));
        QVERIFY(f->OpenFile(file));
        const QString root = f->WorkDir + "user_data/";
        // TDir takes up the folders the archive already has, spelled as it spells them.
        QCOMPARE(m_tdir->ConfigDir, root + "Config/");
        QCOMPARE(m_tdir->ReportDir, root + "Report/");
        QCOMPARE(m_tdir->BlogDir, root + "Blog/");
        QCOMPARE(m_tdir->ReportImageDir, root + "Report/Images/");
        QCOMPARE(TConfig(m_tdir->ConfigDir).TaskLocations, QString("All,\"Main Reef\",Quarantine"));
        QVERIFY(TextFile::read(m_tdir->NotesDir + "Main Reef.txt").value().startsWith("300 litres"));
        // The plug-in's table finds its folders the same way.
        TPluginDir plugin(STAGE_DIR, "Conditions");
        plugin.SetDataRoot(f->WorkDir);
        QCOMPARE(plugin.DataDir, root + "Conditions_data/");
        QCOMPARE(plugin.BooksDir, root + "Conditions_books/");
        QCOMPARE(plugin.ConfigDir, root + "Config/");
        // Nothing was seeded beside them.
        const QStringList folders = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& name : folders) {
            // Any folder name that occurs twice when case is ignored would mean a second, seeded
            // copy beside the archive's own folder.
            const auto same = std::count_if(folders.begin(), folders.end(), [&](const QString& other) {
                return other.compare(name, Qt::CaseInsensitive) == 0;
            });
            QVERIFY2(same == 1, qPrintable(folders.join(',')));
        }
        QVERIFY(!QFileInfo::exists(root + "config"));

        // Saved, the file holds one copy of each folder, and opens the same again.
        QVERIFY(f->WriteTo(path("again.aqu")));
        const QStringList names = ZipFixture::names(path("again.aqu"));
        QVERIFY(names.contains("user_data/Config/application.ini"));
        // The patterns match case, so they find only lower-case copies of the folders.
        QVERIFY(names.filter(QRegularExpression("^user_data/config/")).isEmpty());
        QVERIFY(names.filter(QRegularExpression("^user_data/blog/")).isEmpty());
        QVERIFY(names.filter(QRegularExpression("^user_data/conditions_data/")).isEmpty());
        f->UseDefault(false);
        QVERIFY(f->OpenFile(path("again.aqu")));
        QCOMPARE(TConfig(m_tdir->ConfigDir).TaskLocations, QString("All,\"Main Reef\",Quarantine"));
        QVERIFY(m_tdir->ConfigDir.endsWith("/user_data/Config/"));
    }

    // Typing "mytank" saves "mytank.aqu": the file that would be replaced is asked about.
    // Only a real change of the working folder counts, not having looked at it.
    void changesFollowTheWorkingFolder()
    {
        ScopedScriptedDialogs dialogs;
        auto f = manager();
        QVERIFY(f->OpenFile(makeTankFile("Reef.aqu", "Reef")));
        QVERIFY(!f->hasChanges());
        // Only reading a file does not count as a change.
        QVERIFY(TextFile::read(m_tdir->NotesDir + "Reef.txt"));
        QVERIFY(!f->hasChanges());
        QVERIFY(TextFile::write(m_tdir->NotesDir + "Reef.txt", "about Reef, and more"));
        QVERIFY(f->hasChanges());
        // Saving clears the change.
        QVERIFY(f->Save());
        QVERIFY(!f->hasChanges());
        // Deleting a file counts as a change too.
        QVERIFY(QFile::remove(m_tdir->NotesDir + "Reef.txt"));
        QVERIFY(f->hasChanges());
        f->UseDefault(true);
        // Once the default data is in use, the open file's changes are no longer reported.
        QVERIFY(!f->hasChanges());
    }

    // "New" after a save that failed or was cancelled keeps the file open and the work in it.
    void newAfterFailedSaveStops_data()
    {
        QTest::addColumn<bool>("fileKept");
        QTest::newRow("write fails") << true;
        QTest::newRow("save as cancelled") << false;
    }
    void newAfterFailedSaveStops()
    {
        QFETCH(bool, fileKept);
        ScopedScriptedDialogs dialogs;
        auto f = manager();
        const QString file = makeTankFile("Reef.aqu", "Reef");
        QVERIFY(f->OpenFile(file));
        const QString work = f->WorkDir;
        QVERIFY(TextFile::write(m_tdir->NotesDir + "Reef.txt", "typed and not saved yet"));
        // The bytes on disk before the attempt, so a partial write can be seen.
        const QByteArray before = TestFiles::read(file);
        if (!fileKept)
            QVERIFY(QFile::remove(file)); // Save asks for a name, and none is given
        // Yes means that NewFile tries to save the open file first.
        dialogs.queueAnswer(Dialogs::Yes);
        {
            // Writes above 512 bytes fail inside this block, so the save of the open file fails,
            // and NewFile must stop there.
            FileSizeLimit limit(512);
            QVERIFY(limit.active());
            QVERIFY(!f->NewFile());
        }
        // The open file, its working folder and the unsaved text are all kept.
        QCOMPARE(f->WorkDir, work);
        QCOMPARE(f->CurrentPath, file);
        QVERIFY(f->HasFile);
        QCOMPARE(TextFile::read(m_tdir->NotesDir + "Reef.txt").value(), QString("typed and not saved yet"));
        QVERIFY(!dialogs.messages.isEmpty());
        if (fileKept) {
            QVERIFY2(dialogs.messages.last().text.startsWith("Could not save: ") &&
                         dialogs.messages.last().text.contains(file),
                     qPrintable(dialogs.messages.last().text));
            // The existing file is byte for byte what it was before.
            QCOMPARE(TestFiles::read(file), before);
        } else {
            QCOMPARE(dialogs.messages.last().text, QString("File not saved"));
        }
    }

    void saveAsAsksBeforeReplacingTheFinalName()
    {
        ScopedScriptedDialogs dialogs;
        auto f = manager();
        QVERIFY(TextFile::writeBytes(path("mytank.aqu"), "kept"));
        // The name is typed without its extension; the question names the final "mytank.aqu".
        dialogs.queueFileName(path("mytank"));
        // Answering No keeps the existing file and shows the not-saved message.
        dialogs.queueAnswer(Dialogs::No);
        QVERIFY(!f->SaveAs());
        QCOMPARE(dialogs.questions, QStringList{"mytank.aqu already exists.\nDo you want to replace it?"});
        QCOMPARE(dialogs.messages.last().text, QString("File not saved"));
        QFile kept(path("mytank.aqu"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("kept"));

        dialogs.queueFileName(path("mytank"));
        // Answering Yes replaces the file with a tank archive.
        dialogs.queueAnswer(Dialogs::Yes);
        QVERIFY(f->SaveAs());
        QVERIFY(ZipFixture::names(path("mytank.aqu")).contains("user_data/config/application.ini"));
        // A new name is not asked about.
        dialogs.queueFileName(path("other"));
        QVERIFY(f->SaveAs());
        QCOMPARE(dialogs.questions.size(), 2);
    }

    void secondProgramNeverClearsTheFirstOnesFolder()
    {
        ScopedScriptedDialogs dialogs;
        auto f = manager();
        const QString file = makeTankFile("Reef.aqu", "Reef");
        QVERIFY(f->OpenFile(file));
        QCOMPARE(f->WorkDir, m_tdir->TempDir + "Reef/");
        QVERIFY(TextFile::write(m_tdir->NotesDir + "unsaved.txt", "typed but not saved"));

        QProcess second;
        // Starts this executable again with --open-tank-file, which main sends to otherProgram.
        second.start(QCoreApplication::applicationFilePath(), {"--open-tank-file", file});
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitCode(), 0);
        // The second program prints the working folder it used on its standard output.
        const QString theirs = QString::fromUtf8(second.readAllStandardOutput()).trimmed();
        // It chose a folder starting with TempDir + "Reef" but not the first program's own, since
        // that one is in use.
        QVERIFY2(theirs.startsWith(m_tdir->TempDir + "Reef") && theirs != f->WorkDir, qPrintable(theirs));
        QCOMPARE(TextFile::read(f->WorkDir + "user_data/notes/unsaved.txt").value_or("<gone>"),
                 QString("typed but not saved"));
        // The second program unpacked a full copy of its own.
        QCOMPARE(TextFile::read(theirs + "user_data/notes/Reef.txt").value_or("<none>"), QString("about Reef"));
    }

    void lockOfACrashedProgramIsTakenOver()
    {
        ScopedScriptedDialogs dialogs;
        const QString file = makeTankFile("Reef.aqu", "Reef");
        QProcess holder;
        // The --hold-tank-file variant keeps its lock until it is killed.
        holder.start(QCoreApplication::applicationFilePath(), {"--hold-tank-file", file});
        // The line arrives only after the holder has opened the file, so its lock is already
        // taken.
        QVERIFY(holder.waitForReadyRead(30000));
        const QString held = QString::fromUtf8(holder.readLine()).trimmed();
        QCOMPARE(held, m_tdir->TempDir + "Reef/");
        {
            // While it runs, its folder is in use, and the file too: a read-only copy opens.
            dialogs.queueAnswer(Dialogs::Yes);
            // Kept in its own block so this manager is gone before the holder is killed.
            auto f = manager();
            QVERIFY(f->OpenFile(file));
            QVERIFY(f->WorkDir != held);
            QVERIFY(f->ReadOnly);
        }
        holder.kill(); // no chance to let go of its lock
        QVERIFY(holder.waitForFinished(10000));
        // With the holder dead, its lock is stale: a new manager takes over the same folder and
        // can write again.
        auto f = manager();
        QVERIFY(f->OpenFile(file));
        QCOMPARE(f->WorkDir, held);
        QVERIFY(!f->ReadOnly);
    }

    // A tank file another running program has open: a read-only copy, or nothing; the copy
    // never saves over the file.
    void fileOpenElsewhereOpensAReadOnlyCopy()
    {
        ScopedScriptedDialogs dialogs;
        const QString file = makeTankFile("Reef.aqu", "Reef");
        const QByteArray before = TestFiles::read(file);
        QProcess holder;
        holder.start(QCoreApplication::applicationFilePath(), {"--hold-tank-file", file});
        QVERIFY(holder.waitForReadyRead(30000));
        auto f = manager();

        dialogs.queueAnswer(Dialogs::No);
        // Answering No refuses the copy: nothing opens and the default data stays the data root.
        QVERIFY(!f->OpenFile(file));
        QCOMPARE(dialogs.questions.last(),
                 QString("Reef.aqu is open in another window; open a copy read-only, or cancel?"));
        QVERIFY(!f->HasFile);
        QCOMPARE(m_tdir->DataRoot, m_tdir->UserDataDir);

        dialogs.queueAnswer(Dialogs::Yes);
        QVERIFY(f->OpenFile(file));
        QVERIFY(f->ReadOnly);
        // A read-only copy shows that in its label.
        QCOMPARE(f->label(), QString("Reef.aqu (read-only)"));
        QVERIFY(TextFile::write(m_tdir->NotesDir + "Reef.txt", "changed in the copy"));
        // Saving the read-only copy asks for a name; the held file itself is chosen, and that save
        // is refused with a message.
        dialogs.queueFileName(file);
        QVERIFY(!f->Save());
        QVERIFY2(dialogs.messages.last().text.contains("open in another window"),
                 qPrintable(dialogs.messages.last().text));
        QCOMPARE(TestFiles::read(file), before);
        QVERIFY(f->ReadOnly);

        // A different name saves the copy, which then becomes a normal writable file under that
        // name.
        dialogs.queueFileName(path("Reef copy.aqu"));
        QVERIFY(f->Save());
        QVERIFY(!f->ReadOnly);
        QCOMPARE(f->label(), QString("Reef copy.aqu"));
        QCOMPARE(TestFiles::read(file), before);
        // The holder would otherwise wait forever for input.
        holder.kill();
        QVERIFY(holder.waitForFinished(10000));
    }
};

namespace {
// The other program of the two-program tests: opens a tank file as the host does, prints its
// working folder, and either ends (releasing its lock) or waits to be killed.
int otherProgram(const QString& file, bool hold)
{
    // Built over the same STAGE_DIR as the test, so both processes share the same TempDir.
    TDir dir(STAGE_DIR);
    TLog log(dir.LogDir, "Tidewell");
    // Constructed without hooks: no data root changes are recorded here.
    TfrmFile manager(dir, log);
    manager.UseDefault(false);
    ScopedScriptedDialogs dialogs;
    dialogs.setDefaultAnswer(Dialogs::Yes); // the test has the file open: a read-only copy
    // Exit code 1 makes the test's exit-code check fail.
    if (!manager.OpenFile(file))
        return 1;
    // Qt::endl flushes the line, so the test's waitForReadyRead sees it at once.
    QTextStream(stdout) << manager.WorkDir << Qt::endl;
    if (hold)
        std::getchar(); // the test kills this program
    return 0;
}
} // namespace

// A main of its own, so the child-program arguments are handled before QTest parses the command
// line.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Exactly three arguments: the program, the mode flag and the tank file.
    if (args.size() == 3 && (args[1] == "--open-tank-file" || args[1] == "--hold-tank-file"))
        return otherProgram(args[2], args[1] == "--hold-tank-file");
    // Any other command line runs the tests as usual under a QCoreApplication.
    TestTankFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tankfile.moc"

#include "ZipFixture.h"
#include "core/TankArchive.h"
#include "core/TfrmFile.h"
#include "foundation/TDir.h"
#include "foundation/TLog.h"
#include "platform/Dialogs.h"
#include "platform/ProfileFile.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestTankFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TDir> m_tdir;
    std::unique_ptr<TLog> m_log;
    QStringList m_roots; // data roots announced through the hook

    QString path(const QString& p) { return m_dir.path() + "/" + p; }

    std::unique_ptr<TfrmFile> manager()
    {
        TfrmFile::Hooks hooks;
        hooks.dataRootChanged = [this](const QString& base, bool) { m_roots.append(base); };
        auto f = std::make_unique<TfrmFile>(*m_tdir, *m_log, hooks);
        f->UseDefault(false);
        return f;
    }

    // A tank file holding one tank with a description.
    QString makeTankFile(const QString& name, const QString& tank)
    {
        const QString file = path(name);
        ZipFixture::write(file, {{"user_data/", {}},
                                 {"user_data/config/application.ini",
                                  "[Application]\r\nTaskLocations=\"" + tank.toUtf8() + "\"\r\n"},
                                 {"user_data/notes/" + tank + ".txt", "about " + tank.toUtf8()}});
        return file;
    }

private slots:
    void init()
    {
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
        QCOMPARE(f->WorkDir, m_tdir->TempDir + "Reef/");
        QCOMPARE(m_tdir->DataRoot, m_tdir->TempDir + "Reef/user_data/");
        QCOMPARE(m_roots.last(), f->WorkDir);
        QCOMPARE(TextFile::read(m_tdir->NotesDir + "Reef.txt").value(), QString("about Reef"));
        // The shipped report site was seeded into the new root.
        QVERIFY(QFile::exists(m_tdir->ReportDir + "index.html"));
        QCOMPARE(f->Recent, QStringList{file});
        QVERIFY(dialogs.messages.isEmpty());

        f->UseDefault(true);
        QVERIFY(!f->HasFile);
        QVERIFY(f->CurrentPath.isEmpty());
        QCOMPARE(m_tdir->DataRoot, m_tdir->UserDataDir);
        QCOMPARE(m_roots.last(), QString());
    }

    void failedOpenChangesNothing_data()
    {
        QTest::addColumn<QList<ZipFixture::Entry>>("entries");
        QTest::addColumn<QString>("messagePart");
        using E = ZipFixture::Entry;
        QTest::newRow("not a tank file") << QList<E>{{"other/readme.txt", "x"}} << "no user_data";
        QTest::newRow("traversal") << QList<E>{{"user_data/a.txt", "a"}, {"../../x.txt", "x"}} << "outside";
    }
    void failedOpenChangesNothing()
    {
        QFETCH(QList<ZipFixture::Entry>, entries);
        QFETCH(QString, messagePart);
        ScopedScriptedDialogs dialogs;
        auto f = manager();
        const QString good = makeTankFile("Good.aqu", "Good");
        QVERIFY(f->OpenFile(good));
        const QString root = m_tdir->DataRoot;
        const QString bad = path("Bad.aqu");
        QVERIFY(ZipFixture::write(bad, entries));
        QVERIFY(!f->OpenFile(bad));
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages.first().text.contains(messagePart), qPrintable(dialogs.messages.first().text));
        QCOMPARE(f->CurrentPath, good);
        QCOMPARE(m_tdir->DataRoot, root);
        QVERIFY(QFile::exists(m_tdir->NotesDir + "Good.txt"));
        QCOMPARE(f->Recent, QStringList{good});
    }

    void damagedFileIsReported()
    {
        ScopedScriptedDialogs dialogs;
        auto f = manager();
        TextFile::writeBytes(path("junk.aqu"), "this is not a zip archive at all");
        QVERIFY(!f->OpenFile(path("junk.aqu")));
        QVERIFY(dialogs.messages.first().text.startsWith("Problems opening file: "));
        QVERIFY(f->CurrentPath.isEmpty());
        QCOMPARE(m_tdir->DataRoot, m_tdir->UserDataDir);
        QVERIFY(!f->OpenFile(path("missing.aqu")));
    }

    void sameNameNeverClearsTheOpenRoot()
    {
        ScopedScriptedDialogs dialogs;
        auto f = manager();
        QVERIFY(f->OpenFile(makeTankFile("Reef.aqu", "Reef")));
        const QString first = f->WorkDir;
        TextFile::write(m_tdir->NotesDir + "unsaved.txt", "typed but not saved");
        QDir().mkpath(path("other"));
        const QString second = path("other/Reef.aqu");
        QVERIFY(ZipFixture::write(second, {{"user_data/notes/x.txt", "x"}}));
        QVERIFY(f->OpenFile(second));
        QVERIFY(f->WorkDir != first);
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
        QVERIFY(QFile::link(path("victim"), m_tdir->TempDir + "Reef"));
        QVERIFY(f->OpenFile(makeTankFile("Reef.aqu", "Reef")));
        for (const QString& name : names)
            QVERIFY2(QFile::exists(path("victim/" + name)), qPrintable(name));
        QVERIFY(!QFileInfo(f->WorkDir.chopped(1)).isSymLink());
        QVERIFY(QFile::exists(m_tdir->NotesDir + "Reef.txt"));
    }

    void unsafeFileNameUsesAquarium()
    {
        ScopedScriptedDialogs dialogs;
        auto f = manager();
        const QString file = makeTankFile("..aqu", "Odd");
        QVERIFY(f->OpenFile(file));
        QCOMPARE(f->WorkDir, m_tdir->TempDir + "Aquarium/");
    }

    void recentListMostRecentFirst()
    {
        ScopedScriptedDialogs dialogs;
        auto f = manager();
        QStringList files;
        for (const QString& n : {"b", "c", "d", "e", "f", "z"})
            files.append(makeTankFile(n + ".aqu", "T" + n));
        for (const QString& file : files)
            QVERIFY(f->OpenFile(file));
        QCOMPARE(f->Recent, (QStringList{files[5], files[4], files[3], files[2], files[1]}));
        QVERIFY(f->OpenFile(files[3]));
        QCOMPARE(f->Recent.first(), files[3]);
        QCOMPARE(f->Recent.size(), 5);
        QCOMPARE(f->Recent.count(files[3]), 1);
        // Stored in the default data's settings and read back by a new manager.
        ProfileFile ini(m_tdir->UserDataDir + "config/application.ini");
        QCOMPARE(ini.readString("Application", "Reopen1"), files[3]);
        QCOMPARE(manager()->Recent.first(), files[3]);
    }

    void saveAsDefaultDataStaysOnDefault()
    {
        ScopedScriptedDialogs dialogs;
        auto f = manager();
        TextFile::write(m_tdir->NotesDir + "Aquarium.txt", "default tank");
        dialogs.queueFileName(path("saved"));
        QVERIFY(f->SaveAs());
        QVERIFY(QFile::exists(path("saved.aqu")));
        QVERIFY(!f->HasFile);
        QCOMPARE(m_tdir->DataRoot, m_tdir->UserDataDir);
        QVERIFY(ZipFixture::names(path("saved.aqu")).contains("user_data/notes/Aquarium.txt"));

        QVERIFY(!f->SaveAs()); // cancelled
        QCOMPARE(dialogs.messages.last().text, QString("File not saved"));
    }

    void newFileThenSaveRoundTrips()
    {
        ScopedScriptedDialogs dialogs;
        auto f = manager();
        dialogs.queueAnswer(Dialogs::No);
        QVERIFY(f->NewFile());
        QCOMPARE(dialogs.questions.first(), QString("Do you want to save changes to 'default file' first ?"));
        QVERIFY(f->HasFile);
        QCOMPARE(f->label(), QString("new file"));
        QVERIFY(f->WorkDir.startsWith(m_tdir->TempDir + "AquariumFile"));
        QVERIFY(QFile::exists(m_tdir->ConfigDir + "application.ini"));
        TextFile::write(m_tdir->NotesDir + "Aquarium.txt", "fresh");
        dialogs.queueFileName(path("fresh.aqu"));
        QVERIFY(f->Save());
        QCOMPARE(f->CurrentPath, path("fresh.aqu"));
        TextFile::write(m_tdir->NotesDir + "Aquarium.txt", "changed");
        QVERIFY(f->Save()); // no dialog: writes the same file
        f->UseDefault(true);
        QVERIFY(f->OpenFile(path("fresh.aqu")));
        QCOMPARE(TextFile::read(m_tdir->NotesDir + "Aquarium.txt").value(), QString("changed"));

        dialogs.queueAnswer(Dialogs::Cancel);
        QVERIFY(!f->NewFile());
        QCOMPARE(f->CurrentPath, path("fresh.aqu"));
    }
};

QTEST_GUILESS_MAIN(TestTankFile)
#include "tst_tankfile.moc"

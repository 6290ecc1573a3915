/*
 * Tests the tank-list editing layer: cleaning typed names, adding, renaming and deleting tanks,
 * and holding a deleted tank so it can be restored later. Each test builds a TConfig over a
 * temporary config folder, sets TaskLocations directly, and hands it to a TankEditor together with
 * the path of aquariums.ini and, where needed, a notes folder and a to-do folder. Results are
 * checked in the in-memory config and also on disk, by reading a fresh TConfig or ProfileFile. The
 * failure tests use FileSizeLimit or an over-long name to make one step fail, then check that the
 * earlier steps were taken back. The last tests cover the PreferenceRules helpers for log names
 * and weekday lists.
 */
#include "host/core/TConfig.h"
#include "host/core/TankEditor.h"
#include "host/core/TankList.h"
#include "platform/ProfileFile.h"
#include "platform/TextFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;
using namespace tidewell;

class TestTankEdit : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Every config path is built under the one temporary directory, which lives as long as the
    // test object; the trailing slash lets file names be appended directly.
    QString configDir() { return m_dir.path() + "/config/"; }
    QString aquariums() { return configDir() + "aquariums.ini"; }

private slots:
    // Runs before each test function and each data row: wiping and recreating the config folder
    // keeps one test's settings and aquariums.ini from leaking into the next. Other folders under
    // m_dir are not touched here, so the tests that use them clear them themselves.
    void init()
    {
        QDir(configDir()).removeRecursively();
        QDir().mkpath(configDir());
    }

    void cleanName_data()
    {
        // clang-format off
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cleaned");
        // Each forbidden character becomes one space rather than being dropped, so "a:b/c" keeps
        // its length and gives "a b c". The result is then trimmed, which is why "::" ends as an
        // empty string.
        QTest::newRow("colon and slash") << "a:b/c" << "a b c";
        QTest::newRow("every forbidden") << "x\\/:?*\"<>|;,y" << "x           y";
        QTest::newRow("trimmed") << "  Reef  " << "Reef";
        QTest::newRow("only forbidden") << "::" << "";
        // clang-format on
    }
    void cleanName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, cleaned);
        // cleanName is static, so it needs no config or files.
        QCOMPARE(TankList::cleanName(typed), cleaned);
    }

    void addChecks_data()
    {
        // clang-format off
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("locations");
        // The locations column is the expected TaskLocations afterwards. On Ok the new name is
        // appended in quotes while "Reef" keeps its unquoted form; on every refused row the list
        // stays exactly "Reef".
        QTest::newRow("new") << "Lagoon" << int(TankList::Check::Ok) << "Reef,\"Lagoon\"";
        // " reef " is trimmed and compared without regard to case, so it matches the existing
        // "Reef".
        QTest::newRow("duplicate any case") << " reef " << int(TankList::Check::Duplicate) << "Reef";
        QTest::newRow("blank") << "   " << int(TankList::Check::Blank) << "Reef";
        // "/:|" turns into three spaces, which trim to nothing, so the verdict is Blank rather
        // than Unusable.
        QTest::newRow("only forbidden") << "/:|" << int(TankList::Check::Blank) << "Reef";
        // ".." has no forbidden character and survives cleaning, yet it is refused with its own
        // verdict, Unusable.
        QTest::newRow("dots") << ".." << int(TankList::Check::Unusable) << "Reef";
        // clang-format on
    }
    void addChecks()
    {
        QFETCH(QString, typed);
        QFETCH(int, result);
        QFETCH(QString, locations);
        TConfig config(configDir());
        config.TaskLocations = "Reef";
        TankEditor editor(config, aquariums());
        // add returns an outcome whose check field gives the reason the name was accepted or
        // refused.
        QCOMPARE(int(editor.add(typed).check), result);
        QCOMPARE(config.TaskLocations, locations);
        // A fresh TConfig read from disk shows that an accepted add was written out, not only
        // changed in memory.
        if (result == int(TankList::Check::Ok))
            QCOMPARE(TConfig(configDir()).TaskLocations, locations);
    }

    void renameMovesTheSection()
    {
        TConfig config(configDir());
        config.TaskLocations = "All,Reef,Lagoon";
        ProfileFile ini(aquariums());
        // Two sections name the tank: "Reef_Aquarium" carries the tank name as its prefix and must
        // move with a rename, while "Tank_Reef" only ends with it and must stay where it is, as
        // the checks below show.
        ini.writeString("Reef_Aquarium", "Volume", "300");
        ini.writeString("Tank_Reef", "Shape", "Rectangular");
        TankEditor editor(config, aquariums());
        // tanks() lists only the tanks: the leading "All" entry of TaskLocations is not one of
        // them.
        QCOMPARE(editor.tanks(), QStringList({"Reef", "Lagoon"}));
        // Renaming onto another existing tank is refused as Duplicate, and nothing is changed.
        QCOMPARE(int(editor.rename("Reef", "Lagoon").check), int(TankList::Check::Duplicate));
        // The new name is cleaned as add cleans it: the colon becomes a space, so "Big: Reef" is
        // stored as "Big  Reef", with two spaces, in both the list and the section name.
        QCOMPARE(int(editor.rename("Reef", "Big: Reef").check), int(TankList::Check::Ok));
        QCOMPARE(config.TaskLocations, QString("All,\"Big  Reef\",\"Lagoon\""));
        QCOMPARE(ini.readString("Big  Reef_Aquarium", "Volume"), QString("300"));
        QVERIFY(!ini.sectionExists("Reef_Aquarium"));
        QVERIFY(ini.sectionExists("Tank_Reef"));
        // Renaming to its own name in another case is no duplicate.
        QCOMPARE(int(editor.rename("Lagoon", "LAGOON").check), int(TankList::Check::Ok));
    }

    void renameMovesTheDescription()
    {
        const QString notes = m_dir.path() + "/notes/";
        QDir().mkpath(notes);
        TConfig config(configDir());
        config.TaskLocations = "All,Aquarium,Lagoon";
        // Descriptions are kept as "<tank>.txt" in the notes folder that is passed as the editor's
        // third argument.
        QVERIFY(TextFile::write(notes + "Aquarium.txt", "120 litres"));
        QVERIFY(TextFile::write(notes + "Lagoon.txt", "lagoon notes"));
        TankEditor editor(config, aquariums(), notes);
        QCOMPARE(int(editor.rename("Aquarium", "Main Reef").check), int(TankList::Check::Ok));
        QCOMPARE(TextFile::read(notes + "Main Reef.txt").value_or("<none>"), QString("120 litres"));
        QVERIFY(!QFile::exists(notes + "Aquarium.txt"));
        // A description already kept under the new name stays; the old one is not lost either.
        QVERIFY(TextFile::write(notes + "Old Lagoon.txt", "from before"));
        // The target "Old Lagoon.txt" already exists, yet the rename still succeeds; neither
        // description is overwritten or deleted.
        QCOMPARE(int(editor.rename("Lagoon", "Old Lagoon").check), int(TankList::Check::Ok));
        QCOMPARE(TextFile::read(notes + "Old Lagoon.txt").value_or("<none>"), QString("from before"));
        QCOMPARE(TextFile::read(notes + "Lagoon.txt").value_or("<none>"), QString("lagoon notes"));
        QDir(notes).removeRecursively();
    }

    // The reminder finds a tank's lists by its name: they go along with a rename.
    void renameMovesTodoLists_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<QString>("listsIn"); // where "Remind Me.txt" of the old tank ends up
        // An unused new name: the whole folder of the old tank is moved to the new name.
        QTest::newRow("new name") << "Main Reef" << false << "Main Reef";
        // The reminder finds the folder without regard to case: it stays as it is.
        QTest::newRow("case only") << "REEF" << false << "Reef";
        // A folder already exists under the new name: the old tank's lists stay in "Reef", and the
        // target's own list is left untouched.
        QTest::newRow("lists kept under the new name") << "Lagoon" << true << "Reef";
    }
    void renameMovesTodoLists()
    {
        QFETCH(QString, newName);
        QFETCH(bool, targetExists);
        QFETCH(QString, listsIn);
        const QString todo = m_dir.path() + "/todo_data/";
        // init clears only the config folder, so the to-do folder is wiped here for each data row.
        QDir(todo).removeRecursively();
        QDir().mkpath(todo + "Reef");
        QVERIFY(TextFile::write(todo + "Reef/Remind Me.txt", "F=Clean the skimmer\r\n"));
        if (targetExists) {
            QDir().mkpath(todo + newName);
            QVERIFY(TextFile::write(todo + newName + "/Remind Me.txt", "F=older list\r\n"));
        }
        TConfig config(configDir());
        config.TaskLocations = "All,Reef";
        // An empty notes path is passed so that only the to-do folder, the fourth argument, takes
        // part.
        TankEditor editor(config, aquariums(), QString(), todo);
        QVERIFY(editor.rename("Reef", newName).ok());
        QCOMPARE(TextFile::read(todo + listsIn + "/Remind Me.txt").value_or("<none>"),
                 QString("F=Clean the skimmer\r\n"));
        if (targetExists)
            QCOMPARE(TextFile::read(todo + newName + "/Remind Me.txt").value_or("<none>"), QString("F=older list\r\n"));
        // The old folder still exists exactly when the lists stayed in it: it is gone after a real
        // move, and still there for a case-only rename or a blocked target.
        QCOMPARE(QFileInfo::exists(todo + "Reef"), listsIn == "Reef");
        QDir(todo).removeRecursively();
    }

    // A rename whose description cannot be moved (a name too long for the disk) says which
    // file, and changes nothing.
    void failedDescriptionMoveChangesNothing()
    {
        const QString notes = m_dir.path() + "/notes/";
        QDir().mkpath(notes);
        TConfig config(configDir());
        config.TaskLocations = "All,Aquarium";
        // The settings are written before the editor starts, so the fresh TConfig read below
        // compares against a real earlier state on disk.
        QVERIFY(config.Write());
        ProfileFile(aquariums()).writeString("Aquarium_Aquarium", "Volume", "120");
        QVERIFY(TextFile::write(notes + "Aquarium.txt", "120 litres"));
        TankEditor editor(config, aquariums(), notes);
        // A 300-character name is longer than common file systems allow for one file name, so
        // creating "<name>.txt" fails.
        const QString longName(300, u'x');
        const TankEditor::Outcome outcome = editor.rename("Aquarium", longName);
        // The name itself passes every check; only the move fails. Callers must therefore test
        // ok() as well as check.
        QCOMPARE(int(outcome.check), int(TankList::Check::Ok));
        QVERIFY(!outcome.ok());
        // Path holds the target that could not be written, while the message also names the source
        // description, so the user learns which file is meant.
        QCOMPARE(outcome.saved.Path, notes + longName + ".txt");
        QVERIFY2(outcome.saved.message().contains(notes + "Aquarium.txt"), qPrintable(outcome.saved.message()));
        QCOMPARE(config.TaskLocations, QString("All,Aquarium"));
        QCOMPARE(TConfig(configDir()).TaskLocations, QString("All,Aquarium"));
        QCOMPARE(TextFile::read(notes + "Aquarium.txt").value_or("<none>"), QString("120 litres"));
        QCOMPARE(ProfileFile(aquariums()).readString("Aquarium_Aquarium", "Volume"), QString("120"));
        QDir(notes).removeRecursively();
    }

    // Settings that cannot be written (a disk that takes no more bytes than "aquariums.ini"
    // holds, so only the larger settings file fails): the change says which file, is taken
    // back as far as it went, and the tank list in memory stays the one on the disk.
    void failedSettingsWriteIsUndone_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("add") << "add";
        QTest::newRow("rename") << "rename";
        QTest::newRow("delete") << "delete";
    }
    void failedSettingsWriteIsUndone()
    {
        QFETCH(QString, change);
        const QString notes = m_dir.path() + "/notes/";
        QDir(notes).removeRecursively();
        QDir().mkpath(notes);
        TConfig config(configDir());
        config.TaskLocations = "All,Aquarium,Lagoon";
        // The settings file is made far larger than "aquariums.ini", and larger still by a
        // delete, whose shorter tank list alone would fit where the old file did.
        config.TaskCategories = QString(2048, u'c');
        QVERIFY(config.Write());
        QVERIFY(TextFile::write(notes + "Aquarium.txt", "120 litres"));
        ProfileFile(aquariums()).writeString("Aquarium_Aquarium", "Volume", "120");
        ProfileFile(aquariums()).writeString("Lagoon_Aquarium", "Volume", "80");
        // TConfig keeps its settings in application.ini inside the config folder.
        const QString settings = configDir() + "application.ini";
        const QByteArray settingsBefore = TestFiles::read(settings);
        // This guards the setup the limit depends on: settings above 2048 bytes fail under the
        // 512-byte limit, while aquariums.ini below 256 bytes can still be rewritten.
        QVERIFY(settingsBefore.size() > 2048 && TestFiles::read(aquariums()).size() < 256);
        TankEditor editor(config, aquariums(), notes);

        foundation::SaveResult saved;
        {
            // The limit holds only inside this block; active() is checked so the test cannot pass
            // without a limit in force. It is lifted before the files are read back below.
            FileSizeLimit limit(512);
            QVERIFY(limit.active());
            if (change == "add") {
                const TankEditor::Outcome outcome = editor.add("Nano");
                QCOMPARE(int(outcome.check), int(TankList::Check::Ok));
                saved = outcome.saved;
            } else if (change == "rename") {
                const TankEditor::Outcome outcome = editor.rename("Aquarium", "Main");
                QCOMPARE(int(outcome.check), int(TankList::Check::Ok));
                saved = outcome.saved;
            } else {
                // remove returns nothing when it refuses, as it does for the last tank, and a
                // SaveResult otherwise.
                const auto removed = editor.remove("Lagoon");
                QVERIFY(removed);
                saved = *removed;
            }
        }
        QVERIFY(!saved.ok());
        QCOMPARE(saved.Path, settings);
        QVERIFY2(saved.message().contains(settings), qPrintable(saved.message()));
        QCOMPARE(config.TaskLocations, QString("All,Aquarium,Lagoon"));
        QCOMPARE(TConfig(configDir()).TaskLocations, QString("All,Aquarium,Lagoon"));
        // The settings file is compared byte for byte, so a partial or truncated write would also
        // fail here.
        QCOMPARE(TestFiles::read(settings), settingsBefore);
        // The rename's earlier steps are taken back: description and section under the old name.
        const ProfileFile tanks(aquariums());
        QCOMPARE(tanks.readString("Aquarium_Aquarium", "Volume"), QString("120"));
        QCOMPARE(tanks.readString("Lagoon_Aquarium", "Volume"), QString("80"));
        QVERIFY(!tanks.sectionExists("Main_Aquarium"));
        QCOMPARE(TextFile::read(notes + "Aquarium.txt").value_or("<none>"), QString("120 litres"));
        QVERIFY(!QFile::exists(notes + "Main.txt"));
        // The editor's list in memory must agree with the settings on disk after the undo.
        QCOMPARE(editor.tanks(), QStringList({"Aquarium", "Lagoon"}));
        QDir(notes).removeRecursively();
    }

    void deleteKeepsOneTank()
    {
        TConfig config(configDir());
        config.TaskLocations = "Reef,Lagoon";
        ProfileFile(aquariums()).writeString("Reef_Aquarium", "Volume", "300");
        TankEditor editor(config, aquariums());
        const auto removed = editor.remove("Reef");
        QVERIFY(removed && removed->ok());
        // The rewritten list gains a leading "All" entry, and the remaining tank name is written
        // in quotes.
        QCOMPARE(config.TaskLocations, QString("All,\"Lagoon\""));
        QVERIFY(!ProfileFile(aquariums()).sectionExists("Reef_Aquarium"));
        // The last remaining tank cannot be removed: remove returns nothing and the list still
        // holds "Lagoon".
        QVERIFY(!editor.remove("Lagoon"));
        QCOMPARE(editor.tanks(), QStringList{"Lagoon"});
    }

    void deletedTankComesBackInItsPlace()
    {
        TConfig config(configDir());
        config.TaskLocations = "All,\"Reef\",\"Lagoon\",\"Frag\"";
        ProfileFile(aquariums()).writeString("Lagoon_Aquarium", "Volume", "300");
        ProfileFile(aquariums()).writeString("Lagoon_Aquarium", "Unit", "Litres");
        TankEditor editor(config, aquariums());
        // hold must be called before remove. The slot it returns is later passed to restore.
        const auto slot = editor.hold("Lagoon");
        QVERIFY(slot);
        QVERIFY(editor.remove("Lagoon")->ok());
        QCOMPARE(TConfig(configDir()).TaskLocations, QString("All,\"Reef\",\"Frag\""));
        QVERIFY(!ProfileFile(aquariums()).sectionExists("Lagoon_Aquarium"));

        // Restore puts Lagoon back at its old place between Reef and Frag, with both keys of its
        // section.
        QVERIFY(editor.restore(*slot).ok());
        QCOMPARE(TConfig(configDir()).TaskLocations, QString("All,\"Reef\",\"Lagoon\",\"Frag\""));
        QCOMPARE(ProfileFile(aquariums()).readString("Lagoon_Aquarium", "Volume"), QString("300"));
        QCOMPARE(ProfileFile(aquariums()).readString("Lagoon_Aquarium", "Unit"), QString("Litres"));
        // The held copy outlives the editor on disk (see the next test); once the tank is
        // restored, no ".deleted" entry may remain in the config folder.
        QVERIFY(!QFileInfo::exists(configDir() + ".deleted"));
    }

    void aTankLeftHeldByACrashComesBack()
    {
        {
            TConfig config(configDir());
            config.TaskLocations = "All,\"Reef\",\"Lagoon\"";
            ProfileFile(aquariums()).writeString("Reef_Aquarium", "Volume", "120");
            TankEditor editor(config, aquariums());
            QVERIFY(editor.hold("Reef"));
            QVERIFY(editor.remove("Reef")->ok());
        } // the program ends with the offer pending
        TConfig config(configDir());
        // The removal reached the disk before the first editor was destroyed.
        QCOMPARE(config.TaskLocations, QString("All,\"Lagoon\""));
        TankEditor editor(config, aquariums());
        // restoreLeftovers returns the names of the tanks it brought back, and Reef returns at the
        // front of the list.
        QCOMPARE(editor.restoreLeftovers(), QStringList{"Reef"});
        QCOMPARE(editor.tanks(), (QStringList{"Reef", "Lagoon"}));
        QCOMPARE(ProfileFile(aquariums()).readString("Reef_Aquarium", "Volume"), QString("120"));
        // A second call finds nothing, because the leftovers were used up by the first.
        QVERIFY(editor.restoreLeftovers().isEmpty());
    }

    void aFinalDeletionLeavesNothingHeld()
    {
        TConfig config(configDir());
        config.TaskLocations = "All,\"Reef\",\"Lagoon\"";
        TankEditor editor(config, aquariums());
        const auto slot = editor.hold("Reef");
        QVERIFY(slot);
        QVERIFY(editor.remove("Reef")->ok());
        // hold() with no argument gives the holder itself; discarding the slot turns the removal
        // into a final one.
        QVERIFY(editor.hold().discard(*slot));
        QVERIFY(editor.restoreLeftovers().isEmpty());
        QCOMPARE(editor.tanks(), QStringList{"Lagoon"});
        QVERIFY(!QFileInfo::exists(configDir() + ".deleted"));
    }

    void preferenceRules_data()
    {
        // clang-format off
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        // Blanks and "!" are dropped rather than replaced, so "My Reef!" becomes "MyReef".
        QTest::newRow("blank and bang") << "My Reef!" << "MyReef";
        // When nothing is left after cleaning, the fallback passed as the second argument,
        // "User42", is returned.
        QTest::newRow("nothing left") << " !! " << "User42";
        QTest::newRow("digits") << "Tank 2024" << "Tank2024";
        // Accented letters are dropped rather than changed into plain letters: "Récif Été" keeps
        // only "Rcift".
        QTest::newRow("letters the uploader refuses") << "Récif Été" << "Rcift";
        QTest::newRow("only such letters") << "Éé" << "User42";
        // clang-format on
    }
    void preferenceRules()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QCOMPARE(PreferenceRules::cleanLogName(typed, "User42"), name);
    }

    void weekdays()
    {
        // Each set flag at index i is written as the number i+1, between commas with a leading and
        // a trailing comma: flags 0, 2 and 4 give ",1,3,5,".
        QCOMPARE(PreferenceRules::weekdaysText({true, false, true, false, true, false, false}), QString(",1,3,5,"));
        // With no flag set, only the two outer commas remain.
        QCOMPARE(PreferenceRules::weekdaysText(QList<bool>(7, false)), QString(",,"));
        QCOMPARE(PreferenceRules::weekdaysFrom(",,"), QList<bool>(7, false));
        // A single number without commas is still read: "3" sets the third flag.
        QCOMPARE(PreferenceRules::weekdaysFrom("3"), (QList<bool>{false, false, true, false, false, false, false}));
        // Only the numbers 1 to 7 count: "x" and 9 are skipped, so only the first and seventh
        // flags are set.
        QCOMPARE(PreferenceRules::weekdaysFrom(",1,7,x,9,"),
                 (QList<bool>{true, false, false, false, false, false, true}));
    }
};

// Runs the tests under a QCoreApplication, without any GUI.
QTEST_GUILESS_MAIN(TestTankEdit)

#include "tst_tankedit.moc"

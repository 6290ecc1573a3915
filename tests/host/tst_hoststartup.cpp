/*
 * Starts the staged programs as separate processes under the private home and checks what they
 * leave behind: exit codes, printed output, folders, seed files, logs and settings. Each test
 * first empties the suite's data with PrivateHome::clearSuiteData, so the logs and folders it
 * finds belong to its own starts. Starts of the main program set TIDEWELL_EXIT_WHEN_SHOWN and wait
 * with a timeout. A process that is still running at the timeout is killed and reaped before the
 * test fails, so no child outlives its test. The INIT program is run on its own, and the quick
 * install is judged by the lines it prints.
 */
#include "foundation/SafeName.h"
#include "platform/ProfileFile.h"
#include "platform/TextFile.h"

#include "tests/support/PrivateHome.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

using namespace foundation;
using namespace platform;

// Runs the staged program against the private home the test runner gives it.
class TestHostStartup : public QObject
{
    Q_OBJECT

    static QString appDir()
    {
        // Every path the tests check is built on this folder. It follows the generic data
        // location, so it lies inside whatever home the runner sets.
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Quillfen/Tidewell/";
    }

private slots:
    // A brand-new account: nothing answers a dialog, so a question would never let the
    // start finish.
    void newAccountStartsStraightIntoTheMainWindow()
    {
        PrivateHome::clearSuiteData();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TIDEWELL_EXIT_WHEN_SHOWN", "1");
        // The test stops here unless XDG_RUNTIME_DIR is in the inherited environment the program
        // will get.
        QVERIFY(env.contains("XDG_RUNTIME_DIR"));
        p.setProcessEnvironment(env);
        p.start(STAGE_DIR "/tidewell");
        // Closing the child's input at once means anything it reads from standard input sees end
        // of file instead of waiting.
        p.closeWriteChannel();
        // The wait is 25 seconds. On timeout the process is killed and reaped first, so the
        // failure below leaves no running program behind.
        const bool finished = p.waitForFinished(25000);
        if (!finished) {
            p.kill();
            p.waitForFinished();
        }
        QVERIFY2(finished, "the start did not finish: a dialog is waiting for an answer");
        QCOMPARE(p.exitCode(), 0);
        // Exactly one main log must exist. This holds only because the suite data was cleared
        // before this start.
        const QStringList logs = QDir(appDir() + "Logs").entryList({"Tidewell-*.txt"});
        QCOMPARE(logs.size(), 1);
        const QString log = TextFile::read(appDir() + "Logs/" + logs.first()).value();
        QVERIFY(log.contains("\tmain.loaded\t"));
        QVERIFY(log.contains("QuickInstall: Created "));
        QVERIFY(log.contains("Conditions.Activated "));
        // These four folders under user_data come from the quick install that the log reports
        // above.
        for (const char* dir : {"conditions_data", "conditions_report", "conditions_config", "conditions_books"})
            QVERIFY2(QFileInfo(appDir() + "user_data/" + dir).isDir(), dir);
    }

    // A tank file whose journal database defines its table as a view that never ends: the
    // program reaches its window, and the rest of the tank file is open. The program may not
    // write a file over 64 MB meanwhile (the runaway query filled the disk with temporary data).
    void hostileJournalLeavesTheStartFree()
    {
        PrivateHome::clearSuiteData();
        // Creating the plug-ins' data folders up front keeps start-up from asking about them, so
        // the journal inside the tank file is the only thing left to test.
        PrivateHome::makePluginDataFolders(appDir() + "user_data/");
        QTemporaryDir folder;
        const QString file = folder.filePath("Reef.aqu");
        QVERIFY(QFile::copy(SOURCE_DIR "/tests/fixtures/host/recursive-journal.aqu", file));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TIDEWELL_EXIT_WHEN_SHOWN", "1");
        p.setProcessEnvironment(env);
        // The modifier runs in the child before the program image replaces it, and the limit
        // carries over into the program. 64 << 20 is 67,108,864 bytes, set as both the soft and
        // the hard limit. A write past it raises SIGXFSZ, whose default action ends the process,
        // and the NormalExit check below would then fail.
        p.setChildProcessModifier([] {
            const rlimit limit{rlim_t(64) << 20, rlim_t(64) << 20};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
        p.start(STAGE_DIR "/tidewell", {file});
        const bool finished = p.waitForFinished(60000);
        if (!finished) {
            p.kill();
            p.waitForFinished();
        }
        QVERIFY2(finished, "the start did not finish");
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        // tidewell.shown on standard output shows the window was reached despite the journal.
        QVERIFY(p.readAllStandardOutput().contains("tidewell.shown"));
        // value_or keeps a missing settings file from stopping the test; the check then fails and
        // prints what was read. Reopen1 naming the copied file shows that the tank file itself was
        // opened.
        const QString settings = TextFile::read(appDir() + "user_data/config/application.ini").value_or(QString());
        QVERIFY2(settings.contains("Reopen1=" + file), qPrintable(settings));
        PrivateHome::clearSuiteData();
    }

    // Two real programs on one data root and one tank file: the second asks whether to bring
    // the first forward (and then ends) or to go on; going on, the tank file the first has open
    // opens as a read-only copy after a question.
    void secondStartOnTheSameData()
    {
        PrivateHome::clearSuiteData();
        PrivateHome::makePluginDataFolders(appDir() + "user_data/");
        QTemporaryDir folder;
        const QString file = folder.filePath("Reef.aqu");
        QVERIFY(QFile::copy(SOURCE_DIR "/tests/fixtures/host/windows-made.aqu", file));
        QProcess first;
        // The first instance gets no exit variable, so it stays running while the two later starts
        // are made against it.
        first.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        first.start(STAGE_DIR "/tidewell", {file});
        // Re-reads the main log on every call and returns an empty string while no log exists yet,
        // so it can be polled.
        const auto firstLog = [&] {
            const QStringList logs = QDir(appDir() + "Logs").entryList({"Tidewell-*.txt"});
            return logs.isEmpty() ? QString() : TextFile::read(appDir() + "Logs/" + logs.first()).value_or(QString());
        };
        // Polls for up to 60 seconds until the first instance has logged main.loaded. The second
        // starts are made only after that point.
        QTRY_VERIFY_WITH_TIMEOUT(firstLog().contains("main.loaded"), 60000);

        // Runs one more start on the same tank file. QUILLFEN_DIALOG_ANSWERS holds the answers to
        // its questions, comma-separated and in order, as the "no,yes" call shows. The wait after
        // a possible kill reaps the process before its exit code and output are read.
        const auto second = [&](const QString& answers) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("TIDEWELL_EXIT_WHEN_SHOWN", "1");
            env.insert("QUILLFEN_DIALOG_ANSWERS", answers);
            p.setProcessEnvironment(env);
            p.start(STAGE_DIR "/tidewell", {file});
            if (!p.waitForFinished(60000))
                p.kill();
            p.waitForFinished();
            return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()));
        };
        // "Yes": the first window comes forward, and the second start ends.
        const auto [handedRc, handed] = second("yes");
        QCOMPARE(handedRc, 0);
        QVERIFY2(handed.contains("dialog.question: Tidewell is already running"), qPrintable(handed));
        QVERIFY2(!handed.contains("tidewell.shown"), qPrintable(handed));
        // The first instance logs the hand-over, which shows that the "yes" answer reached it.
        QVERIFY(firstLog().contains("main.brought forward for a second start"));

        // "No", then "Yes" to the copy: a second window on a read-only copy of the tank file.
        const auto [copyRc, copy] = second("no,yes");
        QCOMPARE(copyRc, 0);
        QVERIFY2(copy.contains("dialog.question: Reef.aqu is open in another window; open a copy read-only"),
                 qPrintable(copy));
        QVERIFY2(copy.contains("tidewell.shown"), qPrintable(copy));

        // terminate asks the first instance to end. If it has not ended within 30 seconds it is
        // killed, so it never outlives the test.
        first.terminate();
        if (!first.waitForFinished(30000)) {
            first.kill();
            first.waitForFinished();
        }
        PrivateHome::clearSuiteData();
    }

    // Runs the quick-install program twice. The first run must print one Created line for each
    // plug-in folder, register the Conditions plug-in and end with the finished line. The second
    // run, with three plug-ins listed as disabled, must print neither Created nor Registered
    // lines.
    void quickInstallProgramPrintsWhatItDid()
    {
        PrivateHome::clearSuiteData();
        QProcess p;
        p.start(STAGE_DIR "/INIT");
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QString root = appDir() + "user_data/";
        for (const char* dir : {"conditions_data", "conditions_report", "conditions_config", "conditions_books"}) {
            // Each folder must appear as a line of its own, with the full path and a trailing
            // newline.
            QVERIFY2(out.contains("Created " + root + dir + "\n"), qPrintable(out));
            QVERIFY(QFileInfo(root + dir).isDir());
        }
        QVERIFY(QFile::exists(root + "conditions_books/Salinity.ini"));
        QVERIFY2(out.contains("Registered " STAGE_DIR "/Plugins/Conditions/"), qPrintable(out));
        QVERIFY(out.endsWith("Quick install finished.\n"));

        // Again: nothing left to create; disabled plug-ins are left alone.
        QVERIFY(QDir().mkpath(root + "Config"));
        QVERIFY(ProfileFile(SafeName::folderIn(root, "config") + "application.ini")
                    .writeString("Plugins", "Disabled", "Conditions,todo,Inventory"));
        // The same QProcess has finished, so it can be started again for the second run.
        p.start(STAGE_DIR "/INIT");
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        const QString again = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(!again.contains("Created ") && !again.contains("Registered "), qPrintable(again));
        PrivateHome::clearSuiteData();
    }

    // Starts the program on a home without suite data, giving it a tank file name that does not
    // exist. It then checks every folder, seed file and log that start-up makes, the line formats
    // of the main log, each plug-in's own log and the settings written at the end.
    void emptyHomeGetsLayoutSeedAndLog()
    {
        const QString app =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Quillfen/Tidewell/";
        // The plug-ins' data folders exist, so start-up asks nothing.
        PrivateHome::makePluginDataFolders(app + "user_data/");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TIDEWELL_EXIT_WHEN_SHOWN", "1");
        p.setProcessEnvironment(env);
        // A missing tank file must still let the start reach its window and exit with 0.
        p.start(STAGE_DIR "/tidewell", {"no-such-file.aqu"});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(p.readAllStandardOutput().contains("tidewell.shown"));

        for (const char* dir : {"Logs", "Config_FTP", "user_data/Report/images", "user_data/config", "user_data/blog",
                                "user_data/notes", "user_data/web", "user_data/conditions_report"})
            QVERIFY2(QFileInfo(app + dir).isDir(), dir);
        QVERIFY(QFile::exists(app + "user_data/Report/index.html"));
        QVERIFY(QFile::exists(app + "user_data/Report/images/mainlogo.jpg"));
        QVERIFY(QFile::exists(app + "user_data/config/application.ini"));
        QVERIFY(QFile::exists(app + "user_data/blog/blog.html"));

        const QStringList logs = QDir(app + "Logs").entryList({"Tidewell-*.txt"});
        QCOMPARE(logs.size(), 1);
        // The log name carries only a date, such as Tidewell-Jan-5-2011.txt: a three-letter month,
        // a one- or two-digit day and a four-digit year.
        QVERIFY(
            QRegularExpression("^Tidewell-[A-Z][a-z]{2}-[0-9]{1,2}-[0-9]{4}\\.txt$").match(logs.first()).hasMatch());
        const QStringList lines = TextFile::readLines(app + "Logs/" + logs.first()).value();
        QVERIFY(lines.size() >= 2);
        // The first line holds a 12-hour time, two tabs, the version 1.0.0 and a date that ends in
        // AM or PM, followed by a space and a tab.
        const QRegularExpression started(
            "^[0-9]{2}:[0-9]{2}:[0-9]{2} [AP]M\t\tStarted 1\\.0\\.0 \\| Date :.+ [AP]M \t$");
        QVERIFY2(started.match(lines.first()).hasMatch(), qPrintable(lines.first()));
        // main.loaded must be logged exactly once, at the end of its line.
        QVERIFY(lines.filter(QRegularExpression("\t\tmain\\.loaded\t$")).size() == 1);
        // The log index links the new log by its file name.
        QVERIFY(TextFile::read(app + "Logs/index.html").value().contains("<a href='" + logs.first() + "'>"));
        // The plug-in was created, initialised and activated, and wrote its own log.
        const QStringList plugin = QDir(app + "Logs").entryList({"Conditions-*.txt"});
        QCOMPARE(plugin.size(), 1);
        const QString pluginLog = TextFile::read(app + "Logs/" + plugin.first()).value();
        for (const char* line :
             {"Conditions.dir.mount: ", "\tdir.app=", "\tdir.app_config=", "\tdir.plugin=", "\tdir.report=",
              "\tdir.config=", "\tdir.data=", "Conditions.Initialzed", "Conditions Activated"})
            QVERIFY2(pluginLog.contains(line), line);
        QVERIFY(QFileInfo(app + "user_data/conditions_books").isDir());
        // The to-do and inventory plug-ins start beside it, each with its own log.
        for (const char* name : {"Conditions", "todo", "Inventory"})
            QVERIFY2(lines.filter(QString(name) + ".ComObjectCreated").size() >= 1, name);
        const QStringList todo = QDir(app + "Logs").entryList({"Todo-*.txt"});
        QCOMPARE(todo.size(), 1);
        QVERIFY(TextFile::read(app + "Logs/" + todo.first()).value().contains("Todo Activated"));
        const QStringList inventory = QDir(app + "Logs").entryList({"Inventory-*.txt"});
        QCOMPARE(inventory.size(), 1);
        QVERIFY(TextFile::read(app + "Logs/" + inventory.first()).value().contains("Inventory Activated"));
        // The settings were written with the finished start-up.
        QVERIFY(TextFile::read(app + "user_data/config/application.ini").value().contains("TaskLocations=Aquarium"));
    }
};

// A QCoreApplication is enough, because the tests only drive other processes and read files.
QTEST_GUILESS_MAIN(TestHostStartup)

#include "tst_hoststartup.moc"

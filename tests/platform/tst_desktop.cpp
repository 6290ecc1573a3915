/*
 * Tests autostart entries and the opening of addresses and files through the platform layer.
 * StandInOpener puts an executable script named xdg-open at the front of PATH and turns on Shell's
 * watching of the desktop opener; its destructor undoes both in reverse order. arguments() reads
 * back what that script recorded once it has exited. The opener tests check three things: the open
 * call returns before the script ends, Shell::openersRunning counts the child until it exits, and
 * any error dialog appears only after the exit, through ScopedScriptedDialogs.
 */
#include "platform/Autostart.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "platform/StandardFolders.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

// For its lifetime the desktop opener is watched, and "xdg-open" on the PATH is a stand-in
// that writes each argument it gets on a line of its own beside itself and ends with status.
class StandInOpener
{
public:
    // m_path keeps PATH as it was, so the destructor can put it back after the constructor has
    // prepended the temporary folder.
    explicit StandInOpener(int status) : m_path(qgetenv("PATH"))
    {
        const QString script = m_bin.filePath("xdg-open");
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The script writes each argument on its own line into a file named after itself plus
        // .args, then exits with the given status, so each test row chooses the exit code the
        // opener sees.
        file.write(QString("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\nexit %1\n").arg(status).toUtf8());
        file.close();
        // Owner read, write and execute; without the execute bit the script could not be started
        // as xdg-open.
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // Prepending makes this xdg-open found before any installed one; ':' is the Unix PATH
        // separator.
        qputenv("PATH", QFile::encodeName(m_bin.path()) + ':' + m_path);
        // Turns watching on, so opening goes to xdg-open as a child process that Shell counts,
        // instead of through Qt's desktop services.
        Shell::watchDesktopOpener();
    }
    ~StandInOpener()
    {
        // Watching is turned off before PATH is restored, the reverse of the constructor's order.
        Shell::watchDesktopOpener(false);
        qputenv("PATH", m_path);
    }
    // What the stand-in was given, once it has ended.
    QStringList arguments() const
    {
        QFile file(m_bin.filePath("xdg-open.args"));
        // No .args file means the script never ran; the marker value then makes the comparison
        // fail with a readable difference.
        if (!file.open(QIODevice::ReadOnly))
            return {"(not run)"};
        // SkipEmptyParts drops the empty piece after the final newline, so one argument gives a
        // list of exactly one.
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    // Removed with its contents when the object is destroyed, taking the script and its .args file
    // with it.
    QTemporaryDir m_bin;
    QByteArray m_path;
};

// The desktop's services: autostart entries and opening addresses.
class TestDesktop : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a program path with the one Exec line the entry must hold: the path always
    // double-quoted and followed by --at-logon. In the file, % becomes %%, $ and a double quote
    // each gain two backslashes before them, and one backslash becomes four; the C++ literals
    // double every backslash again.
    void autostartExecQuotesTheProgram_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/opt/tidewell/tidewell"
                               << "Exec=\"/opt/tidewell/tidewell\" --at-logon";
        QTest::newRow("percent") << "/opt/100% reef/tidewell"
                                 << "Exec=\"/opt/100%% reef/tidewell\" --at-logon";
        QTest::newRow("dollar and quote") << "/opt/a$b\"c/tidewell"
                                          << "Exec=\"/opt/a\\\\$b\\\\\"c/tidewell\" --at-logon";
        QTest::newRow("backslash") << "/opt/a\\b/tidewell"
                                   << "Exec=\"/opt/a\\\\\\\\b/tidewell\" --at-logon";
    }
    void autostartExecQuotesTheProgram()
    {
        QFETCH(QString, executable);
        QFETCH(QString, exec);
        QVERIFY(Autostart::add("tidewell", executable, "Tidewell"));
        const QStringList lines = TextFile::readLines(Autostart::entryPath("tidewell")).value();
        // Exactly one line may start with Exec=, and it must equal the expected text.
        QCOMPARE(lines.filter(QRegularExpression("^Exec=")), QStringList{exec});
        // Removing at the end means the next data row starts with no entry.
        QVERIFY(Autostart::remove("tidewell"));
        QVERIFY(!Autostart::exists("tidewell"));
    }

    void autostartRemoveSaysWhyItFailed()
    {
        const QString entry = Autostart::entryPath("tidewell");
        // A directory with something inside, at the very path of the entry, makes removal fail so
        // the error text can be checked.
        QVERIFY(QDir().mkpath(entry + "/inside"));
        QString error;
        QVERIFY(!Autostart::remove("tidewell", &error));
        QVERIFY(!error.isEmpty());
        // Clears the obstacle, so the next call meets no entry at all.
        QVERIFY(QDir(entry).removeRecursively());
        QVERIFY(Autostart::remove("tidewell", &error)); // nothing to remove
    }

    // The opener gets the address or the file as one argument, never through a shell, and its
    // failure, which comes after the call returned success, is told.
    void openerFailureIsTold_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("isFile");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("message"); // empty: none
        // A name with blanks, a semicolon, $( ) and single quotes; if it were split or expanded,
        // the script would record several lines or different text.
        const QString file = QDir::tempPath() + "/my reef; $(touch x) 'notes'.html";
        // clang-format off
        QTest::newRow("opened") << 0 << false << "https://www.example.org/reef?a=1&b=2"
                                << "https://www.example.org/reef?a=1&b=2" << "";
        // The rows map status 3 to "no program set up", 2 to "does not exist or cannot be read",
        // and 4 to a general failure that quotes the status; 0 gives no message.
        QTest::newRow("no method") << 3 << false << "https://www.example.org/reef"
                                   << "https://www.example.org/reef"
                                   << "Could not open https://www.example.org/reef\n"
                                      "No program on this computer is set up to open it.";
        QTest::newRow("file opened") << 0 << true << file << file << "";
        QTest::newRow("file missing") << 2 << true << file << file
                                      << "Could not open " + file + "\nIt does not exist or cannot be read.";
        QTest::newRow("failed") << 4 << true << file << file
                                << "Could not open " + file + "\nThe program that should open it failed "
                                   "(xdg-open ended with status 4).";
        // clang-format on
    }
    void openerFailureIsTold()
    {
        QFETCH(int, status);
        QFETCH(bool, isFile);
        QFETCH(QString, target);
        QFETCH(QString, argument);
        QFETCH(QString, message);
        ScopedScriptedDialogs dialogs;
        StandInOpener opener(status);
        // Either call must report success at once, while the child is still running.
        QVERIFY(isFile ? Shell::openPath(target) : Shell::openUrlOrTell(target));
        // Right after the call exactly one child is counted and no message has been shown yet;
        // QTRY_COMPARE then runs the event loop until the exit has been handled.
        QCOMPARE(Shell::openersRunning(), 1);
        QVERIFY(dialogs.messages.isEmpty());
        QTRY_COMPARE(Shell::openersRunning(), 0);
        QCOMPARE(opener.arguments(), QStringList{argument});
        // An error message appears only for rows with a non-zero status, and then exactly one.
        QCOMPARE(dialogs.messages.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(dialogs.messages.first().kind, Dialogs::Error);
            QCOMPARE(dialogs.messages.first().text, message);
        }
    }

    // Without the opener watched, Qt's desktop services open addresses; this test platform
    // has no browser, and the user is told so.
    void addressThatCannotBeOpenedIsTold()
    {
        ScopedScriptedDialogs dialogs;
        // Unlike the watched path, this call returns false, because the failure is known before it
        // returns.
        QVERIFY(!Shell::openUrlOrTell("https://www.example.org/reef"));
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.first().kind, Dialogs::Error);
        QCOMPARE(dialogs.messages.first().text,
                 QString("Could not open https://www.example.org/reef\nNo web browser could be started to show it."));
    }
};

QTEST_MAIN(TestDesktop)

#include "tst_desktop.moc"

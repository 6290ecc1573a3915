/*
 * Tests skylift's CommandLine, which turns the program's arguments plus an optional environment
 * password into a site folder, remote folder, password, upload-all flag and options text. parse
 * handles positional arguments and the --password-fd option, which it only records; readPassword
 * then reads the password from that descriptor. isSafeRemoteFolder decides which remote folder
 * names are accepted. All cases are table-driven, and the pipe cases use real POSIX pipes.
 */
#include "uploader/core/CommandLine.h"

#include <QTest>
#include <fcntl.h>
#include <unistd.h>

using namespace skylift;

using OptionalText = std::optional<QString>;
// Lets std::optional<QString> serve as a QTest data column, so "no password" differs from an empty
// one.
Q_DECLARE_METATYPE(OptionalText)

class TestUploaderCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void safeRemoteFolder_data();
    void safeRemoteFolder();
    void passwordFdArgument_data();
    void passwordFdArgument();
    void passwordReadFromPipe_data();
    void passwordReadFromPipe();
};

// Columns hold the arguments, the environment password, and the expected site folder, remote
// folder, password, upload-all flag and options text.
void TestUploaderCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<OptionalText>("environment");
    QTest::addColumn<QString>("siteFolder");
    QTest::addColumn<QString>("remoteFolder");
    QTest::addColumn<OptionalText>("password");
    QTest::addColumn<bool>("uploadAll");
    QTest::addColumn<QString>("options");

    const OptionalText none;
    QTest::newRow("folders only") << QStringList{"/site/", "MyLog"} << none << "/site/"
                                  << "MyLog" << none << false << "";
    QTest::newRow("trailing slash added") << QStringList{"/site", "MyLog"} << none << "/site/"
                                          << "MyLog" << none << false << "";
    QTest::newRow("password and all") << QStringList{"/site/", "MyLog", "pw", "all"} << none << "/site/"
                                      << "MyLog" << OptionalText("pw") << true << "all";
    // The rows hold the following: a third argument of "all" is taken as the option rather than as
    // a password; an empty third argument gives no password; a password spelled "ALL" is kept and
    // still sets upload-all.
    QTest::newRow("empty password left out") << QStringList{"/site/", "MyLog", "all"} << none << "/site/"
                                             << "MyLog" << none << true << "";
    QTest::newRow("quoted empty argument") << QStringList{"/site/", "MyLog", "", "ALL"} << none << "/site/"
                                           << "MyLog" << none << true << "";
    QTest::newRow("password ALL ticks all") << QStringList{"/site/", "MyLog", "ALL", "x"} << none << "/site/"
                                            << "MyLog" << OptionalText("ALL") << true << "x";
    // An environment password, even an empty one, is used and the third argument is not taken as a
    // password.
    QTest::newRow("environment first") << QStringList{"/site/", "MyLog", "pw"} << OptionalText("env") << "/site/"
                                       << "MyLog" << OptionalText("env") << false << "";
    QTest::newRow("environment and all") << QStringList{"/site/", "MyLog", "all"} << OptionalText("env") << "/site/"
                                         << "MyLog" << OptionalText("env") << true << "";
    QTest::newRow("empty environment counts") << QStringList{"/site/", "MyLog"} << OptionalText("") << "/site/"
                                              << "MyLog" << OptionalText("") << false << "";
    // A remote folder of blanks gives an empty remote folder, and remote names are trimmed
    // otherwise.
    QTest::newRow("blank remote: main window") << QStringList{"/site/", "   "} << none << "/site/"
                                               << "" << none << false << "";
    QTest::newRow("nothing") << QStringList{} << none << ""
                             << "" << none << false << "";
    QTest::newRow("remote trimmed") << QStringList{"/site/", " MyLog "} << none << "/site/"
                                    << "MyLog" << none << false << "";
}

void TestUploaderCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(OptionalText, environment);
    QFETCH(QString, siteFolder);
    QFETCH(QString, remoteFolder);
    QFETCH(OptionalText, password);
    QFETCH(bool, uploadAll);
    QFETCH(QString, options);
    const CommandLine line = CommandLine::parse(arguments, environment);
    QCOMPARE(line.siteFolder, siteFolder);
    QCOMPARE(line.remoteFolder, remoteFolder);
    QCOMPARE(line.password, password);
    QCOMPARE(line.uploadAll, uploadAll);
    QCOMPARE(line.options, options);
}

// The rows accept letters, digits, '.', '_' and '-', and reject empty names, "." and "..", either
// slash, blanks, '%', non-ASCII letters and NUL.
void TestUploaderCommandLine::safeRemoteFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("plain") << "MyLog" << true;
    QTest::newRow("default") << "Log1234" << true;
    QTest::newRow("punctuation") << "reef.tank_2-a" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("parent") << "../x" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("blank") << "my log" << false;
    QTest::newRow("percent") << "a%2Fb" << false;
    QTest::newRow("beyond ASCII") << QString::fromUtf8("caf\u00e9") << false;
    QTest::newRow("NUL") << QStringLiteral("a") + QChar(0) << false;
}

void TestUploaderCommandLine::safeRemoteFolder()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(CommandLine::isSafeRemoteFolder(name), safe);
}

// The option and its value may stand first or between the positional arguments and are removed
// from them. Descriptor 0 and a value that is not a number leave passwordFd at -1 and set
// passwordFdError.
void TestUploaderCommandLine::passwordFdArgument_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("fd");
    QTest::addColumn<QString>("remoteFolder");
    QTest::addColumn<bool>("uploadAll");
    QTest::addColumn<bool>("error");
    QTest::newRow("first") << QStringList{"--password-fd", "7", "/site/", "MyLog"} << 7 << "MyLog" << false << false;
    QTest::newRow("between") << QStringList{"/site/", "--password-fd", "9", "MyLog", "all"} << 9 << "MyLog" << true
                             << false;
    QTest::newRow("standard input refused")
        << QStringList{"--password-fd", "0", "/site/", "MyLog"} << -1 << "MyLog" << false << true;
    QTest::newRow("not a number") << QStringList{"--password-fd", "x", "/site/", "MyLog"} << -1 << "MyLog" << false
                                  << true;
}

void TestUploaderCommandLine::passwordFdArgument()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, fd);
    QFETCH(QString, remoteFolder);
    QFETCH(bool, uploadAll);
    QFETCH(bool, error);
    const CommandLine line = CommandLine::parse(arguments, std::nullopt);
    QCOMPARE(line.passwordFd, fd);
    QCOMPARE(line.siteFolder, QStringLiteral("/site/"));
    QCOMPARE(line.remoteFolder, remoteFolder);
    QCOMPARE(line.uploadAll, uploadAll);
    QCOMPARE(line.password, OptionalText()); // read by fromProcess, never taken from the arguments
    QCOMPARE(!line.passwordFdError.isEmpty(), error);
}

// The whole content up to end-of-file is the password, decoded as UTF-8 with a trailing blank
// kept; no bytes give an empty password rather than none, and one byte over MaxPasswordBytes gives
// none plus an error.
void TestUploaderCommandLine::passwordReadFromPipe_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<OptionalText>("password");
    QTest::newRow("plain") << QByteArray("Sea-Horse 7781") << OptionalText("Sea-Horse 7781");
    QTest::newRow("accents, ending blank")
        << QByteArray("caf\xc3\xa9 ") << OptionalText(QString::fromUtf8("caf\u00e9 "));
    QTest::newRow("empty") << QByteArray() << OptionalText("");
    QTest::newRow("too long") << QByteArray(CommandLine::MaxPasswordBytes + 1, 'p') << OptionalText();
}

void TestUploaderCommandLine::passwordReadFromPipe()
{
    QFETCH(QByteArray, written);
    QFETCH(OptionalText, password);
    int fds[2];
    QCOMPARE(::pipe(fds), 0);
    // All bytes are written before reading, so the content has to fit in the pipe's buffer or this
    // write would block.
    QCOMPARE(::write(fds[1], written.constData(), size_t(written.size())), ssize_t(written.size()));
    ::close(fds[1]);
    QString error;
    QCOMPARE(CommandLine::readPassword(fds[0], &error), password);
    // An error text is set exactly when no password is returned.
    QCOMPARE(error.isEmpty(), password.has_value());
    // The descriptor is closed once read.
    QCOMPARE(::fcntl(fds[0], F_GETFD), -1);
}

// Runs the tests with no GUI application object.
QTEST_GUILESS_MAIN(TestUploaderCommandLine)

#include "tst_uploader_commandline.moc"

/*
 * Drives the uploader's status dialog and main window against a local storage peer or a scripted
 * loopback HTTP server. Each test gets a fresh temporary site of five files: three pages, an image
 * and a stylesheet. An UploadRun is built from settingsFor and handed to the dialog, whose exec()
 * runs the upload and closes the dialog when done; the tests then read the status text, the error
 * page and the scripted message boxes. The main-window tests build an UploaderContext from a
 * temporary install folder, with hosts set through environment variables.
 */
#include "platform/Dialogs.h"
#include "tests/peers/LoopbackHttpServer.h"
#include "tests/peers/S3rverPeer.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TestFiles.h"
#include "uploader/core/AccessFile.h"
#include "uploader/core/UploadRun.h"
#include "uploader/core/UploaderContext.h"
#include "uploader/ui/TfrmMain.h"
#include "uploader/ui/TfrmS3.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace foundation;
using namespace platform;
using namespace skylift;

namespace {
const QString Bucket = QStringLiteral("logs.example.net");

// The QVERIFY only ends this helper on failure, not the calling test.
void grab(QWidget* window, const QString& name)
{
    QVERIFY(Screenshot::save(*window, name + QStringLiteral(".png")));
}
} // namespace

class TestFrmS3 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void statusWindowFollowsRunAndCloses();
    void failuresFillErrorPage();
    void refusedRunNeverSaysSucceeded();
    void closeButtonStopsAfterCurrentFile();
    void mainWindowControls();
    void mainWindowRefusesUnsafeName();
    void aboutShowsTheVersion();

private:
    UploadSettings settingsFor(const QString& storageHost) const;
    std::unique_ptr<QTemporaryDir> m_site;
};

void TestFrmS3::initTestCase()
{
    // Access files made during the run are hashed with 1000 rounds instead of the full count.
    AccessFile::setHashIterations(1000); // the rounds are not what these tests are about
}

void TestFrmS3::init()
{
    // A new folder per test, so files sent or left by one test never reach the next.
    m_site = std::make_unique<QTemporaryDir>();
    const QString root = m_site->path() + u'/';
    TestFiles::write(root + "a.html", "<html>a</html>");
    TestFiles::write(root + "b.html", "<html>b</html>");
    TestFiles::write(root + "c.html", "<html>c</html>");
    // The image sits in a subfolder so its key and status line show the relative path handling.
    TestFiles::write(root + "images/photo.jpg", QByteArray(5000, 'p'));
    TestFiles::write(root + "theme/site.css", "body{}");
}

UploadSettings TestFrmS3::settingsFor(const QString& storageHost) const
{
    UploadSettings s;
    s.siteHost = Bucket;
    s.storageHost = storageHost;
    s.accessKeyId = S3rverPeer::accessKey();
    s.secretKey = S3rverPeer::secretKey();
    s.buildDir = m_site->path() + u'/';
    s.remoteFolder = QStringLiteral("Reef");
    s.password = QStringLiteral("pw");
    // A five-second idle limit keeps a stalled peer from holding up the run for long.
    s.idleTimeoutSeconds = 5;
    return s;
}

void TestFrmS3::statusWindowFollowsRunAndCloses()
{
    S3rverPeer peer;
    // The test is skipped when the peer cannot be started for the bucket.
    S3RVER_START_OR_SKIP(peer, Bucket);
    ScopedScriptedDialogs dialogs;
    UploadRun run(settingsFor(peer.hostAndPort()), nullptr);
    run.AddStatus(QStringLiteral("Remote Folder:  Reef"));
    TfrmS3 frmS3(run);
    QCOMPARE(frmS3.windowTitle(), QStringLiteral("S3"));
    // No newline yet: the line added before the dialog opened is the only one shown.
    QCOMPARE(frmS3.ui_status->toPlainText().count(u'\n'), 0); // the line added before it opened
    // A new folder: its access file is made and sent first, then the five files.
    const QString summary = QStringLiteral("Published: 6 file(s) sent, 0 unchanged.");
    bool visibleAtEnd = false;
    bool summaryOnView = false;
    // The slot runs when the run returns and before the dialog closes itself, which is the only
    // point at which visibility and the final text can be seen together.
    connect(&frmS3, &TfrmS3::runFinished, this, [&] {
        // The run has returned: its last lines are on view as the window closes.
        visibleAtEnd = frmS3.isVisible();
        // Each status line follows a colon, so the summary must end the log as ":" plus the
        // summary.
        summaryOnView = frmS3.lbMessage->text() == summary && frmS3.ui_status->toPlainText().endsWith(u':' + summary);
        grab(&frmS3, QStringLiteral("frmS3-done"));
    });
    frmS3.exec();

    QVERIFY(visibleAtEnd);
    QVERIFY2(summaryOnView, qPrintable(frmS3.ui_status->toPlainText()));
    QVERIFY(!frmS3.isVisible()); // it closed itself
    const QString status = frmS3.ui_status->toPlainText();
    QVERIFY(status.contains(QStringLiteral(":Remote Folder:  Reef")));
    QVERIFY(status.contains(QStringLiteral(":Sending :  a.html")));
    QVERIFY(status.contains(QStringLiteral(":Sending :  photo.jpg")));
    // Five "Succeeded" lines, one per site file; the access file is reported as stored, not as
    // succeeded.
    QCOMPARE(status.count(QStringLiteral(":Succeeded")), 5);
    QVERIFY(status.contains(QStringLiteral(":New folder: no access file yet\n")));
    QVERIFY(status.contains(QStringLiteral(":Access file stored\n")));
    // The stylesheet is the last file sent, and its public address joins the site host, the remote
    // folder and the file's relative path.
    QCOMPARE(frmS3.lblFileName->text(), QStringLiteral("site.css"));
    QCOMPARE(frmS3.lblFilename2->text(), QStringLiteral("http://logs.example.net/Reef/theme/site.css"));
    // With no failures the details button stays disabled.
    QVERIFY(!frmS3.btnDetails->isEnabled());
    QVERIFY(dialogs.messages.isEmpty());
    QCOMPARE(peer.keys().size(), 6);
    QVERIFY(run.succeeded());
}

void TestFrmS3::failuresFillErrorPage()
{
    // The folder is ours already, so no access file is sent: the five files all fail.
    const QByteArray access =
        "[pub]\r\nfolder=Reef\r\npassword=" + AccessFile::hashPassword(QStringLiteral("pw")).toUtf8() + "\r\n";
    LoopbackHttpServer server;
    QVERIFY(server.begin());
    // The first reply returns an access file hashed from the run's own password, so the folder is
    // accepted; every later request gets the default 403 with an error body.
    server.queue(LoopbackHttpServer::respond(200, "OK", access, "text/plain"));
    server.setDefaultReply(
        LoopbackHttpServer::respond(403, "Forbidden",
                                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Error><Code>AccessDenied</Code>"
                                    "<Message>Access Denied</Message></Error>"));
    ScopedScriptedDialogs dialogs;
    UploadRun run(settingsFor(QStringLiteral("127.0.0.1:%1").arg(server.port())), nullptr);
    TfrmS3 frmS3(run);
    frmS3.exec();
    server.finish();

    QCOMPARE(frmS3.ui_status->toPlainText().count(QStringLiteral(":Error")), 5);
    // Failures enable the details button, but the status page stays in front until it is clicked.
    QVERIFY(frmS3.btnDetails->isEnabled());
    QCOMPARE(frmS3.pages->currentWidget(), frmS3.ui_status);
    QTest::mouseClick(frmS3.btnDetails, Qt::LeftButton);
    QCOMPARE(frmS3.pages->currentWidget(), frmS3.ui_error);
    // The error page shows the HTTP reason and then the body the server sent.
    QVERIFY(frmS3.ui_error->toPlainText().startsWith(QStringLiteral("Http Result: Forbidden\n<?xml")));
    grab(&frmS3, QStringLiteral("frmS3-errors"));
    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY(dialogs.messages.first().text.startsWith(QStringLiteral("5 file(s) could not be published")));
    // The same failed-files text appears in the message box, the label and as the last status
    // line.
    QCOMPARE(frmS3.lbMessage->text(), UploadRun::failedFilesMessage(5));
    QVERIFY(frmS3.ui_status->toPlainText().endsWith(u':' + UploadRun::failedFilesMessage(5)));
    QVERIFY(!run.succeeded());
}

void TestFrmS3::refusedRunNeverSaysSucceeded()
{
    // The folder belongs to someone with another password.
    const QByteArray access =
        "[pub]\r\nfolder=Reef\r\npassword=" + AccessFile::hashPassword(QStringLiteral("other")).toUtf8() + "\r\n";
    LoopbackHttpServer server;
    QVERIFY(server.begin());
    server.queue(LoopbackHttpServer::respond(200, "OK", access, "text/plain"));
    ScopedScriptedDialogs dialogs;
    UploadRun run(settingsFor(QStringLiteral("127.0.0.1:%1").arg(server.port())), nullptr);
    TfrmS3 frmS3(run);
    connect(&frmS3, &TfrmS3::runFinished, this, [&] { grab(&frmS3, QStringLiteral("frmS3-refused")); });
    frmS3.exec();
    server.finish();

    // A wrong password stops the run after fetching the access file, so nothing else is requested.
    QCOMPARE(server.requests().size(), 1); // the access file only
    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(dialogs.messages.first().text, UploadRun::badPasswordMessage());
    const QString status = frmS3.ui_status->toPlainText();
    QVERIFY2(!status.contains(QStringLiteral("Succeeded")), qPrintable(status));
    QVERIFY(status.endsWith(u':' + UploadRun::badPasswordMessage()));
    QCOMPARE(frmS3.lbMessage->text(), UploadRun::badPasswordMessage());
    QVERIFY(!run.succeeded());
}

void TestFrmS3::closeButtonStopsAfterCurrentFile()
{
    S3rverPeer peer;
    S3RVER_START_OR_SKIP(peer, Bucket);
    ScopedScriptedDialogs dialogs;
    UploadRun run(settingsFor(peer.hostAndPort()), nullptr);
    TfrmS3 frmS3(run);
    // The close button is pressed once b.html becomes the current file, so the run finishes that
    // file and stops.
    connect(&run, &UploadRun::fileNameChanged, this, [&frmS3](const QString& name) {
        if (name == QLatin1String("b.html"))
            QTest::mouseClick(frmS3.Button1, Qt::LeftButton);
    });
    frmS3.exec();
    QStringList keys = peer.keys();
    // Keys are sorted because the peer's order is not compared.
    keys.sort();
    QCOMPARE(keys, (QStringList{"Reef/a.html", "Reef/access.ini", "Reef/b.html"}));
    QVERIFY(!frmS3.isVisible());
}

void TestFrmS3::mainWindowControls()
{
    QTemporaryDir install;
    // The site host is set through the environment before the context is built, and stays set for
    // the rest of the process.
    qputenv("QUILLFEN_SITE_HOST", Bucket.toUtf8());
    UploaderContext context(install.path());
    const CommandLine line =
        CommandLine::parse({m_site->path(), QStringLiteral(" "), QStringLiteral("all")}, QStringLiteral("from-env"));
    TfrmMain frmMain(context, line);
    frmMain.show();
    QCOMPARE(frmMain.windowTitle(), QStringLiteral("Skylift"));
    // The default folder name only has to begin with "Log".
    QVERIFY(frmMain.s3_folder->text().startsWith(QStringLiteral("Log")));
    QCOMPARE(frmMain.s3_password->echoMode(), QLineEdit::Password);
    QCOMPARE(frmMain.s3_password->text(), QStringLiteral("from-env"));
    QVERIFY(frmMain.s3_uploadAll->isChecked());

    frmMain.s3_folder->clear();
    QTest::keyClicks(frmMain.s3_folder, QStringLiteral("ReefTank"));
    // Typing a folder name updates the public link built from the site host and that folder.
    QVERIFY(frmMain.link_url->text().contains(QStringLiteral("http://logs.example.net/ReefTank/index.html")));
    grab(&frmMain, QStringLiteral("frmMain"));
}

void TestFrmS3::mainWindowRefusesUnsafeName()
{
    QTemporaryDir install;
    LoopbackHttpServer server;
    QVERIFY(server.begin());
    // The storage host points at the loopback server so that any request the refusal failed to
    // stop would be recorded.
    qputenv("QUILLFEN_STORAGE_HOST", QStringLiteral("127.0.0.1:%1").arg(server.port()).toUtf8());
    UploaderContext context(install.path());
    ScopedScriptedDialogs dialogs;
    TfrmMain frmMain(context, CommandLine::parse({m_site->path()}, std::nullopt));
    frmMain.show();
    frmMain.s3_folder->setText(QStringLiteral("../someone-else"));
    QTest::mouseClick(frmMain.BitBtn1, Qt::LeftButton);
    server.finish();
    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY(dialogs.messages.first().text.contains(QStringLiteral("can not be used")));
    // The unsafe folder name is refused with one message before any request is made.
    QVERIFY(server.requests().isEmpty());
}

void TestFrmS3::aboutShowsTheVersion()
{
    QTemporaryDir install;
    UploaderContext context(install.path());
    ScopedScriptedDialogs dialogs;
    // The version is cleared again straight after the click so later code sees no version set.
    QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
    TfrmMain frmMain(context, CommandLine::parse({m_site->path()}, std::nullopt));
    frmMain.show();
    QTest::mouseClick(frmMain.btnAbout, Qt::LeftButton);
    QCoreApplication::setApplicationVersion(QString());
    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(dialogs.messages.first().title, QStringLiteral("About Skylift"));
    QVERIFY2(dialogs.messages.first().text.startsWith(QStringLiteral("Skylift\n")) &&
                 dialogs.messages.first().text.endsWith(QStringLiteral("Version 9.8.7")),
             qPrintable(dialogs.messages.first().text));
    // The caption stays the program's name.
    QCOMPARE(frmMain.windowTitle(), QStringLiteral("Skylift"));
}

QTEST_MAIN(TestFrmS3)

#include "tst_frms3.moc"

/*
 * Tests FTP publishing of a staged report site against a local FTP server (FtpPeer) that each test
 * starts fresh, and skips when it cannot start. initTestCase stages an install into a temporary
 * folder once and fills the report folders with sample pages, images and Thumbs.db files that
 * every test shares. Each server test queues scripted dialog answers, then drives FtpPublisher
 * through connect, change to remote, optional confirm, upload and disconnect. It then checks the
 * server's file tree, its log, and the status and protocol lines the publisher emitted. The
 * remaining tests call the static helpers directly: host candidates, prefix folding, path
 * normalization and folder suggestions from a listing.
 */
#include "foundation/TDir.h"
#include "host/core/FtpPublisher.h"
#include "platform/Dialogs.h"
#include "tests/peers/FtpPeer.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/StagedInstall.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace foundation;
using namespace platform;
using namespace tidewell;

// Publishing by FTP against a real server on loopback (pyftpdlib, TLS offered).
class TestFtpPublish : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    // Points at the staged install. Its report folders are redirected under the temporary data
    // folder in initTestCase, and every test publishes from it.
    std::unique_ptr<TDir> m_dir;

    // Lists files only, recursively, as paths relative to folder, so an empty remote folder yields
    // an empty list. Sorting makes the comparison independent of directory iteration order.
    static QStringList tree(const QString& folder)
    {
        QStringList found;
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(folder).relativeFilePath(it.next());
        found.sort();
        return found;
    }
    // Fills only the connection fields and the remote folder from the running peer. Tests that
    // need tanks or a different password change the returned copy.
    FtpPublishSettings settings(const FtpPeer& peer, const QString& remote) const
    {
        FtpPublishSettings s;
        s.host = peer.host();
        s.user = FtpPeer::user();
        s.password = FtpPeer::password();
        s.remoteFolder = remote;
        s.caFile = peer.caFile();
        return s;
    }
    // Status and protocol lines of a publisher, gathered.
    struct Lines
    {
        QStringList status;
        QStringList protocol;
        // The lambdas capture this, so lines are appended to this instance for as long as the
        // publisher emits.
        explicit Lines(FtpPublisher& p)
        {
            QObject::connect(&p, &FtpPublisher::statusLine, [this](const QString& l) { status << l; });
            QObject::connect(&p, &FtpPublisher::protocolLine, [this](const QString& l) { protocol << l; });
        }
        // Joins both lists into one string so a test can search everything the publisher emitted,
        // for example to prove a password never appears.
        QString all() const { return status.join('\n') + '\n' + protocol.join('\n'); }
    };

private slots:
    // Runs once before all tests, so the staged files below are shared and must not be changed by
    // any test.
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_dir = std::make_unique<TDir>(StagedInstall::copyForHost(m_tmp.path()));
        const QString data = m_tmp.path() + "/data/";
        m_dir->ReportDir = data + "Report/";
        m_dir->InventoryReportDir = data + "inventory_report/";
        m_dir->TodoReportDir = data + "todo_report/";
        m_dir->ConditionsReportDir = data + "conditions_report/";
        // menu.html starts as "start menu". publishSiteCreatesRemotePath checks that the local
        // copy still reads exactly that after the server copy is rewritten.
        TestFiles::write(m_dir->ReportDir + "index.html", "index");
        TestFiles::write(m_dir->ReportDir + "menu.html", "start menu");
        TestFiles::write(m_dir->ReportDir + "noreport.html", "no report");
        // The Thumbs.db files are written so the expected remote tree can prove that they are left
        // out of the upload.
        TestFiles::write(m_dir->ReportDir + "Thumbs.db", "thumbs");
        TestFiles::write(m_dir->ReportDir + "theme/menu.css", "css");
        TestFiles::write(m_dir->ReportDir + "Images/photo.jpg", "photo");
        TestFiles::write(m_dir->ReportDir + "Images/Thumbs.db", "thumbs");
        TestFiles::write(m_dir->InventoryReportDir + "Reef-Fish.html", "fish");
        TestFiles::write(m_dir->InventoryReportDir + "images/fish.png", "fish png");
        TestFiles::write(m_dir->InventoryReportDir + "images/Thumbs.db", "thumbs");
        TestFiles::write(m_dir->TodoReportDir + "Reef-to-do.html", "todo");
        TestFiles::write(m_dir->ConditionsReportDir + "Reef-chemistry.html", "chem");
        TestFiles::write(m_dir->ConditionsReportDir + "theme/c.css", "ccss");
        TestFiles::write(m_dir->ConditionsReportDir + "images/chart.png", "chart");
    }

    void hostCandidates_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QStringList>("candidates");
        QTest::newRow("www") << "www.example.org" << QStringList{"www.example.org", "ftp.example.org", "example.org"};
        QTest::newRow("ftp") << "ftp.example.org" << QStringList{"ftp.example.org", "www.example.org", "example.org"};
        QTest::newRow("bare") << "example.org" << QStringList{"example.org", "ftp.example.org"};
        QTest::newRow("case") << "WWW.Example.org" << QStringList{"WWW.Example.org", "ftp.Example.org", "Example.org"};
    }
    void hostCandidates()
    {
        QFETCH(QString, host);
        QFETCH(QStringList, candidates);
        QCOMPARE(FtpPublisher::hostCandidates(host), candidates);
    }

    void foldPrefixes()
    {
        QCOMPARE(FtpPublisher::foldPrefixes("ftp.ftp.a.org"), QString("ftp.a.org"));
        QCOMPARE(FtpPublisher::foldPrefixes("WWW.ftp.a.org"), QString("www.a.org"));
        // Backslashes become slashes and runs of separators collapse to one: "\a\\b//c" gives
        // "/a/b/c".
        QCOMPARE(FtpPublisher::NormalizePath("\\a\\\\b//c"), QString("/a/b/c"));
    }

    void suggestedPaths()
    {
        // Mixes Unix-style and DOS-style listing lines, a plain file and a repeated public_html.
        // The expected result keeps only directories, once each, in order of first appearance,
        // each with "tidewell/" appended.
        const QStringList listing{"drwxr-xr-x 2 u g 4096 Jan 01 12:00 public_html",
                                  "-rw-r--r-- 1 u g 10 Jan 01 12:00 notes.txt", "12-01-24  10:00AM  <DIR>  www",
                                  "drwxr-xr-x 2 u g 4096 Jan 01 12:00 public_html"};
        QCOMPARE(FtpPublisher::suggestedPaths(listing, {}), (QStringList{"public_html/tidewell/", "www/tidewell/"}));
    }

    void publishSiteCreatesRemotePath()
    {
        FtpPeer peer;
        FTPPEER_START_OR_SKIP(peer, FtpPeer::Options());
        ScopedScriptedDialogs dialogs;
        // One Yes answers the create-path question. The later size check of 1 proves that
        // ConfirmTarget asked nothing more.
        dialogs.queueAnswer(Dialogs::Yes); // create the missing remote path
        FtpPublishSettings withTanks = settings(peer, "site/");
        // "Reef" matches the Reef- prefix of the sub-report pages staged in initTestCase.
        withTanks.tanks = QStringList{"Reef"};
        FtpPublisher publisher(*m_dir, withTanks);
        Lines lines(publisher);

        QVERIFY(publisher.ConnectWithVariants());
        // Default peer options offer TLS, so the login must have been upgraded.
        QVERIFY(publisher.isEncrypted());
        QVERIFY(publisher.ChangeToRemote("site/"));
        QCOMPARE(dialogs.questions, QStringList{"Remote Path: 'site/' does not exist, would you like to create it ?"});
        QVERIFY(publisher.ConfirmTarget(publisher.currentPath()));
        QCOMPARE(dialogs.questions.size(), 1);
        QVERIFY(publisher.UploadSite(publisher.currentPath()));
        publisher.Disconnect();

        // The expected tree places the sub-report folders inside the site folder and leaves out
        // every Thumbs.db.
        const QStringList expected{"site/Images/photo.jpg",
                                   "site/conditions_report/Reef-chemistry.html",
                                   "site/conditions_report/images/chart.png",
                                   "site/conditions_report/theme/c.css",
                                   "site/index.html",
                                   "site/inventory_report/Reef-Fish.html",
                                   "site/inventory_report/images/fish.png",
                                   "site/menu.html",
                                   "site/noreport.html",
                                   "site/theme/menu.css",
                                   "site/todo_report/Reef-to-do.html"};
        QCOMPARE(tree(peer.root()), expected);
        // The server's menu reaches the report folders inside the site; the data root keeps its own.
        const QString menu = QString::fromUtf8(TestFiles::read(peer.root() + "site/menu.html"));
        // The uploaded menu links into the report folders relative to the site.
        QVERIFY2(menu.contains("href=\"conditions_report/Reef-chemistry.html\""), qPrintable(menu));
        QVERIFY(menu.contains("href=\"noreport.html\" target=right >Water Change<"));
        QCOMPARE(TestFiles::read(m_dir->ReportDir + "menu.html"), QByteArray("start menu"));
        QVERIFY(publisher.failedFiles().isEmpty());
        QVERIFY(dialogs.messages.isEmpty());

        // Encrypted before the password crossed; the password appears nowhere.
        const QString log = peer.log();
        QVERIFY2(log.contains("TLS established"), qPrintable(log));
        QVERIFY2(log.contains("PASS-OVER-TLS yes"), qPrintable(log));
        QVERIFY(!log.contains("PASS-OVER-TLS no"));
        QVERIFY(!log.contains(FtpPeer::password()));
        QCOMPARE(lines.status.filter("The connection is encrypted").size(), 1);
        QVERIFY(!lines.all().contains(FtpPeer::password()));
        // The protocol echo masks the password with asterisks instead of dropping the command.
        QVERIFY(lines.protocol.contains("> PASS ********"));
        // One control connection for the whole upload.
        QCOMPARE(log.count("CMD USER "), 1);
    }

    void webRootIsFound()
    {
        FtpPeer peer;
        FTPPEER_START_OR_SKIP(peer, FtpPeer::Options());
        // Only public_html/site exists on the server. The publisher must find "site" under it
        // without asking a question.
        QDir().mkpath(peer.root() + "public_html/site");
        ScopedScriptedDialogs dialogs;
        FtpPublisher publisher(*m_dir, settings(peer, "site"));
        QVERIFY(publisher.ConnectWithVariants());
        QVERIFY(publisher.ChangeToRemote("site"));
        // currentPath is relative to the login folder, and currentFolder is the absolute form with
        // a leading slash.
        QCOMPARE(publisher.currentPath(), QString("public_html/site"));
        QCOMPARE(publisher.currentFolder(), QString("/public_html/site"));
        QVERIFY(dialogs.questions.isEmpty());
    }

    void wrongPassword()
    {
        FtpPeer peer;
        FTPPEER_START_OR_SKIP(peer, FtpPeer::Options());
        ScopedScriptedDialogs dialogs;
        FtpPublishSettings s = settings(peer, "site/");
        // With a bare peer host the candidates are the host and "ftp." plus the host. Each fails,
        // giving two connecting lines and two failures, but only one message box.
        s.password = "wrong";
        FtpPublisher publisher(*m_dir, s);
        Lines lines(publisher);
        QVERIFY(!publisher.ConnectWithVariants());
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.first().text,
                 QString("Could not connect. Check that the ftp hostname, username and password are correct. "));
        // Each attempt names its host.
        QCOMPARE(lines.status.filter(":Connecting to " + peer.host()).size(), 1);
        QCOMPARE(lines.status.filter(":Connecting to ftp." + peer.host()).size(), 1);
        QCOMPARE(lines.status.filter(":Failed Connecting to ").size(), 2);
        QVERIFY(!lines.all().contains("wrong"));
    }

    // A server without TLS: asked once per server before the password goes out, and the
    // answer kept for the next run.
    void plainLoginAskedOncePerServer_data()
    {
        QTest::addColumn<bool>("allow");
        QTest::newRow("allowed") << true;
        QTest::newRow("refused") << false;
    }
    // One answer is queued per row. The second publisher must reuse the stored answer, allowed or
    // refused, without asking again.
    void plainLoginAskedOncePerServer()
    {
        QFETCH(bool, allow);
        FtpPeer peer;
        FtpPeer::Options options;
        options.tls = false;
        FTPPEER_START_OR_SKIP(peer, options);
        ScopedScriptedDialogs dialogs;
        dialogs.queueAnswer(allow ? Dialogs::Yes : Dialogs::No);
        const QString question =
            "The server " + peer.host() + " does not encrypt the login; send the password unencrypted?";
        {
            FtpPublisher publisher(*m_dir, settings(peer, "site/"));
            QCOMPARE(publisher.ConnectWithVariants(), allow);
            QCOMPARE(dialogs.questions, QStringList{question});
            QCOMPARE(publisher.isEncrypted(), false);
            publisher.Disconnect();
        }
        // When refused, the password was never sent, so no plain PASS appears in the log.
        QCOMPARE(peer.log().contains("PASS-OVER-TLS no"), allow);
        {
            FtpPublisher again(*m_dir, settings(peer, "site/"));
            QCOMPARE(again.ConnectWithVariants(), allow);
            QCOMPARE(dialogs.questions.size(), 1);
            again.Disconnect();
        }
        // Allowed gives two plain logins, one per publisher. Refused gives none, because the
        // stored refusal also stops the second run.
        QCOMPARE(peer.log().count("PASS-OVER-TLS no"), allow ? 2 : 0);
    }

    void droppedConnectionIsReported()
    {
        FtpPeer peer;
        FtpPeer::Options options;
        // The server drops the connection after two files, so later files must be reported as
        // failed rather than aborting silently.
        options.dropAfter = 2;
        FTPPEER_START_OR_SKIP(peer, options);
        QDir().mkpath(peer.root() + "site");
        ScopedScriptedDialogs dialogs;
        FtpPublisher publisher(*m_dir, settings(peer, "site/"));
        Lines lines(publisher);
        QVERIFY(publisher.ConnectWithVariants());
        QVERIFY(publisher.ChangeToRemote("site/"));
        // The result is not checked. The test checks the failed files and status lines instead.
        publisher.UploadSite(publisher.currentPath());
        QVERIFY2(peer.log().contains("DROP after 2 files"), qPrintable(peer.log()));
        QVERIFY(!publisher.failedFiles().isEmpty());
        QVERIFY(lines.status.filter("Error Sending :  ").size() >= 1);
        QVERIFY(lines.status.filter("Files NOT sent").size() == 1);
    }

    void readOnlyRemoteFolder()
    {
        FtpPeer peer;
        FtpPeer::Options options;
        // The folder named "locked" cannot be written, so no file should land anywhere on the
        // server.
        options.readOnly = "locked";
        FTPPEER_START_OR_SKIP(peer, options);
        ScopedScriptedDialogs dialogs;
        FtpPublisher publisher(*m_dir, settings(peer, "locked/"));
        Lines lines(publisher);
        QVERIFY(publisher.ConnectWithVariants());
        QVERIFY(publisher.ChangeToRemote("locked/"));
        publisher.UploadSite(publisher.currentPath());
        QVERIFY(tree(peer.root()).isEmpty());
        // index.html is expected to be the first file attempted, and it fails.
        QVERIFY(lines.status.filter("Error Sending :  index.html").size() == 1);
        QVERIFY(!dialogs.messages.isEmpty());
        QVERIFY(dialogs.messages.first().text.startsWith("did not upload "));
    }

    void remotePathThatCannotBeCreated()
    {
        FtpPeer peer;
        FtpPeer::Options options;
        options.readOnly = "locked";
        FTPPEER_START_OR_SKIP(peer, options);
        ScopedScriptedDialogs dialogs;
        dialogs.queueAnswer(Dialogs::Yes); // create it
        // After creation fails, a second question offers the current folder instead. The answer No
        // makes ChangeToRemote return false.
        dialogs.queueAnswer(Dialogs::No);  // do not upload to the current folder instead
        FtpPublisher publisher(*m_dir, settings(peer, "locked/sub"));
        QVERIFY(publisher.ConnectWithVariants());
        QVERIFY(!publisher.ChangeToRemote("locked/sub"));
        QCOMPARE(dialogs.questions.size(), 2);
        QVERIFY(dialogs.questions.at(1).startsWith("Sorry I could not create this remote path : 'locked/sub'"));
        QCOMPARE(dialogs.messages.last().text,
                 QString("Try clicking on \"Browse button\" to pick a different directory "));
    }

    void cancelStopsTheUpload()
    {
        FtpPeer peer;
        FTPPEER_START_OR_SKIP(peer, FtpPeer::Options());
        QDir().mkpath(peer.root() + "site");
        ScopedScriptedDialogs dialogs;
        FtpPublisher publisher(*m_dir, settings(peer, "site/"));
        QVERIFY(publisher.ConnectWithVariants());
        QVERIFY(publisher.ChangeToRemote("site/"));
        int started = 0;
        // sending fires as each file starts. Cancelling on the second start makes UploadSite
        // return false with at most one file counted as sent.
        connect(&publisher, &FtpPublisher::sending, this, [&] {
            if (++started == 2)
                publisher.cancel();
        });
        QVERIFY(!publisher.UploadSite(publisher.currentPath()));
        QCOMPARE(started, 2);
        QVERIFY(publisher.filesSent() <= 1);
    }

    void listFolders()
    {
        FtpPeer peer;
        FTPPEER_START_OR_SKIP(peer, FtpPeer::Options());
        // names is reused between the two calls. The second compare equals {"inner"}, so each call
        // replaces its contents. Files such as file.txt must be excluded.
        for (const char* sub : {"b dir", "a", "a/inner", ".hidden"})
            QDir().mkpath(peer.root() + sub);
        TestFiles::write(peer.root() + "file.txt", "x");
        FtpPublisher publisher(*m_dir, settings(peer, "/"));
        QVERIFY(publisher.ConnectWithVariants());
        QStringList names;
        QVERIFY(publisher.listFolders("/", names));
        QVERIFY(names.contains("a"));
        QVERIFY(names.contains("b dir"));
        QVERIFY(!names.contains("file.txt"));
        QVERIFY(publisher.listFolders("a", names));
        QCOMPARE(names, QStringList{"inner"});
    }
};

// No QApplication is created, and all dialogs are answered by ScopedScriptedDialogs.
QTEST_GUILESS_MAIN(TestFtpPublish)
#include "tst_ftppublish.moc"

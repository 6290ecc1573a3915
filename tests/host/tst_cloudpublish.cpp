/*
 * Tests publishing the report site online: cleaning the typed log name, building the uploader's
 * arguments and environment, the terms window, a full publish against a local storage peer,
 * failing uploaders, and resetting the publish settings. init wipes the per-user data folder and
 * copies a fresh install before each test. While the host waits for its uploader, ChildWatcher
 * polls /proc to record what each child process saw. UrlRecorder catches the addresses meant for
 * the browser. writeScriptUploader puts a shell script in the uploader's place that records what
 * it was given.
 */
#include "foundation/TDir.h"
#include "foundation/TLog.h"
#include "host/core/CloudPublish.h"
#include "host/core/TConfig.h"
#include "host/ui/BrowserPage.h"
#include "host/ui/PublishPage.h"
#include "host/ui/TfrmDialog.h"
#include "host/ui/TfrmMain.h"
#include "host/ui/TfrmTOS.h"
#include "platform/Dialogs.h"
#include "platform/ProfileFile.h"
#include "tests/peers/S3rverPeer.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/Screenshot.h"
#include "tests/support/StagedInstall.h"
#include "tests/support/TestFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <unistd.h>

using namespace foundation;
using namespace platform;
using namespace tidewell;

namespace {
// Also set as the site host in init, so every public address the host builds starts with this
// name, as PublicAddress shows.
const QString Bucket = QStringLiteral("logs.example.net");
// The tests check that this text never reaches the settings file, a child's command line or a
// child's environment.
const QString Password = QStringLiteral("Coral-Pass-4417");
const QString PublicAddress = QStringLiteral("http://logs.example.net/ReefLog/index.html");

// Lies under the folder that init removes, so every test starts without settings, web files or
// publish counts.
QString userData()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Quillfen/Tidewell/user_data/";
}

// The same file that start() writes the tank list into and that storedPubtimes() reads.
QString settingsFile()
{
    return userData() + "config/application.ini";
}

// What skylift has logged so far.
QByteArray skyliftLogs()
{
    // Concatenates every file under the uploader's log folder, subfolders included. The result is
    // empty while that folder does not exist.
    QByteArray logs;
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Quillfen/skylift/Log";
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        logs += TestFiles::read(it.next());
    return logs;
}

// Watches the test's child processes while the host waits for its uploader: what their
// command lines and environments held. With killOnLogLine set, a child is ended once
// skylift has logged that line (standing in for the user closing its error message).
class ChildWatcher : public QObject
{
public:
    // The last non-empty command line and environment read for one child; /proc separates their
    // parts with NUL bytes.
    struct Child
    {
        QByteArray commandLine;
        QByteArray environment;
    };

    // Scanning starts with construction but only runs while the event loop turns, as it does
    // inside publish()'s wait. The 5 ms period is short so that brief children are still caught.
    explicit ChildWatcher(const QByteArray& killOnLogLine = {}) : m_killOn(killOnLogLine)
    {
        connect(&m_timer, &QTimer::timeout, this, &ChildWatcher::scan);
        m_timer.start(5);
    }

    // Keyed by process id. Entries stay after a child exits and keep the last values seen.
    QMap<int, Child> children;

private:
    // Only direct children count: a process is recorded when the parent id in its stat file equals
    // this test's own id.
    void scan()
    {
        const QString self = QString::number(getpid());
        for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
            bool number = false;
            const int pid = entry.toInt(&number);
            if (!number)
                continue;
            const QByteArray stat = TestFiles::read("/proc/" + entry + "/stat");
            // pid (name) state ppid ...
            const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
            // Unreadable or truncated stat files give fewer than two fields and are skipped.
            if (fields.size() < 2 || fields.at(1) != self.toLatin1())
                continue;
            Child& child = children[pid];
            const QByteArray commandLine = TestFiles::read("/proc/" + entry + "/cmdline");
            // A read comes back empty once a process has gone, so empty results never overwrite
            // what was recorded earlier.
            if (!commandLine.isEmpty())
                child.commandLine = commandLine;
            const QByteArray environment = TestFiles::read("/proc/" + entry + "/environ");
            if (!environment.isEmpty())
                child.environment = environment;
            // Only a child whose current command line names the uploader is ended, and only after
            // the awaited line is in its logs. The check repeats on every scan, so a child still
            // running is sent SIGTERM again.
            if (!m_killOn.isEmpty() && commandLine.contains("skylift") && skyliftLogs().contains(m_killOn))
                ::kill(pid, SIGTERM);
        }
    }

    // Empty means nothing is ever killed.
    QByteArray m_killOn;
    QTimer m_timer;
};

// Addresses handed to the user's web browser.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // While this object lives, QDesktopServices::openUrl hands http and https addresses to open()
    // instead of starting a browser.
    UrlRecorder()
    {
        QDesktopServices::setUrlHandler("http", this, "open");
        QDesktopServices::setUrlHandler("https", this, "open");
    }
    // Removes both handlers, so later openUrl calls never reach a destroyed recorder.
    ~UrlRecorder() override
    {
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
    }
    QStringList opened;
public slots:
    // Must be a slot: QDesktopServices calls it by the name given in the constructor.
    void open(const QUrl& url) { opened.append(url.toString()); }
};

// A stand-in uploader that notes the password from its pipe, its other arguments and
// SKYLIFT_PASSWORD, prints a summary line, then ends with status.
void writeScriptUploader(const QString& install, int status)
{
    // The host runs the uploader from this path in the install, as the linked real uploader in
    // other tests shows. The script leaves skylift.password, skylift.args and skylift.environment
    // beside itself; the environment file holds "unset" when SKYLIFT_PASSWORD was absent.
    const QString path = install + "/skylift";
    QFile script(path);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // QString::arg fills only the %1 marker, so the shell's printf '%s' formats stay as they are
    // and %1 becomes the exit status.
    script.write(
        QStringLiteral("#!/bin/sh\n"
                       "if [ \"$1\" = --password-fd ]; then cat \"/dev/fd/$2\" > \"$0.password\"; shift 2; fi\n"
                       "printf '%s\\n' \"$@\" > \"$0.args\"\n"
                       "printf '%s' \"${SKYLIFT_PASSWORD-unset}\" > \"$0.environment\"\n"
                       "echo 'Published: 2 file(s) sent, 5 unchanged.'\n"
                       "exit %1\n")
            .arg(status)
            .toUtf8());
    script.close();
    // Without the owner's execute bit the host could not start the script.
    QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));
}
} // namespace

class TestCloudPublish : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // A fresh install copy for each test, made in init inside m_dir.
    QString m_install;

    // Sets a single tank, "Reef", then calls the load handler directly so the window is fully
    // loaded when it is returned.
    std::unique_ptr<TfrmMain> start()
    {
        PrivateHome::writeTanks(userData() + "config/application.ini", "Reef");
        auto w = std::make_unique<TfrmMain>(m_install, QStringList{});
        w->LoadTimerTimer();
        return w;
    }

    // Agreed to the terms, with a log name and password.
    static void agree(TfrmMain& w, const QString& password = Password)
    {
        // The settings are written to disk right away, so what publishing reads matches these
        // values; a failed write ends the calling test.
        TConfig& config = *w.context().config();
        config.s3_tos = true;
        config.s3_folder = "ReefLog";
        config.s3_password = password;
        QVERIFY(config.Write());
    }

    static QString status(TfrmMain& w) { return w.findChild<QLabel*>("lblPlugin")->text(); }

    // Returns -1 when the key is absent, which tells "never stored" apart from a stored 0.
    static int storedPubtimes() { return ProfileFile(settingsFile()).readInteger("s3", "s3_pubtimes", -1); }

    // Publishes through the "Publish" button, agreeing to the confirmation; ok: how it ended.
    static bool publish(TfrmMain& w, ScriptedDialogs& dialogs)
    {
        // The spy exists before the click, so a finish signalled during the click itself still
        // counts.
        QSignalSpy finished(&w, &TfrmMain::publishFinished);
        dialogs.queueModal([](QDialog& confirm) {
            // Only the confirmation is expected; any other first dialog, such as the terms window
            // when agree() was not called, aborts the run.
            if (confirm.objectName() != "frmDialog")
                qFatal("expected the confirmation, got %s", qPrintable(confirm.objectName()));
            return int(QDialog::Accepted);
        });
        w.btnPublishClick();
        // Returns false on a three-minute timeout as well as on a failed publish. The signal's
        // first argument is the outcome.
        if (!QTest::qWaitFor([&] { return finished.count() == 1; }, 180000))
            return false;
        return finished.at(0).at(0).toBool();
    }

private slots:
    void init()
    {
        // Removes the whole per-user data folder, including the uploader's logs, so neither log
        // lines nor settings carry over between tests.
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Quillfen").removeRecursively();
        m_dir = std::make_unique<QTemporaryDir>();
        m_install = StagedInstall::copyForHost(m_dir->path());
        qputenv("QUILLFEN_SITE_HOST", Bucket.toUtf8());
        // publishesThroughSkylift sets the CA file variable, so it is cleared here; the script
        // uploaders never read it.
        qunsetenv("QUILLFEN_STORAGE_CA_FILE");
    }

    // Worked example: "my log/2" loses its blank and the slash becomes "_", giving "mylog_2". Dots
    // are kept, so "../x" gives ".._x". Characters outside the plain set are dropped, so
    // "Récif&Co%20#1" gives "RcifCo201". A name that is only blanks, dots or separators gives an
    // empty result.
    void cleanLogName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        // clang-format off
        QTest::newRow("slash and blank")  << "my log/2"          << "mylog_2";
        QTest::newRow("parent folder")    << "../x"              << ".._x";
        QTest::newRow("two segments")     << "a/b"               << "a_b";
        QTest::newRow("each separator")   << "a\\b:c?d*e\"f<g>h|i;j" << "a_b_c_d_e_f_g_h_i_j";
        QTest::newRow("edges trimmed")    << "/Reef Log/"        << "ReefLog";
        // Longer input is cut to CloudPublish::MaxLogNameLength characters.
        QTest::newRow("300 characters")   << QString(300, 'r')   << QString(CloudPublish::MaxLogNameLength, 'r');
        QTest::newRow("empty")            << ""                  << "";
        QTest::newRow("blanks only")      << " \t "              << "";
        QTest::newRow("dots only")        << ". ."               << "";
        QTest::newRow("separators only")  << "//"                << "";
        QTest::newRow("NUL and newline")  << QString("Reef") + QChar(0) + "\nLog" << "ReefLog";
        QTest::newRow("not plain")        << "Récif&Co%20#1"     << "RcifCo201";
        QTest::newRow("kept as it is")    << "Reef-2024_v.1"     << "Reef-2024_v.1";
        // clang-format on
    }
    void cleanLogName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QCOMPARE(CloudPublish::CleanLogName(typed), name);
    }

    // The arguments are the local web folder, then the log name when it is not blank, then "all"
    // when every file is to be sent.
    void uploaderArguments_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("all");
        QTest::addColumn<QStringList>("arguments");
        // clang-format off
        QTest::newRow("changed files") << "ReefLog" << false << QStringList{"/web/", "ReefLog"};
        QTest::newRow("every file")    << "ReefLog" << true  << QStringList{"/web/", "ReefLog", "all"};
        QTest::newRow("blank name")    << "  "      << true  << QStringList{"/web/", "all"};
        // clang-format on
    }
    void uploaderArguments()
    {
        QFETCH(QString, folder);
        QFETCH(bool, all);
        QFETCH(QStringList, arguments);
        QCOMPARE(CloudPublish::uploaderArguments("/web/", folder, all), arguments);
    }

    // A SKYLIFT_PASSWORD inherited from the host's own environment is dropped, while other
    // variables pass through unchanged.
    void passwordNeverInTheEnvironment()
    {
        QProcessEnvironment inherited;
        inherited.insert("SKYLIFT_PASSWORD", "left-over");
        inherited.insert("HOME", "/home/keeper");
        const QProcessEnvironment environment = CloudPublish::uploaderEnvironment(inherited);
        QVERIFY(!environment.contains("SKYLIFT_PASSWORD"));
        QCOMPARE(environment.value("HOME"), QString("/home/keeper"));
    }

    // OK with the box ticked agrees and stores the cleaned name ("my reef/log" becomes
    // "myreef_log"). OK without the tick shows one message and changes nothing. Cancel records the
    // box as it stands, but keeps the earlier name "Before".
    void termsWindow_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("agreed");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("messages");
        // clang-format off
        QTest::newRow("OK, agreed")         << true  << true  << true  << "myreef_log"  << 0;
        QTest::newRow("OK, not agreed")     << false << true  << false << "Before"      << 1;
        QTest::newRow("Cancel, box ticked") << true  << false << true  << "Before"      << 0;
        QTest::newRow("Cancel, not ticked") << false << false << false << "Before"      << 0;
        // clang-format on
    }
    void termsWindow()
    {
        QFETCH(bool, ticked);
        QFETCH(bool, ok);
        QFETCH(bool, agreed);
        QFETCH(QString, folder);
        QFETCH(int, messages);
        ScopedScriptedDialogs dialogs;
        const QString configDir = userData() + "config/";
        QDir().mkpath(configDir);
        TConfig config(configDir, configDir);
        config.s3_folder = "Before";
        TfrmTOS tos(config, Bucket);
        tos.S3_Folder->setText("my reef/log");
        // The address preview follows the text as typed, before any cleaning.
        QCOMPARE(tos.url->text(), QString("http://logs.example.net/my reef/log"));
        tos.s3_password->setText(Password);
        tos.s3_Tos->setChecked(ticked);
        // Button1Click is OK and BitBtn1Click is Cancel, as the expected dialog results show.
        ok ? tos.Button1Click() : tos.BitBtn1Click();
        QCOMPARE(tos.result(), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(config.s3_tos, agreed);
        QCOMPARE(config.s3_folder, folder);
        QCOMPARE(dialogs.messages.size(), messages);
        if (messages)
            QCOMPARE(dialogs.messages.at(0).text,
                     QString("You must agree to the terms of service if you want to publish online"));
        // Saved at once, the password never in the file.
        ProfileFile stored(config.FileName());
        // The fallback is the opposite of the expected value, so a missing key fails the
        // comparison.
        QCOMPARE(stored.readBool("s3", "s3_tos", !agreed), agreed);
        QVERIFY(!TestFiles::read(config.FileName()).contains(Password.toUtf8()));
        // The password is kept in memory only, and only when the terms were accepted with OK.
        if (ok && agreed)
            QCOMPARE(config.s3_password, Password);
    }

    // "/ .." cleans to an empty name, so leaving the field puts back the default name, which
    // begins with "User", and the address follows it.
    void hostileNameLeftBlankGetsTheDefault()
    {
        const QString configDir = userData() + "config/";
        QDir().mkpath(configDir);
        TConfig config(configDir, configDir);
        TfrmTOS tos(config, Bucket);
        tos.S3_Folder->setText("/ ..");
        tos.S3_FolderExit();
        QCOMPARE(tos.S3_Folder->text(), config.defaultLogName());
        QVERIFY(config.defaultLogName().startsWith("User"));
        QCOMPARE(tos.url->text(), "http://logs.example.net/" + config.defaultLogName() + "/index.html");
    }

    // Without agreed terms, Publish opens the terms window first. Cancel with the box ticked still
    // agrees, as termsWindow shows, and the confirmation then appears. Rejecting the confirmation
    // ends the publish without starting an upload.
    void firstPublishAsksForTheTerms()
    {
        ScopedScriptedDialogs dialogs;
        UrlRecorder browser;
        auto w = start();
        TConfig& config = *w->context().config();
        QVERIFY(!config.s3_tos);
        config.s3_folder = "ReefLog";
        // The terms window comes first, with the log name; Cancel with the box still ticked
        // agrees, and the confirmation follows; its Cancel publishes nothing.
        QStringList shown;
        dialogs.queueModal([&](QDialog& d) {
            shown << d.objectName();
            // The cast relies on the first modal being the terms window; the comparison of shown
            // afterwards checks that order.
            auto& tos = static_cast<TfrmTOS&>(d);
            if (tos.S3_Folder->text() != "ReefLog")
                qFatal("log name not shown");
            tos.BitBtn1Click();
            return tos.result();
        });
        dialogs.queueModal([&](QDialog& d) {
            shown << d.objectName();
            const auto& confirm = static_cast<TfrmDialog&>(d);
            Screenshot::save(d, "tidewell-publish-confirm.png");
            if (!confirm.lblText->text().contains("\n\n" + PublicAddress + "\n\n"))
                qFatal("no address in the confirmation");
            return int(QDialog::Rejected);
        });
        QSignalSpy finished(w.get(), &TfrmMain::publishFinished);
        w->btnPublishClick();
        QCOMPARE(shown, (QStringList{"frmTOS", "frmDialog"}));
        // Counted without waiting: on a rejected confirmation the finish is signalled before
        // btnPublishClick returns.
        QCOMPARE(finished.count(), 1);
        QVERIFY(config.s3_tos);
        QVERIFY(!w->s3_timer->isActive());
        // 0 and not -1: the publish count is written even though nothing was sent.
        QCOMPARE(storedPubtimes(), 0);
        // Never published: the publish view shows the forum.
        QCOMPARE(w->publishPage()->Friends->target(), QUrl("https://forum.tidewell-aquarium.net/"));
        QCOMPARE(w->pages()->currentIndex(), int(TfrmMain::PagePublish));
    }

    void publishesThroughSkylift()
    {
        S3rverPeer peer;
        // Skips the test when the local storage peer cannot run. The variables below point the
        // real uploader at that peer over HTTPS, trusting its own CA file.
        S3RVER_START_OR_SKIP(peer, Bucket, S3rverPeer::Options::https());
        qputenv("QUILLFEN_STORAGE_CA_FILE", peer.caFile().toUtf8());
        qputenv("QUILLFEN_STORAGE_HOST", peer.hostAndPort().toUtf8());
        qputenv("QUILLFEN_STORAGE_ACCESS_KEY", S3rverPeer::accessKey().toUtf8());
        qputenv("QUILLFEN_STORAGE_SECRET_KEY", S3rverPeer::secretKey().toUtf8());
        QVERIFY(QFile::link(STAGE_DIR "/skylift", m_install + "/skylift"));
        ScopedScriptedDialogs dialogs;
        UrlRecorder browser;
        auto w = start();
        agree(*w);

        // Created before publish() so that its scans run while publish() waits for the uploader.
        ChildWatcher watcher;
        QVERIFY(publish(*w, dialogs));
        QCOMPARE(status(*w), QString("Online"));
        QCOMPARE(w->publishPage()->address(), PublicAddress);
        QVERIFY(browser.opened.contains(PublicAddress));
        QCOMPARE(storedPubtimes(), 1);
        QVERIFY(dialogs.messages.isEmpty());

        // The report site arrived, the menu page as the site's menu.
        const QStringList keys = peer.keys();
        for (const char* key : {"ReefLog/index.html", "ReefLog/menu.html", "ReefLog/access.ini"})
            QVERIFY2(keys.contains(key), key);
        // The uploaded menu page must match the local web folder's menu.html byte for byte.
        QCOMPARE(peer.object("ReefLog/menu.html"), TestFiles::read(userData() + "web/menu.html"));

        // skylift ran as our child with the password in a pipe: neither its command line nor
        // its environment holds it.
        const QByteArray secret = Password.toUtf8();
        bool sawSkylift = false;
        // Every recorded child is checked, not only the uploader. The uploader itself must have
        // been seen, and its command line must carry --password-fd.
        for (const ChildWatcher::Child& child : std::as_const(watcher.children)) {
            QVERIFY(!child.commandLine.contains(secret));
            QVERIFY(!child.environment.contains(secret));
            if (child.commandLine.contains("skylift")) {
                sawSkylift = true;
                QVERIFY(child.commandLine.contains("--password-fd"));
            }
        }
        QVERIFY(sawSkylift);
        // What skylift said it did is on view.
        QCOMPARE(w->publishPage()->lblLastRun->text(),
                 QString("Published: %1 file(s) sent, 0 unchanged.").arg(peer.keys().size()));
        QVERIFY(!TestFiles::read(settingsFile()).contains(secret));

        // The publish view as the keeper sees it.
        w->showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(Screenshot::save(*w, "tidewell-publish.png"));
        w->resize(1400, 900);
        QVERIFY(Screenshot::save(*w, "tidewell-publish-1400.png"));
        // A terms window built on the same settings, to capture how it looks once the log is
        // online.
        TfrmTOS tos(*w->context().config(), Bucket);
        tos.S3_Folder->setText("ReefLog");
        tos.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tos));
        QVERIFY(Screenshot::save(tos, "tidewell-publish-online.png"));
    }

    // "none" leaves no uploader in the install, so it cannot start. "script" exits with status 3.
    // The real uploader gets keys the peer rejects. "../x" is refused before any start, so the
    // count stays 0.
    void failingUploaderLeavesOnlineUnset_data()
    {
        QTest::addColumn<QString>("uploader");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("starts");
        // clang-format off
        QTest::newRow("missing")            << "none"    << "ReefLog" << "Uploader missing" << "could not be started" << 1;
        QTest::newRow("ends with an error") << "script"  << "ReefLog" << "Upload failed"    << "did not complete"    << 1;
        QTest::newRow("wrong storage key")  << "skylift" << "ReefLog" << "Upload failed"    << "did not complete"    << 1;
        QTest::newRow("stored name unsafe") << "script"  << "../x"    << "Not published"    << "cannot be used"      << 0;
        // clang-format on
    }
    void failingUploaderLeavesOnlineUnset()
    {
        QFETCH(QString, uploader);
        QFETCH(QString, folder);
        QFETCH(QString, label);
        QFETCH(QString, message);
        QFETCH(int, starts);
        S3rverPeer peer;
        if (uploader == "skylift") {
            S3RVER_START_OR_SKIP(peer, Bucket, S3rverPeer::Options::https());
            qputenv("QUILLFEN_STORAGE_CA_FILE", peer.caFile().toUtf8());
            qputenv("QUILLFEN_STORAGE_HOST", peer.hostAndPort().toUtf8());
            qputenv("QUILLFEN_STORAGE_ACCESS_KEY", "NOT-AN-ACCOUNT");
            qputenv("QUILLFEN_STORAGE_SECRET_KEY", "WRONG");
            QVERIFY(QFile::link(STAGE_DIR "/skylift", m_install + "/skylift"));
        } else if (uploader == "script") {
            writeScriptUploader(m_install, 3);
        }
        ScopedScriptedDialogs dialogs;
        UrlRecorder browser;
        auto w = start();
        agree(*w);
        // Set directly, without cleaning, so the check at publish time is what refuses "../x".
        w->context().config()->s3_folder = folder;
        // skylift tells the keeper itself and waits; its message is closed once it has logged.
        ChildWatcher watcher("Upload.access check failed");
        QVERIFY(!publish(*w, dialogs));
        QCOMPARE(status(*w), label);
        // Exactly one message from the host, whose text names the failure.
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages.at(0).text.contains(message), qPrintable(dialogs.messages.at(0).text));
        // The view stays where it was: the forum, never the public address.
        QVERIFY(!browser.opened.contains(PublicAddress));
        QVERIFY(w->publishPage()->address() != PublicAddress);
        QCOMPARE(w->publishPage()->Friends->target(), QUrl("https://forum.tidewell-aquarium.net/"));
        // Each start counts, saved at once.
        QCOMPARE(storedPubtimes(), starts);
        // The args file exists only when the script uploader was actually started.
        QCOMPARE(QFile::exists(m_install + "/skylift.args"), uploader == "script" && starts > 0);
        if (uploader == "skylift")
            QVERIFY(!peer.hasObject("ReefLog/index.html"));
    }

    // SpTBXItem28Click asks in turn for the log name as text, then the password in an input
    // dialog, then the confirmation, and publishes every file once; UploadAll is cleared
    // afterwards. Publish count and finish signals add up over the three runs below.
    void resetPublishSettingsSendsEveryFileOnce()
    {
        writeScriptUploader(m_install, 0);
        ScopedScriptedDialogs dialogs;
        UrlRecorder browser;
        auto w = start();
        // An empty password, so the first prompt has nothing stored to mention.
        agree(*w, QString());
        TConfig& config = *w->context().config();
        const QString web = userData() + "web/";
        QStringList prompts;
        // The password is asked for in a masked field that starts empty.
        const auto typePassword = [&prompts](const QString& typed) {
            return [&prompts, typed](QDialog& d) {
                auto& ask = static_cast<QInputDialog&>(d);
                prompts << ask.labelText() + '|' + ask.textValue() + '|' +
                               (ask.textEchoMode() == QLineEdit::Password ? "masked" : "shown");
                ask.setTextValue(typed);
                return int(QDialog::Accepted);
            };
        };
        // Cleaned to ".._newlog", as in cleanLogName.
        dialogs.queueText("../new log");
        dialogs.queueModal(typePassword("s3cret pass"));
        dialogs.queueModal([](QDialog&) { return int(QDialog::Accepted); });
        QSignalSpy finished(w.get(), &TfrmMain::publishFinished);
        w->SpTBXItem28Click();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
        QVERIFY(finished.at(0).at(0).toBool());
        QCOMPARE(config.s3_folder, QString(".._newlog"));
        // The password reached the script through the descriptor, the SKYLIFT_PASSWORD variable
        // stayed unset, and "all" was passed on this first run after the reset.
        QCOMPARE(TestFiles::read(m_install + "/skylift.args"), (web + "\n.._newlog\nall\n").toUtf8());
        QCOMPARE(TestFiles::read(m_install + "/skylift.password"), QByteArray("s3cret pass"));
        QCOMPARE(TestFiles::read(m_install + "/skylift.environment"), QByteArray("unset"));
        QCOMPARE(w->publishPage()->lblLastRun->text(), QString("Published: 2 file(s) sent, 5 unchanged."));
        QVERIFY(!config.UploadAll);
        QCOMPARE(prompts, QStringList{"Log Password||masked"});
        QCOMPARE(ProfileFile(settingsFile()).readString("s3", "s3_folder"), QString(".._newlog"));

        // The next publish sends the changed files only.
        QVERIFY(publish(*w, dialogs));
        QCOMPARE(TestFiles::read(m_install + "/skylift.args"), (web + "\n.._newlog\n").toUtf8());
        QCOMPARE(storedPubtimes(), 2);

        // Asked again, the stored password is not shown: the field starts empty and says
        // one is stored; left empty, it is kept.
        dialogs.queueText(".._newlog");
        dialogs.queueModal(typePassword(QString()));
        dialogs.queueModal([](QDialog&) { return int(QDialog::Accepted); });
        w->SpTBXItem28Click();
        // The third finish: the reset, the plain publish and this second reset.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 3, 60000);
        QCOMPARE(prompts.last(), QString("Log Password (a password is stored; leave this empty to keep it)||masked"));
        // An empty entry leaves the stored password in use, so the script receives the earlier
        // one.
        QCOMPARE(TestFiles::read(m_install + "/skylift.password"), QByteArray("s3cret pass"));
    }
};

QTEST_MAIN(TestCloudPublish)

#include "tst_cloudpublish.moc"

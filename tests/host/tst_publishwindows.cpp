/*
 * Drives the publish editor and the FTP window the way a user would: it finds child widgets by
 * object name, clicks them and reads their state back. initTestCase copies a staged install once
 * and fills its report folders. Every test then builds its own TfrmPublish over that shared TDir.
 * Dialogs are scripted through ScopedScriptedDialogs: answers and modal handlers are queued before
 * the click that raises them, and each handler decides how the modal window runs and what it
 * returns. The FTP tests start a loopback FtpPeer and are skipped when it cannot start; fillFtp
 * must run before publishing so the editor points at that peer.
 */
#include "foundation/TDir.h"
#include "host/core/PublishSettings.h"
#include "host/core/SiteLayout.h"
#include "host/core/TConfig.h"
#include "host/ui/TfrmFTP.h"
#include "host/ui/TfrmMain.h"
#include "host/ui/TfrmPublish.h"
#include "platform/Dialogs.h"
#include "platform/ProfileFile.h"
#include "platform/Secrets.h"
#include "tests/peers/FtpPeer.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/Screenshot.h"
#include "tests/support/StagedInstall.h"
#include "tests/support/TestFiles.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace foundation;
using namespace platform;
using namespace tidewell;

// Takes what the program would open in the file manager.
class OpenedFolders : public QObject
{
    Q_OBJECT
public:
    // Every URL handed to open, in arrival order; publishNowToAFolder expects exactly one.
    QList<QUrl> urls;
public slots:
    // Declared as a slot because QDesktopServices::setUrlHandler calls the handler by method name
    // through the meta-object system, so a plain member function would not be found.
    void open(const QUrl& url) { urls.append(url); }
};

// The publish editor and the FTP window, through their widgets; FTP against a loopback server.
class TestPublishWindows : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    // Path of the staged install copy under m_tmp; it is also used to check that the editor's
    // default folder lies outside it.
    QString m_install;
    // Built once in initTestCase and shared by every test; editors take it by reference, so it
    // must outlive each of them.
    std::unique_ptr<TDir> m_dir;

    // Looks a widget up by object name at any depth. A missing name stops the whole run with
    // qFatal rather than handing the caller a null pointer.
    template <typename T> static T* child(QWidget& w, const char* name)
    {
        T* c = w.findChild<T*>(QLatin1String(name));
        if (!c)
            qFatal("no child %s", name);
        return c;
    }
    // Pictures of the windows for a person to look at, when asked for.
    static void keepPicture(QWidget& w, const QString& name) { QVERIFY(Screenshot::save(w, name + ".png")); }
    // Points the editor's FTP page at the loopback peer and exports the peer's CA file path
    // through an environment variable. The variable is never cleared, so it stays set for later
    // tests in the process.
    void fillFtp(TfrmPublish& editor, const FtpPeer& peer, const QString& remote)
    {
        child<QLineEdit>(editor, "FTP_Host")->setText(peer.host());
        child<QLineEdit>(editor, "FTP_UserID")->setText(FtpPeer::user());
        child<QLineEdit>(editor, "FTP_Password")->setText(FtpPeer::password());
        child<QComboBox>(editor, "FTP_Directory")->setEditText(remote);
        qputenv("QUILLFEN_FTP_CA_FILE", peer.caFile().toUtf8());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_install = StagedInstall::copyForHost(m_tmp.path());
        m_dir = std::make_unique<TDir>(m_install);
        // Selects the file backend for secrets before any editor is created.
        Secrets::useBackend(Secrets::Backend::File);
        // A Thumbs.db in the report folder lets publishNowByFtp check that it is left out of the
        // upload.
        TestFiles::write(m_dir->ReportDir + "Thumbs.db", "thumbs");
        // Forty inventory pages of 20000 bytes each. They give the folder copy more than 40
        // progress steps, give the FTP tests enough files to reach their 3rd and 20th sending
        // signals, and provide the Reef-39.html that several checks look for.
        for (int i = 0; i < 40; ++i)
            TestFiles::write(m_dir->InventoryReportDir + QString("Reef-%1.html").arg(i), QByteArray(20000, 'x'));
    }

    void editorShowsItsDefaults()
    {
        // An empty tank-list function and no config, so the editor runs on its built-in defaults
        // only.
        TfrmPublish editor(*m_dir, {}, nullptr);
        QCOMPARE(editor.windowTitle(), QString("Publish Editor"));
        QCOMPARE(child<QLineEdit>(editor, "FTP_Host")->text(), QString("ftp.yoursite.com"));
        QCOMPARE(child<QLineEdit>(editor, "FTP_UserID")->text(), QString("Anonymous"));
        QCOMPARE(child<QLineEdit>(editor, "FTP_Password")->echoMode(), QLineEdit::Password);
        auto* path = child<QComboBox>(editor, "FTP_Directory");
        QCOMPARE(path->count(), 4);
        QCOMPARE(path->itemText(3), QString("public_html/calendar/"));
        QVERIFY(child<QRadioButton>(editor, "rbPublishWebserver")->isChecked());
        QVERIFY(child<QRadioButton>(editor, "RadioButton1")->isChecked());
        QVERIFY(child<QCheckBox>(editor, "chkPassive")->isChecked());
        // The local folder starts under the user's documents, outside the install tree.
        const QString target = child<QLineEdit>(editor, "edDir")->text();
        QVERIFY2(target.startsWith(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + '/'),
                 qPrintable(target));
        QVERIFY(!SiteLayout::insideFolder(target, m_install));
        editor.show();
        // Visibility is only meaningful once the window is exposed, so every isVisible check below
        // comes after this wait.
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QVERIFY(!child<QCheckBox>(editor, "chkAutoUpdate")->isVisible());
        QVERIFY(!child<QGroupBox>(editor, "pnlProxy")->isVisible());
        keepPicture(editor, "publish-editor");

        // "Use Proxy " shows the panel; types libcurl cannot speak are there but disabled.
        child<QCheckBox>(editor, "chkUseProxy")->click();
        QVERIFY(child<QGroupBox>(editor, "pnlProxy")->isVisible());
        QVERIFY(child<QLineEdit>(editor, "Proxy_Host")->isEnabled());
        // The proxy types live in a QStandardItemModel, so each row can be disabled and carry its
        // own tooltip.
        auto* types = qobject_cast<QStandardItemModel*>(child<QComboBox>(editor, "Proxy_Type")->model());
        QCOMPARE(types->rowCount(), 7);
        QVERIFY(types->item(0)->isEnabled());
        QVERIFY(types->item(1)->isEnabled());
        // Rows 2 to 6 are the five types that must stay unselectable; only rows 0 and 1 can be
        // picked.
        for (int i = 2; i < 7; ++i) {
            QVERIFY(!types->item(i)->isEnabled());
            QVERIFY(types->item(i)->toolTip().contains("cannot use this kind of proxy"));
        }
        keepPicture(editor, "publish-editor-proxy");

        // "Monster FTP" unticks and hides "Use Proxy ".
        child<QRadioButton>(editor, "AlternateFTP")->click();
        QVERIFY(!child<QCheckBox>(editor, "chkUseProxy")->isChecked());
        QVERIFY(!child<QCheckBox>(editor, "chkUseProxy")->isVisible());
        QVERIFY(!child<QGroupBox>(editor, "pnlProxy")->isVisible());
        // Going back to the first FTP choice brings the proxy checkbox back into view.
        child<QRadioButton>(editor, "RadioButton1")->click();
        QVERIFY(child<QCheckBox>(editor, "chkUseProxy")->isVisible());

        child<QRadioButton>(editor, "rbPublishFile")->click();
        QVERIFY(child<QGroupBox>(editor, "pnlDir")->isVisible());
        QVERIFY(!child<QLineEdit>(editor, "FTP_Host")->isVisible());
        // Clicking the chosen destination again keeps it chosen, with its page.
        for (const char* name : {"rbPublishFile", "rbPublishWebserver", "rbPublishWebserver"}) {
            // The list repeats rbPublishWebserver so that the third click lands on a button that
            // is already chosen; the folder page and the FTP fields must still show opposite
            // visibility after every click.
            child<QRadioButton>(editor, name)->click();
            QVERIFY2(child<QRadioButton>(editor, name)->isChecked(), name);
            const bool folder = QByteArray(name) == "rbPublishFile";
            QCOMPARE(child<QGroupBox>(editor, "pnlDir")->isVisible(), folder);
            QCOMPARE(child<QLineEdit>(editor, "FTP_Host")->isVisible(), !folder);
        }
    }

    // "Local Folder": progress while copying, then a message naming the folder and the count;
    // a folder inside a report folder is refused with a message and nothing is copied.
    void publishNowToAFolder()
    {
        OpenedFolders opened;
        // Routes file URLs to OpenedFolders, so the folder the editor opens after publishing is
        // recorded instead of launching the file manager; the handler is removed at the end.
        QDesktopServices::setUrlHandler("file", &opened, "open");
        ScopedScriptedDialogs dialogs;
        // The editor asks this function for the tank names; here it returns only Reef.
        TfrmPublish editor(
            *m_dir, [] { return QStringList{"Reef"}; }, nullptr);
        child<QRadioButton>(editor, "rbPublishFile")->click();
        // A folder under ReportDir overlaps the source of the copy, so the first publish must be
        // refused before anything is created.
        const QString inside = m_dir->ReportDir + "site";
        child<QLineEdit>(editor, "edDir")->setText(inside);
        editor.show();
        child<QPushButton>(editor, "btnPublish")->click();
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages.first().text.contains("overlaps the report folder"));
        QVERIFY(!QFileInfo::exists(inside));

        const QString target = m_tmp.path() + "/site";
        child<QLineEdit>(editor, "edDir")->setText(target);
        int steps = 0;
        // Counts every change of the progress bar; with 40 inventory pages alone, the copy must
        // move the bar more than 40 times.
        connect(child<QProgressBar>(editor, "bar"), &QProgressBar::valueChanged, &editor, [&steps] { ++steps; });
        child<QPushButton>(editor, "btnPublish")->click();
        QCOMPARE(dialogs.messages.size(), 2);
        const QString done = dialogs.messages.last().text;
        // The message quotes the Report subfolder with the platform's separators, so the expected
        // path is converted the same way before comparing.
        QVERIFY2(done.startsWith("Published ") && done.contains(QDir::toNativeSeparators(target + "/Report/")),
                 qPrintable(done));
        QVERIFY(steps > 40);
        QVERIFY(child<QLabel>(editor, "lblPublishStatus")->text().startsWith("Published "));
        // Exactly one folder is opened: the Report subfolder of the target, as a local-file URL.
        QCOMPARE(opened.urls, QList<QUrl>{QUrl::fromLocalFile(target + "/Report/")});
        QVERIFY(QFileInfo::exists(target + "/Report/inventory_report/Reef-39.html"));
        keepPicture(editor, "publish-editor-folder");
        QDesktopServices::unsetUrlHandler("file");
    }

    void openAndCloseKeepsWhatItDoesNotOwn()
    {
        const QString folder = m_tmp.path() + "/conf/";
        // A hand-written settings file with CRLF line ends, an AutoUpdate flag and a proxy type of
        // Gateway.
        TestFiles::write(folder + "conf.ini",
                         "[Publish]\r\nDestination=File\r\nDirName=/srv/x\r\n[FTP]\r\nAutoUpdate=1\r\n"
                         "Host=ftp.example.org\r\n[Proxy]\r\nType=Gateway\r\n");
        // A real TConfig in its own folder lets the test see what closing the editor writes back
        // to it.
        TConfig config(m_tmp.path() + "/hostconfig/");
        config.AutoUpdate = true;
        {
            // The editor lives in this block, so its destructor has run before the checks that
            // follow.
            TfrmPublish editor(*m_dir, {}, &config);
            editor.LoadPublishSettings(folder);
            QCOMPARE(child<QLineEdit>(editor, "FTP_Host")->text(), QString("ftp.example.org"));
            // The stored Gateway type is not kept; the combo box shows None.
            QCOMPARE(child<QComboBox>(editor, "Proxy_Type")->currentText(), QString("None"));
            QCOMPARE(child<QLineEdit>(editor, "edDir")->text(), QString("/srv/x"));
            editor.show();
            // Button4 closes the editor, which is when it writes its settings to conf.ini and to
            // the config.
            child<QPushButton>(editor, "Button4")->click();
        }
        // After the close, AutoUpdate reads false in the config even though it started true, and
        // the file's AutoUpdate=1 is replaced the same way.
        QVERIFY(!config.AutoUpdate);
        ProfileFile file(folder + "conf.ini");
        QCOMPARE(file.readString("Publish", "Destination"), QString("File"));
        QCOMPARE(file.readString("Publish", "DirName"), QString("/srv/x"));
        // The default of true makes this check fail if the key had been dropped instead of written
        // as false.
        QCOMPARE(file.readBool("FTP", "AutoUpdate", true), false);
        // The file now holds None where it held Gateway.
        QCOMPARE(file.readString("Proxy", "Type"), QString("None"));
    }

    void menuOpensTheEditor()
    {
        // The host reads its tank list from application.ini under the generic data location, so
        // the tanks are written there before TfrmMain is built.
        const QString data =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Quillfen/Tidewell/user_data/";
        PrivateHome::writeTanks(data + "config/application.ini", "Reef");
        TfrmMain main(m_install, {});
        // Calls the startup timer's handler directly so setup is complete before the menu is used.
        main.LoadTimerTimer();
        // FtpConfigDir is only known after startup, so conf.ini is written after LoadTimerTimer
        // and before the menu opens the editor.
        const QString conf = main.context().dir()->FtpConfigDir;
        TestFiles::write(conf + "conf.ini", "[FTP]\r\nHost=ftp.menu.example\r\n");
        ScopedScriptedDialogs dialogs;
        QString shownHost;
        // The handler stands in for exec: it reads the host loaded from conf.ini, types a user
        // name and rejects without showing the window.
        dialogs.queueModal([&](QDialog& d) {
            shownHost = child<QLineEdit>(d, "FTP_Host")->text();
            child<QLineEdit>(d, "FTP_UserID")->setText("typed");
            return int(QDialog::Rejected);
        });
        QAction* item = main.findChild<QAction*>("mnuPublishFtp");
        QVERIFY(item && item->isEnabled());
        item->trigger();
        QCOMPARE(dialogs.modalsShown, 1);
        QCOMPARE(shownHost, QString("ftp.menu.example"));
        // The editor is destroyed without a close; its settings are saved only when closed.
        QVERIFY(QFileInfo::exists(main.context().dir()->ReportDir + "menu.html"));
    }

    void publishNowByFtp()
    {
        FtpPeer peer;
        // Skips the test when the loopback server cannot be started.
        FTPPEER_START_OR_SKIP(peer, FtpPeer::Options());
        ScopedScriptedDialogs dialogs;
        dialogs.queueAnswer(Dialogs::Yes); // create "site/"
        TfrmPublish editor(*m_dir, {}, nullptr);
        fillFtp(editor, peer, "site/");
        int sent = 0;
        QStringList status;
        // This handler runs exec itself so the FTP window really transfers. It connects to the
        // publisher's sending signal before exec starts, so no file is missed.
        dialogs.queueModal([&](QDialog& d) {
            auto& window = static_cast<TfrmFTP&>(d);
            connect(&window.publisher(), &FtpPublisher::sending, &window, [&] {
                // At the 20th file the window is captured at a large size and at its usual size
                // while the transfer is still running.
                if (++sent == 20) {
                    window.resize(1400, 900);
                    keepPicture(window, "ftp-status-1400");
                    window.resize(560, 460);
                    keepPicture(window, "ftp-status");
                }
            });
            // exec returns when the window closes, which a clean run does by itself.
            const int result = d.exec();
            auto* list = child<QListWidget>(d, "lstStatus");
            for (int i = 0; i < list->count(); ++i)
                status << list->item(i)->text();
            return result;
        });
        editor.show();
        child<QPushButton>(editor, "btnPublish")->click();
        QCOMPARE(dialogs.modalsShown, 1);
        // The queued Yes answered the folder prompt, and no message was shown during the run.
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.messages.value(0).text));
        QVERIFY(QFileInfo::exists(peer.root() + "site/menu.html"));
        QVERIFY(QFileInfo::exists(peer.root() + "site/inventory_report/Reef-39.html"));
        // The Thumbs.db written to the report folder is not uploaded.
        QVERIFY(!QFileInfo::exists(peer.root() + "site/Thumbs.db"));
        QCOMPARE(child<QComboBox>(editor, "FTP_Directory")->currentText(), QString("site/"));
        // The status log reports the connection once and must never contain the password.
        QVERIFY(status.filter("connected OK").size() == 1);
        QVERIFY(!status.join('\n').contains(FtpPeer::password()));
    }

    // A run where files failed leaves the window open, the failures listed; a clean run
    // closes it by itself (publishNowByFtp).
    void failedFilesKeepTheWindowOpen()
    {
        FtpPeer peer;
        FtpPeer::Options options;
        // The peer refuses writes under locked, so every upload into it fails.
        options.readOnly = "locked";
        FTPPEER_START_OR_SKIP(peer, options);
        // The folder exists beforehand, so no create question is asked and none is queued.
        QDir().mkpath(peer.root() + "locked");
        ScopedScriptedDialogs dialogs;
        TfrmPublish editor(*m_dir, {}, nullptr);
        fillFtp(editor, peer, "locked/");
        bool stayedOpen = false;
        QString notSent;
        QStringList status;
        dialogs.queueModal([&](QDialog& d) {
            // The window is shown without exec so the handler can poll. The wait ends when the
            // failure label appears or the window closes by itself, and it allows up to two
            // minutes.
            d.show();
            auto* label = child<QLabel>(d, "lblNotSent");
            QTest::qWaitFor([&] { return label->isVisible() || !d.isVisible(); }, 120000);
            // Only a window that is still open with the label showing counts as staying open.
            stayedOpen = d.isVisible() && label->isVisible();
            notSent = label->text();
            auto* list = child<QListWidget>(d, "lstStatus");
            for (int i = 0; i < list->count(); ++i)
                status << list->item(i)->text();
            keepPicture(d, "ftp-not-sent");
            // Nothing else closes the window after a failed run, so the handler rejects it itself.
            d.reject();
            return int(QDialog::Rejected);
        });
        editor.show();
        child<QPushButton>(editor, "btnPublish")->click();
        QVERIFY(stayedOpen);
        QVERIFY2(notSent.startsWith("Files NOT sent: "), qPrintable(notSent));
        QVERIFY(status.filter("Files NOT sent").size() == 1);
        // Besides the summary line, at least one line names a file that was not sent.
        QVERIFY(!status.filter("NOT sent: ").isEmpty());
    }

    void cancelClosesAtOnce()
    {
        FtpPeer peer;
        FTPPEER_START_OR_SKIP(peer, FtpPeer::Options());
        // The folder is made beforehand so no create question interrupts the run.
        QDir().mkpath(peer.root() + "site");
        ScopedScriptedDialogs dialogs;
        TfrmPublish editor(*m_dir, {}, nullptr);
        fillFtp(editor, peer, "site/");
        int sent = 0;
        int filesSent = -1;
        dialogs.queueModal([&](QDialog& d) {
            auto& window = static_cast<TfrmFTP&>(d);
            connect(&window.publisher(), &FtpPublisher::sending, &window, [&] {
                // Cancel is pressed from inside the third sending signal, while that file is in
                // flight.
                if (++sent == 3)
                    child<QPushButton>(window, "btnCancel")->click();
            });
            const int result = d.exec();
            filesSent = window.publisher().filesSent();
            return result;
        });
        child<QPushButton>(editor, "btnPublish")->click();
        // sent stays at 3, so no further file was started after the cancel.
        QCOMPARE(sent, 3);
        // At most the two files before the cancelled one count as sent.
        QVERIFY(filesSent <= 2);
        // Cancelling shows no message.
        QVERIFY(dialogs.messages.isEmpty());
    }

    void browsePicksARemoteFolder()
    {
        FtpPeer peer;
        FTPPEER_START_OR_SKIP(peer, FtpPeer::Options());
        for (const char* sub : {"alpha/inner", "beta"})
            QDir().mkpath(peer.root() + sub);
        ScopedScriptedDialogs dialogs;
        TfrmPublish editor(*m_dir, {}, nullptr);
        // Browsing starts at the server root.
        fillFtp(editor, peer, "/");
        dialogs.queueModal([&](QDialog& d) {
            d.show();
            auto* here = child<QPushButton>(d, "btnPublishHere");
            // btnPublishHere appears once the listing has loaded. Rejecting on a timeout makes the
            // final comparison fail instead of hanging the run.
            if (!QTest::qWaitFor([&] { return here->isVisible(); }, 20000))
                return int(QDialog::Rejected);
            auto* tree = child<QTreeWidget>(d, "tvDirs");
            // Folder items carry a trailing slash, and the search covers the whole tree.
            const auto found = tree->findItems("inner/", Qt::MatchExactly | Qt::MatchRecursive);
            if (found.size() != 1)
                return int(QDialog::Rejected);
            tree->setCurrentItem(found.first());
            // setCurrentItem does not emit itemClicked, so the click the window reacts to is
            // emitted by hand.
            emit tree->itemClicked(found.first(), 0);
            keepPicture(d, "ftp-files");
            // btnDone closes the window with its own result, which the handler passes on.
            child<QPushButton>(d, "btnDone")->click();
            return d.result();
        });
        child<QPushButton>(editor, "SpeedButton4")->click();
        QCOMPARE(dialogs.modalsShown, 1);
        // The chosen path is built from the item and its parent: alpha/ followed by inner/.
        QCOMPARE(child<QComboBox>(editor, "FTP_Directory")->currentText(), QString("alpha/inner/"));
    }

    // With the placeholder host left in place, browsing is refused with a message and no FTP
    // window opens.
    void browseRefusesThePlaceholderHost()
    {
        ScopedScriptedDialogs dialogs;
        TfrmPublish editor(*m_dir, {}, nullptr);
        child<QPushButton>(editor, "SpeedButton4")->click();
        QCOMPARE(dialogs.modalsShown, 0);
        QCOMPARE(dialogs.messages.value(0).text,
                 QString("ftp.yoursite.com is not a valid host?  Enter address of your web site"));
    }
};

// A full QApplication is needed because the tests create and show widgets.
QTEST_MAIN(TestPublishWindows)
#include "tst_publishwindows.moc"

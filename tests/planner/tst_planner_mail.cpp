/*
 * Exercises the planner's mail path: parsing recipient lists and ports, building HTML bodies,
 * choosing the server and checking readiness from the configuration, the carrier gateway table,
 * and real sends to a local SmtpPeer, which records each accepted message as a JSON object. Sends
 * run asynchronously: direct TEmail sends are awaited on its finished signal, and window sends by
 * polling mailer().sending() until it reaches zero. Window tests rely on PlannerWindowFixture for
 * startWindow and the dialog recorder m_dialogs. They point the window at the peer's certificate
 * through QUILLFEN_MAIL_CA_FILE, which cleanup clears again.
 */
#include "foundation/Clock.h"
#include "planner/core/Carriers.h"
#include "planner/core/DayFile.h"
#include "planner/core/TConfig.h"
#include "planner/core/TEmail.h"
#include "planner/ui/AgendaPage.h"
#include "planner/ui/ItemEdit.h"
#include "planner/ui/ListMailer.h"
#include "planner/ui/TForm1.h"
#include "planner/ui/TMyEdit.h"
#include "planner/ui/TfrmConfigure.h"
#include "platform/Dialogs.h"
#include "platform/Secrets.h"
#include "platform/StandardFolders.h"
#include "platform/TextFile.h"
#include "tests/peers/SmtpPeer.h"
#include "tests/planner/PlannerWindowFixture.h"
#include "tests/support/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace dayloom;
using namespace foundation;
using namespace platform;

namespace {
// Shared by serverOf and withLogin, so the client's login and the peer's expected login match.
const QString User = QStringLiteral("ann");
const QString Password = QStringLiteral("s3cret pass");

// Targets the peer on the loopback address with its port and CA file, so its test certificate
// verifies.
MailServer serverOf(const SmtpPeer& peer)
{
    MailServer s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = peer.port();
    s.user = User;
    s.password = Password;
    s.sender = QStringLiteral("planner@example.net");
    s.caFile = peer.caFile();
    return s;
}

// The peer takes the expected login as one user:password string.
SmtpPeer::Options withLogin()
{
    SmtpPeer::Options o;
    o.login = User + u':' + Password;
    return o;
}

// A value that is not an array gives an empty list, since toArray() then returns an empty array.
QStringList strings(const QJsonValue& array)
{
    QStringList out;
    for (const QJsonValue& v : array.toArray())
        out.append(v.toString());
    return out;
}

// Sends through a TEmail and waits for its answer while the event loop runs.
MailResult sendAndWait(const MailServer& server, const QString& to, const QString& subject, const QString& body)
{
    // got stays empty until finished fires; the lambda writes into it by reference, so mail and
    // got must live through the wait below.
    TEmail mail(server);
    std::optional<MailResult> got;
    QObject::connect(&mail, &TEmail::finished, [&](const MailResult& r) { got = r; });
    mail.send(to, subject, body);
    // The send runs off this thread: the call returns before the server answered.
    if (got.has_value() || !mail.isBusy())
        return {false, QStringLiteral("send() did not run in the background"), {}};
    (void)QTest::qWaitFor([&] { return got.has_value(); }, 60000);
    // If no answer arrives within 60 seconds, a failure result is returned, so a hung send fails
    // the test instead of reading an empty optional.
    return got.value_or(MailResult{false, QStringLiteral("no answer within a minute"), {}});
}
} // namespace

// m_dialogs records shown messages, questions and modalsShown, and queueAnswer, queueModal and
// queueText supply replies to the next dialogs.
class TestPlannerMail : public QObject, public PlannerWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        prepareApplication();
        // The Secrets file backend is selected once, before any window or configuration exists.
        Secrets::useBackend(Secrets::Backend::File);
    }
    // Each test starts from a fresh home and a clock pinned to a fixed morning, which lets the
    // Date header be compared exactly.
    void init() { resetHome(QDateTime(QDate(2024, 5, 8), QTime(9, 0))); }
    void cleanup()
    {
        closeWindow();
        // Window tests set the CA variable; removing it keeps the next test from inheriting it.
        qunsetenv("QUILLFEN_MAIL_CA_FILE");
    }

    // Commas and semicolons both separate entries and blank entries vanish. An entry that is not
    // one plain address, such as text with spaces, a line break, angle brackets or two at signs,
    // goes to the bad list whole and is never split into pieces.
    void recipientsParse_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("good");
        QTest::addColumn<QStringList>("bad");
        // clang-format off
        QTest::newRow("one")          << "ann@example.org" << QStringList{"ann@example.org"} << QStringList{};
        QTest::newRow("comma")        << "ann@example.org,bob@example.org" << QStringList{"ann@example.org", "bob@example.org"} << QStringList{};
        QTest::newRow("semicolons, blanks") << " ann@example.org ; ;bob@example.org;, " << QStringList{"ann@example.org", "bob@example.org"} << QStringList{};
        QTest::newRow("one bad")      << "ann@example.org, call me, bob@example.org" << QStringList{"ann@example.org", "bob@example.org"} << QStringList{"call me"};
        QTest::newRow("empty")        << "   " << QStringList{} << QStringList{};
        QTest::newRow("header trick") << "ann@example.org\r\nBcc: eve@example.org" << QStringList{} << QStringList{"ann@example.org\r\nBcc: eve@example.org"};
        QTest::newRow("angle brackets") << "<ann@example.org>" << QStringList{} << QStringList{"<ann@example.org>"};
        QTest::newRow("two at signs") << "ann@bob@example.org" << QStringList{} << QStringList{"ann@bob@example.org"};
        // clang-format on
    }
    void recipientsParse()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, good);
        QFETCH(QStringList, bad);
        QStringList gotBad;
        QCOMPARE(TEmail::parseRecipients(list, &gotBad), good);
        QCOMPARE(gotBad, bad);
    }

    void bodyLinesEndWithBreaks()
    {
        // Each CRLF becomes <br> plus a newline, and < and & are escaped, so list text cannot add
        // markup.
        QCOMPARE(TEmail::htmlBody("one\r\ntwo\r\nthree\r\n"), QString("one<br>\ntwo<br>\nthree<br>\n"));
        QCOMPARE(TEmail::htmlBody("a < b & c"), QString("a &lt; b &amp; c"));
    }

    // Non-numbers, an empty field and values above 65535 all fall back to port 25.
    void portFallsBackTo25_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("port");
        QTest::newRow("587") << "587" << 587;
        QTest::newRow("word") << "smtp" << 25;
        QTest::newRow("empty") << "" << 25;
        QTest::newRow("too big") << "70000" << 25;
    }
    void portFallsBackTo25()
    {
        QFETCH(QString, text);
        QFETCH(int, port);
        QCOMPARE(TEmail::portOf(text), port);
    }

    // The dialog shows the stored port verbatim and writes it back untouched unless it was edited.
    // A typed value must lie in 1 to 65535, otherwise Close is refused with one message and the
    // file keeps the old value. The field takes only digits, so typing x2y5z after clearing leaves
    // 25.
    void settingsKeepTheStoredPort_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed"); // null: the field is left alone
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("written");
        // clang-format off
        QTest::newRow("8025 shown and kept")   << "8025"  << QString()    << true  << "8025";
        QTest::newRow("junk is not rewritten") << "smtp"  << QString()    << true  << "smtp";
        QTest::newRow("too big, left alone")   << "70000" << QString()    << true  << "70000";
        QTest::newRow("typed 65535")           << "25"    << "65535"      << true  << "65535";
        QTest::newRow("typed 1")               << "25"    << "1"          << true  << "1";
        QTest::newRow("typed 587 over 8025")   << "8025"  << "587"        << true  << "587";
        QTest::newRow("typed 0 is refused")    << "25"    << "0"          << false << "25";
        QTest::newRow("typed 65536 is refused") << "25"   << "65536"      << false << "25";
        QTest::newRow("emptied is refused")    << "8025"  << ""           << false << "8025";
        QTest::newRow("letters cannot be typed") << "25"  << "x2y5z"      << true  << "25";
        // clang-format on
    }
    void settingsKeepTheStoredPort()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, closes);
        QFETCH(QString, written);
        QTemporaryDir home;
        const QString dir = home.path() + "/";
        QVERIFY(TextFile::writeLines(dir + "application.ini",
                                     {"[Email]", "smtp_port=" + stored, "smtp_host=mx.example.org"}));
        TConfig config(dir, dir, dir);
        QCOMPARE(config.smtpPort, stored);
        TfrmConfigure dialog(config, QString());
        dialog.selectTab(TfrmConfigure::EmailTab);
        dialog.show();
        auto* port = dialog.findChild<QLineEdit*>("smtp_port");
        QCOMPARE(port->text(), stored);
        if (!typed.isNull()) {
            // Select-all and Backspace empty the field before the new text is typed.
            port->selectAll();
            QTest::keyClick(port, Qt::Key_Backspace);
            QTest::keyClicks(port, typed);
        }
        // Close validates the port first; on a refused value the dialog stays visible.
        dialog.findChild<QPushButton*>("close")->click();
        QCOMPARE(dialog.isVisible(), !closes);
        QCOMPARE(m_dialogs->messages.size(), closes ? 0 : 1);
        if (!closes)
            QVERIFY(m_dialogs->messages.last().text.contains("1 to 65535"));
        // An unreadable file counts as no lines and fails the check below, which prints what was
        // read.
        const QStringList lines = TextFile::readLines(dir + "application.ini").value_or(QStringList());
        QVERIFY2(lines.contains("smtp_port=" + written), qPrintable(lines.join(" | ")));
    }

    // Without custom settings the server comes from the [PlannerMail] section of deployment.ini in
    // the install folder, and the sender is the login user. With custom settings the configured
    // host is used, a non-numeric port gives 25, the sender is the configured address, and plain
    // login is allowed only when the plain-login host equals the server host, compared without
    // case.
    void serverFromSettings()
    {
        QTemporaryDir install;
        QVERIFY(TextFile::writeLines(
            install.filePath("deployment.ini"),
            {"[PlannerMail]", "Host=mail.example.net", "Port=587", "User=svc@example.net", "Password=ninechars"}));
        QTemporaryDir home;
        TConfig config(home.path() + "/", home.path() + "/", home.path() + "/");
        config.smtpCustom = false;
        config.smtpHost.clear();
        MailServer s = TEmail::serverFor(config, install.path());
        QCOMPARE(s.host, QString("mail.example.net"));
        QCOMPARE(s.port, 587);
        QCOMPARE(s.user, QString("svc@example.net"));
        QCOMPARE(s.password, QString("ninechars"));
        QCOMPARE(s.sender, QString("svc@example.net"));

        config.smtpCustom = true;
        config.smtpHost = "smtp.mine.org";
        config.smtpPort = "abc";
        config.smtpEmailAddress = "me@mine.org";
        config.smtpPlainLoginHost = "other.mine.org";
        s = TEmail::serverFor(config, install.path());
        QCOMPARE(s.host, QString("smtp.mine.org"));
        QCOMPARE(s.port, 25);
        QCOMPARE(s.sender, QString("me@mine.org"));
        QVERIFY(!s.allowPlainLogin); // the permission was for another host
        config.smtpPlainLoginHost = "SMTP.mine.org";
        QVERIFY(TEmail::serverFor(config, install.path()).allowPlainLogin);
    }

    // The window needs a recipient that is neither blank nor a sample address, plus either the
    // built-in server or a custom host. The day page demands the same and also refuses the sample
    // host, which the window accepts.
    void settingsReady_data()
    {
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<bool>("custom");
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("window");
        QTest::addColumn<bool>("dayPage");
        // clang-format off
        QTest::newRow("all set")           << "ann@example.org" << true  << "smtp.mine.org"     << true  << true;
        QTest::newRow("no recipient")      << " "               << true  << "smtp.mine.org"     << false << false;
        QTest::newRow("sample recipient")  << TEmail::sampleAddresses().at(1) << true << "smtp.mine.org" << false << false;
        QTest::newRow("no host")           << "ann@example.org" << true  << ""                  << false << false;
        QTest::newRow("built-in, no host") << "ann@example.org" << false << ""                  << true  << true;
        QTest::newRow("sample host")       << "ann@example.org" << true  << TEmail::sampleHost() << true << false;
        // clang-format on
    }
    void settingsReady()
    {
        QFETCH(QString, recipient);
        QFETCH(bool, custom);
        QFETCH(QString, host);
        QFETCH(bool, window);
        QFETCH(bool, dayPage);
        QTemporaryDir home;
        TConfig config(home.path() + "/", home.path() + "/", home.path() + "/");
        config.shopList = recipient;
        config.smtpCustom = custom;
        config.smtpHost = host;
        QCOMPARE(TEmail::settingsReady(config, TEmail::Sender::Window), window);
        QCOMPARE(TEmail::settingsReady(config, TEmail::Sender::DayPage), dayPage);
    }

    // The table holds 70 carriers, each with a domain free of spaces. recipientFor keeps only the
    // digits of the number and appends the carrier's domain; sampleFor builds the example text
    // shown beside the chooser.
    void carrierGateways()
    {
        const auto& all = Carriers::all();
        QCOMPARE(all.size(), 70);
        QCOMPARE(all.first().name.trimmed(), QString("Alltel"));
        QCOMPARE(all.last().name.trimmed(), QString("MobiPCS (Hawaii only)"));
        for (const auto& c : all)
            QVERIFY2(!c.domain.isEmpty() && !c.domain.contains(u' '), qPrintable(c.name));
        QCOMPARE(Carriers::recipientFor("123-456-7890", all.at(1)), QString("1234567890@txt.att.net"));
        QCOMPARE(Carriers::sampleFor(all.at(7)), QString("Eg.1234567890@vtext.com"));
    }

    void oneMessageToTwoRecipients()
    {
        SmtpPeer peer;
        SMTP_PEER_START_OR_SKIP(peer, withLogin());
        // Both recipients must end up on one message, sent over TLS after login.
        const MailResult r = sendAndWait(serverOf(peer), "ann@example.org, bob@example.org", "Your todo: Wed May 8,",
                                         "[Home]\r\nWater the plants\r\nCall Eve <today>\r\n");
        QVERIFY2(r.sent, qPrintable(r.message));
        const QList<QJsonObject> got = peer.messages();
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0]["from"].toString(), QString("planner@example.net"));
        QCOMPARE(strings(got[0]["to"]), QStringList({"ann@example.org", "bob@example.org"}));
        QCOMPARE(got[0]["subject"].toString(), QString("Your todo: Wed May 8,"));
        // Line ends become <br> and the angle brackets inside the item are escaped.
        QCOMPARE(got[0]["html"].toString(), QString("[Home]<br>\nWater the plants<br>\nCall Eve &lt;today&gt;<br>\n"));
        QVERIFY(got[0]["tls"].toBool());
        QVERIFY(got[0]["authenticated"].toBool());
        // One text/html part, not a multipart message around it, dated and with its own id.
        QCOMPARE(got[0]["content_type"].toString(), QString("text/html"));
        QCOMPARE(got[0]["parts"].toInt(), 1);
        // The id must be a single local part and the sender's domain inside angle brackets, with
        // no spaces or extra brackets.
        QVERIFY2(QRegularExpression("^<[^<>@\\s]+@example\\.net>$").match(got[0]["message_id"].toString()).hasMatch(),
                 qPrintable(got[0]["message_id"].toString()));
        const QDateTime date = QDateTime::fromString(got[0]["date"].toString(), Qt::RFC2822Date);
        QVERIFY2(date.isValid(), qPrintable(got[0]["date"].toString()));
        QCOMPARE(date, Clock::now()); // the clock is pinned
    }

    // A body whose HTML exceeds 2 MiB (2*1024*1024 bytes) needs a yes to a question stating its
    // size. No makes send() return false with nothing in flight; Yes starts the send and the
    // callback receives the result. The small third send asks nothing, so the question count stays
    // at two.
    void aListOverTwoMegabytesAsksFirst()
    {
        SmtpPeer peer;
        SMTP_PEER_START_OR_SKIP(peer, withLogin());
        qputenv("QUILLFEN_MAIL_CA_FILE", peer.caFile().toUtf8());
        TForm1& form = startWindow();
        TConfig& config = form.context().config();
        config.shopList = "ann@example.org";
        config.smtpHost = "127.0.0.1";
        config.smtpPort = QString::number(peer.port());
        config.smtpUserId = User;
        config.smtpPassword = Password;
        const QString big = QString("Water the plants\r").repeated(130000); // 2.5 MB as HTML
        QVERIFY(TEmail::htmlBody(big).toUtf8().size() > 2 * 1024 * 1024);
        // The answer is queued before send(), because the question is asked and answered inside
        // that call.
        m_dialogs->queueAnswer(Dialogs::No);
        QVERIFY(!form.mailer().send(TEmail::Sender::Window, "Your todo", big));
        QCOMPARE(m_dialogs->questions.size(), 1);
        QVERIFY2(m_dialogs->questions[0].contains("2.5 MB"), qPrintable(m_dialogs->questions[0]));
        QCOMPARE(form.mailer().sending(), 0);

        bool sent = false;
        m_dialogs->queueAnswer(Dialogs::Yes);
        QVERIFY(
            form.mailer().send(TEmail::Sender::Window, "Your todo", big, [&](const MailResult& r) { sent = r.sent; }));
        QTRY_VERIFY_WITH_TIMEOUT(form.mailer().sending() == 0, 60000);
        QVERIFY(sent);
        QCOMPARE(peer.messages().size(), 1);
        QCOMPARE(peer.messages()[0]["html"].toString(), TEmail::htmlBody(big));
        // A list under the limit goes without a question.
        QVERIFY(form.mailer().send(TEmail::Sender::Window, "Your todo", "Water the plants"));
        QTRY_VERIFY_WITH_TIMEOUT(form.mailer().sending() == 0, 60000);
        QCOMPARE(m_dialogs->questions.size(), 2);
        QCOMPARE(peer.messages().size(), 2);
    }

    // A non-address entry is skipped and listed in skipped; a recipient the server refuses is
    // dropped from the envelope without being listed, and the message still reaches the rest.
    void badAndRefusedRecipientsLeaveTheOthers()
    {
        SmtpPeer peer;
        SMTP_PEER_START_OR_SKIP(peer, withLogin());
        const MailResult r = sendAndWait(serverOf(peer), "ann@example.org; call me; refused@example.org", "s", "b");
        QVERIFY2(r.sent, qPrintable(r.message));
        QCOMPARE(r.skipped, QStringList{"call me"});
        QCOMPARE(peer.messages().size(), 1);
        QCOMPARE(strings(peer.messages()[0]["to"]), QStringList{"ann@example.org"});
    }

    // A peer that refuses the message data makes the send fail, and the result quotes the server's
    // 554 reply.
    void refusedDataIsAFailure()
    {
        SmtpPeer peer;
        SmtpPeer::Options o = withLogin();
        o.refuseData = true;
        SMTP_PEER_START_OR_SKIP(peer, o);
        const MailResult r = sendAndWait(serverOf(peer), "ann@example.org", "s", "b");
        QVERIFY(!r.sent);
        QVERIFY2(r.message.startsWith("The message was not sent") && r.message.contains("554"), qPrintable(r.message));
        QVERIFY(peer.messages().isEmpty());
    }

    // Without STARTTLS the login is refused and the message names STARTTLS and the host; only
    // allowPlainLogin lets the same send go ahead unencrypted.
    void serverWithoutStartTlsIsRefused()
    {
        SmtpPeer peer;
        SmtpPeer::Options o = withLogin();
        o.startTls = false;
        SMTP_PEER_START_OR_SKIP(peer, o);
        MailServer server = serverOf(peer);
        MailResult r = sendAndWait(server, "ann@example.org", "s", "b");
        QVERIFY(!r.sent);
        QVERIFY2(r.message.contains("STARTTLS") && r.message.contains("127.0.0.1"), qPrintable(r.message));
        QVERIFY(peer.messages().isEmpty());
        // Only when the user allowed it for this host does the plain login go ahead.
        server.allowPlainLogin = true;
        r = sendAndWait(server, "ann@example.org", "s", "b");
        QVERIFY2(r.sent, qPrintable(r.message));
        QCOMPARE(peer.messages().size(), 1);
        QVERIFY(!peer.messages()[0]["tls"].toBool());
    }

    // A refused login yields a fixed message naming host and user, which must not contain the
    // password.
    void wrongPasswordSaysTheLoginWasRefused()
    {
        SmtpPeer peer;
        SMTP_PEER_START_OR_SKIP(peer, withLogin());
        MailServer server = serverOf(peer);
        server.password = "not the password";
        const MailResult r = sendAndWait(server, "ann@example.org", "s", "b");
        QVERIFY(!r.sent);
        QCOMPARE(r.message, QString("The mail server 127.0.0.1 refused the login of ann; the message was not sent."));
        QVERIFY(!r.message.contains(server.password));
        QVERIFY(peer.messages().isEmpty());
    }

    // With no CA file the peer's certificate is checked against the system's trusted authorities,
    // fails, and nothing is delivered.
    void untrustedCertificateIsRefused()
    {
        SmtpPeer peer;
        SMTP_PEER_START_OR_SKIP(peer, withLogin());
        MailServer server = serverOf(peer);
        server.caFile.clear(); // the test certificate is signed by nobody the system trusts
        const MailResult r = sendAndWait(server, "ann@example.org", "s", "b");
        QVERIFY(!r.sent);
        QVERIFY2(r.message.contains("could not prove who it is"), qPrintable(r.message));
        QVERIFY(peer.messages().isEmpty());
    }

    void serverDownSaysErrorConnecting()
    {
        SmtpPeer peer;
        SMTP_PEER_START_OR_SKIP(peer, withLogin());
        // Stopping the peer closes its port, so the connection itself fails.
        peer.stop();
        const MailResult r = sendAndWait(serverOf(peer), "ann@example.org", "s", "b");
        QVERIFY(!r.sent);
        QCOMPARE(r.message, QString("Error connecting to 127.0.0.1"));
    }

    void dayPageSendsTextMessage()
    {
        SmtpPeer peer;
        SMTP_PEER_START_OR_SKIP(peer, withLogin());
        qputenv("QUILLFEN_MAIL_CA_FILE", peer.caFile().toUtf8());
        TForm1& form = startWindow();
        TConfig& config = form.context().config();
        config.shopList = "1234567890@vtext.example.org";
        config.smtpCustom = true;
        config.smtpHost = "127.0.0.1";
        config.smtpPort = QString::number(peer.port());
        config.smtpUserId = User;
        config.smtpPassword = Password;
        config.smtpEmailAddress = "me@example.org";
        TMyEdit* page = PlannerDays::generalPage(form, QDate(2024, 5, 8));
        QVERIFY(page);
        page->memo1()->setPlainText("Feed the fish\nA rather long line that has to break on a card somewhere");
        page->sendTextMessage();
        // Checked right after the call, before the event loop runs, which shows the send does not
        // block.
        QVERIFY(!page->sendAction()->isEnabled());
        QVERIFY(QApplication::overrideCursor());
        QTRY_VERIFY_WITH_TIMEOUT(page->sendAction()->isEnabled(), 60000);
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(m_dialogs->messages.size(), 1);
        QCOMPARE(m_dialogs->messages[0].text, QString("Message Sent!"));
        const QList<QJsonObject> got = peer.messages();
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0]["subject"].toString(), QString("ToDo List :Wednesday May 8"));
        QVERIFY2(got[0]["html"].toString().contains("A rather long line that has to break <br>\non a card somewhere"),
                 qPrintable(got[0]["html"].toString()));
    }

    // With the server refusing data, emailTodoList ends in exactly one error notice and no
    // confirmation; the wait allows a minute for the asynchronous result.
    void failedSendSaysSoAndNoConfirmation()
    {
        SmtpPeer peer;
        SmtpPeer::Options o = withLogin();
        o.refuseData = true;
        SMTP_PEER_START_OR_SKIP(peer, o);
        qputenv("QUILLFEN_MAIL_CA_FILE", peer.caFile().toUtf8());
        TForm1& form = startWindow();
        TConfig& config = form.context().config();
        config.shopList = "ann@example.org";
        config.smtpHost = "127.0.0.1";
        config.smtpPort = QString::number(peer.port());
        config.smtpUserId = User;
        config.smtpPassword = Password;
        form.emailTodoList();
        QTRY_COMPARE_WITH_TIMEOUT(m_dialogs->messages.size(), 1, 60000);
        QCOMPARE(m_dialogs->messages[0].kind, Dialogs::Error);
        QVERIFY(m_dialogs->messages[0].text.startsWith("The message was not sent"));
    }

    // An empty recipient shows notSetMessage and opens settings on the Email tab; the queued modal
    // records that tab and rejects. The day page runs the same check: with the sample host it
    // opens the dialog too, so two modals were shown, and it keeps its send action enabled with no
    // wait cursor, since no send started.
    void unsetRecipientOpensTheEmailTab()
    {
        TForm1& form = startWindow();
        form.context().config().shopList.clear();
        int tab = -1;
        m_dialogs->queueModal([&](QDialog& d) {
            tab = d.findChild<QTabWidget*>()->currentIndex();
            return int(QDialog::Rejected);
        });
        form.emailTodoList();
        QCOMPARE(m_dialogs->messages.size(), 1);
        QCOMPARE(m_dialogs->messages[0].text, TEmail::notSetMessage());
        QCOMPARE(tab, TfrmConfigure::EmailTab);
        // The day page checks the same before it sends.
        form.context().config().shopList = "ann@example.org";
        form.context().config().smtpHost = TEmail::sampleHost();
        m_dialogs->queueModal([](QDialog&) { return int(QDialog::Rejected); });
        PlannerDays::generalPage(form, QDate(2024, 5, 8))->sendTextMessage();
        QCOMPARE(m_dialogs->modalsShown, 2);
        QVERIFY(PlannerDays::generalPage(form, QDate(2024, 5, 8))->sendAction()->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
    }

    // Choosing a carrier and answering the phone prompt fills the recipient with the digits and
    // that carrier's gateway domain, and the sample label follows the chosen carrier. A screenshot
    // is saved only when one is wanted.
    void phoneNumberMakesGatewayAddress()
    {
        TForm1& form = startWindow();
        TfrmConfigure dialog(form.context().config(), QString());
        auto* carrier = dialog.findChild<QComboBox*>("carrier");
        QCOMPARE(carrier->count(), 70);
        QCOMPARE(carrier->currentIndex(), 0);
        carrier->setCurrentIndex(7); // Verizon
        // The queued text answers the phone-number prompt that the go button opens.
        m_dialogs->queueText("555-123-4567");
        dialog.findChild<QPushButton*>("go")->click();
        QCOMPARE(dialog.findChild<QLineEdit*>("shoplist")->text(), QString("5551234567@vtext.com"));
        QCOMPARE(dialog.findChild<QLabel*>("sample")->text(), QString("Eg.1234567890@vtext.com"));
        if (Screenshot::wanted()) {
            dialog.selectTab(TfrmConfigure::EmailTab);
            dialog.show();
            QVERIFY(Screenshot::save(dialog, "settings-email.png"));
        }
    }

    // Gathers the text of every disabled action in the window; the mail and print entries must not
    // be among them, and titles must match exactly, trailing space included.
    void mailAndPrintItemsAreLive()
    {
        TForm1& form = startWindow();
        QStringList disabled;
        for (QAction* a : form.findChildren<QAction*>())
            if (!a->isEnabled() && !a->text().isEmpty())
                disabled.append(a->text());
        QVERIFY2(!disabled.contains("Printer Setup"), qPrintable(disabled.join(", ")));
        QVERIFY2(!disabled.contains("Email/Text your todo list "), qPrintable(disabled.join(", ")));
        QVERIFY2(!disabled.contains("Send Text Message"), qPrintable(disabled.join(", ")));
        QVERIFY2(!disabled.contains("Print Day"), qPrintable(disabled.join(", ")));
        QVERIFY2(!disabled.contains("Email"), qPrintable(disabled.join(", ")));
    }
};

// QTEST_MAIN creates a QApplication here, which the window and dialog tests need.
QTEST_MAIN(TestPlannerMail)
#include "tst_planner_mail.moc"

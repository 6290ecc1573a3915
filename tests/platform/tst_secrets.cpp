/*
 * Tests Secrets, which keeps passwords by owner and name, either in a fallback file or in a Secret
 * Service keyring. init puts each test on the file backend with no file; a later useBackend call
 * makes the next read start afresh. A message handler collects log output around the calls under
 * test, so the tests can show no secret is printed. PrivateKeyring starts a private dbus-daemon
 * and gnome-keyring-daemon and points DBUS_SESSION_BUS_ADDRESS at them until it is destroyed; the
 * keyring test uses it to check that entries move from the file into the keyring.
 */
#include "platform/ProfileFile.h"
#include "platform/Secrets.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <sys/stat.h>

using namespace platform;

namespace {
// Every message the program prints while a test runs, to prove no secret is among them.
QStringList g_messages;
// Installed only around the calls under test; while it is in place, those messages are collected
// instead of printed.
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_messages.append(text);
}

// Returns the permission bits, including setuid, setgid and sticky, or 0 if stat fails, so a
// comparison with 0600 is exact.
unsigned modeOf(const QString& path)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    // Empty when the file cannot be opened.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A Secret Service of our own: a private session bus with gnome-keyring on it, so the
// test never touches the keyring of whoever runs it.
class PrivateKeyring
{
public:
    // Restores the earlier bus address, or unsets it if there was none. It then stops the keyring
    // before the bus it runs on, giving each 5 seconds to end after terminate before killing it.
    ~PrivateKeyring()
    {
        if (m_oldAddress.isNull())
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        else
            qputenv("DBUS_SESSION_BUS_ADDRESS", m_oldAddress);
        for (QProcess* p : {&m_keyring, &m_bus}) {
            p->terminate();
            if (!p->waitForFinished(5000))
                p->kill();
            p->waitForFinished(5000);
        }
    }

    static QString daemon() { return QStandardPaths::findExecutable("gnome-keyring-daemon"); }

    // Fills in why on each failure; the caller puts it into its skip or fail message.
    bool start(QString& why)
    {
        const QString busDaemon = QStandardPaths::findExecutable("dbus-daemon");
        if (busDaemon.isEmpty() || daemon().isEmpty()) {
            why = "dbus-daemon or gnome-keyring-daemon is not installed";
            return false;
        }
        // --nofork keeps the daemon as this child so terminate reaches it; --print-address makes
        // it write the bus address, read below as its first line.
        m_bus.start(busDaemon, {"--session", "--nofork", "--print-address"});
        // Waits up to 20 seconds for that address to be printed.
        if (!m_bus.waitForStarted() || !m_bus.waitForReadyRead(20000)) {
            why = "the private session bus did not start: " + m_bus.readAllStandardError();
            return false;
        }
        const QByteArray address = m_bus.readLine().trimmed();
        // The old address is saved before it is replaced, so the destructor can restore it.
        m_oldAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);

        // An unlocked login keyring, made fresh in the test's private home.
        m_keyring.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        m_keyring.start(daemon(), {"--foreground", "--unlock", "--components=secrets"});
        if (!m_keyring.waitForStarted()) {
            why = "gnome-keyring-daemon did not start";
            return false;
        }
        // With --unlock the daemon reads the unlock password from standard input; closing the
        // channel ends that input.
        m_keyring.write("keyring-test-unlock");
        m_keyring.closeWriteChannel();

        // A separately named connection to the private bus, used only for polling and disconnected
        // right after.
        QDBusConnection bus = QDBusConnection::connectToBus(QString::fromUtf8(address), "tst_secrets_probe");
        // Polls for up to 30 seconds until the Secret Service name is registered on that bus.
        const bool up = QTest::qWaitFor(
            [&] {
                return bus.isConnected() && bus.interface()->isServiceRegistered("org.freedesktop.secrets").value();
            },
            30000);
        QDBusConnection::disconnectFromBus("tst_secrets_probe");
        if (!up)
            why = "the keyring did not appear on the private bus: " + m_keyring.readAllStandardError();
        return up;
    }

private:
    QProcess m_bus;
    QProcess m_keyring;
    QByteArray m_oldAddress;
};
} // namespace

class TestSecrets : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Secrets::useBackend(Secrets::Backend::File);
        QFile::remove(Secrets::fallbackFile());
        g_messages.clear();
    }

    void fileRoundTrip_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "hunter22";
        QTest::newRow("blanks at both ends") << "  spaced out  ";
        // Characters with meaning in a profile file, line breaks, non-ASCII text and a
        // 4000-character value must all come back unchanged.
        QTest::newRow("profile characters") << "a=b;[s3]\\c\"";
        QTest::newRow("line break") << "first\r\nsecond";
        QTest::newRow("not ascii") << QString::fromUtf8("pässwört✓");
        QTest::newRow("long") << QString(4000, 'k');
    }
    void fileRoundTrip()
    {
        QFETCH(QString, value);
        QVERIFY(Secrets::write("tidewell", "Password", value));
        Secrets::useBackend(Secrets::Backend::File); // forget what this process knows
        QCOMPARE(Secrets::read("tidewell", "Password"), value);
        // The value's UTF-8 bytes must not appear in the file, so it is not stored as plain text.
        QVERIFY(!bytesOf(Secrets::fallbackFile()).contains(value.toUtf8()));
    }

    void emptyValueRemovesTheEntry()
    {
        QVERIFY(Secrets::write("tidewell", "s3_password", "gone soon"));
        // Writing an empty value deletes the entry rather than storing an empty string.
        QVERIFY(Secrets::write("tidewell", "s3_password", QString()));
        Secrets::useBackend(Secrets::Backend::File);
        QCOMPARE(Secrets::read("tidewell", "s3_password"), QString());
        QVERIFY(!ProfileFile(Secrets::fallbackFile()).valueExists("tidewell", "s3_password"));
    }

    void ownersAreKeptApart()
    {
        // The same name under two owners gives two separate entries.
        QVERIFY(Secrets::write("tidewell", "Password", "host"));
        QVERIFY(Secrets::write("dayloom", "Password", "planner"));
        Secrets::useBackend(Secrets::Backend::File);
        QCOMPARE(Secrets::read("tidewell", "Password"), QString("host"));
        QCOMPARE(Secrets::read("dayloom", "Password"), QString("planner"));
    }

    void fileIsOwnerOnlyInTheConfigFolder()
    {
        QVERIFY(Secrets::write("tidewell", "Password", "private"));
        const QString file = Secrets::fallbackFile();
        // 0600: read and write for the owner, nothing for anyone else.
        QCOMPARE(modeOf(file), 0600u);
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        // The file must be under the config location, not the data location.
        QVERIFY2(file.startsWith(config + "/"), qPrintable(file));
        QVERIFY2(!file.startsWith(data + "/"), qPrintable(file));

        // A copy that was opened up for others is narrowed again at the next use.
        QVERIFY(
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        // A fresh start of the file backend, so the next use meets the widened mode; the read must
        // still succeed.
        Secrets::useBackend(Secrets::Backend::File);
        QCOMPARE(Secrets::read("tidewell", "Password"), QString("private"));
        QCOMPARE(modeOf(file), 0600u);
    }

    void withoutSessionBusTheFileIsUsed()
    {
        // Both variables are saved for restoring; XDG_RUNTIME_DIR is pointed at a temporary path
        // that holds no bus, so no session bus can be found.
        const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(QDir::tempPath() + "/no-bus-here"));
        qInstallMessageHandler(keepMessage);
        // Automatic must choose a backend; backend() is read before the environment is restored.
        Secrets::useBackend(Secrets::Backend::Automatic);
        const bool written = Secrets::write("dayloom", "smtp_password", "mail-secret");
        const Secrets::Backend used = Secrets::backend();
        qInstallMessageHandler(nullptr);
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        qputenv("XDG_RUNTIME_DIR", runtime);
        QVERIFY(written);
        QCOMPARE(used, Secrets::Backend::File);
        Secrets::useBackend(Secrets::Backend::File);
        QCOMPARE(Secrets::read("dayloom", "smtp_password"), QString("mail-secret"));
        // Nothing logged while choosing and writing may contain the secret.
        QVERIFY(!g_messages.join('\n').contains("mail-secret"));
    }

    void realKeyringKeepsSecrets()
    {
        PrivateKeyring keyring;
        QString why;
        if (!keyring.start(why)) {
            // In CI a keyring that is installed must run; elsewhere a machine may lack one.
            if (qEnvironmentVariable("CI") == "true" && !PrivateKeyring::daemon().isEmpty())
                QFAIL(qPrintable("A Secret Service could not be started: " + why));
            QSKIP(qPrintable("No Secret Service for this test: " + why));
        }
        // Left in the file while no keyring answered.
        QVERIFY(Secrets::write("tidewell", "s3_password", "from-the-file"));

        qInstallMessageHandler(keepMessage);
        // With a keyring on the bus, Automatic picks it. Reading a value still in the file returns
        // it and moves it across, so afterwards the file holds neither entry.
        Secrets::useBackend(Secrets::Backend::Automatic);
        const Secrets::Backend used = Secrets::backend();
        const QString moved = Secrets::read("tidewell", "s3_password");
        const bool written = Secrets::write("tidewell", "Password", "in-the-keyring");
        qInstallMessageHandler(nullptr);
        QCOMPARE(used, Secrets::Backend::Keyring);
        QCOMPARE(moved, QString("from-the-file"));
        QVERIFY(written);
        QVERIFY(!ProfileFile(Secrets::fallbackFile()).valueExists("tidewell", "s3_password"));
        QVERIFY(!ProfileFile(Secrets::fallbackFile()).valueExists("tidewell", "Password"));
        const QString log = g_messages.join('\n');
        QVERIFY(!log.contains("from-the-file"));
        QVERIFY(!log.contains("in-the-keyring"));

        // Read afresh from the keyring alone.
        Secrets::useBackend(Secrets::Backend::Keyring);
        QCOMPARE(Secrets::read("tidewell", "Password"), QString("in-the-keyring"));
        QCOMPARE(Secrets::read("tidewell", "s3_password"), QString("from-the-file"));
        // An owner that was never written reads as empty.
        QCOMPARE(Secrets::read("dayloom", "Password"), QString());

        // An empty value deletes the entry from the keyring as well.
        QVERIFY(Secrets::write("tidewell", "Password", QString()));
        Secrets::useBackend(Secrets::Backend::Keyring);
        QCOMPARE(Secrets::read("tidewell", "Password"), QString());
        // Leaves the process on the file backend before the private keyring and bus are stopped.
        Secrets::useBackend(Secrets::Backend::File);
    }
};

QTEST_GUILESS_MAIN(TestSecrets)

#include "tst_secrets.moc"

/*
 * Tests for the settings object TConfig and the code around it. Each test runs against a config
 * folder inside a temporary directory and a file-backed secret store, and init empties both before
 * each test function. Most tests write an application.ini by hand or through ProfileFile, build a
 * TConfig from the folder, and then check its fields, the file it leaves behind and the secret
 * store. The password tests check that secrets go to Secrets and never into the ini file, a tank's
 * own file or a packed tank archive. Further tests cover the tank file limits, the autostart
 * entry, the start-in-tray rule and tank descriptions.
 */
#include "host/core/StartMode.h"
#include "host/core/TConfig.h"
#include "host/core/TankArchive.h"
#include "host/core/TankDescription.h"
#include "host/core/TankList.h"
#include "platform/Autostart.h"
#include "platform/ProfileFile.h"
#include "platform/Secrets.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <zip.h>

using namespace platform;
using namespace tidewell;

namespace {
// Every entry of an archive, unpacked, joined.
QByteArray allContent(const QString& archive)
{
    // The names and bytes of every entry are appended in archive order, so one contains() call can
    // look for either an entry path or a stored value.
    QByteArray all;
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    // An archive that cannot be opened gives an empty array, and every contains() check on an
    // empty array is false.
    if (!z)
        return all;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        all += zip_get_name(z, zip_uint64_t(i), 0);
        // An entry that fails to open adds only its name.
        if (zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0)) {
            char buffer[4096];
            zip_int64_t n = 0;
            // Reads in chunks of 4096 bytes until zip_fread returns 0 at the end or a negative
            // value on error.
            while ((n = zip_fread(f, buffer, sizeof buffer)) > 0)
                all.append(buffer, n);
            zip_fclose(f);
        }
    }
    // zip_discard closes the read-only archive without writing anything back.
    zip_discard(z);
    return all;
}
} // namespace

// m_dir lives for the whole run, while init clears only config/, so other folders such as notes,
// work and saved stay in place from one slot to the next.
class TestTConfig : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The trailing slash lets callers append a file name directly, as in configDir() +
    // "application.ini".
    QString configDir() { return m_dir.path() + "/config/"; }

private slots:
    void init()
    {
        // Removing and recreating the folder means each TConfig starts without an application.ini
        // unless the slot writes one first.
        QDir(configDir()).removeRecursively();
        QDir().mkpath(configDir());
        // The file backend, together with deleting its fallback file, gives each slot an empty
        // secret store.
        Secrets::useBackend(Secrets::Backend::File);
        QFile::remove(Secrets::fallbackFile());
    }

    void freshFileGetsEveryDefaultInOrder()
    {
        TConfig config(configDir());
        const QStringList lines = TextFile::readLines(config.FileName()).value();
        QStringList keys;
        for (const QString& l : lines)
            keys.append(l.section('=', 0, 0));
        // The lists are compared in order, so defaults written in a different order fail the test
        // even if the keys are the same.
        QCOMPARE(keys,
                 QStringList({"[Application]", "TaskCategories", "TaskLocations", "Units",    "Debug",    "CommentCode",
                              "StartWatchdog", "StartMinimized", "status",        "Username", "Password", "[FTP]",
                              "AutoUpdate",    "[Reminder]",     "Time",          "Weekdays", "[s3]",     "s3_folder",
                              "s3_password",   "s3_pubtimes",    "s3_tos"}));
        ProfileFile ini(config.FileName());
        QCOMPARE(ini.readString("Application", "TaskLocations"), QString("Aquarium"));
        QCOMPARE(ini.readString("Application", "Units"), QString("US"));
        QCOMPARE(ini.readString("Application", "StartMinimized"), QString("1"));
        // The default folder is "User" plus one to four digits. mid(4) drops "User", and the
        // number must stay below 5000, so User4999 passes.
        QVERIFY(QRegularExpression("^User([0-9]{1,4})$").match(ini.readString("s3", "s3_folder")).hasMatch());
        QVERIFY(ini.readString("s3", "s3_folder").mid(4).toInt() < 5000);
        QCOMPARE(config.TaskCategories, TConfig::defaultTaskCategories());
    }

    void unknownKeysSurviveAndValuesRoundTrip()
    {
        // Mine and the whole [Custom] section are not TConfig fields. The checks after Write show
        // that it merges into the existing file and does not replace it.
        QVERIFY(TextFile::write(configDir() + "application.ini",
                                "[Application]\nTaskLocations=Reef,\"Big Tank\"\nUnits=Metric\nMine=kept\n"
                                "[Plugins]\nDisabled=todo\n[Custom]\nX=1\n"));
        TConfig config(configDir());
        // The quotes stay part of the value, because reading does not strip them.
        QCOMPARE(config.TaskLocations, QString("Reef,\"Big Tank\""));
        QCOMPARE(config.Units, QString("Metric"));
        QCOMPARE(config.Disabled, QString("todo"));
        config.StartMinimized = false;
        config.s3_pubtimes = 3;
        QVERIFY(config.Write());
        ProfileFile ini(config.FileName());
        QCOMPARE(ini.readString("Application", "Mine"), QString("kept"));
        QCOMPARE(ini.readString("Custom", "X"), QString("1"));
        QCOMPARE(ini.readString("Plugins", "Disabled"), QString("todo"));
        // A second TConfig reads the file again, so the changed bool and int must have been
        // written in a form that Read parses back.
        TConfig again(configDir());
        QCOMPARE(again.StartMinimized, false);
        QCOMPARE(again.s3_pubtimes, 3);
    }

    void readSeesOtherWriters()
    {
        TConfig config(configDir());
        // The temporary ProfileFile writes behind config's back. Read must reload from disk and
        // not keep the values the constructor loaded.
        ProfileFile(config.FileName()).writeString("Application", "TaskLocations", "A,B");
        config.Read();
        QCOMPARE(config.TaskLocations, QString("A,B"));
    }

    // One NUL byte in the tank list used to stop the start-up for good.
    void nulInTaskLocationsSeparatesTanks()
    {
        QFile f(configDir() + "application.ini");
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The literal holds two embedded NUL bytes. Writing sizeof bytes - 1 keeps both of them
        // and drops only the terminating NUL the compiler adds.
        const char bytes[] = "[Application]\r\nTaskLocations=All,Reef\0Lagoon,\"Big Tank\"\0\r\nUnits=Metric\r\n";
        f.write(bytes, sizeof bytes - 1);
        f.close();
        TConfig config(configDir());
        // Units comes after the NULs, so reading must not stop at the first NUL.
        QCOMPARE(config.Units, QString("Metric"));
        // Each NUL acts like a comma. All is dropped, the quotes around Big Tank are removed, and
        // the three tanks come back in order.
        QCOMPARE(TankList::tanksOf(config.TaskLocations), QStringList({"Reef", "Lagoon", "Big Tank"}));
    }

    void passwordMakesFileOwnerOnly()
    {
        TConfig config(configDir());
        config.s3_password = "secret";
        QVERIFY(config.Write());
        const auto perms = QFile::permissions(config.FileName());
        // Only the group-read, other-read and other-write bits are checked. Owner bits and group
        // write are not tested.
        QVERIFY(!(perms & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther)));
    }

    void passwordsLiveInTheSecretStore()
    {
        {
            TConfig config(configDir());
            // The trailing space, and the '=' and ';' in the second value, check that secrets pass
            // through unchanged, with no trimming and no ini quoting.
            config.Password = "hunter2 ";
            config.s3_password = "s3=cret;";
            // The inner block destroys this TConfig before the file is examined.
            QVERIFY(config.Write());
        }
        const QByteArray file = TextFile::read(configDir() + "application.ini").value().toUtf8();
        QVERIFY(!file.contains("hunter2"));
        QVERIFY(!file.contains("s3=cret"));
        ProfileFile ini(configDir() + "application.ini");
        // The keys still exist in the file; only their values are kept out of it.
        QVERIFY(ini.valueExists("Application", "Password"));
        QVERIFY(ini.valueExists("s3", "s3_password"));
        QCOMPARE(Secrets::read("tidewell", "Password"), QString("hunter2 "));

        Secrets::useBackend(Secrets::Backend::File); // as a new process would
        TConfig again(configDir());
        QCOMPARE(again.Password, QString("hunter2 "));
        QCOMPARE(again.s3_password, QString("s3=cret;"));
    }

    void passwordInOwnSettingsMovesAtFirstRead()
    {
        QVERIFY(TextFile::write(configDir() + "application.ini",
                                "[Application]\nPassword=old-chat\nUsername=me\n[s3]\ns3_password=old-log\n"));
        // Building the TConfig reads the plain-text passwords, moves them to Secrets and blanks
        // them in the ini, while Username stays where it is.
        TConfig config(configDir());
        QCOMPARE(config.Password, QString("old-chat"));
        QCOMPARE(config.s3_password, QString("old-log"));
        QCOMPARE(config.Username, QString("me"));
        ProfileFile ini(config.FileName());
        // readString returns an empty string, so the key has either been blanked or removed.
        QCOMPARE(ini.readString("Application", "Password"), QString());
        QCOMPARE(ini.readString("s3", "s3_password"), QString());
        Secrets::useBackend(Secrets::Backend::File);
        QCOMPARE(Secrets::read("tidewell", "Password"), QString("old-chat"));
        QCOMPARE(Secrets::read("tidewell", "s3_password"), QString("old-log"));
    }

    void tankFileBringsNoPassword_data()
    {
        // Both rows reach the same tank file, either through the constructor that takes two
        // folders or by calling Read(tank) on settings built from the own folder.
        QTest::addColumn<bool>("switchDataRoot");
        QTest::newRow("settings made for the tank file") << false;
        QTest::newRow("data root switched under running settings") << true;
    }
    void tankFileBringsNoPassword()
    {
        QFETCH(bool, switchDataRoot);
        {
            TConfig own(configDir());
            own.Password = "mine";
            own.s3_password = "my-log";
            // Own secrets are stored first, so the checks below can tell them apart from the tank
            // file's values.
            QVERIFY(own.Write());
        }
        // Uses the same user_data/config/ layout that savedTankFileCarriesNoPassword packs.
        const QString tank = m_dir.path() + "/work/Reef/user_data/config/";
        QDir(tank).removeRecursively();
        QDir().mkpath(tank);
        QVERIFY(TextFile::write(tank + "application.ini", "[Application]\nTaskLocations=Reef\nPassword=theirs\n"
                                                          "[s3]\ns3_password=their-log\n"));
        std::unique_ptr<TConfig> config;
        if (switchDataRoot) {
            config = std::make_unique<TConfig>(configDir());
            config->Read(tank);
        } else {
            config = std::make_unique<TConfig>(tank, configDir());
        }
        // Ordinary settings come from the tank file, but both passwords stay the ones held in the
        // own secret store.
        QCOMPARE(config->TaskLocations, QString("Reef"));
        QCOMPARE(config->Password, QString("mine"));
        QCOMPARE(config->s3_password, QString("my-log"));
        // After Write, the tank file holds neither its old passwords nor the own ones, and the
        // secret store still holds the own values.
        QVERIFY(config->Write());
        const QString left = TextFile::read(tank + "application.ini").value();
        QVERIFY(!left.contains("theirs"));
        QVERIFY(!left.contains("their-log"));
        QVERIFY(!left.contains("mine"));
        Secrets::useBackend(Secrets::Backend::File);
        QCOMPARE(Secrets::read("tidewell", "Password"), QString("mine"));
        QCOMPARE(Secrets::read("tidewell", "s3_password"), QString("my-log"));
    }

    void savedTankFileCarriesNoPassword()
    {
        const QString root = m_dir.path() + "/saved/user_data/";
        QDir().mkpath(root + "config");
        TConfig config(root + "config/");
        config.Password = "chat-pass-1";
        config.s3_password = "log-pass-2";
        QVERIFY(config.Write());
        const QString archive = m_dir.path() + "/saved.aqu";
        // chopped(1) drops the trailing slash from root. The check below shows that entry paths in
        // the archive begin with user_data/.
        QVERIFY(TankArchive::pack(root.chopped(1), archive).ok());
        const QByteArray content = allContent(archive);
        QVERIFY(content.contains("user_data/config/application.ini"));
        QVERIFY(content.contains("TaskLocations"));
        QVERIFY(!content.contains("chat-pass-1"));
        QVERIFY(!content.contains("log-pass-2"));
        // The packed archive must have no group-read or other-read bits.
        QCOMPARE(QFile::permissions(archive) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    }

    void tankFileLimitSetting_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QString>("after");
        // The setting is stored in megabytes and shifted left by 20 to give bytes. The default
        // 2048 gives 2147483648, and 10 gives 10485760.
        QTest::newRow("missing") << QString() << (qint64(2048) << 20) << "2048";
        QTest::newRow("set") << "10" << (qint64(10) << 20) << "10";
        // The after column shows that a missing, unparsable, zero or negative value is replaced in
        // the file by the default 2048, not just ignored for this read.
        QTest::newRow("junk") << "lots" << (qint64(2048) << 20) << "2048";
        QTest::newRow("zero") << "0" << (qint64(2048) << 20) << "2048";
        QTest::newRow("negative") << "-5" << (qint64(2048) << 20) << "2048";
    }
    void tankFileLimitSetting()
    {
        QFETCH(QString, stored);
        QFETCH(qint64, limit);
        QFETCH(QString, after);
        // A null stored string means the key is left unwritten.
        if (!stored.isNull())
            ProfileFile(configDir() + "application.ini").writeString("Application", "TankFileLimitMB", stored);
        // TankFileLimit is static and takes the folder, so it reads and rewrites the file without
        // a TConfig object.
        QCOMPARE(TConfig::TankFileLimit(configDir()), limit);
        QCOMPARE(ProfileFile(configDir() + "application.ini").readString("Application", "TankFileLimitMB"), after);
    }

    void tankFileEntryLimitSetting_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QString>("after");
        // The entry limit is a plain count with a default of 20000, and it is written back to the
        // file the same way as the size limit.
        QTest::newRow("missing") << QString() << qint64(20000) << "20000";
        QTest::newRow("set") << "500" << qint64(500) << "500";
        QTest::newRow("junk") << "many" << qint64(20000) << "20000";
        QTest::newRow("zero") << "0" << qint64(20000) << "20000";
    }
    void tankFileEntryLimitSetting()
    {
        QFETCH(QString, stored);
        QFETCH(qint64, limit);
        QFETCH(QString, after);
        if (!stored.isNull())
            ProfileFile(configDir() + "application.ini").writeString("Application", "TankFileEntryLimit", stored);
        QCOMPARE(TConfig::TankFileEntryLimit(configDir()), limit);
        QCOMPARE(ProfileFile(configDir() + "application.ini").readString("Application", "TankFileEntryLimit"), after);
    }

    void autostartEntry()
    {
        QVERIFY(!TConfig::autoStartExists());
        // The path contains a space. Calling AddAutoStart a second time while the entry already
        // exists must still return true.
        QVERIFY(TConfig::AddAutoStart("/opt/tide well/tidewell"));
        QVERIFY(TConfig::autoStartExists());
        QVERIFY(TConfig::AddAutoStart("/opt/tide well/tidewell"));
        QVERIFY(TConfig::RemoveAutoStart());
        QVERIFY(!TConfig::autoStartExists());
    }

    // The settings' tick box: on adds the entry (with this executable), off removes it.
    void autostartFollowsTheSetting_data()
    {
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("on");
        QTest::newRow("off to on") << false << true;
        QTest::newRow("on to off") << true << false;
        QTest::newRow("on stays on") << true << true;
    }
    void autostartFollowsTheSetting()
    {
        QFETCH(bool, before);
        QFETCH(bool, on);
        // Each row starts with no entry, so the rows do not depend on one another.
        QFile::remove(Autostart::entryPath("tidewell"));
        if (before)
            QVERIFY(TConfig::AddAutoStart("/opt/old/tidewell"));
        QVERIFY(TConfig::setAutoStart(on, "/opt/tide well/tidewell"));
        QCOMPARE(TConfig::autoStartExists(), on);
        // When on is true, the entry must name the new executable path. In "on stays on", the
        // entry with /opt/old must therefore be rewritten, not kept.
        if (on)
            QVERIFY(TextFile::read(Autostart::entryPath("tidewell")).value_or("").contains("/opt/tide well/tidewell"));
        // The cleanup leaves no entry behind for autostartEntry or for later runs.
        QFile::remove(Autostart::entryPath("tidewell"));
    }

    void startMode_data()
    {
        QTest::addColumn<bool>("minimized");
        QTest::addColumn<bool>("marker");
        QTest::addColumn<int>("uptime");
        QTest::addColumn<bool>("tray");
        QTest::addColumn<bool>("inTray");
        // Columns are: the minimized setting, the logon marker, uptime, tray available, and the
        // expected result. Uptime 0 counts as logon time and 300 does not. The marker counts as
        // logon even at 300. Turning the setting off, or having no tray, rules out tray start
        // whatever else holds.
        QTest::newRow("at logon by uptime") << true << false << 0 << true << true;
        QTest::newRow("at logon by marker") << true << true << 300 << true << true;
        QTest::newRow("later the same day") << true << false << 300 << true << false;
        QTest::newRow("setting off") << false << true << 0 << true << false;
        QTest::newRow("no tray on this desktop") << true << true << 0 << false << false;
    }
    void startMode()
    {
        QFETCH(bool, minimized);
        QFETCH(bool, marker);
        QFETCH(int, uptime);
        QFETCH(bool, tray);
        QFETCH(bool, inTray);
        QCOMPARE(StartMode::startInTray(minimized, marker, uptime, tray), inTray);
    }

    void tankDescriptions_data()
    {
        QTest::addColumn<QString>("tank");
        QTest::addColumn<bool>("usable");
        QTest::newRow("plain") << "Reef" << true;
        QTest::newRow("blank inside") << "Big Tank" << true;
        QTest::newRow("parent") << ".." << false;
        QTest::newRow("separator") << "../escape" << false;
        QTest::newRow("backslash") << "a\\b" << false;
    }
    void tankDescriptions()
    {
        QFETCH(QString, tank);
        QFETCH(bool, usable);
        const QString notes = m_dir.path() + "/notes/";
        QDir().mkpath(notes);
        // save and load must agree, so any name that one of them accepts the other accepts too.
        QCOMPARE(TankDescription::save(notes, tank, "text").ok(), usable);
        QCOMPARE(TankDescription::load(notes, tank).has_value(), usable);
        if (usable)
            QCOMPARE(*TankDescription::load(notes, tank), QString("text"));
        // "../escape" plus .txt would land in m_dir as escape.txt. Its absence shows the rejected
        // name did not write outside the notes folder.
        QVERIFY(!QFile::exists(m_dir.path() + "/escape.txt"));
    }

    void descriptionFromWindowsIsReadable()
    {
        const QString notes = m_dir.path() + "/notes1252/";
        QDir().mkpath(notes);
        QFile f(notes + "Reef.txt");
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The literal is split after each hex escape, because C and c are hex digits and would
        // otherwise be taken into the escape.
        f.write("Temp 26\xb0"
                "C, \x93"
                "clean\x94\r\n");
        f.close();
        // load must turn those single bytes into the characters shown and turn CRLF into a single
        // \n.
        QCOMPARE(*TankDescription::load(notes, "Reef"), QString::fromUtf8("Temp 26°C, “clean”\n"));
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestTConfig)

#include "tst_tconfig.moc"

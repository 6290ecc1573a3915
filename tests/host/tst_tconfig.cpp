#include "core/StartMode.h"
#include "core/TConfig.h"
#include "core/TankDescription.h"
#include "core/TankList.h"
#include "platform/ProfileFile.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestTConfig : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString configDir() { return m_dir.path() + "/config/"; }

private slots:
    void init()
    {
        QDir(configDir()).removeRecursively();
        QDir().mkpath(configDir());
    }

    void freshFileGetsEveryDefaultInOrder()
    {
        TConfig config(configDir());
        const QStringList lines = TextFile::readLines(config.FileName()).value();
        QStringList keys;
        for (const QString& l : lines)
            keys.append(l.section('=', 0, 0));
        QCOMPARE(keys, QStringList({"[Application]", "TaskCategories", "TaskLocations", "Units", "Debug",
                                    "CommentCode", "StartWatchdog", "StartMinimized", "status", "Username",
                                    "Password", "[FTP]", "AutoUpdate", "[Reminder]", "Time", "Weekdays", "[s3]",
                                    "s3_folder", "s3_password", "s3_pubtimes", "s3_tos"}));
        ProfileFile ini(config.FileName());
        QCOMPARE(ini.readString("Application", "TaskLocations"), QString("Aquarium"));
        QCOMPARE(ini.readString("Application", "Units"), QString("US"));
        QCOMPARE(ini.readString("Application", "StartMinimized"), QString("1"));
        QVERIFY(QRegularExpression("^User([0-9]{1,4})$").match(ini.readString("s3", "s3_folder")).hasMatch());
        QVERIFY(ini.readString("s3", "s3_folder").mid(4).toInt() < 5000);
        QCOMPARE(config.TaskCategories, TConfig::DefaultTaskCategories());
    }

    void unknownKeysSurviveAndValuesRoundTrip()
    {
        TextFile::write(configDir() + "application.ini",
                        "[Application]\nTaskLocations=Reef,\"Big Tank\"\nUnits=Metric\nMine=kept\n"
                        "[Plugins]\nDisabled=todo\n[Custom]\nX=1\n");
        TConfig config(configDir());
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
        TConfig again(configDir());
        QCOMPARE(again.StartMinimized, false);
        QCOMPARE(again.s3_pubtimes, 3);
    }

    void readSeesOtherWriters()
    {
        TConfig config(configDir());
        ProfileFile(config.FileName()).writeString("Application", "TaskLocations", "A,B");
        config.Read();
        QCOMPARE(config.TaskLocations, QString("A,B"));
    }

    // One NUL byte in the tank list used to stop the start-up for good.
    void nulInTaskLocationsSeparatesTanks()
    {
        QFile f(configDir() + "application.ini");
        QVERIFY(f.open(QIODevice::WriteOnly));
        const char bytes[] = "[Application]\r\nTaskLocations=All,Reef\0Lagoon,\"Big Tank\"\0\r\nUnits=Metric\r\n";
        f.write(bytes, sizeof bytes - 1);
        f.close();
        TConfig config(configDir());
        QCOMPARE(config.Units, QString("Metric"));
        QCOMPARE(TankList::tanksOf(config.TaskLocations), QStringList({"Reef", "Lagoon", "Big Tank"}));
    }

    void passwordMakesFileOwnerOnly()
    {
        TConfig config(configDir());
        config.s3_password = "secret";
        QVERIFY(config.Write());
        const auto perms = QFile::permissions(config.FileName());
        QVERIFY(!(perms & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther)));
    }

    void autostartEntry()
    {
        QVERIFY(!TConfig::AutoStartExists());
        QVERIFY(TConfig::AddAutoStart("/opt/tide well/tidewell"));
        QVERIFY(TConfig::AutoStartExists());
        QVERIFY(TConfig::AddAutoStart("/opt/tide well/tidewell"));
        QVERIFY(TConfig::RemoveAutoStart());
        QVERIFY(!TConfig::AutoStartExists());
    }

    void startMode_data()
    {
        QTest::addColumn<bool>("minimized");
        QTest::addColumn<bool>("marker");
        QTest::addColumn<int>("uptime");
        QTest::addColumn<bool>("tray");
        QTest::addColumn<bool>("inTray");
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
        QCOMPARE(TankDescription::save(notes, tank, "text"), usable);
        QCOMPARE(TankDescription::load(notes, tank).has_value(), usable);
        if (usable)
            QCOMPARE(*TankDescription::load(notes, tank), QString("text"));
        QVERIFY(!QFile::exists(m_dir.path() + "/escape.txt"));
    }

    void descriptionFromWindowsIsReadable()
    {
        const QString notes = m_dir.path() + "/notes1252/";
        QDir().mkpath(notes);
        QFile f(notes + "Reef.txt");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Temp 26\xb0" "C, \x93" "clean\x94\r\n");
        f.close();
        QCOMPARE(*TankDescription::load(notes, "Reef"), QString::fromUtf8("Temp 26°C, “clean”\n"));
    }
};

QTEST_GUILESS_MAIN(TestTConfig)
#include "tst_tconfig.moc"

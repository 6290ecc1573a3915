#include "platform/Autostart.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "platform/StandardFolders.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace platform;

// The desktop's services: autostart entries and opening addresses.
class TestDesktop : public QObject
{
    Q_OBJECT

private slots:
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
        QCOMPARE(lines.filter(QRegularExpression("^Exec=")), QStringList{exec});
        QVERIFY(Autostart::remove("tidewell"));
        QVERIFY(!Autostart::exists("tidewell"));
    }

    void autostartRemoveSaysWhyItFailed()
    {
        const QString entry = Autostart::entryPath("tidewell");
        QVERIFY(QDir().mkpath(entry + "/inside"));
        QString error;
        QVERIFY(!Autostart::remove("tidewell", &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(QDir(entry).removeRecursively());
        QVERIFY(Autostart::remove("tidewell", &error)); // nothing to remove
    }

    // This test platform has no browser: the user is told so.
    void addressThatCannotBeOpenedIsTold()
    {
        ScopedScriptedDialogs dialogs;
        QVERIFY(!Shell::openUrlOrTell("https://www.example.org/reef"));
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.first().kind, Dialogs::Error);
        QCOMPARE(dialogs.messages.first().text,
                 QString("Could not open https://www.example.org/reef\nNo web browser could be started to show it."));
    }
};

QTEST_MAIN(TestDesktop)

#include "tst_desktop.moc"

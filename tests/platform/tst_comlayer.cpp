/*
 * Tests a small COM-style layer and the staged regsvr tool. It checks GUID text parsing and
 * formatting, the fixed plug-in contract identifiers, category registration, the status codes
 * returned when instance creation fails, and regsvr registration, unregistration and exit codes.
 * Every test reads and writes the same on-disk registry file given by
 * RegistryStore::defaultFile(). That file is shared with the separate regsvr process. For that
 * reason, each test that registers something also removes it before it ends.
 */
#include "platform/RegistryStore.h"
#include "platform/com/ComRuntime.h"
#include "plugin_contract/Finplug.h"
#include "plugin_contract/FinplugIntf.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

class TestComLayer : public QObject
{
    Q_OBJECT

    const QString conditions = QStringLiteral(STAGE_DIR "/Plugins/Conditions/Conditions.so");
    const QString regsvrProgram = QStringLiteral(STAGE_DIR "/regsvr");

    // Re-reads the default registry file on each call, so it sees what the regsvr child process
    // wrote. Names match without regard to case, so a duplicate section written in different case
    // also counts. Returns 0 when no section matches.
    static int sectionsNamed(const QString& prefix)
    {
        int n = 0;
        for (const QString& s : ProfileFile(RegistryStore::defaultFile()).sections())
            if (s.compare(prefix, Qt::CaseInsensitive) == 0)
                ++n;
        return n;
    }

    // Returns the child's exit code. Both a 60-second timeout and a crash map to -1, which no test
    // expects, so either one fails the comparison.
    int regsvr(const QStringList& args)
    {
        QProcess p;
        p.start(regsvrProgram, args);
        if (!p.waitForFinished(60000))
            return -1;
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

private slots:
    // Only the braced form with hex groups of 8-4-4-4-12 digits is accepted. Lower-case input
    // parses and formats back in upper case. Rejected rows carry an empty formatted value, because
    // it is never compared for them.
    void guidText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("formatted");
        QTest::newRow("registry form") << "{F8F4B5BC-1FB5-48EE-8F05-C51A822F6677}" << true
                                       << "{F8F4B5BC-1FB5-48EE-8F05-C51A822F6677}";
        QTest::newRow("lower case") << "{f8f4b5bc-1fb5-48ee-8f05-c51a822f6677}" << true
                                    << "{F8F4B5BC-1FB5-48EE-8F05-C51A822F6677}";
        QTest::newRow("no braces") << "F8F4B5BC-1FB5-48EE-8F05-C51A822F6677" << false << "";
        QTest::newRow("short group") << "{F8F4B5B-1FB5-48EE-8F05-C51A822F6677}" << false << "";
        QTest::newRow("not hex") << "{G8F4B5BC-1FB5-48EE-8F05-C51A822F6677}" << false << "";
        QTest::newRow("N/A") << "N/A" << false << "";
    }
    void guidText()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, formatted);
        // An empty optional means the text was rejected. The formatted text is compared only when
        // a value exists.
        const auto id = Com::Guid::fromString(text);
        QCOMPARE(id.has_value(), valid);
        if (valid)
            QCOMPARE(id->toString(), formatted);
    }

    // Pins the text form of each identifier, since the registry key strings in the tests below are
    // written by hand in this same form.
    void contractIdentifiersFormat()
    {
        QCOMPARE(Finplug::IFinplug::Iid.toString(), QString("{C4470664-EBFB-457E-ADE3-D3C1DC793ACF}"));
        QCOMPARE(Finplug::IPlugHost::Iid.toString(), QString("{AA217C11-82CE-48B9-8195-A80EC6899F7D}"));
        QCOMPARE(Finplug::IFinplugMonitor::Iid.toString(), QString("{862979B2-D14F-4157-A925-0AB7F4DA0548}"));
        QCOMPARE(Finplug::PluginCategory.toString(), QString("{5111C0AC-7397-11D3-A801-0000B4552A27}"));
    }

    // Registering twice must succeed and still leave a single category entry, so registration does
    // not duplicate. Unregistering must remove the whole Implemented Categories key, not only its
    // entries.
    void categoryRegistrationThroughTheManager()
    {
        QVERIFY(Com::succeeded(Finplug::registerCategory(Finplug::IPlugHost::Iid, true)));
        QVERIFY(Com::succeeded(Finplug::registerCategory(Finplug::IPlugHost::Iid, true)));
        Com::ClassRegistry reg;
        QCOMPARE(reg.categoryDescription(Finplug::PluginCategory), QString("Finplug Plugins"));
        QCOMPARE(reg.implementedCategories(Finplug::IPlugHost::Iid), QList<Com::Guid>{Finplug::PluginCategory});
        QCOMPARE(reg.classesImplementing(Finplug::PluginCategory), QList<Com::Guid>{Finplug::IPlugHost::Iid});
        QVERIFY(Com::succeeded(Finplug::registerCategory(Finplug::IPlugHost::Iid, false)));
        QVERIFY(reg.implementedCategories(Finplug::IPlugHost::Iid).isEmpty());
        QVERIFY(!RegistryStore().keyExists("CLSID/{AA217C11-82CE-48B9-8195-A80EC6899F7D}/Implemented Categories"));
    }

    void creationFailuresAreStatuses()
    {
        // An identifier that no library registers. Each stage below re-registers it with a
        // different path so that creation fails one step further on.
        constexpr Com::Guid unknown = {0x01020304, 0x0506, 0x0708, {1, 2, 3, 4, 5, 6, 7, 8}};
        // hr starts as Ok, so each comparison proves that createInstance wrote its own status.
        Com::HResult hr = Com::Ok;
        QVERIFY(!Com::createInstance<Com::IUnknown>(unknown, &hr));
        QCOMPARE(hr, Com::ClassNotRegistered);

        Com::ClassRegistry reg;
        QVERIFY(reg.registerClass(unknown, "Gone", "/nonexistent/gone.so"));
        QVERIFY(!Com::createInstance<Com::IUnknown>(unknown, &hr));
        QCOMPARE(hr, Com::LibraryNotFound);

        // NOPLUG_PATH loads as a library but has no entry point, which gives a different status
        // than a missing file.
        QVERIFY(reg.registerClass(unknown, "NoEntry", NOPLUG_PATH));
        QVERIFY(!Com::createInstance<Com::IUnknown>(unknown, &hr));
        QCOMPARE(hr, Com::ErrorInLibrary);

        // A library that serves other classes only.
        QVERIFY(reg.registerClass(unknown, "Wrong", conditions));
        QVERIFY(!Com::createInstance<Com::IUnknown>(unknown, &hr));
        QCOMPARE(hr, Com::ClassNotAvailable);
        // Removes the class so that later tests, and regsvr runs, find no leftover entry.
        QVERIFY(reg.unregisterClass(unknown));
    }

    // Two silent registrations, followed by section counts of exactly 1, show that a second run
    // adds no duplicate sections.
    void regsvrRegistersOnceAndUnregistersCleanly()
    {
        const QString clsKey = "CLSID/{F8F4B5BC-1FB5-48EE-8F05-C51A822F6677}";
        const QString catKey = "Component Categories/{5111C0AC-7397-11D3-A801-0000B4552A27}";
        const QString implKey = clsKey + "/Implemented Categories/{5111C0AC-7397-11D3-A801-0000B4552A27}";
        QCOMPARE(regsvr({"/s", conditions}), 0);
        QCOMPARE(regsvr({"/s", conditions}), 0);
        QCOMPARE(sectionsNamed(clsKey), 1);
        QCOMPARE(sectionsNamed(clsKey + "/InprocServer32"), 1);
        QCOMPARE(sectionsNamed(catKey), 1);
        QCOMPARE(sectionsNamed(implKey), 1);
        Com::ClassRegistry reg;
        // This ClassRegistry reads what the regsvr process wrote into the shared file.
        QCOMPARE(reg.libraryPath(Finplug::ConditionsClass), conditions);
        QCOMPARE(reg.className(Finplug::ConditionsClass), QString("Conditions"));
        QVERIFY(Com::createInstance<Finplug::IFinplug>(Finplug::ConditionsClass));

        // Unregistration is run with the flags in both orders. The second run finds nothing left
        // to remove and must still exit with 0.
        QCOMPARE(regsvr({"/u", "/s", conditions}), 0);
        QCOMPARE(regsvr({"/s", "/u", conditions}), 0);
        QVERIFY(!RegistryStore().keyExists(clsKey));
        QVERIFY(reg.libraryPath(Finplug::ConditionsClass).isEmpty());
        // The category itself stays for the other plug-ins.
        QCOMPARE(sectionsNamed(catKey), 1);
    }

    // Per these rows, a wrong number of libraries gives 1, a file that cannot be loaded as a
    // library gives 3, and a library without an entry point gives 4.
    void regsvrExitCodes_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::newRow("no library") << QStringList{"/s"} << 1;
        QTest::newRow("two libraries") << QStringList{"/s", "a.so", "b.so"} << 1;
        QTest::newRow("missing file") << QStringList{"/s", "/nonexistent/x.so"} << 3;
        // An existing text file fails to load in the same way a missing file does, so both give
        // the same code.
        QTest::newRow("not a library") << QStringList{"/s", QStringLiteral(STAGE_DIR "/deployment.ini")} << 3;
        QTest::newRow("no entry point") << QStringList{"/s", NOPLUG_PATH} << 4;
    }
    void regsvrExitCodes()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QCOMPARE(regsvr(args), code);
    }
};

QTEST_GUILESS_MAIN(TestComLayer)

#include "tst_comlayer.moc"

/*
 * Tests RegistryStore, which keeps registry-style keys in an INI file: backslash and slash both
 * separate key levels, names match without regard to case, and an empty value name stands for the
 * key's own value. A second store on the same file reads what the first wrote.
 */
#include "platform/RegistryStore.h"

#include <QTemporaryDir>
#include <QTest>

using namespace platform;

class TestRegistryStore : public QObject
{
    Q_OBJECT

private slots:
    void keysValuesAndSubKeys()
    {
        QTemporaryDir dir;
        RegistryStore reg(dir.filePath("registry.ini"));
        QVERIFY(reg.write("CLSID\\{A}\\InprocServer32", "", "/x/lib.so"));
        QVERIFY(reg.write("CLSID/{A}/Implemented Categories/{C}", "", ""));
        QVERIFY(reg.write("CLSID/{B}", "", "Other"));
        QCOMPARE(reg.read("clsid/{a}/inprocserver32"), QString("/x/lib.so"));
        QVERIFY(reg.keyExists("CLSID/{A}"));
        // Only direct children are listed; the deeper keys under {A} do not appear.
        QCOMPARE(reg.subKeys("CLSID"), QStringList({"{A}", "{B}"}));
        QVERIFY(reg.deleteKey("CLSID/{A}"));
        QVERIFY(!reg.keyExists("CLSID/{A}"));
        QVERIFY(reg.keyExists("CLSID/{B}"));
        RegistryStore again(dir.filePath("registry.ini"));
        QCOMPARE(again.read("CLSID/{B}"), QString("Other"));
    }
};

QTEST_GUILESS_MAIN(TestRegistryStore)

#include "tst_registrystore.moc"

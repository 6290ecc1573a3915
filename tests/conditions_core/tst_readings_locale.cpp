// Run with a German locale: the grid shows "," while files keep ".".
#include "conditions/core/Conversions.h"
#include "conditions/core/ReadingValue.h"
#include "conditions/core/ReadingsStore.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

class TestReadingsLocale : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void typedAndShown_data();
    void typedAndShown();
    void conversionsShowTheLocale();
    void filesKeepThePoint();
};

void TestReadingsLocale::initTestCase()
{
    if (QLocale::system().decimalPoint() != QStringLiteral(","))
        QSKIP("needs a locale with a decimal comma (LC_ALL=de_DE.UTF-8)");
}

void TestReadingsLocale::typedAndShown_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("decimal comma") << "7,5" << "7.5" << "7,5";
    QTest::newRow("grouped") << "1.234,5" << "1234.5" << "1234,5";
    QTest::newRow("stored form typed") << "8.25" << "8.25" << "8,25";
    QTest::newRow("minus 999") << "-999,0" << "" << "";
    QTest::newRow("text") << "sieben" << "" << "";
}

void TestReadingsLocale::typedAndShown()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(ReadingValue::accept(typed), stored);
    QCOMPARE(ReadingValue::toDisplay(stored), shown);
}

void TestReadingsLocale::conversionsShowTheLocale()
{
    QCOMPARE(Conversions::Convert(QStringLiteral("dKH"), QStringLiteral("ppm"), 8), QStringLiteral("143,2"));
    QCOMPARE(Conversions::convertStored(QStringLiteral("dKH"), QStringLiteral("ppm"), 8), QStringLiteral("143.2"));
}

void TestReadingsLocale::filesKeepThePoint()
{
    QTemporaryDir temp;
    ReadingsTable t;
    t.setReading(1, 1, ReadingValue::accept(QStringLiteral("7,5")));
    const QString file = temp.filePath(QStringLiteral("pH-Daily.txt"));
    QVERIFY(ReadingsStore::SaveTable(t, file));
    QCOMPARE(ReadingsStore::ReadTable(file).reading(1, 1), QStringLiteral("7.5"));
}

QTEST_GUILESS_MAIN(TestReadingsLocale)
#include "tst_readings_locale.moc"

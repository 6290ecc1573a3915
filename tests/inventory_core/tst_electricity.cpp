/*
 * Checks the daily electricity figures for equipment and their costs against sums worked by hand,
 * and how the kWh price and currency are read from the conditions settings file. piece builds
 * equipment with only the fields the sums use, and handWorked supplies a three-piece tank whose
 * totals its comment gives. Tariff rows write a config.ini into a fresh temporary data root before
 * reading it back.
 */
#include "conditions/core/TConfig.h"
#include "inventory/core/Electricity.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace inventory;

namespace {
// Duty defaults to none, which makes a heater count by its hours like other kinds.
Equipment piece(EquipmentKind kind, double watts, double hours, std::optional<double> duty = std::nullopt)
{
    Equipment e;
    e.kind = kind;
    e.watts = watts;
    e.hoursPerDay = hours;
    e.dutyPercent = duty;
    return e;
}

// The three pieces worked by hand: 200 W x 30 % x 24 h = 1.44 kWh, 90 W x 10 h = 0.9 kWh,
// 25 W x 24 h = 0.6 kWh; 2.94 kWh a day, 0.882 at 0.30 a kWh.
QList<Equipment> handWorked()
{
    // The heater's hours are 0, so its 1.44 kWh can come only from its duty: 200 x 0.30 x 24.
    return {piece(EquipmentKind::Heater, 200, 0, 30), piece(EquipmentKind::Light, 90, 10),
            piece(EquipmentKind::Pump, 25, 24)};
}
} // namespace

class TestElectricity : public QObject
{
    Q_OBJECT

private slots:
    void perPiece_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("watts");
        QTest::addColumn<double>("hours");
        QTest::addColumn<double>("duty"); // -1: none
        QTest::addColumn<double>("kwh");
        // Duty replaces hours for a heater: 200 W x 30 % x 24 h = 1.44 kWh, the 5 hours ignored.
        QTest::newRow("heater by duty") << int(EquipmentKind::Heater) << 200.0 << 5.0 << 30.0 << 1.44;
        // Without duty a heater counts by hours: 100 W x 6 h = 0.6 kWh.
        QTest::newRow("heater by hours") << int(EquipmentKind::Heater) << 100.0 << 6.0 << -1.0 << 0.6;
        QTest::newRow("light") << int(EquipmentKind::Light) << 90.0 << 10.0 << -1.0 << 0.9;
        QTest::newRow("pump") << int(EquipmentKind::Pump) << 25.0 << 24.0 << -1.0 << 0.6;
        // Only a heater runs by its duty cycle.
        QTest::newRow("duty on a pump ignored") << int(EquipmentKind::Pump) << 25.0 << 24.0 << 50.0 << 0.6;
        QTest::newRow("off") << int(EquipmentKind::Chiller) << 300.0 << 0.0 << -1.0 << 0.0;
    }

    void perPiece()
    {
        QFETCH(int, kind);
        QFETCH(double, watts);
        QFETCH(double, hours);
        QFETCH(double, duty);
        QFETCH(double, kwh);
        // -1 in the duty column becomes an empty optional.
        const Equipment e =
            piece(EquipmentKind(kind), watts, hours, duty < 0 ? std::nullopt : std::optional<double>(duty));
        // QCOMPARE on doubles compares fuzzily, so 200 x 0.3 x 24 need not give exactly 1.44.
        QCOMPARE(Electricity::kwhPerDay(e), kwh);
    }

    void tankTotalAgainstHandFigures()
    {
        const Electricity::Usage u = Electricity::usage(handWorked(), 0.30);
        QCOMPARE(u.kwhDay, 2.94);
        QVERIFY(u.costDay);
        QCOMPARE(*u.costDay, 0.882);
        // A year is 365 days and a month a twelfth of a year.
        QCOMPARE(u.kwhYear(), 2.94 * 365);
        QCOMPARE(*u.costYear(), 0.882 * 365);
        QCOMPARE(u.kwhMonth(), 2.94 * 365 / 12);
        QCOMPARE(Electricity::kwhText(u.kwhDay), "2.94");
        // Costs print with two decimals after the symbol: 0.882 becomes $0.88, and 0.882 x 365 =
        // 321.93 becomes €321.93.
        QCOMPARE(Electricity::costText(u.costDay, "$"), "$0.88");
        QCOMPARE(Electricity::costText(u.costYear(), "€"), "€321.93");
    }

    void noPriceNoCost()
    {
        const Electricity::Usage u = Electricity::usage(handWorked(), std::nullopt);
        QCOMPARE(u.kwhDay, 2.94);
        QVERIFY(!u.costDay && !u.costMonth() && !u.costYear());
        // A missing cost shows as a dash, whatever the currency.
        QCOMPARE(Electricity::costText(u.costMonth(), "$"), "—");
        // A zero price is a price: nothing costs anything.
        QCOMPARE(Electricity::costText(Electricity::usage(handWorked(), 0.0).costDay, "$"), "$0.00");
    }

    // The price is the one the conditions settings keep, read from their file.
    void tariffFromTheConditionsSettings_data()
    {
        QTest::addColumn<QByteArray>("ini"); // empty: no file
        QTest::addColumn<double>("price");   // -1: none
        QTest::addColumn<QString>("currency");
        QTest::newRow("set") << QByteArray("[Conditions]\r\nKwHPrice=0.3\r\nCurrency=EUR\r\n") << 0.3 << "EUR";
        QTest::newRow("comma") << QByteArray("[Conditions]\r\nKwHPrice=0,25\r\n") << 0.25 << "$";
        QTest::newRow("missing key") << QByteArray("[Conditions]\r\nCurrency=£\r\n") << -1.0 << "£";
        QTest::newRow("empty") << QByteArray("[Conditions]\r\nKwHPrice=\r\n") << -1.0 << "$";
        QTest::newRow("letters") << QByteArray("[Conditions]\r\nKwHPrice=cheap\r\n") << -1.0 << "$";
        QTest::newRow("no file") << QByteArray() << -1.0 << "$";
    }

    void tariffFromTheConditionsSettings()
    {
        QFETCH(QByteArray, ini);
        QFETCH(double, price);
        QFETCH(QString, currency);
        QTemporaryDir root;
        // The settings sit at conditions_config/config.ini within the data root passed to
        // readTariff.
        const QString dataRoot = root.path() + "/user_data/";
        // An empty ini column means the file is never written, so readTariff finds no file.
        if (!ini.isEmpty()) {
            QVERIFY(QDir().mkpath(dataRoot + "conditions_config"));
            QFile f(dataRoot + "conditions_config/config.ini");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(ini);
        }
        const conditions::TConfig::Tariff tariff = conditions::TConfig::readTariff(dataRoot);
        // has_value must agree with whether the row gives a price.
        QCOMPARE(tariff.KwHPrice.has_value(), price >= 0);
        if (price >= 0)
            QCOMPARE(*tariff.KwHPrice, price);
        // Currency is read even when the price is not, and is $ when absent.
        QCOMPARE(tariff.Currency, currency);
    }
};

QTEST_GUILESS_MAIN(TestElectricity)
#include "tst_electricity.moc"

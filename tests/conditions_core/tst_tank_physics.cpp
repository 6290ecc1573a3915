/*
 * Checks TankPhysics: base areas per shape, the figures for one metric and one US tank, the light
 * and flow tables, the pressure text, and reading and writing a tank section through ProfileFile.
 * Most tests build a TankInputs with the local tank() helper. They compare figures as "value|unit"
 * strings from stored(), so the number text and its unit are checked together. Bad inputs come
 * back as TankFigures::Problem text, and badInputs checks that the figures are then empty and
 * never hold nan or inf text.
 */
#include "conditions/core/TankPhysics.h"
#include "platform/ProfileFile.h"
#include "platform/TextFile.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

using namespace conditions;
using namespace platform;

using namespace conditions;

namespace {
using Dims = QMap<QString, int>;

// Builds a TankInputs from shape, dimension map, height, water level and wall thickness. Every
// other field keeps its default.
TankInputs tank(int shape, const Dims& dims, int height, double level, double walls)
{
    TankInputs t;
    t.Shape = shape;
    t.Dimensions = dims;
    t.Height = height;
    t.Level = level;
    t.Walls = walls;
    return t;
}

} // namespace

// Lets QTest::addColumn<TankInputs> and QFETCH carry whole inputs in badInputs.
Q_DECLARE_METATYPE(conditions::TankInputs)

namespace {
// name -> "value|unit" as stored
QMap<QString, QString> stored(const TankFigures& figures)
{
    QMap<QString, QString> m;
    for (const TankFigure& f : figures.Figures)
        m.insert(f.Name, f.Value.trimmed() + u'|' + f.Unit);
    return m;
}
} // namespace

// The tank calculations: base areas, the figures in both unit systems, the tables of
// light and flow, the pressure text, and the tank section of "aquariums.ini".
class TestTankPhysics : public QObject
{
    Q_OBJECT

private slots:
    void areas_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<Dims>("dims");
        QTest::addColumn<double>("minus");
        QTest::addColumn<double>("area");
        // The "minus" column is taken once from each dimension before the area is worked out.
        QTest::newRow("rectangular") << 0 << Dims{{"Back", 60}, {"Width", 30}} << 0.0 << 1800.0;
        // (60 − 1) × (30 − 1) = 59 × 29 = 1711.
        QTest::newRow("rectangular inside") << 0 << Dims{{"Back", 60}, {"Width", 30}} << 1.0 << 1711.0;
        QTest::newRow("cube") << 1 << Dims{{"Side", 30}} << 0.0 << 900.0;
        // Back × Side, 60 × 30 = 1800, is the straight part; the bow adds 400 + 1000/120.
        QTest::newRow("bowfront") << 2 << Dims{{"Back", 60}, {"Width", 40}, {"Side", 30}} << 0.0
                                  << 1800.0 + 400.0 + 1000.0 / 120.0;
        // With no Side, the bowfront has no area.
        QTest::newRow("bowfront without side") << 2 << Dims{{"Back", 60}, {"Width", 40}} << 0.0 << 0.0;
        // 50 × 50 − (50 − 20)² / 2 = 2500 − 450 = 2050. Front plays no part, as the next row with
        // Front 99 shows.
        QTest::newRow("corner pentagon") << 3 << Dims{{"Back", 50}, {"Front", 10}, {"Side", 20}} << 0.0 << 2050.0;
        QTest::newRow("corner pentagon, front unused")
            << 3 << Dims{{"Back", 50}, {"Front", 99}, {"Side", 20}} << 0.0 << 2050.0;
        // 50 × 40 / 2 = 1000.
        QTest::newRow("corner prism") << 4 << Dims{{"Back", 50}, {"Side", 40}} << 0.0 << 1000.0;
        // 100 × 40 + (80 − 40) × 30 = 4000 + 1200 = 5200.
        QTest::newRow("L-shaped") << 5 << Dims{{"Length", 100}, {"Side", 40}, {"Length2", 80}, {"Side2", 30}} << 0.0
                                  << 5200.0;
        // 100 × 30 + (100 + 60) / 2 × (50 − 30) = 3000 + 1600 = 4600.
        QTest::newRow("flat hexagon") << 6 << Dims{{"Back", 100}, {"Front", 60}, {"Width", 50}, {"Side", 30}} << 0.0
                                      << 4600.0;
        // 400 × 2.598 = 1039.2 and 400 × 4.828 = 1931.2. At a tolerance of 1e-9, the exact 3√3/2 ×
        // 400 ≈ 1039.23 would not match.
        QTest::newRow("hexagonal") << 7 << Dims{{"Side", 20}} << 0.0 << 1039.2;
        QTest::newRow("octagonal") << 8 << Dims{{"Side", 20}} << 0.0 << 1931.2;
        // π × 20² = 400π; the half cylinder and the corner cylinder take half and a quarter of
        // that.
        QTest::newRow("cylinder") << 9 << Dims{{"Diameter", 40}} << 0.0 << 400 * M_PI;
        QTest::newRow("half cylinder") << 10 << Dims{{"Diameter", 40}} << 0.0 << 200 * M_PI;
        QTest::newRow("corner cylinder") << 11 << Dims{{"Diameter", 40}} << 0.0 << 100 * M_PI;
        // 42 − 2 = 40, the same circle as the plain cylinder.
        QTest::newRow("cylinder inside") << 9 << Dims{{"Diameter", 42}} << 2.0 << 400 * M_PI;
        // An unknown shape number gives an area of 0.
        QTest::newRow("unknown shape") << 12 << Dims{{"Side", 20}} << 0.0 << 0.0;
    }
    void areas()
    {
        QFETCH(int, shape);
        QFETCH(Dims, dims);
        QFETCH(double, minus);
        QFETCH(double, area);
        // On a miss, the message prints the computed area to six decimals.
        QVERIFY2(std::fabs(TankPhysics::baseArea(tank(shape, dims, 10, 0, 0), minus) - area) < 1e-9,
                 qPrintable(QString::number(TankPhysics::baseArea(tank(shape, dims, 10, 0, 0), minus), 'f', 6)));
    }

    void figures_data()
    {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected"); // value|unit as stored
        // 60 x 30 x 40 cm glass, walls 0.5, water 35 cm; $0.10 a kWh.
        const QList<std::pair<const char*, const char*>> metric{
            {"Internal Volume", "68|litres"},
            {"External Volume", "72|litres"},
            {"Surface Area", "1800|cm squared"},
            {"Water Depth", "35|cm"},
            {"Water Volume", "59|litres"},
            {"Weight of Water", "59|kg"},
            {"Empty Weight", "9|kg"},
            {"Total Tank Weight", "68|kg"},
            {"Evaporation", "1|litres/day"},
            {"Level Drop", "0.9|cm/day"},
            {"Pressure", "398|kg / sq metre"},
            {"Light Drop", "32%|reaching bottom"},
            {"Light Needed", "60|Watts"},
            {"Water Flow", "295|litres/hour"},
            {"Heat", "0.1|kWh to Heat 1°C"},
            {"Min. Heater Size", "75|Watts"},
            {"Heat Day", "1.7|kWh / Day to raise temperature by 1°C (cost $0.17)"},
            {"Heat Year", "610.6|kWh / year to raise temperature by 1°C (cost $61.06)"}};
        // Walls of 0.5 on both sides leave 59 × 29 inside. Water Volume is 59 × 29 × 35 = 59885
        // cm³, or 59.885 litres, cut to 59. Water Flow is 59 × 5 = 295, the factor flow gives
        // Freshwater. Heat Year is 610.6 kWh, costing 61.06 at 0.1. Heat Day is 610.6 / 365 =
        // 1.67, shown as 1.7.
        for (const auto& [name, value] : metric)
            QTest::addRow("metric %s", name) << true << name << value;
        // 24 x 12 x 16 inch glass reef, walls 0.25, water 14 inches.
        const QList<std::pair<const char*, const char*>> us{
            {"Internal Volume", "18|gallons"},
            {"External Volume", "19|gallons"},
            {"Surface Area", "2.0|feet²"},
            {"Water Depth", "14|inches"},
            {"Water Volume", "16|gallons"},
            {"Weight of Water", "136|lbs"},
            {"Empty Weight", "26|lbs"},
            {"Total Tank Weight", "163|lbs"},
            {"Evaporation", "0.4|gallons/day"},
            {"Level Drop", "0.4|inches/day"},
            {"Pressure", "87|psf (lbs/sq foot)"},
            {"Light Drop", "32%|reaching bottom"},
            {"Light Needed", "64|Watts"},
            {"Water Flow", "128|gallons/hour"},
            {"Heat", "136|BTUs to heat tank by 1°F"},
            {"Min. Heater Size", "80|Watts"},
            {"Heat Day", "1.0|kWh / Day to raise temperature by 1°F (cost $0.10)"},
            {"Heat Year", "349.1|kWh / year to raise temperature by 1°F (cost $34.91)"}};
        // Walls of 0.25 on both sides leave 23.5 × 11.5 inches. × 14 gives 3783.5 cubic inches, or
        // 16.38 gallons at 231 a gallon, shown as 16. The reef flow is 16 × 8 = 128. The Surface
        // Area 2.0 is 24 × 12 = 288 square inches in square feet.
        for (const auto& [name, value] : us)
            QTest::addRow("US %s", name) << false << name << value;
    }
    void figures()
    {
        QFETCH(bool, metric);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        TankInputs t = metric ? tank(0, {{"Back", 60}, {"Width", 30}}, 40, 35, 0.5)
                              : tank(0, {{"Back", 24}, {"Width", 12}}, 16, 14, 0.25);
        if (!metric)
            t.Kind = "Reef";
        // The currency sign and the price of 0.1 per kWh end up in the Heat Day and Heat Year unit
        // text.
        const TankFigures f = TankPhysics::calculate(t, metric, "$", 0.1);
        QVERIFY2(f.Problem.isEmpty(), qPrintable(f.Problem));
        // Every name in figureNames must have a figure.
        QCOMPARE(f.Figures.size(), TankPhysics::figureNames().size());
        QCOMPARE(stored(f).value(name), expected);
    }

    void saltOnlyForSaltwater_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QString>("line");
        // 59.885 litres × 35 g = 2096 g of salt, shown as 2.1 kg.
        QTest::newRow("metric reef") << "Reef" << true << "2.1 kg of salt mix for 35ppt Salinity";
        QTest::newRow("US saltwater") << "Saltwater" << false << "17.5 lbs of salt mix for 35ppt Salinity";
        QTest::newRow("freshwater") << "Freshwater" << true << "";
        // Freshwater and brackish tanks get no salt line.
        QTest::newRow("brackish") << "Brackish" << false << "";
    }
    void saltOnlyForSaltwater()
    {
        QFETCH(QString, kind);
        QFETCH(bool, metric);
        QFETCH(QString, line);
        // 59.885 litres or 59.885 gallons of water.
        TankInputs t = tank(0, {{"Back", 60}, {"Width", 30}}, 40, 35, 0.5);
        t.Kind = kind;
        if (!metric) {
            // 231 × 1 square inches holds one US gallon per inch, so 35 inches hold 35 gallons,
            // and Extra 24.885 brings the total to the same 59.885 as the metric case.
            t.Dimensions = {{"Back", 231}, {"Width", 1}};
            t.Walls = 0;
            t.Level = 35;
            t.Extra = 24.885;
        }
        QCOMPARE(TankPhysics::calculate(t, metric, "$", 0.1).SaltLine, line);
    }

    void edgeCases()
    {
        // A bowfront without a side: every volume is the extra water.
        TankInputs bow = tank(2, {{"Back", 60}, {"Width", 40}}, 40, 30, 0);
        // With no base area, only Extra adds water, so every volume is 10.
        bow.Extra = 10;
        const QMap<QString, QString> b = stored(TankPhysics::calculate(bow, true, "$", 0.1));
        QCOMPARE(b.value("Internal Volume"), "10|litres");
        QCOMPARE(b.value("Water Volume"), "10|litres");
        QCOMPARE(b.value("External Volume"), "10|litres");
        // No water over 5 cm of substrate: a depth of -5 has no light share.
        TankInputs dry = tank(0, {{"Back", 60}, {"Width", 30}}, 40, 0, 0.5);
        dry.Substrate = 5;
        // A negative depth has no band in lightDrop, so the value part is empty.
        QCOMPARE(stored(TankPhysics::calculate(dry, true, "$", 0.1)).value("Light Drop"), "|reaching bottom");
        // Walls as thick as half the width leave no inside: the pressure is out of range.
        const TankFigures hollow =
            TankPhysics::calculate(tank(0, {{"Back", 60}, {"Width", 30}}, 40, 0, 15), true, "$", 0.1);
        QVERIFY(hollow.Problem.isEmpty());
        QCOMPARE(hollow.InternalArea, 0.0);
        // Pressure over a zero area is out of range and prints " 0", in metric and in US units
        // alike.
        QCOMPARE(hollow.find("Pressure")->Value, " 0");
        QCOMPARE(TankPhysics::calculate(tank(0, {{"Back", 60}, {"Width", 30}}, 40, 0, 15), false, "$", 0.1)
                     .find("Pressure")
                     ->Value,
                 " 0");
        // A tiny base under a heavy tank.
        QCOMPARE(
            stored(TankPhysics::calculate(tank(1, {{"Side", 2}}, 10000, 10000, 0), true, "$", 0.1)).value("Pressure"),
            "0|kg / sq metre");
    }

    void badInputs_data()
    {
        QTest::addColumn<TankInputs>("inputs");
        QTest::addColumn<QString>("problem");
        QTest::newRow("negative") << tank(0, {{"Back", -60}, {"Width", 30}}, 40, 35, 0)
                                  << "A tank dimension cannot be negative.";
        QTest::newRow("negative height") << tank(1, {{"Side", 30}}, -4, 0, 0) << "A tank dimension cannot be negative.";
        // 1000000 is over the 10000 limit.
        QTest::newRow("enormous") << tank(0, {{"Back", 1000000}, {"Width", 30}}, 40, 35, 0)
                                  << "A tank dimension cannot be larger than 10000.";
        // 15.5 is more than 30 / 2.
        QTest::newRow("walls thicker than half")
            << tank(0, {{"Back", 60}, {"Width", 30}}, 40, 35, 15.5) << "The walls are thicker than half the tank.";
        // A level of 41 is above the height of 40.
        QTest::newRow("level above height")
            << tank(0, {{"Back", 60}, {"Width", 30}}, 40, 41, 0) << "The water height is above the tank height.";
        TankInputs nan = tank(0, {{"Back", 60}, {"Width", 30}}, 40, 35, 0);
        // A NaN in any input is caught, here in Extra.
        nan.Extra = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("not a number") << nan << "Every value must be a number.";
        // Shape -1 is no shape.
        QTest::newRow("no shape") << tank(-1, {}, 40, 0, 0) << "Choose one of the tank shapes.";
        // All-zero inputs are a valid tank and report no problem.
        QTest::newRow("empty is a tank") << tank(0, {}, 0, 0, 0) << "";
        // Front is asked for but not used by this shape: it is never checked against the walls.
        QTest::newRow("corner pentagon with front 0")
            << tank(3, {{"Back", 60}, {"Front", 0}, {"Side", 40}}, 40, 35, 0.5) << "";
        // Walls of 2.5 on a Side of 4 are more than 4 / 2, while Front 0 is not checked.
        QTest::newRow("corner pentagon, walls too thick")
            << tank(3, {{"Back", 60}, {"Front", 0}, {"Side", 4}}, 40, 35, 2.5)
            << "The walls are thicker than half the tank.";
    }
    void badInputs()
    {
        QFETCH(TankInputs, inputs);
        QFETCH(QString, problem);
        const TankFigures f = TankPhysics::calculate(inputs, true, "$", 0.1);
        QCOMPARE(f.Problem, problem);
        // Figures are empty exactly when a problem is reported.
        QCOMPARE(f.Figures.isEmpty(), !problem.isEmpty());
        for (const TankFigure& figure : f.Figures)
            QVERIFY2(!figure.Value.contains("nan") && !figure.Value.contains("inf"), qPrintable(figure.Value));
    }

    void lightTable_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<QString>("share");
        // Depths in cm map to bands: 0–5 40%, 6–10 55%, 11–20 48%, 21–30 40%, 31–40 32%, 41–50
        // 25%, 51–100 20%. Below 0 or above 100 there is no share.
        const QList<std::pair<int, const char*>> rows{
            {-1, ""},    {0, "40%"},  {5, "40%"},  {6, "55%"},  {10, "55%"}, {11, "48%"}, {20, "48%"},  {21, "40%"},
            {30, "40%"}, {31, "32%"}, {40, "32%"}, {41, "25%"}, {50, "25%"}, {51, "20%"}, {100, "20%"}, {101, ""}};
        for (const auto& [depth, share] : rows)
            QTest::addRow("%d cm", depth) << depth << share;
    }
    void lightTable()
    {
        QFETCH(int, depth);
        QFETCH(QString, share);
        QCOMPARE(TankPhysics::lightDrop(depth), share);
    }

    void flowAndPressure()
    {
        // The flow is the volume times a factor per kind: 5 freshwater, 8 reef and saltwater, 6
        // brackish, 4 terrarium.
        QCOMPARE(TankPhysics::flow("Freshwater", 10), 50);
        QCOMPARE(TankPhysics::flow("Reef", 10), 80);
        QCOMPARE(TankPhysics::flow("Saltwater", 10), 80);
        QCOMPARE(TankPhysics::flow("Brackish", 10), 60);
        QCOMPARE(TankPhysics::flow("Terrarium", 10), 40);
        // pressureText cuts the fraction and adds a leading space. 10000 itself is allowed; above
        // it, below zero, infinity and NaN all print " 0".
        QCOMPARE(TankPhysics::pressureText(398.92), " 398");
        QCOMPARE(TankPhysics::pressureText(10000), " 10000");
        QCOMPARE(TankPhysics::pressureText(10000.5), " 0");
        QCOMPARE(TankPhysics::pressureText(-0.5), " 0");
        QCOMPARE(TankPhysics::pressureText(std::numeric_limits<double>::infinity()), " 0");
        QCOMPARE(TankPhysics::pressureText(std::numeric_limits<double>::quiet_NaN()), " 0");
    }

    void sectionWithJunkReadsDefaults()
    {
        QTemporaryDir home;
        const QString file = home.filePath("aquariums.ini");
        // A line of control bytes sits between valid keys, and later keys such as Height must
        // still be read.
        QVERIFY(TextFile::writeBytes(file, QByteArray("[Tank_Reef]\r\nShape=Moon\r\nKind=Reef\r\nBack=abc\r\n"
                                                      "Width=30\r\nLevel=x\r\n\x01\x02 junk line\r\nHeight=40\r\n"
                                                      "Walls=nan\r\nRockType=Granite\r\nExtra=1,5\r\n")));
        // Each unreadable value falls back rather than failing the read.
        const TankInputs t = TankPhysics::read(ProfileFile(file), "Tank_Reef");
        // The unknown shape name "Moon" reads as shape 0.
        QCOMPARE(t.Shape, 0);
        QCOMPARE(t.Kind, QString("Reef"));
        // "abc" reads as 0, while the valid Width of 30 is kept.
        QCOMPARE(t.dimension("Back"), 0);
        QCOMPARE(t.dimension("Width"), 30);
        QCOMPARE(t.Level, 0.0);
        QCOMPARE(t.Height, 40);
        QCOMPARE(t.Walls, 0.0);
        // An unknown rock type becomes "Mixed Rocks", and a missing material becomes "Glass".
        QCOMPARE(t.RockType, QString("Mixed Rocks"));
        // "1,5" is read with a decimal comma.
        QCOMPARE(t.Extra, 1.5);
        QCOMPARE(t.Material, QString("Glass"));
    }

    void inputsAndFiguresAreWritten()
    {
        QTemporaryDir home;
        ProfileFile ini(home.filePath("aquariums.ini"));
        // A key the tank code does not own is written first and must survive both writes.
        ini.writeString("Tank_Reef", "Note", "kept");
        TankInputs t = tank(0, {{"Back", 60}, {"Width", 30}, {"Side", 77}}, 40, 35, 0.5);
        t.Kind = "Reef";
        t.Material = "Acrylic";
        t.Rock = 12;
        t.FlowRate = 400;
        QVERIFY(TankPhysics::writeInputs(ini, "Tank_Reef", t));
        const TankFigures figures = TankPhysics::calculate(t, true, "€", 0.25);
        QVERIFY(TankPhysics::writeFigures(ini, "Tank_Reef", figures));
        const ProfileFile back(home.filePath("aquariums.ini"));
        QCOMPARE(back.readString("Tank_Reef", "Note"), QString("kept"));
        QCOMPARE(back.readString("Tank_Reef", "Shape"), QString("Rectangular"));
        QCOMPARE(back.readString("Tank_Reef", "Back"), QString("60"));
        QCOMPARE(back.readString("Tank_Reef", "Side"), QString("0")); // not a dimension of this shape
        // Level is written with two decimals, and Walls with no padding.
        QCOMPARE(back.readString("Tank_Reef", "Level"), QString("35.00"));
        QCOMPARE(back.readString("Tank_Reef", "Walls"), QString("0.5"));
        // The material is stored under the key "Wallstype".
        QCOMPARE(back.readString("Tank_Reef", "Wallstype"), QString("Acrylic"));
        QCOMPARE(back.readString("Tank_Reef", "FlowRate"), QString("400"));
        QCOMPARE(back.readString("Tank_Reef", "Rock"), QString("12"));
        QCOMPARE(back.readString("Tank_Reef", "Pressure"), QString("369")); // acrylic, stored trimmed
        QCOMPARE(back.readString("Tank_Reef", "Water Volume"), QString("59"));
        // Each figure is written twice: its value under its name, and its unit under the name plus
        // "_units".
        QCOMPARE(back.readString("Tank_Reef", "Water Volume_units"), QString("litres"));
        // The currency passed to calculate appears in the cost text.
        QVERIFY(back.readString("Tank_Reef", "Heat Day_units").contains("(cost €"));
        // Reading the written section back gives the same inputs.
        TankInputs again = TankPhysics::read(back, "Tank_Reef");
        QCOMPARE(again.Kind, t.Kind);
        QCOMPARE(again.Material, t.Material);
        QCOMPARE(again.Level, t.Level);
        QCOMPARE(again.Walls, t.Walls);
        QCOMPARE(again.dimension("Width"), 30);

        // Inputs that are no tank keep the figures and units of the last tank: the water page
        // reads its volume unit from them. Nothing unprintable is written either.
        const TankFigures bad = TankPhysics::calculate(tank(0, {{"Back", 60}, {"Width", 30}}, 40, 99, 0), true, "$", 1);
        QVERIFY(!bad.Problem.isEmpty());
        // writeFigures still succeeds and leaves the earlier figures and units in place.
        QVERIFY(TankPhysics::writeFigures(ini, "Tank_Reef", bad));
        const ProfileFile kept(home.filePath("aquariums.ini"));
        QCOMPARE(kept.readString("Tank_Reef", "Water Volume", "missing"), QString("59"));
        QCOMPARE(kept.readString("Tank_Reef", "Internal Volume_units", "missing"), QString("litres"));
        const QString text = TextFile::read(home.filePath("aquariums.ini")).value_or(QString());
        // The file must not hold nan or inf text.
        QVERIFY(!text.contains("nan", Qt::CaseInsensitive) && !text.contains("inf", Qt::CaseSensitive));
    }
};

// Runs the tests under a QCoreApplication; the .moc include serves the Q_OBJECT class declared in
// this .cpp.
QTEST_GUILESS_MAIN(TestTankPhysics)

#include "tst_tank_physics.moc"

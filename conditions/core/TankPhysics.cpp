/*
 * Computes an aquarium's derived figures from its shape, dimensions and water level, and reads and
 * writes tank inputs and figures in ini sections. calculate first runs problem, and only accepted
 * inputs go on. baseArea then gives the inner footprint (with the walls taken off) and the outer
 * one. From these come volumes, weights, evaporation, light, flow and heating, each added through
 * FigureList in metric or US units. Shape is an index into shapes(), and inputsOf and baseArea
 * switch on that same index, so the list order ties them together.
 */
#include "conditions/core/TankPhysics.h"

#include "foundation/FloatFormat.h"
#include "platform/ProfileFile.h"

#include <QLocale>

#include <cmath>

using namespace foundation;
using namespace platform;

namespace conditions {

namespace {
constexpr double Pi = 3.14159265358979323846;
// Turns US wall volume from cubic inches into cm³, so the g/cm³ densities in emptyWeight apply.
constexpr double CubicInchToCm3 = 16.387064;
// emptyWeight applies this to grams (cm³ × g/cm³) to get pounds.
constexpr double KgToPounds = 0.00220462262;
// 1/144: square inches to square feet.
constexpr double SquareInchToFoot = 0.00694444444;
constexpr double PoundsPerGallon = 8.345404;

// Whole numbers are truncated toward zero; a value no tank can have gives 0, so nothing
// unprintable reaches a file.
long long whole(double value)
{
    // 9e15 is below 2^53, so every accepted value is an exact integer in a double and fits a long
    // long. For example, -2.7 gives -2.
    if (!std::isfinite(value) || std::fabs(value) > 9.0e15)
        return 0;
    return static_cast<long long>(std::trunc(value));
}

QString text(long long value)
{
    return QString::number(value);
}

// A figure builder holding the stored and the shown form of each value.
class FigureList
{
public:
    FigureList(const QString& currency, double price) : m_currency(currency), m_price(price) {}

    void add(const QString& name, long long value, const QString& unit)
    {
        // The locale form leaves out group separators, so 12345 is shown as "12345", not "12,345".
        QLocale locale = QLocale::system();
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        m_figures.append({name, text(value), unit, locale.toString(value), unit});
    }
    void add(const QString& name, const QString& pattern, double value, const QString& unit)
    {
        m_figures.append(
            {name, FloatFormat::format(pattern, value), unit, FloatFormat::formatLocale(pattern, value), unit});
    }
    void addText(const QString& name, const QString& value, const QString& unit)
    {
        m_figures.append({name, value, unit, value, unit});
    }
    // "... (cost $1.23)": the cost inside the unit text.
    void addCost(const QString& name, double energy, double costEnergy, const QString& unitHead)
    {
        // Callers pass the same number as energy and costEnergy. At a price of 0.1, 1.5 kWh costs
        // 0.15, and the ')' closes the parenthesis that unitHead opens.
        const double cost = costEnergy * m_price;
        m_figures.append({name, FloatFormat::format(QStringLiteral("0.0"), energy),
                          unitHead + m_currency + FloatFormat::format(QStringLiteral("0.00"), cost) + u')',
                          FloatFormat::formatLocale(QStringLiteral("0.0"), energy),
                          unitHead + m_currency + FloatFormat::formatLocale(QStringLiteral("0.00"), cost) + u')'});
    }
    // Moves the list out; call it once, after the last figure is added.
    QList<TankFigure> take() { return std::move(m_figures); }

private:
    QString m_currency;
    double m_price;
    QList<TankFigure> m_figures;
};

double emptyWeight(const TankInputs& tank, double internalArea, double externalArea, bool metric)
{
    // Wall volume is the height times the gap between outer and inner footprints. No bottom or lid
    // is counted. Metric example: height 40, outer 2400 cm², inner 2300 cm² gives 4000 cm³.
    double wall = tank.Height * externalArea - tank.Height * internalArea;
    if (!metric)
        wall *= CubicInchToCm3;
    // Glass is taken at 2.6 g/cm³ and every other material at 1.19. Continuing the example, 4000 ×
    // 2.6 = 10400 g, which gives 10.4 kg.
    const double density = tank.Material == QLatin1String("Glass") ? 2.6 : 1.19;
    return wall * density * (metric ? 0.001 : KgToPounds);
}

QString listValue(const QString& value, const QStringList& list)
{
    // A stored value missing from the list falls back to the list's first entry. The list must not
    // be empty.
    return list.contains(value) ? value : list.first();
}

double storedNumber(const ProfileFile& ini, const QString& section, const QString& key)
{
    // A missing or unreadable number reads as 0.
    return FloatFormat::parseStored(ini.readString(section, key), 0);
}
} // namespace

const TankFigure* TankFigures::find(const QString& name) const
{
    // Returns the first figure with that name. The pointer points into Figures and stays valid
    // only while Figures is unchanged.
    for (const TankFigure& f : Figures)
        if (f.Name == name)
            return &f;
    return nullptr;
}

namespace TankPhysics {

const QStringList& shapes()
{
    // The position of each name is the Shape index. read maps a stored name back through indexOf.
    static const QStringList list{
        QStringLiteral("Rectangular"),     QStringLiteral("Cube"),          QStringLiteral("Bowfront"),
        QStringLiteral("Corner Pentagon"), QStringLiteral("Corner Prisim"), QStringLiteral("L-Shaped"),
        QStringLiteral("Flat Hexagon"),    QStringLiteral("Hexagonal"),     QStringLiteral("Octagonal"),
        QStringLiteral("Cylinder"),        QStringLiteral("Half Cylinder"), QStringLiteral("Corner Cylinder")};
    return list;
}

const QStringList& kinds()
{
    static const QStringList list{QStringLiteral("Freshwater"), QStringLiteral("Reef"), QStringLiteral("Saltwater"),
                                  QStringLiteral("Brackish"), QStringLiteral("Terrarium")};
    return list;
}

const QStringList& materials()
{
    static const QStringList list{QStringLiteral("Glass"), QStringLiteral("Acrylic")};
    return list;
}

const QStringList& substrateTypes()
{
    static const QStringList list{QStringLiteral("Sand"), QStringLiteral("Gravel"), QStringLiteral("Crushed Coral"),
                                  QStringLiteral("Soil"), QStringLiteral("Other")};
    return list;
}

const QStringList& rockTypes()
{
    // The trailing empty entry lets a blank RockType pass listValue unchanged.
    static const QStringList list{QStringLiteral("Mixed Rocks"), QStringLiteral("Live Rock"),
                                  QStringLiteral("Lace Rock"), QStringLiteral("Lava Rock"), QString()};
    return list;
}

const QStringList& dimensionKeys()
{
    // Every tank section stores all of these keys, whether or not its shape uses them.
    static const QStringList list{QStringLiteral("Back"),     QStringLiteral("Front"), QStringLiteral("Side"),
                                  QStringLiteral("Diameter"), QStringLiteral("Width"), QStringLiteral("Length"),
                                  QStringLiteral("Length2"),  QStringLiteral("Side2")};
    return list;
}

const QStringList& figureNames()
{
    // The order in which writeFigures writes the figures. Each name must match a name that
    // calculate passes to FigureList.
    static const QStringList list{
        QStringLiteral("Internal Volume"),  QStringLiteral("External Volume"),   QStringLiteral("Surface Area"),
        QStringLiteral("Water Depth"),      QStringLiteral("Water Volume"),      QStringLiteral("Weight of Water"),
        QStringLiteral("Empty Weight"),     QStringLiteral("Total Tank Weight"), QStringLiteral("Evaporation"),
        QStringLiteral("Level Drop"),       QStringLiteral("Pressure"),          QStringLiteral("Light Drop"),
        QStringLiteral("Light Needed"),     QStringLiteral("Water Flow"),        QStringLiteral("Heat"),
        QStringLiteral("Min. Heater Size"), QStringLiteral("Heat Day"),          QStringLiteral("Heat Year")};
    return list;
}

QList<DimensionInput> inputsOf(int shape)
{
    const DimensionInput back{QStringLiteral("B"), QStringLiteral("Back"), QStringLiteral("Back")};
    const DimensionInput front{QStringLiteral("F"), QStringLiteral("Front"), QStringLiteral("Front")};
    const DimensionInput side{QStringLiteral("S"), QStringLiteral("Side"), QStringLiteral("Side")};
    const DimensionInput width{QStringLiteral("W"), QStringLiteral("Width"), QStringLiteral("Width")};
    const DimensionInput diameter{QStringLiteral("D"), QStringLiteral("Diameter"), QStringLiteral("Diameter")};
    switch (shape) {
    case 0:
        // The third field is the storage key. A rectangle's length is kept under "Back", and an
        // L-shape's second length and side under "Length2" and "Side2".
        return {{QStringLiteral("L"), QStringLiteral("Length"), QStringLiteral("Back")}, width};
    case 1:
    case 7:
    case 8:
        return {side};
    case 2:
        return {back, width, side};
    case 3:
        return {back, front, side};
    case 4:
        return {back, side};
    case 5:
        return {{QStringLiteral("L1"), QStringLiteral("Length"), QStringLiteral("Length")},
                {QStringLiteral("S1"), QStringLiteral("Side"), QStringLiteral("Side")},
                {QStringLiteral("L2"), QStringLiteral("Length"), QStringLiteral("Length2")},
                {QStringLiteral("S2"), QStringLiteral("Side"), QStringLiteral("Side2")}};
    case 6:
        return {back, front, width, side};
    case 9:
    case 10:
    case 11:
        return {diameter};
    default:
        // An unknown shape index gives no inputs, which problem reports.
        return {};
    }
}

double baseArea(const TankInputs& tank, double minus)
{
    // minus is taken off every dimension. calculate passes twice the wall thickness for the inner
    // footprint and 0 for the outer one.
    auto d = [&](const char* key) { return tank.dimension(QString::fromLatin1(key)) - minus; };
    switch (tank.Shape) {
    case 0:
        return d("Back") * d("Width");
    case 1:
        return d("Side") * d("Side");
    case 2: {
        const double b = d("Back");
        const double w = d("Width");
        const double s = d("Side");
        if (b <= 0 || w <= 0 || s <= 0)
            return 0;
        const double bow = w - s;
        // A rectangle of back × side plus a bow of depth width − side. Example: b=100, w=50, s=40
        // gives a bow of 10, so 4000 + 666.67 + 5 = 4671.67.
        return b * s + 2 * b * bow / 3 + bow * bow * bow / (2 * b);
    }
    case 3: {
        // The front follows from back and side; its own value is not needed.
        const double b = d("Back");
        const double s = d("Side");
        // A back × back square with a right triangle cut off. Example: b=60, s=30 gives 3600 − 450
        // = 3150.
        return b * b - (b - s) * (b - s) / 2;
    }
    case 4:
        // A right triangle with legs back and side.
        return d("Back") * d("Side") / 2;
    case 5:
        // Two rectangles minus their overlap of Side × Side2. Example: 100×40 + 80×30 − 40×30 =
        // 5200.
        return d("Length") * d("Side") + d("Length2") * d("Side2") - d("Side") * d("Side2");
    case 6:
        // A back × width rectangle with the two front corners cut. Example: b=100, w=50, s=40,
        // f=80 gives 5000 − 100 = 4900.
        return d("Back") * d("Width") - (d("Width") - d("Side")) * (d("Back") - d("Front")) / 2;
    case 7:
        // Regular hexagon: 2.598 ≈ 3√3/2 times side squared.
        return d("Side") * d("Side") * 2.598;
    case 8:
        // Regular octagon: 4.828 ≈ 2(1+√2) times side squared.
        return d("Side") * d("Side") * 4.828;
    case 9:
        return Pi * (d("Diameter") / 2) * (d("Diameter") / 2);
    case 10:
        // Half and quarter of the full circle.
        return Pi * (d("Diameter") / 2) * (d("Diameter") / 2) / 2;
    case 11:
        return Pi * (d("Diameter") / 2) * (d("Diameter") / 2) / 4;
    default:
        return 0;
    }
}

bool usedInArea(int shape, const QString& key)
{
    // A corner pentagon's front is asked for but follows from its back and side.
    return !(shape == 3 && key == QLatin1String("Front"));
}

QString problem(const TankInputs& tank)
{
    // Returns the first rule that fails, as a message; an empty string means calculate may go on.
    const QList<DimensionInput> inputs = inputsOf(tank.Shape);
    if (inputs.isEmpty())
        return QStringLiteral("Choose one of the tank shapes.");
    // Height and each dimension of the shape must lie in 0..MaxDimension.
    QList<int> sizes{tank.Height};
    for (const DimensionInput& input : inputs)
        sizes.append(tank.dimension(input.Key));
    for (int size : sizes) {
        if (size < 0)
            return QStringLiteral("A tank dimension cannot be negative.");
        if (size > MaxDimension)
            return QStringLiteral("A tank dimension cannot be larger than %1.").arg(MaxDimension);
    }
    if (!std::isfinite(tank.Level) || !std::isfinite(tank.Walls) || !std::isfinite(tank.Substrate) ||
        !std::isfinite(tank.Extra))
        return QStringLiteral("Every value must be a number.");
    if (tank.Level < 0 || tank.Walls < 0 || tank.Substrate < 0)
        return QStringLiteral("Water height, wall thickness and substrate depth cannot be negative.");
    // The water cannot stand higher than the tank.
    if (tank.Level > tank.Height)
        return QStringLiteral("The water height is above the tank height.");
    for (const DimensionInput& input : inputs)
        if (usedInArea(tank.Shape, input.Key) && 2 * tank.Walls > tank.dimension(input.Key))
            return QStringLiteral("The walls are thicker than half the tank.");
    if (std::fabs(tank.Extra) > 100000)
        return QStringLiteral("The extra water must be between -100000 and 100000.");
    return {};
}

QString lightDrop(long long depth)
{
    // Depth is in cm (the US branch converts inches first). A depth outside 0–100 gives empty
    // text. For example, 25 gives "40%" and 75 gives "20%".
    if (depth < 0 || depth > 100)
        return {};
    if (depth <= 5)
        return QStringLiteral("40%");
    if (depth <= 10)
        return QStringLiteral("55%");
    if (depth <= 20)
        return QStringLiteral("48%");
    if (depth <= 30)
        return QStringLiteral("40%");
    if (depth <= 40)
        return QStringLiteral("32%");
    if (depth <= 50)
        return QStringLiteral("25%");
    return QStringLiteral("20%");
}

long long flow(const QString& kind, long long volume)
{
    // Turnover per hour is the volume times 8 for Reef or Saltwater, 6 for Brackish, 4 for
    // Terrarium and 5 for any other kind. For example, 50 gallons of Reef gives 400.
    int factor = 5;
    if (kind == QLatin1String("Reef") || kind == QLatin1String("Saltwater"))
        factor = 8;
    else if (kind == QLatin1String("Brackish"))
        factor = 6;
    else if (kind == QLatin1String("Terrarium"))
        factor = 4;
    return factor * volume;
}

QString pressureText(double pressure)
{
    // A pressure that is not finite or out of range, such as one from an inner area of 0, is shown
    // as 0. The text starts with a space.
    if (!std::isfinite(pressure) || pressure < 0 || pressure > 10000)
        pressure = 0;
    return u' ' + text(whole(pressure));
}

TankFigures calculate(const TankInputs& tank, bool metric, const QString& currency, double kwhPrice)
{
    TankFigures result;
    result.Problem = problem(tank);
    if (!result.Problem.isEmpty())
        return result;
    const double inner = baseArea(tank, 2 * tank.Walls);
    const double outer = baseArea(tank, 0);
    result.InternalArea = inner;
    result.ExternalArea = outer;
    const double empty = emptyWeight(tank, inner, outer, metric);
    // A litre is 1000 cm³ and a US gallon is 231 in³. Extra is added to all three volumes without
    // scaling. Example: a 36×12 in footprint with level 15 gives 15 × 432 / 231 ≈ 28.05 gallons.
    const double perVolume = metric ? 1000.0 : 231.0;
    const double internalVolume = tank.Height * inner / perVolume + tank.Extra;
    const double water = tank.Level * inner / perVolume + tank.Extra;
    const double externalVolume = tank.Height * outer / perVolume + tank.Extra;
    FigureList f(currency, kwhPrice);
    if (metric) {
        // Water counts as 1 kg per litre, so the total adds the whole litres to the empty weight.
        const double total = whole(water) + empty;
        // Light depth is the water above the substrate.
        const long long lightDepth = whole(tank.Level - tank.Substrate);
        // Litres are turned into gallons so that the 4 W and 5 W per gallon rules below hold in
        // both systems.
        const long long gallons = whole(water * 0.264172052);
        // 0.001164 kWh heats one litre by 1 °C.
        const double heat = water * 0.001164;
        f.add(QStringLiteral("Internal Volume"), whole(internalVolume), QStringLiteral("litres"));
        f.add(QStringLiteral("External Volume"), whole(externalVolume), QStringLiteral("litres"));
        f.add(QStringLiteral("Surface Area"), whole(outer), QStringLiteral("cm squared"));
        f.add(QStringLiteral("Water Depth"), whole(tank.Level), QStringLiteral("cm"));
        f.add(QStringLiteral("Water Volume"), whole(water), QStringLiteral("litres"));
        f.add(QStringLiteral("Weight of Water"), whole(water), QStringLiteral("kg"));
        f.add(QStringLiteral("Empty Weight"), whole(empty), QStringLiteral("kg"));
        f.add(QStringLiteral("Total Tank Weight"), whole(total), QStringLiteral("kg"));
        f.add(QStringLiteral("Evaporation"), whole(water * 0.025), QStringLiteral("litres/day"));
        // Evaporation takes 2.5 % of the water a day, so the level drops by as much.
        f.add(QStringLiteral("Level Drop"), QStringLiteral("0.0"), tank.Level * 0.025, QStringLiteral("cm/day"));
        // Multiplying by 0.0001 turns cm² into m².
        f.addText(QStringLiteral("Pressure"), pressureText(total / (inner * 0.0001)), QStringLiteral("kg / sq metre"));
        f.addText(QStringLiteral("Light Drop"), lightDrop(lightDepth), QStringLiteral("reaching bottom"));
        f.add(QStringLiteral("Light Needed"), 4 * gallons, QStringLiteral("Watts"));
        // The turnover rule counts volumes, so litres give litres an hour.
        f.add(QStringLiteral("Water Flow"), flow(tank.Kind, whole(water)), QStringLiteral("litres/hour"));
        f.add(QStringLiteral("Heat"), QStringLiteral("0.0"), heat, QStringLiteral("kWh to Heat 1°C"));
        f.add(QStringLiteral("Min. Heater Size"), 5 * gallons, QStringLiteral("Watts"));
        // The day figure is 24 times Heat, and the year figure is 365 times the day figure.
        f.addCost(QStringLiteral("Heat Day"), heat * 24, heat * 24,
                  QStringLiteral("kWh / Day to raise temperature by 1°C (cost "));
        f.addCost(QStringLiteral("Heat Year"), heat * 24 * 365, heat * 24 * 365,
                  QStringLiteral("kWh / year to raise temperature by 1°C (cost "));
    } else {
        const double total = water * PoundsPerGallon + empty;
        // Inches are turned into cm, because lightDrop takes cm.
        const long long lightDepth = whole((tank.Level - tank.Substrate) * 2.54);
        const long long gallons = whole(water);
        const long long pounds = whole(water * PoundsPerGallon);
        // The water's weight in pounds gives the BTUs for 1 °F. Multiplying by 24 and dividing by
        // 3413 BTU per kWh gives kWh per day. For example, 250 lb gives 1.758 kWh a day and 641.7
        // a year.
        const double heat = pounds * 24.0 / 3413.0;
        f.add(QStringLiteral("Internal Volume"), whole(internalVolume), QStringLiteral("gallons"));
        f.add(QStringLiteral("External Volume"), whole(externalVolume), QStringLiteral("gallons"));
        f.add(QStringLiteral("Surface Area"), QStringLiteral("0.0"), outer * SquareInchToFoot, QStringLiteral("feet²"));
        f.add(QStringLiteral("Water Depth"), whole(tank.Level), QStringLiteral("inches"));
        f.add(QStringLiteral("Water Volume"), whole(water), QStringLiteral("gallons"));
        f.add(QStringLiteral("Weight of Water"), pounds, QStringLiteral("lbs"));
        f.add(QStringLiteral("Empty Weight"), whole(empty), QStringLiteral("lbs"));
        f.add(QStringLiteral("Total Tank Weight"), whole(total), QStringLiteral("lbs"));
        f.add(QStringLiteral("Evaporation"), QStringLiteral("0.0"), water * 0.025, QStringLiteral("gallons/day"));
        f.add(QStringLiteral("Level Drop"), QStringLiteral("0.0"), tank.Level * 0.025, QStringLiteral("inches/day"));
        // Square inches are turned into square feet, to give pounds per square foot.
        f.addText(QStringLiteral("Pressure"), pressureText(total / (inner * SquareInchToFoot)),
                  QStringLiteral("psf (lbs/sq foot)"));
        f.addText(QStringLiteral("Light Drop"), lightDrop(lightDepth), QStringLiteral("reaching bottom"));
        f.add(QStringLiteral("Light Needed"), 4 * gallons, QStringLiteral("Watts"));
        f.add(QStringLiteral("Water Flow"), flow(tank.Kind, gallons), QStringLiteral("gallons/hour"));
        f.add(QStringLiteral("Heat"), pounds, QStringLiteral("BTUs to heat tank by 1°F"));
        f.add(QStringLiteral("Min. Heater Size"), 5 * gallons, QStringLiteral("Watts"));
        f.addCost(QStringLiteral("Heat Day"), heat, heat,
                  QStringLiteral("kWh / Day to raise temperature by 1°F (cost "));
        f.addCost(QStringLiteral("Heat Year"), heat * 365, heat * 365,
                  QStringLiteral("kWh / year to raise temperature by 1°F (cost "));
    }
    result.Figures = f.take();
    if (tank.Kind == QLatin1String("Reef") || tank.Kind == QLatin1String("Saltwater")) {
        // 3.5 kg per 100 litres, or 29.21 lb per 100 gallons. For example, 100 litres gives "3.5
        // kg of salt mix".
        const double salt = metric ? water / 100 * 3.5 : water / 100 * 29.21;
        result.SaltLine = FloatFormat::formatLocale(QStringLiteral("0.0"), salt) +
                          (metric ? QStringLiteral(" kg of salt mix") : QStringLiteral(" lbs of salt mix")) +
                          QStringLiteral(" for 35ppt Salinity");
    }
    return result;
}

TankInputs read(const ProfileFile& ini, const QString& section)
{
    TankInputs tank;
    tank.Kind = listValue(ini.readString(section, QStringLiteral("Kind"), kinds().first()), kinds());
    tank.Material = listValue(ini.readString(section, QStringLiteral("Material"), materials().first()), materials());
    // An unknown shape name (indexOf gives −1) becomes 0, Rectangular.
    tank.Shape = std::max<int>(0, shapes().indexOf(ini.readString(section, QStringLiteral("Shape"))));
    tank.Level = storedNumber(ini, section, QStringLiteral("Level"));
    tank.Extra = storedNumber(ini, section, QStringLiteral("Extra"));
    tank.Substrate = storedNumber(ini, section, QStringLiteral("Substrate"));
    tank.SubstrateType =
        listValue(ini.readString(section, QStringLiteral("SubstrateType"), substrateTypes().first()), substrateTypes());
    tank.Rock = ini.readInteger(section, QStringLiteral("Rock"), 0);
    tank.RockType = listValue(ini.readString(section, QStringLiteral("RockType"), rockTypes().first()), rockTypes());
    tank.FlowRate = ini.readInteger(section, QStringLiteral("FlowRate"), 0);
    tank.Light = ini.readInteger(section, QStringLiteral("Light"), 0);
    for (const QString& key : dimensionKeys())
        tank.Dimensions[key] = ini.readInteger(section, key, 0);
    tank.Height = ini.readInteger(section, QStringLiteral("Height"), 0);
    tank.Walls = storedNumber(ini, section, QStringLiteral("Walls"));
    return tank;
}

bool writeInputs(ProfileFile& ini, const QString& section, const TankInputs& tank)
{
    QStringList used;
    for (const DimensionInput& input : inputsOf(tank.Shape))
        used.append(input.Key);
    ini.beginUpdate();
    for (const QString& key : dimensionKeys())
        ini.writeInteger(section, key, used.contains(key) ? tank.dimension(key) : 0);
    ini.writeInteger(section, QStringLiteral("Height"), tank.Height);
    ini.writeString(section, QStringLiteral("Kind"), tank.Kind);
    ini.writeString(section, QStringLiteral("Material"), tank.Material);
    ini.writeString(section, QStringLiteral("Shape"), shapes().value(tank.Shape, shapes().first()));
    ini.writeString(section, QStringLiteral("Level"), FloatFormat::format(QStringLiteral("0.00"), tank.Level));
    ini.writeString(section, QStringLiteral("Extra"), FloatFormat::format(QStringLiteral("0.00"), tank.Extra));
    ini.writeString(section, QStringLiteral("Walls"), FloatFormat::store(tank.Walls));
    // Wallstype is written with the same text as Material.
    ini.writeString(section, QStringLiteral("Wallstype"), tank.Material);
    ini.writeString(section, QStringLiteral("Substrate"), FloatFormat::format(QStringLiteral("0.0"), tank.Substrate));
    ini.writeString(section, QStringLiteral("SubstrateType"), tank.SubstrateType);
    ini.writeString(section, QStringLiteral("RockType"), tank.RockType);
    ini.writeString(section, QStringLiteral("FlowRate"), QString::number(tank.FlowRate));
    ini.writeString(section, QStringLiteral("Light"), QString::number(tank.Light));
    ini.writeInteger(section, QStringLiteral("Rock"), tank.Rock);
    // True only when the batched writes were saved.
    return ini.endUpdate();
}

bool writeFigures(ProfileFile& ini, const QString& section, const TankFigures& figures)
{
    // Refused inputs keep the figures (and their units) of the last tank that could be one.
    if (!figures.Problem.isEmpty())
        return true;
    ini.beginUpdate();
    for (const QString& name : figureNames()) {
        const TankFigure* f = figures.find(name);
        // A name missing from figures is written with an empty value and an empty unit.
        ini.writeString(section, name, f ? f->Value.trimmed() : QString());
        ini.writeString(section, name + QStringLiteral("_units"), f ? f->Unit.trimmed() : QString());
    }
    return ini.endUpdate();
}
} // namespace TankPhysics

} // namespace conditions

#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace platform {
class ProfileFile;
}

namespace conditions {

// What the user tells about one tank on the "Calculations" page. Lengths are centimetres
// (metric) or inches (US); volumes litres or US gallons.
struct TankInputs
{
    int Shape = 0; // index in TankPhysics::shapes()
    // Integer dimensions by their "aquariums.ini" key (Back, Front, Side, Diameter, Width,
    // Length, Length2, Side2).
    QMap<QString, int> Dimensions;
    int Height = 0;
    double Level = 0;
    QString Kind = QStringLiteral("Freshwater");
    QString Material = QStringLiteral("Glass");
    double Walls = 0;
    double Substrate = 0;
    QString SubstrateType = QStringLiteral("Sand");
    int Rock = 0;
    QString RockType = QStringLiteral("Mixed Rocks");
    double Extra = 0;
    int FlowRate = 0;
    int Light = 0;

    int dimension(const QString& key) const { return Dimensions.value(key, 0); }
};

// One derived figure: name, value and unit text as stored (numbers with "."), and the
// same as shown (numbers in the user's locale).
struct TankFigure
{
    QString Name;
    QString Value;
    QString Unit;
    QString ShownValue;
    QString shownUnit;
};

struct TankFigures
{
    // Empty when the figures could be computed; else why not (figures stay empty).
    QString Problem;
    double InternalArea = 0;
    double ExternalArea = 0;
    QList<TankFigure> Figures;
    // "12.3 kg of salt mix for 35ppt Salinity"; empty for kinds without salt.
    QString SaltLine;

    const TankFigure* find(const QString& name) const;
};

// The tank calculations: base areas of the twelve shapes, volumes, weights, floor pressure,
// evaporation, light, flow, heating and salt, in metric or US units.
namespace TankPhysics {
// List entries of the page, in index order.
const QStringList& shapes();
const QStringList& kinds();
const QStringList& materials();
const QStringList& substrateTypes();
const QStringList& rockTypes();
// Every dimension key, in the order they are written.
const QStringList& dimensionKeys();

struct DimensionInput
{
    QString Letter;  // "L", "W", "S1" ...
    QString Caption; // "Length", "Width", "Side" ...
    QString Key;     // "Back", "Width" ...
};
// The dimension inputs of a shape (none for an unknown index).
QList<DimensionInput> inputsOf(int shape);

// A largest dimension, height or level that still describes a tank (cm or inches).
constexpr int MaxDimension = 10000;

// Base area with every dimension reduced by minus (twice the wall thickness for the
// inside, 0 for the outside); 0 for an unknown shape.
double baseArea(const TankInputs& tank, double minus);
// Whether a dimension input of a shape enters its base area.
bool usedInArea(int shape, const QString& key);
// Why the inputs cannot be a tank; empty when they can. Dimensions a shape does not use
// are not checked against the walls.
QString problem(const TankInputs& tank);
// The figures; Problem set (and no figures) for inputs that cannot be a tank.
TankFigures calculate(const TankInputs& tank, bool metric, const QString& currency, double kwhPrice);

// Share of light reaching the bottom at a depth in whole cm; empty outside 0..100.
QString lightDrop(long long depthCm);
// Litres or gallons an hour the pumps should move for a tank kind.
long long flow(const QString& kind, long long volume);
// " 398": the pressure truncated; values below 0, above 10000 or not finite give " 0".
QString pressureText(double pressure);

// Section "Tank_" + tank of "aquariums.ini": missing or unreadable keys take the defaults,
// list values outside their list the list's first entry.
TankInputs read(const platform::ProfileFile& ini, const QString& section);
bool writeInputs(platform::ProfileFile& ini, const QString& section, const TankInputs& tank);
// Every figure name N as N and N + "_units" (trimmed); for a problem nothing is written,
// so the figures of the last good inputs stay.
bool writeFigures(platform::ProfileFile& ini, const QString& section, const TankFigures& figures);
// The names of the figures, in the order shown and written.
const QStringList& figureNames();
} // namespace TankPhysics

} // namespace conditions

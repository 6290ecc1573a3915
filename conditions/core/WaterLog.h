#pragma once

#include "foundation/SaveResult.h"

#include <QDate>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>

namespace foundation {
class TLevelLog;
}

namespace conditions {

// One logged partial water change: the key "yyyy/mm/dd" and the value "25%".
struct WaterChange
{
    QString Key;
    QString Value;
    bool operator==(const WaterChange&) const = default;
};

// The tank values a water change is measured against (section "Tank_" + tank of
// aquariums.ini).
struct WaterTank
{
    QString Unit = QStringLiteral("Gallons"); // Internal Volume_units
    int Volume = 0;                           // Change Volume
    QString Kind = QStringLiteral("Freshwater");
};

// Where the clean-water model stands after some changes.
struct WaterStep
{
    int Changes = 0;
    double Old = 100;      // percent of the starting water still in the tank
    int Clean = 100;       // shown percentage of clean water
    int OverlayHeight = 0; // height of the clean-water overlay of the 129-pixel tank picture
    QString Summary;
    QString SeriesTitle;
    QString ChartTitle;
};

struct WaterEvaluation
{
    QList<QPointF> History{QPointF(0, 100)}; // (changes, old)
    std::optional<WaterStep> Last;           // none before the first change
    QString Score;                           // "?" or the last grade given
};

// The history of water changes of one tank ("water.txt") and what is derived from it:
// the clean-water model, the monthly rate, the grade and the statistics sheet.
namespace WaterLog {
// The tank values from aquariums.ini; what cannot be read keeps previous.
WaterTank readTank(const QString& aquariumsIni, const QString& tank, const WaterTank& previous = {});
// Change Volume and Kind of the tank section.
foundation::SaveResult writeTank(const QString& aquariumsIni, const QString& tank, const WaterTank& values);

// Why a history line is no water change ("yyyy/mm/dd=25%": a real date, a whole
// percentage from 0 to 100); empty when it is one.
QString lineProblem(const QString& line);
// "key=value" lines; every other line is skipped, and with a log each skipped line is
// logged as an error naming its number (blank lines are skipped silently).
QList<WaterChange> parse(const QStringList& lines, const foundation::TLevelLog* log = nullptr,
                         const QString& fileName = QString());
QStringList lines(const QList<WaterChange>& changes);
// The history file of a tank folder; a missing file gives an empty history.
QList<WaterChange> load(const QString& fileName, const foundation::TLevelLog* log = nullptr);
foundation::SaveResult save(const QString& fileName, const QList<WaterChange>& changes);

// The percentage of a change: the value without "%", 0 when it is not a whole number.
int percent(const WaterChange& change);
// The date of a key: year (2010), month and day (1) when unreadable; never invalid.
QDate date(const QString& key);
// Whole days from row a to row b (1-based), 1 instead of 0; 0 when a row is missing.
int daysBetween(const QList<WaterChange>& changes, int a, int b);
int sum(const QList<WaterChange>& changes);
// The share of the tank volume changed per month; 0 without changes.
double monthlyRate(const QList<WaterChange>& changes, int volume);

struct Grade
{
    QString Sentence; // added after the rate text
    QString Score;
    bool WithRate = false; // the rate text and sentence follow the summary
    bool Known = false;    // false: the score keeps its text
};
Grade grade(int g);

// The clean-water model over the first rows rows; previousScore is kept when the grade
// gives none.
WaterEvaluation evaluate(const QList<WaterChange>& changes, int rows, const WaterTank& tank,
                         const QString& previousScore = QStringLiteral("?"));

// The new change and the index at which it goes: before the first later key.
WaterChange makeChange(const QDate& day, int percent);
int insertIndex(const QList<WaterChange>& changes, const QString& key);
void insert(QList<WaterChange>& changes, const WaterChange& change);
// Why a change may not be logged; empty when it may.
QString checkChange(const QDate& day, int percent, const QDate& today);

// The two columns of the history list for row (1-based).
QString dateColumn(int row, const WaterChange& change);
QString amountColumn(const WaterChange& change, const WaterTank& tank);

// Water change dialog figures.
double changedVolume(int volume, int percent);
// "To maintain salinity at 35ppt add 3.5 kg of salt mix"; empty when no salt is needed.
QString saltText(double changed, bool metric);
} // namespace WaterLog

} // namespace conditions

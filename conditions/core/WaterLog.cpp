/*
 * Reads, checks and writes a tank's water change history, one "yyyy/mm/dd=NN%" line per change.
 * From it, it derives the clean-water model, the monthly rate, its grade and the texts of the
 * history list and the change dialog. Lines must pass lineProblem in parse to become WaterChange
 * pairs. percent, date, daysBetween and sum turn the kept text back into numbers, and evaluate
 * combines them with the tank's volume from aquariums.ini. insert expects the list in key order,
 * which makeChange keys keep by date.
 */
#include "conditions/core/WaterLog.h"

#include "conditions/core/ReportPages.h"

#include "foundation/FloatFormat.h"
#include "foundation/TLevelLog.h"
#include "platform/ProfileFile.h"
#include "platform/TextFile.h"

#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <cmath>

using namespace foundation;
using namespace platform;

namespace conditions {

namespace WaterLog {
namespace {
// Reads a whole number from one split part; a missing index or non-numeric text gives fallback, so
// date can fill in defaults part by part.
int part(const QStringList& parts, int index, int fallback)
{
    bool ok = false;
    const int value = parts.value(index).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// Trunc of a figure that may be out of range of an int (a junk file's percentages).
int truncated(double value)
{
    // NaN and infinity become 0; other values are clamped to ±2e9 before the cast, so a huge rate
    // or percentage cannot overflow int.
    if (!std::isfinite(value))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(value), -2.0e9, 2.0e9));
}
} // namespace

WaterTank readTank(const QString& aquariumsIni, const QString& tank, const WaterTank& previous)
{
    const ProfileFile ini(aquariumsIni);
    const QString section = QStringLiteral("Tank_") + tank;
    WaterTank values;
    values.Unit = ini.readString(section, QStringLiteral("Internal Volume_units"), QStringLiteral("Gallons"));
    values.Volume = std::max(0, ini.readInteger(section, QStringLiteral("Change Volume"), 0));
    values.Kind = ini.readString(section, QStringLiteral("Kind"), QStringLiteral("Freshwater"));
    // Only a missing file returns previous; an existing file with missing keys yields the defaults
    // read above, not previous.
    if (!QFileInfo::exists(aquariumsIni))
        return previous;
    return values;
}

SaveResult writeTank(const QString& aquariumsIni, const QString& tank, const WaterTank& values)
{
    ProfileFile ini(aquariumsIni);
    const QString section = QStringLiteral("Tank_") + tank;
    // Both keys go out in one update and endUpdate reports whether the file was written; the unit
    // is read but never written here.
    ini.beginUpdate();
    ini.writeInteger(section, QStringLiteral("Change Volume"), values.Volume);
    ini.writeString(section, QStringLiteral("Kind"), values.Kind);
    if (!ini.endUpdate())
        return SaveResult::failed(aquariumsIni);
    return SaveResult::saved();
}

QString lineProblem(const QString& line)
{
    const qsizetype equals = line.indexOf(u'=');
    // equals at 0 means an empty date part, so both a missing "=" and a leading "=" are rejected.
    if (equals <= 0)
        return QStringLiteral("no date=percentage");
    const QStringList parts = line.left(equals).split(u'/');
    bool okYear = false;
    bool okMonth = false;
    bool okDay = false;
    const int year = parts.value(0).toInt(&okYear);
    const int month = parts.value(1).toInt(&okMonth);
    const int day = parts.value(2).toInt(&okDay);
    // Exactly three numeric parts forming a real calendar day are required: "2023/02/29" fails
    // QDate::isValid, "2024/02/29" passes.
    if (parts.size() != 3 || !okYear || !okMonth || !okDay || !QDate::isValid(year, month, day))
        return QStringLiteral("no date of the form yyyy/mm/dd");
    QString value = line.mid(equals + 1).trimmed();
    if (value.endsWith(u'%'))
        value.chop(1);
    // Digits only: no sign, no second "%", no blanks inside.
    const bool digits = !value.isEmpty() && value.size() <= 3 &&
                        std::all_of(value.cbegin(), value.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    // At most three digits keeps toInt in range; "100" passes, while "101" and "250" are rejected.
    if (!digits || value.toInt() > 100)
        return QStringLiteral("the percentage is not a whole number from 0 to 100");
    return {};
}

QList<WaterChange> parse(const QStringList& lines, const TLevelLog* log, const QString& fileName)
{
    QList<WaterChange> changes;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        const QString problem = lineProblem(line);
        if (problem.isEmpty()) {
            const qsizetype equals = line.indexOf(u'=');
            // Key and value are stored as they stand in the line, untrimmed, so lines writes them
            // back unchanged.
            changes.append({line.left(equals), line.mid(equals + 1)});
        } else if (log && !line.trimmed().isEmpty()) {
            // The line itself is not quoted: it may hold any byte.
            log->Error((fileName.isEmpty() ? QStringLiteral("water.txt") : fileName) + QStringLiteral(" line ") +
                       QString::number(i + 1) + QStringLiteral(" skipped: ") + problem);
        }
    }
    return changes;
}

QStringList lines(const QList<WaterChange>& changes)
{
    QStringList out;
    out.reserve(changes.size());
    for (const WaterChange& change : changes)
        out.append(change.Key + u'=' + change.Value);
    return out;
}

QList<WaterChange> load(const QString& fileName, const TLevelLog* log)
{
    if (!QFileInfo::exists(fileName))
        return {};
    return parse(TextFile::readLines(fileName).value_or(QStringList()), log, fileName);
}

SaveResult save(const QString& fileName, const QList<WaterChange>& changes)
{
    return TextFile::writeLines(fileName, lines(changes));
}

int percent(const WaterChange& change)
{
    QString text = change.Value;
    // Every "%" is removed, not only a trailing one; text such as "abc" or an empty value counts
    // as 0.
    text.remove(u'%');
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

QDate date(const QString& key)
{
    // Only the first ten characters are split, so anything after the date in a key is ignored.
    const QStringList parts = key.left(10).split(u'/');
    const int year = part(parts, 0, 2010);
    const int month = part(parts, 1, 1);
    const int day = part(parts, 2, 1);
    const QDate exact(year, month, day);
    if (exact.isValid())
        return exact;
    // Whatever part does not make a date falls back, so no key ever breaks the day count.
    const QDate firstOfMonth(year, month, 1);
    if (firstOfMonth.isValid())
        return firstOfMonth;
    const QDate firstOfYear(year, 1, 1);
    return firstOfYear.isValid() && year >= 1 && year <= 9999 ? firstOfYear : QDate(2010, 1, 1);
}

int daysBetween(const QList<WaterChange>& changes, int a, int b)
{
    if (a < 1 || b < 1 || a > changes.size() || b > changes.size())
        return 0;
    const qint64 days = date(changes.at(a - 1).Key).daysTo(date(changes.at(b - 1).Key));
    // Same-day rows count as one day so callers can divide by the result. Example: 2024/01/01 to
    // 2024/01/31 gives 30.
    return days == 0 ? 1 : static_cast<int>(days);
}

int sum(const QList<WaterChange>& changes)
{
    qint64 total = 0;
    for (const WaterChange& change : changes)
        total += percent(change);
    return static_cast<int>(std::clamp<qint64>(total, INT_MIN, INT_MAX));
}

double monthlyRate(const QList<WaterChange>& changes, int volume)
{
    const int days = daysBetween(changes, 1, static_cast<int>(changes.size()));
    if (days == 0)
        return 0;
    // Example: changes summing to 50 percent, volume 100 and 30 days give 50 / 100 * 100 / 30 * 30
    // = 50.
    return sum(changes) / 100.0 * volume / days * 30;
}

Grade grade(int g)
{
    const QString polluted = QStringLiteral(". Tank water is too polluted...change ASAP! ");
    // Scores are matched by range, and 0 through 10 give F. Values below 0 or above 10000 fall
    // through to an empty Grade whose Known is false, so evaluate keeps the previous score.
    if (g == 0 || (g >= 1 && g <= 10))
        return {polluted, QStringLiteral("F"), true, true};
    if (g >= 11 && g <= 20)
        return {QStringLiteral(". You seem to maintain adequate water quality!"), QStringLiteral("C"), true, true};
    if (g >= 21 && g <= 30)
        return {QStringLiteral(". You seem to maintain clean water in your tank. You get a \"B\" . Keep up the good "
                               "work. "),
                QStringLiteral("B"), true, true};
    if (g >= 31 && g <= 40)
        return {QStringLiteral(". You seem to maintain very clean water in your tank. You get a \"B+\". Keep up the "
                               "good work. "),
                QStringLiteral("B+"), true, true};
    if (g >= 41 && g <= 50)
        return {QStringLiteral(". You seem to maintain extra clean water in your tank. You get an \"A\".  Keep up the "
                               "good work. "),
                QStringLiteral("A"), true, true};
    if (g >= 51 && g <= 3000)
        return {QStringLiteral(". Congratulations, you have Excellent water quality. You get an  \"A+\""),
                QStringLiteral("A+"), true, true};
    // From 3001 to 10000 the score is A+, but WithRate is false, so the summary gets no rate text.
    if (g >= 3001 && g <= 10000)
        return {QString(), QStringLiteral("A+"), false, true};
    return {};
}

WaterEvaluation evaluate(const QList<WaterChange>& changes, int rows, const WaterTank& tank,
                         const QString& previousScore)
{
    WaterEvaluation result;
    result.Score = previousScore;
    // rows is limited to the number of changes. With none, History holds only (0, 100) and Last
    // stays empty.
    rows = std::min<int>(rows, static_cast<int>(changes.size()));
    if (rows < 1)
        return result;
    // The rate and grade come from the whole list, not only the first rows, so every step's
    // summary quotes the same rate.
    const double rate = monthlyRate(changes, tank.Volume);
    const Grade given = grade(truncated(rate));
    double old = 100;
    WaterStep step;
    for (int k = 1; k <= rows; ++k) {
        // Each change replaces its percentage of what is left of the starting water: two changes
        // of 25% take old from 100 to 75, then to 56.25.
        old -= old * percent(changes.at(k - 1)) / 100.0;
        // Below 5 % of the old water the model starts again with a fresh tank.
        if (!(old >= 5))
            old = 100;
        step.Changes = k;
        step.Old = old;
        // Example: old 56.25 gives an overlay of 129 - trunc(72.56) = 57 and Clean = trunc(43.75)
        // = 43.
        step.OverlayHeight = 129 - truncated(old * 129 / 100);
        step.Clean = truncated(100 - old);
        // A Clean of 0 is shown as 100. This happens after a 0% change, after the reset above, or
        // whenever less than one percent has been replaced.
        if (step.Clean == 0)
            step.Clean = 100;
        const QString clean = QString::number(step.Clean);
        step.Summary = QStringLiteral("After ") + QString::number(k) + QStringLiteral(" changes, in ") +
                       QString::number(daysBetween(changes, 1, k)) + QStringLiteral(" days,") +
                       QStringLiteral(" the water is ") + clean + QStringLiteral("% clean.");
        if (given.WithRate)
            step.Summary += QStringLiteral(" At this rate you are changing ") +
                            FloatFormat::format(QStringLiteral("0"), rate) +
                            QStringLiteral("% of the tank volume per month") + given.Sentence;
        step.SeriesTitle = QString::number(k) + QStringLiteral(" Water Changes: ") +
                           FloatFormat::format(QStringLiteral("0"), 100 - old) + u'%';
        step.ChartTitle = QString::number(k) + QStringLiteral(" changes: ") + clean + QStringLiteral("% clean water");
        if (tank.Volume > 0) {
            // Example: old 56.25 and volume 200 give trunc(87.5) = 87; a result of 0 is replaced
            // by the full volume.
            int remaining = truncated((100 - old) * tank.Volume / 100);
            if (remaining == 0)
                remaining = tank.Volume;
            step.ChartTitle += QStringLiteral(", ") + QString::number(remaining) + u' ' + tank.Unit +
                               QStringLiteral(" of pure clean water remaining");
        }
        // One point per step follows the initial (0, 100), so History ends with rows + 1 points.
        result.History.append(QPointF(k, old));
    }
    result.Last = step;
    if (given.Known)
        result.Score = given.Score;
    return result;
}

WaterChange makeChange(const QDate& day, int percent)
{
    // MM and dd pad month and day to two digits, so keys compare in date order as plain strings.
    return {day.toString(QStringLiteral("yyyy/MM/dd")), QString::number(percent) + u'%'};
}

int insertIndex(const QList<WaterChange>& changes, const QString& key)
{
    // The comparison is strictly greater, so a change dated the same as logged ones goes after
    // them. The scan assumes the list is already in key order.
    for (int i = 0; i < changes.size(); ++i)
        if (changes.at(i).Key > key)
            return i;
    return static_cast<int>(changes.size());
}

void insert(QList<WaterChange>& changes, const WaterChange& change)
{
    changes.insert(insertIndex(changes, change.Key), change);
}

QString checkChange(const QDate& day, int percent, const QDate& today)
{
    // Checks run in this order and the first failing one gives the message, so an invalid date is
    // reported before the percentage.
    if (!day.isValid())
        return QStringLiteral("Choose the date of the water change");
    if (day > today)
        return QStringLiteral("A water change cannot be dated in the future");
    if (percent <= 0)
        return QStringLiteral("Drag the bar down to set water change size");
    if (percent > 100)
        return QStringLiteral("A water change cannot be more than 100%");
    return {};
}

QString dateColumn(int row, const WaterChange& change)
{
    // A leading space for rows 1 to 9 lines their numbers up with two-digit rows.
    return (row < 10 ? QStringLiteral(" ") : QString()) + QString::number(row) + QStringLiteral(".  ") +
           ReportPages::historyDate(change.Key);
}

QString amountColumn(const WaterChange& change, const WaterTank& tank)
{
    // Example: 25% of a volume of 30 gives trunc(7.5) = 7, padded with two spaces because it is
    // below 10.
    const int amount = truncated(percent(change) / 100.0 * tank.Volume);
    return change.Value + QStringLiteral("    ") + (amount < 10 ? QStringLiteral("  ") : QString()) +
           QString::number(amount) + u' ' + tank.Unit;
}

double changedVolume(int volume, int percent)
{
    return volume * percent / 100.0;
}

QString saltText(double changed, bool metric)
{
    // The factor is 3.5 per 100 of changed volume in metric and 29.21 otherwise; 100 litres
    // changed give 3.5 kg.
    const double amount = metric ? changed / 100 * 3.5 : changed / 100 * 29.21;
    // Zero, negative, NaN or infinite amounts give an empty text, meaning no salt line.
    if (!(amount > 0) || !std::isfinite(amount))
        return {};
    return QStringLiteral("To maintain salinity at 35ppt add ") + QString::asprintf("%8.1f", amount).trimmed() +
           (metric ? QStringLiteral(" kg of salt mix") : QStringLiteral(" lbs of salt mix"));
}
} // namespace WaterLog

} // namespace conditions

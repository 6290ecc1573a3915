/*
 * Reads water-change lines of the form year/month/day=percent and adds each matching change to one
 * day of the table. Each line is split on "=" or "/" into at least four fields, and the fields are
 * parsed as year, month, day and a percentage. Lines from other years, impossible dates and
 * unreadable fields are skipped. The existing cell value plus the change volume is written back as
 * a whole number.
 */
#include "conditions/core/HistoryImport.h"

#include "conditions/core/ReadingValue.h"
#include "conditions/core/ReadingsTable.h"
#include "foundation/FloatFormat.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>

using namespace foundation;

namespace conditions {

namespace HistoryImport {
int addChanges(const QStringList& historyLines, int year, int changeVolume, ReadingsTable& table)
{
    int added = 0;
    const QRegularExpression split(QStringLiteral("[=/]"));
    for (const QString& line : historyLines) {
        const QStringList f = line.split(split);
        if (f.size() < 4)
            continue;
        bool okYear = false;
        bool okMonth = false;
        bool okDay = false;
        const int y = f[0].trimmed().toInt(&okYear);
        const int m = f[1].trimmed().toInt(&okMonth);
        // Only the first two characters of the day field are parsed. A day of "5" still reads as
        // 5, but a day with a letter in those two characters fails toInt and the line is skipped.
        const int d = f[2].trimmed().left(2).toInt(&okDay);
        QString percentText = f[3].trimmed();
        percentText.remove(u'%');
        const std::optional<double> percent = FloatFormat::parseStored(percentText.trimmed());
        if (!okYear || !okMonth || !okDay || !percent || y != year || !QDate::isValid(y, m, d))
            continue;
        const double before = ReadingValue::value(table.reading(m, d), 0);
        // Worked example: 25% of a 200 volume gives trunc(0.25 x 200) = 50. Fractions are cut
        // toward zero, so 33% of 10 gives 3.
        const long long volume = static_cast<long long>(std::trunc(*percent / 100.0 * changeVolume));
        // The old reading is truncated before the add, so a cell of "12.7" plus 50 becomes "62". A
        // cell that is not a reading counts as 0, so the volume replaces its text.
        table.setReading(m, d, QString::number(static_cast<long long>(std::trunc(before)) + volume));
        ++added;
    }
    return added;
}
} // namespace HistoryImport

} // namespace conditions

/*
 * Reads the fuzz bytes as a water change history, evaluates it for a 75-gallon freshwater tank,
 * and checks that each history point is finite and within 0 to 100. The history is saved and
 * reloaded twice. The same bytes are then read as the statistics sheet, which is filled from the
 * reloaded history, saved and read back line for line.
 */
#include "tests/fuzz/FuzzTargets.h"

#include "conditions/core/WaterLog.h"
#include "conditions/core/WaterSheet.h"

#include <cmath>

using namespace conditions;

namespace Fuzz {
// A tank's water change history ("water.txt") and statistics sheet ("water.csv"): the
// same bytes read as both.
int water(const uint8_t* data, size_t size)
{
    using namespace conditions;
    const QString folder = freshFolder(QStringLiteral("water"));
    const QString history = folder + QStringLiteral("water.txt");
    writeBytes(history, data, size);

    const QList<WaterChange> changes = WaterLog::load(history);
    const WaterTank tank{QStringLiteral("Gallons"), 75, QStringLiteral("Freshwater")};
    const WaterEvaluation result = WaterLog::evaluate(changes, static_cast<int>(changes.size()), tank);
    // The history holds one point more than there are changes.
    FUZZ_CHECK(result.History.size() == changes.size() + 1);
    for (const QPointF& point : result.History)
        FUZZ_CHECK(std::isfinite(point.y()) && point.y() >= 0 && point.y() <= 100);
    // Saved once, the history reads back as it was saved.
    FUZZ_CHECK(WaterLog::save(history, changes));
    // The first save may rewrite the input into its stored form, so stability is checked from the
    // second save on.
    const QList<WaterChange> again = WaterLog::load(history);
    FUZZ_CHECK(WaterLog::save(history, again));
    FUZZ_CHECK(WaterLog::load(history) == again);

    const QString sheetFile = folder + QStringLiteral("water.csv");
    writeBytes(sheetFile, data, size);
    WaterSheet sheet = WaterSheet::load(sheetFile);
    FUZZ_CHECK(sheet.rowCount() >= WaterSheet::MinRows && sheet.rowCount() <= WaterSheet::MaxRows);
    // Filled from the reloaded history, so the sheet works from stored values and not from the raw
    // input.
    sheet.fill(again, tank);
    FUZZ_CHECK(sheet.save(sheetFile));
    const WaterSheet back = WaterSheet::load(sheetFile);
    FUZZ_CHECK(back.lines() == sheet.lines());
    return 0;
}
} // namespace Fuzz

/*
 * Writes the fuzz bytes as the step grid file of one to-do item and loads it. It checks that the
 * grid always has GridRows rows of GridColumns cells, then passes each non-empty cell through
 * StepGridCalc::display.
 */
#include "tests/fuzz/FuzzTargets.h"

#include "planner/core/ItemDetails.h"
#include "planner/core/StepGridCalc.h"

using namespace dayloom;

namespace Fuzz {
// The step grid file of a to-do item: comma text rows, then every cell as the grid shows it.
int stepGrid(const uint8_t* data, size_t size)
{
    const QString folder = freshFolder(QStringLiteral("stepgrid"));
    const QString path = ItemDetails::gridPath(folder, QStringLiteral("Buy paint"));
    writeBytes(path, data, size);

    const ItemDetails::Grid grid = ItemDetails::loadGrid(path);
    FUZZ_CHECK(grid.size() == ItemDetails::GridRows);
    // Out-of-range and negative positions give an empty string, so a cell may refer to any
    // position without reading outside the grid.
    const StepGridCalc::CellSource cells = [&grid](int row, int column) {
        return row >= 0 && row < grid.size() && column >= 0 && column < grid.at(row).size() ? grid.at(row).at(column)
                                                                                            : QString();
    };
    for (int r = 0; r < grid.size(); ++r) {
        FUZZ_CHECK(grid.at(r).size() == ItemDetails::GridColumns);
        for (int c = 0; c < grid.at(r).size(); ++c)
            if (!grid.at(r).at(c).isEmpty())
                StepGridCalc::display(grid.at(r).at(c), cells);
    }
    return 0;
}
} // namespace Fuzz

/*
 * Writes the fuzz bytes as a costs ledger, loads them into CostsGrid and checks its size limits,
 * heading row, balance and shortened cell text. It then saves and reloads the grid, and inserts
 * and deletes a record to check that the grid returns to the saved rows.
 */
#include "tests/fuzz/FuzzTargets.h"

#include "planner/core/CostsGrid.h"

using namespace dayloom;

namespace Fuzz {
// A project's costs ledger ("money.txt"): read as the costs page reads it, balanced, edited
// and saved; the saved file reads back as the same grid.
int money(const uint8_t* data, size_t size)
{
    const QString folder = freshFolder(QStringLiteral("money"));
    const QString path = folder + CostsGrid::fileName();
    writeBytes(path, data, size);

    CostsGrid grid;
    grid.load(path);
    FUZZ_CHECK(grid.rowCount() >= 1 && grid.rowCount() <= CostsGrid::MaxRows);
    FUZZ_CHECK(grid.columnCount() >= CostsGrid::Columns && grid.columnCount() <= CostsGrid::MaxColumns);
    for (int c = 0; c < CostsGrid::Columns; ++c)
        FUZZ_CHECK(grid.cell(0, c) == CostsGrid::headings().at(c));
    const CostsGrid::Balance balance = grid.balance();
    FUZZ_CHECK(balance.credits >= 0 && balance.debits >= 0);
    FUZZ_CHECK(balance.caption.startsWith(QStringLiteral("Credits: $")));
    // Only the first 50 rows are checked, keeping each run short.
    for (int r = 0; r < std::min(grid.rowCount(), 50); ++r)
        for (int c = 0; c < grid.columnCount(); ++c)
            FUZZ_CHECK(CostsGrid::shownText(grid.cell(r, c)).size() <= CostsGrid::ShownLength + 3);

    FUZZ_CHECK(grid.save(path).ok());
    CostsGrid again;
    FUZZ_CHECK(again.load(path).ok);
    FUZZ_CHECK(again.rows() == grid.rows());

    grid.insertRecord(1, QDate(2011, 9, 13));
    FUZZ_CHECK(grid.cell(1, CostsGrid::Name) == QStringLiteral("..."));
    // Row 0 holds the headings, so deleting it is refused with -1. Row 1 is the record inserted
    // above, and removing it leaves the rows of the reloaded copy.
    FUZZ_CHECK(grid.deleteRow(0) == -1);
    FUZZ_CHECK(grid.deleteRow(1) == 1);
    FUZZ_CHECK(grid.rows() == again.rows());
    return 0;
}
} // namespace Fuzz

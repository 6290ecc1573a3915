#include "tests/fuzz/FuzzTargets.h"

#include "conditions/core/ChartData.h"
#include "conditions/core/ReadingsStore.h"
#include "conditions/core/ReadingsTable.h"

using namespace conditions;
using namespace foundation;

namespace Fuzz {
// A readings file of one log book and year, then the chart drawn from it.
int readings(const uint8_t* data, size_t size)
{
    const QString folder = freshFolder(QStringLiteral("readings"));
    const QString path = folder + QStringLiteral("pH-Daily.txt");
    writeBytes(path, data, size);

    const ReadingsTable first = ReadingsStore::readTable(path);
    ChartData::fromTable(first, QStringLiteral("pH"), 2009);

    // Saved once, the table reads back as it was saved.
    FUZZ_CHECK(ReadingsStore::SaveTable(first, path));
    const ReadingsTable second = ReadingsStore::readTable(path);
    FUZZ_CHECK(ReadingsStore::SaveTable(second, path));
    FUZZ_CHECK(ReadingsStore::readTable(path) == second);
    return 0;
}
} // namespace Fuzz

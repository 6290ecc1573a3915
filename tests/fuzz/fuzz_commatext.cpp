#include "tests/fuzz/FuzzTargets.h"

#include "foundation/CommaText.h"

#include <cstring>

using namespace foundation;

namespace {
void checkText(const QString& text)
{
    const QStringList items = CommaText::split(text);
    // Every item but a trailing empty one takes at least one character of the text.
    FUZZ_CHECK(items.size() <= text.size() + 1);
    FUZZ_CHECK(CommaText::split(CommaText::join(items)) == items);
}
} // namespace

namespace Fuzz {
int commaText(const uint8_t* data, size_t size)
{
    // As text read from a file, and as raw UTF-16 with every code unit possible.
    checkText(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    QString units(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(units.data(), data, size / 2 * 2);
    checkText(units);
    return 0;
}
} // namespace Fuzz

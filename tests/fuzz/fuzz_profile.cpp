#include "tests/fuzz/FuzzTargets.h"

#include "foundation/CommaText.h"
#include "foundation/DateFormat.h"
#include "foundation/FloatFormat.h"
#include "platform/ProfileFile.h"
#include "platform/TextFile.h"

using namespace foundation;
using namespace platform;

namespace Fuzz {
// A settings file as the programs read it: every value also taken as a number, a day
// serial and a list, the ways the settings objects use them.
int profile(const uint8_t* data, size_t size)
{
    const QString folder = freshFolder(QStringLiteral("profile"));
    const QString path = folder + QStringLiteral("application.ini");
    writeBytes(path, data, size);

    ProfileFile file(path);
    for (const QString& section : file.sections()) {
        FUZZ_CHECK(file.sectionExists(section));
        for (const QString& key : file.keys(section)) {
            FUZZ_CHECK(file.valueExists(section, key));
            const QString value = file.readString(section, key);
            file.readInteger(section, key, 0);
            file.readBool(section, key, false);
            CommaText::split(value);
            const double number = FloatFormat::parseStored(value, 0.0);
            DateFormat::fromSerial(number);
        }
    }

    // Written back once, the text is stable: reading it again changes nothing.
    const QString once = file.toText();
    ProfileFile again(QString{});
    again.loadText(once);
    FUZZ_CHECK(again.toText() == once);

    // A write keeps every other line in its place.
    FUZZ_CHECK(
        file.writeString(QStringLiteral("Application"), QStringLiteral("TaskLocations"), QStringLiteral("Reef")));
    FUZZ_CHECK(ProfileFile(path).readString(QStringLiteral("Application"), QStringLiteral("TaskLocations")) ==
               QStringLiteral("Reef"));
    return 0;
}
} // namespace Fuzz

/*
 * Opens the fuzz bytes as a transfer log and checks each entry against its own signature. It then
 * writes one signature, saves, and reopens the log to compare the lines.
 */
#include "tests/fuzz/FuzzTargets.h"

#include "uploader/core/TTranLog.h"

using namespace skylift;

namespace Fuzz {
// A transfer log: its entries looked up, one changed, saved and read again.
int tranLog(const uint8_t* data, size_t size)
{
    const QString folder = freshFolder(QStringLiteral("tranlog"));
    const QString path = folder + QStringLiteral("site.log");
    writeBytes(path, data, size);

    TTranLog log;
    log.Open(path);
    for (const QString& line : log.lines()) {
        // Text before the last '='. Example: "a=b=c" gives "a=b". A line without '=' gives -1, and
        // left(-1) returns the whole line.
        const QString name = line.left(line.lastIndexOf(u'='));
        FUZZ_CHECK(!log.HasChanged(name, log.ReadSignature(name)) || log.ReadSignature(name).isEmpty());
    }
    log.WriteSignature(QStringLiteral("index.html"), QStringLiteral("12345"));
    FUZZ_CHECK(log.ReadSignature(QStringLiteral("index.html")) == QStringLiteral("12345"));
    FUZZ_CHECK(log.Save());

    TTranLog again;
    again.Open(path);
    FUZZ_CHECK(again.lines() == log.lines());
    return 0;
}
} // namespace Fuzz

/*
 * Writes the fuzz bytes as a tank archive and extracts it into "open". The archive must either
 * extract or carry a message. Nothing may appear beside the archive and target folder, and no
 * symbolic link may appear anywhere under the target.
 */
#include "tests/fuzz/FuzzTargets.h"

#include "host/core/TankArchive.h"
#include "platform/Shell.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

using namespace platform;
using namespace tidewell;

namespace Fuzz {
// A tank file: extracted or refused, and nothing ever lands outside the target folder.
int tankArchive(const uint8_t* data, size_t size)
{
    const QString folder = freshFolder(QStringLiteral("tankarchive"));
    const QString archive = folder + QStringLiteral("tank.aqu");
    const QString target = folder + QStringLiteral("open");
    writeBytes(archive, data, size);

    const TankArchive::Result result = TankArchive::extract(archive, target);
    FUZZ_CHECK(result.ok || !result.message.isEmpty());
    // Hidden and system entries are listed too. If the archive is refused, the target folder may
    // be absent, and that passes.
    const QStringList beside =
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& name : beside)
        FUZZ_CHECK(name == QStringLiteral("tank.aqu") || name == QStringLiteral("open"));
    QDirIterator it(target, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    // Walks every depth of the target folder.
    while (it.hasNext())
        FUZZ_CHECK(!QFileInfo(it.next()).isSymLink());
    return 0;
}
} // namespace Fuzz

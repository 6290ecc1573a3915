/*
 * Maps a tank name to its description file in the notes folder, then reads or replaces that file.
 * Both load and save go through pathFor first, so an unusable name gives an empty path: load
 * answers it with nullopt and save with a failure.
 */
#include "host/core/TankDescription.h"

#include "foundation/SafeName.h"
#include "platform/TextFile.h"

using namespace foundation;
using namespace platform;

namespace tidewell {

namespace TankDescription {
QString pathFor(const QString& notesDir, const QString& tank)
{
    if (!SafeName::isSafe(tank))
        return {};
    return SafeName::childPath(notesDir, tank + QStringLiteral(".txt"));
}

std::optional<QString> load(const QString& notesDir, const QString& tank)
{
    const QString path = pathFor(notesDir, tank);
    if (path.isEmpty())
        return std::nullopt;
    // When the read gives nothing, the header's case of no file yet, the description is empty text
    // rather than nullopt.
    QString text = TextFile::read(path).value_or(QString());
    // "\r\n" goes first because replacing a lone "\r" first would turn "\r\n" into two line ends.
    // For example, "a\r\nb\rc" becomes "a\nb\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return text;
}

SaveResult save(const QString& notesDir, const QString& tank, const QString& text)
{
    const QString path = pathFor(notesDir, tank);
    if (path.isEmpty())
        return SaveResult::failed(notesDir + tank, QStringLiteral("The tank's name cannot be used as a file name."));
    return TextFile::write(path, text);
}
} // namespace TankDescription

} // namespace tidewell

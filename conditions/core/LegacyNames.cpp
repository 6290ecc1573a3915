/*
 * Renames the entries of one folder whose names are not valid UTF-8 to their Windows-1252 reading.
 * The directory is listed in full first, and only then renamed, so the iteration never sees its
 * own renames. Each name that fails UTF-8 decoding is decoded as Windows-1252 and moved within the
 * same folder. An entry whose new name is already taken is left alone. Only renames that succeed
 * are counted.
 */
#include "conditions/core/LegacyNames.h"

#include "platform/TextFile.h"

#include <QFile>
#include <QStringDecoder>

#include <filesystem>
#include <system_error>
#include <vector>

using namespace platform;

namespace conditions {

namespace LegacyNames {
int adopt(const QString& folder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path dir(QFile::encodeName(folder).toStdString());
    std::vector<fs::path> entries;
    // A listing error ends the loop, and the entries gathered before it are still processed.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(it->path());
    int renamed = 0;
    for (const fs::path& entry : entries) {
        const std::string raw = entry.filename().native();
        const QByteArray bytes = QByteArray::fromStdString(raw);
        QStringDecoder utf8(QStringDecoder::Utf8);
        // The decoded text is not needed; decoding is done only so that hasError() reports whether
        // the bytes are valid UTF-8.
        [[maybe_unused]] const QString asUtf8 = utf8.decode(bytes);
        if (!utf8.hasError())
            continue;
        const QString name = TextFile::decodeWindows1252(bytes);
        const fs::path target = dir / QFile::encodeName(name).toStdString();
        std::error_code exists;
        // When the new name already exists, the entry keeps its old name rather than overwriting
        // the other file.
        if (fs::exists(target, exists))
            continue;
        std::error_code moved;
        fs::rename(entry, target, moved);
        // A failed rename is neither counted nor reported.
        if (!moved)
            ++renamed;
    }
    return renamed;
}
} // namespace LegacyNames

} // namespace conditions

#pragma once

#include <QString>
#include <functional>

// Tank files: zip archives whose entries all live under "user_data/".
namespace TankArchive
{
struct Result
{
    bool ok = false;
    QString message; // why it failed, fit to show the user
};

// Packs folder (its own name becomes the first path segment) into target: directory
// entries included, files deflated at the strongest level, symbolic links left out.
// The archive is written beside the target and renamed over it, so a failure leaves
// an existing file whole. Without a folder the result is the 22-byte empty archive.
Result pack(const QString& folder, const QString& target, const std::function<void(int percent)>& progress = {});

// Extracts archive into target (created if missing). Entries that would land outside
// target (absolute paths, "..", drive letters, backslashes) and symbolic links refuse
// the whole archive before anything is written.
Result extract(const QString& archive, const QString& target);

// The bytes of an archive with no entries.
QByteArray emptyArchive();
} // namespace TankArchive

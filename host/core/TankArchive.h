#pragma once

#include "foundation/SaveResult.h"
#include "platform/Progress.h"

#include <QString>
#include <QtGlobal>

namespace tidewell {

// Tank files: zip archives whose entries all live under "user_data/".
namespace TankArchive {
// What opening one came to.
struct Result
{
    bool ok = false;
    QString message;        // why it failed, fit to show the user
    bool cancelled = false; // the progress callback asked to stop; message is empty
};

// What opening a tank file may take from the disk.
struct Limits
{
    qint64 maxTotal = qint64(2) << 30;  // all entries together, unpacked
    double maxRatio = 1000;             // unpacked : packed size of one entry ...
    qint64 ratioAllowance = 1 << 20;    // ... once it has grown past this
    qint64 keepFree = qint64(64) << 20; // never fill the target's disk beyond this
    qint64 maxEntries = 20000;          // files and folders, those only implied by a path too
};

// Packs folder (its own name becomes the first path segment) into target: directory
// entries included, files deflated at the strongest level, symbolic links left out.
// The archive is written beside the target (readable by its owner only), flushed to the
// disk and renamed over it, so a failure or a kill leaves an existing file whole.
// Partial archives left beside the target by an earlier save that was killed are
// removed first. Without a folder the result is the 22-byte empty archive. Stopped through
// progress, the result says cancelled and an existing file is left whole.
foundation::SaveResult pack(const QString& folder, const QString& target, const platform::Progress& progress = {});

// Extracts archive into target (created if missing). Entries that would land outside
// target (absolute paths, "..", drive letters, backslashes) and symbolic links refuse
// the whole archive before anything is written, and so do declared sizes beyond limits
// or beyond the free space, and more files and folders than the limit. While unpacking, an entry that grows past its
// declared size or the limits stops the extraction. A refused, failed or cancelled extraction removes every file and
// folder it made.
Result extract(const QString& archive, const QString& target, const Limits& limits = {},
               const platform::Progress& progress = {});

// The bytes of an archive with no entries.
QByteArray emptyArchive();
} // namespace TankArchive

} // namespace tidewell

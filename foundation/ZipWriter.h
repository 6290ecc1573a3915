#pragma once

#include "foundation/SaveResult.h"
#include "platform/Progress.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace foundation {

// Zip archives of files and folders on the disk, written as one piece: beside the target
// (readable by its owner only), flushed to the disk, then renamed over the target, so a
// full disk, a write error or a kill leave no half-written archive and an existing file
// whole. Files are deflated at the strongest level and keep their Unix modes.
namespace ZipWriter {
struct Entry
{
    QString path; // on the disk
    QString name; // in the archive; a folder's ends with "/"
    bool folder = false;
};

// Writes entries into target; a failure names target and says why. Partial archives
// that an earlier write which was killed left beside target are removed first. With no
// entries the target is the 22-byte empty archive. When progress asks to stop, the partial
// is removed, target is left as it was and the result says cancelled.
SaveResult write(const QString& target, const QList<Entry>& entries, const platform::Progress& progress = {});

// The bytes of an archive with no entries.
QByteArray emptyArchive();
} // namespace ZipWriter

} // namespace foundation

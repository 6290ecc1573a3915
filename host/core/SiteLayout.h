#pragma once

#include "foundation/SaveResult.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace foundation {
class TDir;
}

namespace tidewell {

// Files copied so far and the count to copy, for a progress bar.
using CopyProgress = std::function<void(int done, int total)>;

// Copies report folders file by file, and only inside its target: a link found in the target
// is replaced by what is copied, never written through. A link in the source is copied as a
// link only when it points inside the tree being copied (made relative there), else skipped.
// Each replaced or skipped link leaves a line in notes().
class TFileCopier
{
public:
    // Sub-folders not yet in target are created and filled; a sub-folder that already exists
    // (in any case: "Images" and "images" are one folder) is left to the caller, which is why
    // CopyReportTree copies "theme" and "images" by themselves. Then every plain file is
    // copied over. The first file that cannot be copied ends this tree (false).
    bool copyTree(const QString& source, const QString& target);
    // As copyTree, but existing sub-folders are filled too (a copy made again over the last).
    bool mergeTree(const QString& source, const QString& target);
    // The tree of source, then its "theme" and "images" into target's; each step only when
    // both of its folders exist.
    void CopyReportTree(const QString& source, const QString& target);

    // target as a real folder of its own: a link there is removed first. False when it is
    // not a folder afterwards.
    bool realFolder(const QString& target);

    // Called after each file with the count so far and total.
    void setProgress(const CopyProgress& progress, int total);
    int filesCopied() const { return m_files; }
    const QStringList& notes() const { return m_notes; }

    // The plain files and links a copy of folder would copy, for the progress total.
    static int countFiles(const QString& folder);

private:
    bool copyEntries(const QString& source, const QString& target, bool merge);
    bool copyLink(const QString& link, const QString& target);
    bool clearLink(const QString& path);
    void setRoots(const QString& source, const QString& target);

    QString m_sourceRoot; // canonical
    QString m_targetRoot;
    int m_files = 0;
    int m_total = 0;
    CopyProgress m_progress;
    QStringList m_notes;
};

namespace SiteLayout {
// What a publish did: the folder or file that could not be written (or the target refused,
// and why), the files copied and the links replaced or skipped on the way.
struct [[nodiscard]] PublishResult
{
    foundation::SaveResult saved;
    int files = 0;
    QStringList notes;
};

// Assembles the folder that cloud publishing uploads: the four report folders merged flat,
// and the menu written in the flat form. Returns an empty text on success, else the message
// to show. The caller refreshes the report site first.
QString BuildWebFolder(const foundation::TDir& dir, const QStringList& tanks, const QString& webFolder);

// Copies the report folder into target (giving target + "Report/") and the three other
// report folders into that copy, then writes the menu there in the folder form. The caller
// refreshes the report site, and asks for a folder first: an empty target writes nothing
// (a cancelled save).
PublishResult PublishToFolder(const foundation::TDir& dir, const QStringList& tanks, const QString& target,
                              const CopyProgress& progress = {});

// The report folder of a copy made by PublishToFolder, as spelled on disk.
QString publishedReportDir(const foundation::TDir& dir, const QString& target);

// The message for a target that overlaps one of the report folders, else empty. Both sides
// are compared as the system resolves them (links followed), also for a target that does
// not exist yet.
QString overlapMessage(const foundation::TDir& dir, const QString& target);

// Where "Local Folder" publishing goes unless the user chose a folder: under the user's
// documents, never inside the install tree.
QString defaultPublishFolder();
// Whether path lies inside folder (or is it), both resolved as the system would.
bool insideFolder(const QString& path, const QString& folder);

// The path as the system would resolve it: the longest existing part made canonical, the
// rest appended.
QString resolvedPath(const QString& path);
} // namespace SiteLayout

} // namespace tidewell

#pragma once

#include <QString>

namespace foundation {
class TDir;
}

namespace tidewell {

// Copies report folders file by file. A sub-folder that already exists in the target
// (in any case: "Images" and "images" are one folder) is left to the caller, which is why
// CopyReportTree copies "theme" and "images" by themselves. Links are never followed.
class TFileCopier
{
public:
    // Sub-folders not yet in target are created and filled; then every plain file is copied
    // over. The first file that cannot be copied ends this tree (false).
    bool copyTree(const QString& source, const QString& target);
    // The tree of source, then its "theme" and "images" into target's; each step only when
    // both of its folders exist.
    void CopyReportTree(const QString& source, const QString& target);

    int filesCopied() const { return m_files; }

private:
    int m_files = 0;
};

namespace SiteLayout {
// Assembles the folder that cloud publishing uploads (flat merge of the four report folders,
// "menu2.html" over "menu.html"). Returns an empty text on success, else the message to show.
// The caller refreshes the report site first.
QString BuildWebFolder(const foundation::TDir& dir, const QString& webFolder);

// Copies the report folder into target (giving target + "Report/") and the three other
// report folders into that copy; "menu2.html" then replaces "menu.html" there. Returns an
// empty text on success, else the message to show. The caller refreshes the report site.
QString PublishToFolder(const foundation::TDir& dir, const QString& target);

// The report folder of a copy made by PublishToFolder, as spelled on disk.
QString publishedReportDir(const foundation::TDir& dir, const QString& target);

// The message for a target that overlaps one of the report folders, else empty.
QString overlapMessage(const foundation::TDir& dir, const QString& target);
} // namespace SiteLayout

} // namespace tidewell

#pragma once

#include <QString>
#include <QtGlobal>

namespace tidewell {

// A fingerprint of what a folder tree holds (every file's path, size and time of last
// change), so the window can tell whether anything in an open tank file was changed since
// it was opened or saved, whoever wrote it: the host or a plug-in.
class FolderStamp
{
public:
    FolderStamp() = default;
    static FolderStamp take(const QString& folder);

    bool operator==(const FolderStamp& other) const = default;
    int files() const { return m_files; }

private:
    int m_files = 0;
    quint64 m_sum = 0;
};

} // namespace tidewell

/*
 * Tracks the file of one day page. setFolder and load fix its location, load reads the file and
 * resets both flags, and save writes to the same path and marks the page clean and loaded. The
 * path stays empty until a folder and a valid date are both set.
 */
#include "planner/core/DayDocument.h"

#include "planner/core/DayFile.h"
#include "platform/TextFile.h"

#include <QFileInfo>

using namespace foundation;
using namespace platform;

namespace dayloom {

DayDocument::DayDocument(int tag) : m_tag(tag)
{
}

void DayDocument::setFolder(const QString& folder)
{
    m_folder = folder;
}

QString DayDocument::fileName() const
{
    return m_date.isValid() ? DayFile::fileName(m_date) : QString();
}

QString DayDocument::filePath() const
{
    if (m_folder.isEmpty() || !m_date.isValid())
        return {};
    return DayFile::path(m_folder, m_date);
}

DayDocument::LoadResult DayDocument::load(const QDate& day, QStringList& lines)
{
    // The date and flags change before the read, so a missing or unreadable file still leaves the
    // page on the new day, clean and not loaded.
    m_date = day;
    m_dirty = false;
    m_loaded = false;
    lines.clear();
    const QString path = filePath();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return LoadResult::NoFile;
    const auto read = DayFile::read(path);
    if (!read)
        return LoadResult::Unreadable;
    lines = *read;
    m_loaded = true;
    return LoadResult::Loaded;
}

SaveResult DayDocument::save(const QStringList& lines)
{
    const QString path = filePath();
    // On failure the dirty flag stays set, so the change is not lost. An empty path goes to
    // writeLines, and its answer is returned unchanged.
    if (SaveResult saved = TextFile::writeLines(path, lines); !saved)
        return saved;
    m_dirty = false;
    m_loaded = true;
    return SaveResult::saved();
}

} // namespace dayloom

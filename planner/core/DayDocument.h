#pragma once

#include "foundation/SaveResult.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace dayloom {

// The file behind one day page: its folder and date, whether the shown text came from
// an existing file, and whether the user changed it since it was loaded or saved.
// A page is written only when it is dirty, so untouched days never get files and a
// page emptied by hand writes an empty file.
class DayDocument
{
public:
    explicit DayDocument(int tag = 1);

    int tag() const { return m_tag; }
    const QString& folder() const { return m_folder; }
    void setFolder(const QString& folder);
    const QDate& date() const { return m_date; }
    QString fileName() const;
    QString filePath() const;

    bool isLoaded() const { return m_loaded; }
    bool isDirty() const { return m_dirty; }
    void setDirty(bool dirty) { m_dirty = dirty; }

    enum class LoadResult
    {
        Loaded,
        NoFile,
        Unreadable
    };
    // Moves to the day and reads its file (lines empty when there is none).
    LoadResult load(const QDate& day, QStringList& lines);
    // Writes the lines to the current file; clears the dirty flag on success.
    foundation::SaveResult save(const QStringList& lines);

private:
    int m_tag;
    QString m_folder;
    QDate m_date;
    bool m_loaded = false;
    bool m_dirty = false;
};

} // namespace dayloom

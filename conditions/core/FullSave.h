#pragma once

#include "conditions/core/ChartData.h"
#include "conditions/core/ReadingsTable.h"

#include "foundation/SaveResult.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

namespace foundation {
class TLevelLog;
}
namespace foundation {
class TPluginDir;
}

namespace conditions {

// The full save of the readings window: year folder, chart picture, readings file,
// chemistry report pages for year, year + 1 and year - 1, then the unit files.
// A chart picture or report page that cannot be written is logged and the save goes on;
// a readings or unit file that cannot be written is logged and named in Readings.
// Table files that already hold the table are left as they are.
struct FullSaveRequest
{
    QString Tank;
    QString Parameter;
    int Year = 0;
    int OpenedYear = 0; // calendar year in which the window was opened
    const ReadingsTable* Table = nullptr;
};

struct FullSaveResult
{
    bool ReadingsWritten = false;
    bool UnitFilesWritten = false;
    bool PictureWritten = false;
    bool ReportsWritten = false;
    ChartData Chart;                 // what series 1 and 2 show after the save
    QStringList Errors;              // the lines logged
    foundation::SaveResult Readings; // the first readings or unit file that could not be written

    // The readings reached their files (picture and pages may still have failed).
    bool readingsSaved() const { return ReadingsWritten && UnitFilesWritten; }
    bool ok() const { return readingsSaved() && PictureWritten && ReportsWritten; }
};

// Draws the chart picture; the window passes its own chart or ChartImage::render.
using ChartRenderer = std::function<QImage(const ChartData&)>;

namespace FullSave {
FullSaveResult run(const foundation::TPluginDir& dir, const foundation::TLevelLog* log, const FullSaveRequest& request,
                   const ChartRenderer& render);
}

} // namespace conditions

#pragma once

#include "ChartData.h"
#include "ReadingsTable.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

class TLevelLog;
class TPluginDir;

// The full save of the readings window: year folder, chart picture, readings file,
// chemistry report pages for year, year + 1 and year - 1, then the unit files.
// A chart picture or report page that cannot be written is logged and the save goes on.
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
    ChartData Chart;     // what series 1 and 2 show after the save
    QStringList Errors;  // the lines logged

    bool ok() const { return ReadingsWritten && UnitFilesWritten && PictureWritten && ReportsWritten; }
};

// Draws the chart picture; the window passes its own chart or ChartImage::render.
using ChartRenderer = std::function<QImage(const ChartData&)>;

namespace FullSave
{
FullSaveResult run(const TPluginDir& dir, const TLevelLog* log, const FullSaveRequest& request,
                   const ChartRenderer& render);
}

/*
 * Runs the full save of one log book year in a fixed order: it checks the request, creates the
 * year folder, then writes the chart picture, the readings file, the chemistry report pages and
 * the unit files. Only a missing table, an invalid store, an unsafe book name or a folder that
 * cannot be made ends the run early; every later step runs even when an earlier one failed. Each
 * failure is collected in Errors, and Readings ends up naming the first readings or unit file that
 * failed.
 */
#include "conditions/core/FullSave.h"

#include "conditions/core/ChartPicture.h"
#include "conditions/core/ReadingsStore.h"
#include "conditions/core/ReportPages.h"

#include "foundation/SafeName.h"
#include "foundation/TLevelLog.h"
#include "foundation/TPluginDir.h"

#include <QDir>

using namespace foundation;

namespace conditions {

namespace FullSave {
FullSaveResult run(const TPluginDir& dir, const TLevelLog* log, const FullSaveRequest& request,
                   const ChartRenderer& render)
{
    FullSaveResult result;
    // Records a failure in Errors and, when a log was given, logs it too.
    auto error = [&](const QString& line) {
        result.Errors.append(line);
        if (log)
            log->Error(line);
    };
    const ReadingsStore store(dir, request.Tank);
    const QString& p = request.Parameter;
    const int year = request.Year;
    // Checked before any file is touched, because the book name becomes part of file names.
    if (!request.Table || !store.valid() || !SafeName::isSafe(p)) {
        error(QStringLiteral("Could not save readings of ") + request.Tank + QStringLiteral(" / ") + p);
        result.Readings = SaveResult::failed(request.Tank + QStringLiteral(" / ") + p,
                                             QStringLiteral("The tank or log book name cannot be a file name."));
        return result;
    }
    const ReadingsTable& table = *request.Table;
    if (!store.createYearFolder(year)) {
        error(QStringLiteral("Could not create folder ") + store.YearFolder(year));
        result.Readings =
            SaveResult::failed(store.ReadingsFileName(p, year), QStringLiteral("The folder ") + store.YearFolder(year) +
                                                                    QStringLiteral(" could not be created."));
        return result;
    }

    result.Chart = ChartData::fromTable(table, p, year);
    const QString picture = store.ChartPictureName(p, year);
    QDir().mkpath(dir.ReportImageDir);
    QString why;
    // An empty renderer counts as a failed picture, and nothing is drawn.
    result.PictureWritten = render && ChartPicture::write(render(result.Chart), picture, &why);
    if (!result.PictureWritten)
        error(QStringLiteral("Could not save graph image ") + picture);

    const QString readings = store.ReadingsFileName(p, year);
    result.Readings = ReadingsStore::writeTable(table, readings);
    result.ReadingsWritten = result.Readings.ok();
    if (!result.ReadingsWritten)
        error(QStringLiteral("Could not save readings file ") + readings);

    ReportPages pages(dir, log);
    result.ReportsWritten = pages.chemistryAround(year, request.OpenedYear);
    // Report failures are added to Errors as the pages word them, not through the error helper.
    if (!result.ReportsWritten)
        result.Errors.append(pages.lastError());

    const SaveResult units = store.saveUnitFiles(table, p, year);
    result.UnitFilesWritten = units.ok();
    if (!result.UnitFilesWritten)
        error(QStringLiteral("Could not save unit files of ") + p + u' ' + QString::number(year));
    // Readings keeps the readings file's failure when there was one; only when that file was
    // written does the unit files' result replace it.
    if (result.Readings.ok())
        result.Readings = units;
    return result;
}
} // namespace FullSave

} // namespace conditions

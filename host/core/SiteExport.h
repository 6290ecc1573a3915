#pragma once

#include <QString>
#include <QStringList>

namespace tidewell {

// "tidewell --export-site DIR [TANKFILE]": the report site of the default data root (or of
// the tank file named) refreshed and copied into DIR as "Publish" to a local folder does,
// without a window or a question.
namespace SiteExport {
// The arguments after the program name; true when they ask for an export.
bool requested(const QStringList& arguments);

struct Outcome
{
    int status = 0;       // 0 when the site was exported
    QStringList messages; // what went wrong, or what was done on the way
};
Outcome run(const QString& installDir, const QStringList& arguments);
} // namespace SiteExport

} // namespace tidewell

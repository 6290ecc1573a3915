#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

namespace tidewell {

// The blank record sheets the keeper prints and fills in by hand at the tank. Each is a
// picture shipped in the install folder under "Data/Forms/".
namespace PrintableForms {
struct Sheet
{
    QString caption; // the item and page caption
    QString file;    // the picture's file name
    QSize size;      // the picture's size in pixels
};

// "Temperature", "Salinity", "Salinity2", "Alkalinity", "Nitrogen", "pH", "General".
const QList<Sheet>& sheets();
QString picturePath(const QString& installDir, const Sheet& sheet);

// Where a picture lands on the printed page, in device pixels: its size in hundredths of an
// inch at the printer's pixels per inch, scaled by scalePercent (below 1 counts as 100),
// rounded to the nearest whole pixel, ties to even.
QRect printRect(const QSize& picture, int pixelsPerInchX, int pixelsPerInchY, int scalePercent = 100);
} // namespace PrintableForms

} // namespace tidewell

/*
 * Lists the blank record sheets and places each sheet's picture on a printed page. picturePath
 * finds the picture under the install folder, and printRect turns its pixel size into device
 * pixels for a given printer resolution and scale.
 */
#include "host/core/PrintableForms.h"

#include <QDir>

#include <cmath>

namespace tidewell {

namespace PrintableForms {
const QList<Sheet>& sheets()
{
    // clang-format off
    static const QList<Sheet> list{
        {QStringLiteral("Temperature"), QStringLiteral("Temperature.png"), {590, 663}},
        {QStringLiteral("Salinity"),    QStringLiteral("Salinity.png"),    {653, 813}},
        {QStringLiteral("Salinity2"),   QStringLiteral("Salinity2.png"),   {590, 663}},
        {QStringLiteral("Alkalinity"),  QStringLiteral("Alkalinity.png"),  {663, 822}},
        {QStringLiteral("Nitrogen"),    QStringLiteral("Nitrogen.png"),    {653, 813}},
        {QStringLiteral("pH"),          QStringLiteral("pH.png"),          {653, 813}},
        {QStringLiteral("General"),     QStringLiteral("General.png"),     {590, 663}},
    };
    // clang-format on
    return list;
}

QString picturePath(const QString& installDir, const Sheet& sheet)
{
    return QDir(installDir).filePath(QStringLiteral("Data/Forms/") + sheet.file);
}

QRect printRect(const QSize& picture, int pixelsPerInchX, int pixelsPerInchY, int scalePercent)
{
    // A scale of 0 or below prints at full size.
    const double scale = scalePercent < 1 ? 100 : scalePercent;
    // std::nearbyint follows the default rounding mode: to nearest, ties to even.
    const auto side = [scale](int pixelsPerInch, int pixels) {
        // Each picture pixel counts as a hundredth of an inch. Example: width 590 at 600 pixels
        // per inch and scale 50 gives 6 × (5.9 × 50) = 1770 device pixels.
        return int(std::nearbyint(pixelsPerInch / 100.0 * (pixels / 100.0 * scale)));
    };
    return QRect(0, 0, side(pixelsPerInchX, picture.width()), side(pixelsPerInchY, picture.height()));
}
} // namespace PrintableForms

} // namespace tidewell

/*
 * Scales a picked picture into a tank's folder under the first free "photo-N.jpg" name.
 */
#include "inventory/core/Photos.h"

#include "host/core/Thumbnail.h"

#include <QDir>
#include <QFileInfo>

namespace inventory {

namespace Photos {
QString store(const QString& picture, const QString& tankFolder, QString* error)
{
    // An empty folder is how the store signals a refused tank name.
    if (tankFolder.isEmpty() || !QDir().mkpath(tankFolder)) {
        if (error)
            *error = QStringLiteral("The tank's folder could not be made.");
        return {};
    }
    // Takes the lowest number not in use: with only photo-2.jpg present, the new name is
    // photo-1.jpg.
    int n = 1;
    while (QFileInfo::exists(tankFolder + QStringLiteral("photo-%1.jpg").arg(n)))
        ++n;
    const QString name = QStringLiteral("photo-%1.jpg").arg(n);
    if (!tidewell::Thumbnail::MakeThumbnail(picture, tankFolder + name, Width, Height, error))
        return {};
    return name;
}
} // namespace Photos

} // namespace inventory

#pragma once

#include <QString>

namespace inventory {

// Livestock photos: a picture the user picks is scaled as the host scales its owner photo
// (fitted, Mitchell-resampled, JPEG) into the tank's folder beside its inventory file.
namespace Photos {
constexpr int Width = 320;
constexpr int Height = 240;
constexpr int ThumbWidth = 48;
constexpr int ThumbHeight = 36;

// The new photo's file name in tankFolder ("photo-1.jpg", ...), or empty with error set
// when the picture cannot be read or scaled (nothing is left behind then).
QString store(const QString& picture, const QString& tankFolder, QString* error);
} // namespace Photos

} // namespace inventory

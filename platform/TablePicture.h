#pragma once

#include <QList>
#include <QPixmap>
#include <QStringList>

namespace platform {

// A table drawn as a picture: a shaded title row and first column, thin grid lines.
QPixmap tablePicture(const QStringList& header, const QList<QStringList>& rows, int cellWidth);

} // namespace platform

#pragma once

#include <QImage>
#include <QString>

namespace conditions {

// The chart picture of the reports: a progressive JPEG of quality 100, 650 pixels wide.
namespace ChartPicture {
constexpr int Width = 650;
constexpr int Height = 400;
// Scales the image to 650 pixels wide when it is not, and writes it atomically.
// False (with error set) when the image is empty or the file cannot be written.
bool write(const QImage& image, const QString& fileName, QString* error = nullptr);
// The same picture at its own size.
bool writeJpeg(const QImage& image, const QString& fileName, QString* error = nullptr);
} // namespace ChartPicture

} // namespace conditions

/*
 * Writes chart images as JPEG files: write first brings the image to the report width, and
 * writeJpeg encodes into a memory buffer before handing the bytes to TextFile::writeBytes, so a
 * failed encoding never touches the file.
 */
#include "conditions/core/ChartPicture.h"

#include <QBuffer>
#include <QImageWriter>

#include "platform/TextFile.h"

using namespace platform;

namespace conditions {

namespace ChartPicture {
bool write(const QImage& image, const QString& fileName, QString* error)
{
    // A null image goes on unscaled so that writeJpeg reports "no picture".
    if (image.isNull())
        return writeJpeg(image, fileName, error);
    // scaledToWidth keeps the aspect ratio: 1300 by 800 becomes 650 by 400.
    return writeJpeg(image.width() == Width ? image : image.scaledToWidth(Width, Qt::SmoothTransformation), fileName,
                     error);
}

bool writeJpeg(const QImage& image, const QString& fileName, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (image.isNull())
        return fail(QStringLiteral("no picture"));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(100);
    writer.setProgressiveScanWrite(true);
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32)))
        return fail(writer.errorString());
    // The error names the file and the reason writeBytes returned.
    if (const foundation::SaveResult written = TextFile::writeBytes(fileName, bytes); !written)
        return fail(QStringLiteral("cannot write ") + fileName + QStringLiteral(": ") + written.Reason);
    return true;
}
} // namespace ChartPicture

} // namespace conditions

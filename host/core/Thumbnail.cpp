/*
 * Makes the journal thumbnail. MakeThumbnail reads a picture, refusing one over about 120
 * megapixels, and make flattens it to 24-bit RGB. make then resamples it with stb's Mitchell
 * filter to the size fittedSize gives and centres it on a black canvas of the requested size.
 * MakeThumbnail encodes that canvas as JPEG in memory and writes it to the target.
 */
#include "host/core/Thumbnail.h"

#include "platform/TextFile.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <cmath>
#include <stb_image_resize.h>

using namespace foundation;
using namespace platform;

namespace tidewell {

namespace Thumbnail {
namespace {
// About 120 megapixels: far above any camera's picture, below what a desktop cannot hold.
constexpr qint64 MaxPixels = 120'000'000;

// The message is stored only when a pointer is given; the result is always false, so callers can
// return it directly.
bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}
} // namespace

QSize fittedSize(const QSize& picture, int width, int height)
{
    // The fit follows whichever side limits: 4000 x 3000 into 160 x 160 gives 160 x 120, and 3000
    // x 4000 into 160 x 120 gives 90 x 120. qMax keeps at least one pixel for very thin pictures.
    const double aspect = double(picture.width()) / double(picture.height());
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    if (double(width) / double(height) >= aspect)
        return {qMax(1, int(std::nearbyint(height * aspect))), height};
    return {width, qMax(1, int(std::nearbyint(width / aspect)))};
}

std::optional<QImage> make(QImage picture, int width, int height, QString* error)
{
    // Any empty or non-positive dimension, in the picture or the box, fails before any work.
    if (picture.isNull() || picture.width() < 1 || picture.height() < 1 || width < 1 || height < 1) {
        fail(error, QStringLiteral("Source bitmap too small"));
        return std::nullopt;
    }
    // 24-bit, as the thumbnail is a JPEG; transparent parts turn black.
    QImage source;
    // Drawing over black flattens alpha: fully transparent pixels come out black and partly
    // transparent ones are blended toward black.
    if (picture.hasAlphaChannel()) {
        source = QImage(picture.size(), QImage::Format_RGB888);
        source.fill(Qt::black);
        QPainter painter(&source);
        painter.drawImage(0, 0, picture);
    } else {
        // In place where Qt can, so a big photo is not held twice.
        picture.convertTo(QImage::Format_RGB888);
        source = std::move(picture);
    }
    // A null result here means the 24-bit copy could not be allocated.
    if (source.isNull()) {
        fail(error, QStringLiteral("The picture is too large to be resized."));
        return std::nullopt;
    }
    const QSize size = fittedSize(source.size(), width, height);
    QImage resized(size, QImage::Format_RGB888);
    // Row strides are passed separately because Qt pads rows; three channels with no alpha,
    // resampled in linear colour space.
    if (resized.isNull() ||
        !stbir_resize_uint8_generic(source.constBits(), source.width(), source.height(), int(source.bytesPerLine()),
                                    resized.bits(), resized.width(), resized.height(), int(resized.bytesPerLine()), 3,
                                    STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_MITCHELL,
                                    STBIR_COLORSPACE_LINEAR, nullptr)) {
        fail(error, QStringLiteral("The picture could not be resized."));
        return std::nullopt;
    }
    QImage thumbnail(width, height, QImage::Format_RGB888);
    thumbnail.fill(Qt::black);
    QPainter painter(&thumbnail);
    // Centring offsets: a 90-pixel-wide fit in a 160-wide box starts at x = 35.
    painter.drawImage((width - size.width()) / 2, (height - size.height()) / 2, resized);
    return thumbnail;
}

bool MakeThumbnail(const QString& source, const QString& target, int width, int height, QString* error)
{
    QImageReader reader(source);
    reader.setAutoTransform(true);
    // size() comes from the header. When it is unknown, the pixel check is skipped and only the
    // allocation limit bounds the read.
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > MaxPixels)
        return fail(error, QStringLiteral("%1 is too large a picture (%2 x %3 pixels).")
                               .arg(source)
                               .arg(size.width())
                               .arg(size.height()));
    // Camera pictures pass Qt's default limit of 128 MB; the pixel count above bounds them.
    const int limit = QImageReader::allocationLimit();
    // The limit is in megabytes. It is raised to at least 1024 for this read and restored right
    // after, whether or not the read succeeds.
    QImageReader::setAllocationLimit(qMax(limit, 1024));
    QImage picture;
    const bool read = reader.read(&picture);
    QImageReader::setAllocationLimit(limit);
    if (!read)
        return fail(error,
                    QStringLiteral("%1 is not a picture that can be read: %2").arg(source, reader.errorString()));
    const auto thumbnail = make(std::move(picture), width, height, error);
    if (!thumbnail)
        return false;
    // Encoding into memory first means target is written only once the JPEG is complete.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    if (!writer.write(*thumbnail))
        return fail(error, QStringLiteral("Could not save: %1\n%2").arg(target, writer.errorString()));
    if (const SaveResult saved = TextFile::writeBytes(target, jpeg); !saved)
        return fail(error, saved.message());
    return true;
}
} // namespace Thumbnail

} // namespace tidewell

#pragma once

#include <QImage>
#include <QString>
#include <optional>

namespace tidewell {

// The owner photo of the journal: a picture fitted into W x H with its proportions kept,
// resampled with a Mitchell filter and centred on black.
namespace Thumbnail {
// The size the picture takes inside W x H (rounded to the nearest, ties to even).
QSize fittedSize(const QSize& picture, int width, int height);
// nullopt with error when the picture has no pixels or cannot be resampled.
std::optional<QImage> make(QImage picture, int width, int height, QString* error = nullptr);
// Reads source, makes the thumbnail and writes it to target as JPEG through a temporary
// file: on any failure target keeps what it held and error says why.
bool MakeThumbnail(const QString& source, const QString& target, int width, int height, QString* error = nullptr);
} // namespace Thumbnail

} // namespace tidewell

#pragma once

#include "foundation/SaveResult.h"

#include <QString>
#include <optional>

namespace tidewell {

// The free-text description of a tank: notesDir + tank + ".txt".
namespace TankDescription {
// Empty when the tank's name cannot be a file name (it would leave the folder).
QString pathFor(const QString& notesDir, const QString& tank);
// The text, or empty when there is no file yet; nullopt for an unusable name.
std::optional<QString> load(const QString& notesDir, const QString& tank);
// Replaces the file with the text; fails (naming the file) when nothing could be written.
foundation::SaveResult save(const QString& notesDir, const QString& tank, const QString& text);
} // namespace TankDescription

} // namespace tidewell

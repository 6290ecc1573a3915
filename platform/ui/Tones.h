#pragma once

#include <QColor>
#include <QString>

class QPalette;

namespace platform {

// Text colours chosen for a light window that stay readable when the desktop's palette is
// dark: on a dark window the colour's lightness is mirrored (a deep teal becomes a pale one).
namespace Tones {
bool isDark(const QPalette& palette);
QColor onWindow(const QPalette& palette, const QColor& forLightWindow);
// "color: #rrggbb;" for a style sheet.
QString textRule(const QPalette& palette, const QColor& forLightWindow);
} // namespace Tones

} // namespace platform

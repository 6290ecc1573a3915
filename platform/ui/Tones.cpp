/*
 * Judges a palette dark by its window colour's lightness and, only then, mirrors a colour's HSL
 * lightness while keeping hue and saturation.
 */
#include "platform/ui/Tones.h"

#include <QPalette>

namespace platform {

bool Tones::isDark(const QPalette& palette)
{
    // Lightness runs 0 to 255; below 128 counts as dark.
    return palette.color(QPalette::Window).lightness() < 128;
}

QColor Tones::onWindow(const QPalette& palette, const QColor& forLightWindow)
{
    if (!isDark(palette))
        return forLightWindow;
    const QColor hsl = forLightWindow.toHsl();
    // A lightness of 60 becomes 195.
    return QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), 255 - hsl.lightness());
}

QString Tones::textRule(const QPalette& palette, const QColor& forLightWindow)
{
    return QStringLiteral("color: %1;").arg(onWindow(palette, forLightWindow).name());
}

} // namespace platform

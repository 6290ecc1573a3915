/*
 * Draws two small widgets and renders charts to images. TankPicture paints a 129-pixel-high water
 * column in brown and covers it from the bottom with a blue gradient of setOverlayHeight pixels.
 * WaterLevelPicture lowers a blue water surface from the top by setPercent percent. chartImage
 * renders a chart view into a white RGB32 image.
 */
#include "conditions/ui/WaterCharts.h"

#include <QChartView>
#include <QLinearGradient>
#include <QPainter>

namespace conditions {

namespace {
constexpr int WaterHeight = 129;
}

TankPicture::TankPicture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("imgTank"));
    setMinimumSize(sizeHint());
}

void TankPicture::setOverlayHeight(int pixels)
{
    // Clamped to the water column's height, so the overlay never leaves the glass.
    m_overlay = std::clamp(pixels, 0, WaterHeight);
    update();
}

void TankPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int width = std::min(this->width() - 10, 140);
    // The glass is centred, 16 pixels taller than the water, and as wide as the widget less 10, at
    // most 140.
    const QRect glass((this->width() - width) / 2, (height() - WaterHeight - 16) / 2, width, WaterHeight + 16);
    const QRect water(glass.left() + 3, glass.bottom() - WaterHeight - 2, glass.width() - 6, WaterHeight);
    p.fillRect(water, QColor(150, 140, 90));
    // QRect::bottom() is inclusive, hence + 1. With the water bottom at 140 and an overlay of 40,
    // the clean part covers rows 101 to 140; an overlay of 0 gives an empty rectangle.
    const QRect clean(water.left(), water.bottom() - m_overlay + 1, water.width(), m_overlay);
    QLinearGradient blue(clean.topLeft(), clean.bottomLeft());
    blue.setColorAt(0, QColor(166, 202, 240));
    blue.setColorAt(1, QColor(70, 140, 210));
    p.fillRect(clean, blue);
    p.setPen(QPen(QColor(60, 70, 80), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(glass, 3, 3);
}

WaterLevelPicture::WaterLevelPicture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("imgWaterLevel"));
    setMinimumSize(sizeHint());
}

void WaterLevelPicture::setPercent(int percent)
{
    m_percent = std::clamp(percent, 0, 100);
    update();
}

void WaterLevelPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect glass = rect().adjusted(8, 8, -8, -8);
    const int full = glass.height() - 6;
    // percent is how far the water has dropped: with full = 100 and 25%, the water is 75 pixels
    // tall and starts 25 below the top.
    const int drop = full * m_percent / 100;
    const QRect water(glass.left() + 3, glass.top() + 3 + drop, glass.width() - 6, full - drop);
    p.fillRect(water, QColor(90, 160, 220));
    p.setPen(QPen(QColor(60, 70, 80), 2));
    p.drawRect(glass);
}

QImage chartImage(QChartView* view)
{
    QSize size = view->size();
    // A hidden view or one under 50 pixels is resized to 650×400 before rendering. This resizes
    // the view itself, not only the image.
    if (!view->isVisible() || size.width() < 50 || size.height() < 50) {
        size = QSize(650, 400);
        view->resize(size);
    }
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    view->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

} // namespace conditions

/*
 * Placeholder widget that paints a grey panel with a rounded border and a centred red notice; it
 * holds no state and handles no input.
 */
#include "conditions/ui/TfrmControl.h"

#include <QPainter>

namespace conditions {

TfrmControl::TfrmControl(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmControl"));
}

void TfrmControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0xC0, 0xC0, 0xC0));
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 2));
    p.setBrush(Qt::NoBrush);
    // Insetting by 8 pixels keeps the 2-pixel rounded border clear of the widget's edges.
    p.drawRoundedRect(QRectF(rect()).adjusted(8, 8, -8, -8), 12, 12);
    QFont f = font();
    // The notice uses the widget's font at 1.4 times its size, in bold.
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::red);
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Control Interface goes here"));
}

} // namespace conditions

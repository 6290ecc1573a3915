/*
 * Draws the planner's icons in code on a 32-unit canvas. picture scales a painter to the requested
 * pixel size before drawKind strokes the chosen shape in the ink colour, so one drawing serves
 * every size. icon and appIcon collect several sizes into one QIcon. The paint functions draw
 * day-page gutter marks directly into a given box, sized as fractions of that box.
 */
#include "planner/ui/PlannerIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace dayloom {

namespace PlannerIcons {
namespace {
void drawKind(QPainter& p, Kind kind, const QColor& ink)
{
    // Drawn on a 32 x 32 canvas.
    QPen pen(ink, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case Kind::ToDo:
        // Three rows at y = 7, 15 and 23, each a small box followed by a line. A tick then
        // overlays the first box.
        for (int i = 0; i < 3; ++i) {
            const qreal y = 7 + i * 8;
            p.drawRoundedRect(QRectF(4, y - 3, 6, 6), 1.5, 1.5);
            p.drawLine(QPointF(14, y), QPointF(28, y));
        }
        p.drawPolyline(QPolygonF({QPointF(4.5, 6.5), QPointF(7, 9), QPointF(11.5, 3)}));
        break;
    // A calendar page with two binder tabs.
    case Kind::Schedule:
        p.drawRoundedRect(QRectF(4, 6, 24, 22), 3, 3);
        p.drawLine(QPointF(4, 12), QPointF(28, 12));
        p.drawLine(QPointF(10, 3), QPointF(10, 8));
        p.drawLine(QPointF(22, 3), QPointF(22, 8));
        // Filled squares make a 2 x 3 grid of days at x = 8.5, 14.5 and 20.5.
        p.setBrush(ink);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawRect(QRectF(8.5 + c * 6, 15.5 + r * 6, 2.5, 2.5));
        break;
    // Three kinds share one clock face. Timer adds a bar above it.
    case Kind::TimeTrack:
    case Kind::Clock:
    case Kind::Timer:
        p.drawEllipse(QRectF(4, 4, 24, 24));
        p.drawLine(QPointF(16, 16), QPointF(16, 9));
        p.drawLine(QPointF(16, 16), QPointF(21, 19));
        if (kind == Kind::Timer)
            p.drawLine(QPointF(13, 1.5), QPointF(19, 1.5));
        break;
    // A circle with a bold dollar sign in it. The font change stays on this painter.
    case Kind::Costs: {
        p.drawEllipse(QRectF(4, 4, 24, 24));
        QFont f = p.font();
        f.setPixelSize(17);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(4, 4, 24, 24), Qt::AlignCenter, QStringLiteral("$"));
        break;
    }
    // Files and Folder share a folder outline with a line across its front.
    case Kind::Files:
    case Kind::Folder: {
        QPainterPath path;
        path.moveTo(3, 8);
        path.lineTo(12, 8);
        path.lineTo(15, 11);
        path.lineTo(29, 11);
        path.lineTo(29, 27);
        path.lineTo(3, 27);
        path.closeSubpath();
        p.drawPath(path);
        p.drawLine(QPointF(3, 15), QPointF(29, 15));
        break;
    }
    // Four text lines. The last one stops at x = 17 to look like the end of a paragraph.
    case Kind::Notes:
        p.drawRoundedRect(QRectF(6, 3, 20, 26), 2, 2);
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(10, 10 + i * 5), QPointF(i == 3 ? 17 : 22, 10 + i * 5));
        break;
    // App ignores ink: a filled tile with a white page, a tick and two white tabs. The pen is
    // switched off so the tile has no outline.
    case Kind::App:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1f, 0x6f, 0x8b));
        p.drawRoundedRect(QRectF(2, 2, 28, 28), 6, 6);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 11, 18, 15));
        p.setPen(QPen(QColor(0x1f, 0x6f, 0x8b), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(10.5, 18.5), QPointF(14.5, 22), QPointF(21.5, 14)}));
        p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11, 6), QPointF(11, 9));
        p.drawLine(QPointF(21, 6), QPointF(21, 9));
        break;
    // Printer: paper tray, body and output sheet as three rectangles.
    case Kind::Print:
        p.drawRect(QRectF(9, 4, 14, 8));
        p.drawRoundedRect(QRectF(4, 12, 24, 11), 2, 2);
        p.drawRect(QRectF(9, 19, 14, 9));
        break;
    // A paper plane: an outline plus a fold line to the tip.
    case Kind::Send:
        p.drawPolygon(QPolygonF({QPointF(3, 15), QPointF(29, 4), QPointF(21, 28), QPointF(15, 18)}));
        p.drawLine(QPointF(15, 18), QPointF(29, 4));
        break;
    // A down arrow beside three lines of lengths 4, 7 and 10.
    case Kind::Sort:
        p.drawLine(QPointF(9, 5), QPointF(9, 27));
        p.drawPolyline(QPolygonF({QPointF(4, 22), QPointF(9, 27), QPointF(14, 22)}));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(17, 8 + i * 7), QPointF(21 + i * 3, 8 + i * 7));
        break;
    case Kind::CheckAll:
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 4, 4);
        p.drawPolyline(QPolygonF({QPointF(9, 16), QPointF(14, 21), QPointF(23, 10)}));
        break;
    case Kind::Clear:
        p.drawLine(QPointF(8, 8), QPointF(24, 24));
        p.drawLine(QPointF(24, 8), QPointF(8, 24));
        break;
    // A bold "#" centred on the whole canvas.
    case Kind::Numbers: {
        QFont f = p.font();
        f.setPixelSize(18);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("#"));
        break;
    }
    case Kind::MoveForward:
        p.drawLine(QPointF(4, 16), QPointF(26, 16));
        p.drawPolyline(QPolygonF({QPointF(18, 8), QPointF(26, 16), QPointF(18, 24)}));
        break;
    case Kind::Plus:
        p.drawLine(QPointF(16, 6), QPointF(16, 26));
        p.drawLine(QPointF(6, 16), QPointF(26, 16));
        break;
    }
}
} // namespace

QPixmap picture(Kind kind, int size, const QColor& ink)
{
    QPixmap pm(size, size);
    // Filled first because a new QPixmap's contents are undefined.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A size of 16 gives a scale of 0.5, so the 2.2-unit pen draws 1.1 pixels wide.
    p.scale(size / 32.0, size / 32.0);
    drawKind(p, kind, ink);
    return pm;
}

QIcon icon(Kind kind, const QColor& ink)
{
    QIcon i;
    // Four fixed sizes. QIcon picks among them when asked for a size.
    for (int s : {16, 24, 32, 48})
        i.addPixmap(picture(kind, s, ink));
    return i;
}

QIcon appIcon()
{
    QIcon i;
    // The white ink has no effect, since App sets its own colours.
    for (int s : {16, 22, 32, 48, 64, 128})
        i.addPixmap(picture(Kind::App, s, Qt::white));
    return i;
}

// A white rounded box with a grey outline, drawn at exactly the given rectangle.
void paintBox(QPainter& p, const QRectF& box)
{
    p.setPen(QPen(QColor(0x9a, 0xa8, 0xb5), 1.2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, 2.5, 2.5);
}

void paintCheck(QPainter& p, const QRectF& box)
{
    p.setPen(QPen(QColor(0x2e, 0x9e, 0x5b), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // Moves the tick 2.5 right and 2 up. For a 10 x 10 box at (0, 0), the points become (4, 3.5),
    // (6.7, 6.2) and (12, -0.8).
    const QRectF b = box.translated(2.5, -2); // the mark overshoots its box a little
    p.drawPolyline(QPolygonF({QPointF(b.left() + b.width() * 0.15, b.top() + b.height() * 0.55),
                              QPointF(b.left() + b.width() * 0.42, b.top() + b.height() * 0.82),
                              QPointF(b.left() + b.width() * 0.95, b.top() + b.height() * 0.12)}));
}

void paintSteps(QPainter& p, const QRectF& box)
{
    p.setPen(QPen(QColor(0x1f, 0x6f, 0x8b), 1.2));
    for (int i = 0; i < 3; ++i) {
        // Rows sit at 28%, 52% and 76% of the height. Each has a dot at 18% of the width and a
        // line from 30% to 82%.
        const qreal y = box.top() + box.height() * (0.28 + i * 0.24);
        p.drawLine(QPointF(box.left() + box.width() * 0.3, y), QPointF(box.right() - box.width() * 0.18, y));
        p.drawPoint(QPointF(box.left() + box.width() * 0.18, y));
    }
}
} // namespace PlannerIcons

} // namespace dayloom

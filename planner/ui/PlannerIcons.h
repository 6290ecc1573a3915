#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace dayloom {

// The planner's pictures, drawn in code so they stay sharp at any size.
namespace PlannerIcons {
enum class Kind
{
    ToDo,
    Schedule,
    TimeTrack,
    Costs,
    Files,
    Notes,
    App,
    Folder,
    Clock,
    Print,
    Send,
    Sort,
    CheckAll,
    Clear,
    Numbers,
    MoveForward,
    Timer,
    Plus
};

QPixmap picture(Kind kind, int size, const QColor& ink);
QIcon icon(Kind kind, const QColor& ink = QColor(0x44, 0x55, 0x66));
QIcon appIcon();

// The gutter pictures of a day page.
void paintBox(class QPainter& p, const QRectF& box);
void paintCheck(class QPainter& p, const QRectF& box);
void paintSteps(class QPainter& p, const QRectF& box);
} // namespace PlannerIcons

} // namespace dayloom

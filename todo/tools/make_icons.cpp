// Draws the to-do plug-in's icons (the plug-in and its tank page "To Do") as ".ico" files:
//   todo_icons <output folder>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

namespace {
// A sheet with three ticked lines, on a 32 x 32 canvas.
QImage drawList(const QColor& sheet, const QColor& tick)
{
    // Transparent 32-bit canvas, so the area outside the sheet stays clear in the icon.
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1F, 0x3A, 0x4D), 1.5));
    p.setBrush(sheet);
    p.drawRoundedRect(QRectF(4.5, 2.5, 23, 27), 3, 3);
    for (int row = 0; row < 3; ++row) {
        // Rows sit at y = 10, 17 and 24.
        const qreal y = 10 + row * 7;
        p.setPen(QPen(tick, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The first two rows get a tick; the third an empty box.
        if (row < 2)
            p.drawPolyline(QPolygonF({QPointF(8, y - 1), QPointF(10, y + 1.5), QPointF(13.5, y - 3)}));
        else
            p.drawRect(QRectF(8.5, y - 3, 4, 4));
        p.setPen(QPen(QColor(0x55, 0x66, 0x77), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, y - 1), QPointF(24, y - 1));
    }
    return image;
}

bool writeIco(const QString& path, const QImage& image)
{
    // Uses Qt's "ico" image writer; write returns false when that format is not available.
    QImageWriter writer(path, "ico");
    return writer.write(image);
}
} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    // With no argument, the icons go to the current folder.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);
    // && stops at the first failure, so the second icon is not written after a failed first.
    const bool ok =
        writeIco(out + QStringLiteral("/icon.ico"), drawList(QColor(0xFF, 0xF6, 0xD8), QColor(0x2E, 0xA0, 0x5A))) &&
        writeIco(out + QStringLiteral("/To Do.ico"), drawList(QColor(0xFF, 0xFF, 0xFF), QColor(0x1F, 0x6A, 0xA5)));
    // Exit status 1 when either icon could not be written.
    return ok ? 0 : 1;
}

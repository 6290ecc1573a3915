// Draws the conditions plug-in's icons and writes them as multi-size ".ico" files:
//   conditions_icons <output folder>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <functional>

using namespace conditions;

namespace {
using Drawing = std::function<void(QPainter&)>; // draws on a 48 x 48 canvas

// Outline colour shared by the flask, tank and bucket drawings.
const QColor Ink(0x1F, 0x3A, 0x4D);

// Drawings use 48-unit coordinates, and scaling by size/48 fits them to the canvas, e.g. 0.5 for
// 24 pixels; the transparent fill leaves unpainted pixels at zero alpha.
QImage render(const Drawing& draw, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 48.0, size / 48.0);
    draw(p);
    return image;
}

// Writes v's low two bytes, lowest first, as the little-endian icon fields need.
void putLe16(QByteArray& b, int v)
{
    b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
}

void putLe32(QByteArray& b, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

// One icon entry as a 32-bit bottom-up bitmap with an all-zero AND mask.
QByteArray bitmapEntry(const QImage& img)
{
    // Treats the image as square and uses its width for both sides.
    const int n = img.width();
    QByteArray b;
    putLe32(b, 40);
    putLe32(b, n);
    // The height field counts colour rows and mask rows together, so it is twice the image size.
    putLe32(b, n * 2);
    putLe16(b, 1);
    putLe16(b, 32);
    putLe32(b, 0);
    putLe32(b, 0);
    for (int i = 0; i < 4; ++i)
        putLe32(b, 0);
    // Rows go last to first because the bitmap is bottom-up; each pixel is stored blue, green,
    // red, alpha.
    for (int y = n - 1; y >= 0; --y)
        for (int x = 0; x < n; ++x) {
            const QRgb c = img.pixel(x, y);
            b.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append(char(qAlpha(c)));
        }
    // Each mask row holds one bit per pixel padded to whole 32-bit words: 16, 24 and 32 pixels
    // need 4 bytes a row, 48 needs 8, so the 48-pixel mask is 384 bytes.
    const int maskRow = ((n + 31) / 32) * 4;
    b.append(QByteArray(maskRow * n, '\0'));
    return b;
}

bool writeIco(const QString& path, const Drawing& draw)
{
    const QList<int> sizes = {16, 24, 32, 48};
    QList<QByteArray> entries;
    for (int s : sizes)
        entries.append(bitmapEntry(render(draw, s)));
    QByteArray out;
    // Icon file header: a zero, type 1 for an icon, then the image count.
    putLe16(out, 0);
    putLe16(out, 1);
    putLe16(out, int(sizes.size()));
    // Image data starts after the header and one 16-byte record per size: 6 + 16 × 4 = 70. The
    // 16-pixel entry is 40 + 1024 + 64 = 1128 bytes, so the 24-pixel entry starts at 1198.
    quint32 offset = 6 + 16 * quint32(sizes.size());
    for (int i = 0; i < sizes.size(); ++i) {
        // Width and height each fit one byte since no size exceeds 48; then palette count and
        // reserved byte, both zero.
        out.append(char(sizes[i])).append(char(sizes[i])).append('\0').append('\0');
        putLe16(out, 1);
        putLe16(out, 32);
        putLe32(out, quint32(entries[i].size()));
        putLe32(out, offset);
        offset += quint32(entries[i].size());
    }
    // Entries follow in record order so the stored offsets match.
    for (const QByteArray& e : entries)
        out.append(e);
    QFile f(path);
    // Succeeds only if the file opens and every byte is written.
    return f.open(QIODevice::WriteOnly) && f.write(out) == out.size();
}

// A water drop with a test strip's colour bands: the plug-in itself.
void drawPlugin(QPainter& p)
{
    QPainterPath drop;
    drop.moveTo(24, 3);
    drop.cubicTo(30, 14, 40, 22, 40, 31);
    drop.cubicTo(40, 40, 32.8, 46, 24, 46);
    drop.cubicTo(15.2, 46, 8, 40, 8, 31);
    drop.cubicTo(8, 22, 18, 14, 24, 3);
    QLinearGradient g(0, 3, 0, 46);
    g.setColorAt(0, QColor(0x6F, 0xC8, 0xF0));
    g.setColorAt(1, QColor(0x13, 0x6F, 0xB8));
    p.setPen(QPen(QColor(0x0E, 0x4F, 0x86), 2));
    p.setBrush(g);
    p.drawPath(drop);
    p.setPen(Qt::NoPen);
    const QColor bands[] = {QColor(0xF4, 0xD0, 0x3F), QColor(0x7B, 0xD1, 0x6B), QColor(0xF2, 0x8B, 0x3C)};
    // Bands 5 units wide start 6.5 apart, at x 15, 21.5 and 28, so the last ends at 33 inside the
    // drop.
    for (int i = 0; i < 3; ++i) {
        p.setBrush(bands[i]);
        p.drawRoundedRect(QRectF(15 + i * 6.5, 27, 5, 12), 1.5, 1.5);
    }
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(QRectF(14, 17, 6, 8));
}

// An Erlenmeyer flask with teal liquid: "Chemistry".
void drawChemistry(QPainter& p)
{
    QPainterPath flask;
    flask.moveTo(19, 4);
    flask.lineTo(29, 4);
    flask.lineTo(29, 17);
    flask.lineTo(42, 40);
    flask.quadTo(44, 45, 38, 45);
    flask.lineTo(10, 45);
    flask.quadTo(4, 45, 6, 40);
    flask.lineTo(19, 17);
    flask.closeSubpath();
    // The flask is filled first without an outline, the liquid and bubbles paint over it, and its
    // outline is stroked last on top.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xEE, 0xF6, 0xFA));
    p.drawPath(flask);
    QPainterPath liquid;
    liquid.moveTo(12.5, 29);
    liquid.lineTo(35.5, 29);
    liquid.lineTo(42, 40);
    liquid.quadTo(44, 45, 38, 45);
    liquid.lineTo(10, 45);
    liquid.quadTo(4, 45, 6, 40);
    liquid.closeSubpath();
    QLinearGradient g(0, 29, 0, 45);
    g.setColorAt(0, QColor(0x3C, 0xC8, 0xB4));
    g.setColorAt(1, QColor(0x15, 0x8C, 0x7E));
    p.setBrush(g);
    p.drawPath(liquid);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QRectF(17, 35, 4, 4));
    p.drawEllipse(QRectF(25, 38, 3, 3));
    p.setPen(QPen(Ink, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(flask);
    // The rim extends 3 units past each side of the neck.
    p.drawLine(QPointF(16, 4), QPointF(32, 4));
}

// An aquarium with a measuring arrow: "Calculations".
void drawCalculations(QPainter& p)
{
    const QRectF tank(5, 12, 38, 28);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xEE, 0xF6, 0xFA));
    p.drawRect(tank);
    QLinearGradient g(0, 18, 0, 40);
    g.setColorAt(0, QColor(0x7C, 0xC8, 0xF2));
    g.setColorAt(1, QColor(0x2A, 0x86, 0xC8));
    p.setBrush(g);
    p.drawRect(QRectF(5, 18, 38, 22));
    p.setBrush(QColor(0xE8, 0xC9, 0x8A));
    p.drawRect(QRectF(5, 36, 38, 4));
    p.setPen(QPen(Ink, 2.4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(tank);
    p.setPen(QPen(QColor(0xE0, 0x5A, 0x2B), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(8, 6), QPointF(40, 6));
    p.drawPolyline(QPolygonF({QPointF(11, 3), QPointF(8, 6), QPointF(11, 9)}));
    p.drawPolyline(QPolygonF({QPointF(37, 3), QPointF(40, 6), QPointF(37, 9)}));
    p.setPen(QPen(Ink, 2.0));
    p.drawLine(QPointF(11, 44), QPointF(11, 46));
    p.drawLine(QPointF(37, 44), QPointF(37, 46));
}

// A bucket pouring fresh water with a circular arrow: "Water Change".
void drawWaterChange(QPainter& p)
{
    QPainterPath bucket;
    bucket.moveTo(9, 18);
    bucket.lineTo(39, 18);
    bucket.lineTo(35, 45);
    bucket.lineTo(13, 45);
    bucket.closeSubpath();
    QLinearGradient g(0, 18, 0, 45);
    g.setColorAt(0, QColor(0x8A, 0xD3, 0xF5));
    g.setColorAt(1, QColor(0x23, 0x7F, 0xC4));
    p.setPen(QPen(Ink, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(bucket);
    p.setPen(QPen(QColor(255, 255, 255, 190), 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14, 25), QPointF(34, 25));
    p.setPen(QPen(QColor(0x2E, 0xA0, 0x5A), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, so this starts at 30 degrees and sweeps 220
    // degrees counter-clockwise.
    p.drawArc(QRectF(13, 2, 22, 22), 30 * 16, 220 * 16);
    p.setBrush(QColor(0x2E, 0xA0, 0x5A));
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({QPointF(30, 1), QPointF(38, 9), QPointF(28, 10)}));
}
} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    // Without an argument the icons go to the current directory; mkpath creates the folder when it
    // is absent.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);
    // && stops at the first file that fails, leaving later icons unwritten, and the exit code
    // becomes 1.
    const bool ok = writeIco(out + QStringLiteral("/icon.ico"), drawPlugin) &&
                    writeIco(out + QStringLiteral("/Chemistry.ico"), drawChemistry) &&
                    writeIco(out + QStringLiteral("/Calculations.ico"), drawCalculations) &&
                    writeIco(out + QStringLiteral("/Water Change.ico"), drawWaterChange);
    // With a second argument, each icon is read back, scaled to 96 × 96 and saved as a same-named
    // PNG there; this runs even after a failed write and never changes the exit code.
    for (const QString& name : {QStringLiteral("icon"), QStringLiteral("Chemistry"), QStringLiteral("Calculations"),
                                QStringLiteral("Water Change")})
        if (argc > 2)
            QImage(out + u'/' + name + QStringLiteral(".ico"))
                .scaled(96, 96)
                .save(QString::fromLocal8Bit(argv[2]) + u'/' + name + QStringLiteral(".png"));
    return ok ? 0 : 1;
}

// Renders a drawn (SVG) icon into the hicolor theme's sizes for the package:
//   render_icons <icon.svg> <hicolor folder> <context> <name>
// writes <hicolor>/<n>x<n>/<context>/<name>.png for every size and
// <hicolor>/scalable/<context>/<name>.svg.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

// Exit codes are 2 for a wrong argument count, 1 for an SVG that cannot be drawn or for the first
// failed write, and 0 once every size and the scalable copy exist.
int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        QTextStream(stderr) << "usage: render_icons <icon.svg> <hicolor folder> <context> <name>\n";
        return 2;
    }
    const QString svg = args.at(1), root = args.at(2), context = args.at(3), name = args.at(4);
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        QTextStream(stderr) << "not a drawable SVG: " << svg << '\n';
        return 1;
    }
    // Each size gets its own image, and render() scales the whole drawing to the painter's device,
    // here size by size pixels.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1/%2x%2/%3").arg(root).arg(size).arg(context);
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage's memory is uninitialised, so it is cleared to transparent before drawing,
        // or the icon background would hold garbage.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        // Painting is ended before the image is saved, so the painter no longer holds the image
        // when it is written.
        painter.end();
        // mkpath also succeeds when the folder already exists, so a rerun works; the first failure
        // stops the run and keeps the sizes already written.
        if (!QDir().mkpath(folder) || !image.save(folder + u'/' + name + QStringLiteral(".png"))) {
            QTextStream(stderr) << "could not write into " << folder << '\n';
            return 1;
        }
    }
    // The two-argument arg() fills %1 and %2 in one pass.
    const QString scalable = QStringLiteral("%1/scalable/%2").arg(root, context);
    const QString target = scalable + u'/' + name + QStringLiteral(".svg");
    // QFile::copy never overwrites an existing file, so any earlier copy is removed first; a
    // failed removal of a file that is not there is ignored.
    QFile::remove(target);
    if (!QDir().mkpath(scalable) || !QFile::copy(svg, target)) {
        QTextStream(stderr) << "could not write " << target << '\n';
        return 1;
    }
    return 0;
}

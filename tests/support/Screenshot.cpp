#include "tests/support/Screenshot.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>
#include <QWidget>

namespace {
// A picture unchanged over this many looks, this far apart, is taken as settled; one that
// keeps moving is taken as it is after the limit.
constexpr int StillLooks = 3;
constexpr int LookMs = 100;
constexpr int LimitMs = 5000;

QImage settledPicture(QWidget& widget)
{
    QImage last = widget.grab().toImage();
    int still = 0;
    QElapsedTimer waited;
    waited.start();
    while (still < StillLooks && waited.elapsed() < LimitMs) {
        QTest::qWait(LookMs);
        QImage now = widget.grab().toImage();
        still = now == last ? still + 1 : 0;
        last = std::move(now);
    }
    return last;
}
} // namespace

bool Screenshot::wanted()
{
    return !folder().isEmpty();
}

QString Screenshot::folder()
{
    return qEnvironmentVariable("SCREENSHOT_DIR");
}

bool Screenshot::save(QWidget& widget, const QString& name)
{
    return !wanted() || saveImage(settledPicture(widget), name);
}

bool Screenshot::saveImage(const QImage& picture, const QString& name)
{
    if (!wanted())
        return true;
    return QDir().mkpath(folder()) && picture.save(QDir(folder()).filePath(name));
}

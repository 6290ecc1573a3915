#include "tests/support/Screenshot.h"

#include <QApplication>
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

// With SCREENSHOT_PALETTE=dark the pictures show the windows under a dark desktop palette,
// set as the program starts, as a desktop's palette is.
void followDarkDesktop()
{
    if (qEnvironmentVariable("SCREENSHOT_PALETTE") != QLatin1String("dark"))
        return;
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x33));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::ToolTipBase, QColor(0x3a, 0x3a, 0x3a));
    dark.setColor(QPalette::ToolTipText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::PlaceholderText, QColor(0x99, 0x99, 0x99));
    dark.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xe4));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Link, QColor(0x78, 0xae, 0xed));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    QApplication::setPalette(dark);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(followDarkDesktop)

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
